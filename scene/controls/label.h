#pragma once
// TlxLabel: a caption from its style's "text" part; it ignores the pointer unless told
// otherwise, wraps its words, and can take the size of its text. TlxValueLabel: a label for a
// value, on one line.

#include "scene/controls/text_control.h"

class TlxLabel : public TlxTextControl {
 public:
  explicit TlxLabel(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The label takes the size of its "text" part measured around its text.
  bool AutoSize() const { return AutoSizeValue; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return WordWrapValue; }
  void SetWordWrap(bool Value);

  void SetText(const std::u16string& Value) override;

 protected:
  void BindStyle() override;
  void FontChanged() override;

 private:
  void SizeToText();

  bool WordWrapValue = true;
  bool AutoSizeValue = false;
};

class TlxValueLabel : public TlxLabel {
 public:
  explicit TlxValueLabel(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
