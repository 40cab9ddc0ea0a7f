#pragma once
// TlxTextControl: the base of the controls that show a caption. It pushes its text, font and
// alignment into the "text" part of its style (a TlxText), and takes its text colour from the
// style's "foreground" brush when the style has one.

#include <memory>
#include <string>

#include "scene/controls/control.h"
#include "scene/core/canvas.h"

class TlxBrush;
class TlxFont;
class TlxText;

class TlxTextControl : public TlxControl {
 public:
  explicit TlxTextControl(TComponent* Owner);
  ~TlxTextControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxFont* Font() const { return FontValue.get(); }
  TlxTextAlign TextAlign() const { return HorzAlign; }
  void SetTextAlign(TlxTextAlign Value);
  TlxTextAlign VertTextAlign() const { return VertAlign; }
  void SetVertTextAlign(TlxTextAlign Value);
  // Solid black until a style supplies a "foreground" brush.
  TlxBrush* TextColor() const { return TextColorValue.get(); }
  const std::u16string& Text() const { return TextValue; }
  virtual void SetText(const std::u16string& Value);

  // The bound value is the text.
  TVariant GetBoundValue() override;
  void SetBoundValue(const TVariant& Value) override;

 protected:
  void BindStyle() override;
  // Called when Font changed.
  virtual void FontChanged();
  // The "text" part when it is a TlxText.
  TlxText* TextPart() const;

 private:
  void PushTextColor();
  void PushHorzAlign();
  void PushVertAlign();

  std::unique_ptr<TlxFont> FontValue;
  TlxTextAlign HorzAlign = lxTextAlignCenter;
  TlxTextAlign VertAlign = lxTextAlignCenter;
  std::unique_ptr<TlxBrush> TextColorValue;
  std::u16string TextValue;
};
