#pragma once
// TlxFont: typeface, size (in the canvas's logical units) and style of text.

#include <string>

#include "runtime/persistent.h"

// A single choice: underline and strike-out do not combine with bold or italic.
enum TlxFontStyle {
  lxFontRegular,
  lxFontBold,
  lxFontItalic,
  lxFontBoldItalic,
  lxFontUnderline,
  lxFontStrikeout
};
template <>
const TEnumInfo& EnumTypeInfo<TlxFontStyle>();

class TlxFont : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  static constexpr const char* DefaultFamily = "Tahoma";
  static constexpr float DefaultSize = 11;

  // Each setter notifies only when the value changes.
  const std::string& Family() const { return FontFamily; }
  void SetFamily(const std::string& Value);
  float Size() const { return FontSize; }
  void SetSize(float Value);
  TlxFontStyle Style() const { return FontStyle; }
  void SetStyle(TlxFontStyle Value);

  // Copies all three and notifies once.
  void Assign(const TPersistent& Source) override;

  TNotifyEvent OnChange;

 private:
  bool IsFamilyStored() const { return FontFamily != DefaultFamily; }
  bool IsSizeStored() const { return FontSize != DefaultSize; }
  void Changed();

  std::string FontFamily = DefaultFamily;
  float FontSize = DefaultSize;
  TlxFontStyle FontStyle = lxFontRegular;
  int HoldDepth = 0;
};
