#pragma once
// TlxText: a text in a font, aligned, wrapped, fitted by stretching, or sizing the object to
// itself.

#include <memory>
#include <string>

#include "scene/objects/shape.h"

class TlxFont;

class TlxText : public TlxShape {
 public:
  explicit TlxText(TComponent* Owner);
  ~TlxText() override;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::u16string& Text() const { return TextValue; }
  void SetText(const std::u16string& Value);
  TlxFont* Font() const { return FontValue.get(); }
  TlxTextAlign HorzTextAlign() const { return HorzAlign; }
  void SetHorzTextAlign(TlxTextAlign Value);
  TlxTextAlign VertTextAlign() const { return VertAlign; }
  void SetVertTextAlign(TlxTextAlign Value);
  bool WordWrap() const { return Wrap; }
  void SetWordWrap(bool Value);
  // The object takes the size of its text.
  bool AutoSize() const { return AutoSizeValue; }
  void SetAutoSize(bool Value);
  // The text is scaled to fill the object; switches AutoSize off.
  bool Stretch() const { return StretchValue; }
  void SetStretch(bool Value);

  void Paint() override;
  void Realign() override;
  TVariant GetBoundValue() override;
  void SetBoundValue(const TVariant& Value) override;

 protected:
  virtual void FontChanged();

 private:
  void FitToText();
  void PaintStretched(TlxCanvas& Canvas, float Opacity);

  std::u16string TextValue = u"text";
  std::unique_ptr<TlxFont> FontValue;
  TlxTextAlign HorzAlign = lxTextAlignCenter;
  TlxTextAlign VertAlign = lxTextAlignCenter;
  bool Wrap = true;
  bool AutoSizeValue = false;
  bool StretchValue = false;
  bool Fitting = false;
};
