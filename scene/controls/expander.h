#pragma once
// TlxExpander: a captioned panel whose content folds away. Its children live in a content
// object below the header; the expand button in the header (and a click on the header)
// folds and unfolds it, and the style hears "IsExpanded". TlxExpanderButton: that button.

#include "scene/controls/button.h"

class TlxExpanderButton : public TlxButton {
 public:
  using TlxButton::TlxButton;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

class TlxExpander : public TlxTextControl {
 public:
  explicit TlxExpander(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  bool IsExpanded() const { return Expanded; }
  // Folding leaves the expander as high as its button; unfolding gives it back the height of
  // its content below the header.
  virtual void SetIsExpanded(bool Value);
  // The object the expander's children go into.
  TlxContent* Content() const { return ContentObject; }
  TlxExpanderButton* ExpandButton() const { return Button; }

  // Children other than the expander's own parts go into the content.
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;
  void ApplyStyle() override;
  // Places the content below the header while unfolded.
  void Realign() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
  void Click() override;
  // "ContentSize": the content's height, so that a folded expander unfolds to it when read.
  void DefineProperties(TFiler& Filer) override;

 protected:
  void BindStyle() override;

 private:
  float HeaderHeight() const;
  void AnnounceExpanded();

  TlxContent* ContentObject = nullptr;
  TlxExpanderButton* Button = nullptr;
  bool Expanded = true;
  bool AttachingStyle = false;
  bool PressedOnHeader = false;
};
