#pragma once
// TlxScrollBox: a clipped area whose children may be larger than itself. They live in a
// content object that scroll bars move; a bar is shown only while it is needed (AutoHide),
// and the mouse wheel scrolls vertically.

#include <string>

#include "scene/controls/control.h"

class TlxScrollBar;
class TlxScrollLayout;

class TlxScrollBox : public TlxControl {
 public:
  explicit TlxScrollBox(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxScrollBar* HScrollBar() const { return HBar; }
  TlxScrollBar* VScrollBar() const { return VBar; }
  // The object that holds the scrolled children.
  TlxScrollLayout* Content() const { return ContentObject; }
  bool AutoHide() const { return AutoHideValue; }
  void SetAutoHide(bool Value);
  // The style both scroll bars take.
  const std::string& ScrollResource() const { return ScrollResourceValue; }
  void SetScrollResource(const std::string& Value);
  bool DisableMouseWheel() const { return WheelDisabled; }
  void SetDisableMouseWheel(bool Value) { WheelDisabled = Value; }

  // The part of the box the content shows in: the box less the scroll bars that are shown.
  TlxRect ViewportRect();

  // Children other than the scroll bars go into the content.
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;
  void ApplyStyle() override;
  void Realign() override;
  void MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled) override;

 private:
  // The bounds of the content's visible children; empty without any.
  TlxRect ChildrenExtent();
  // Shows the bars the children need, gives them their ranges and scrolls the content.
  void PlaceBars(const TlxRect& Children);
  void BarChanged(TObject* Sender);
  void PushScrollResource();

  TlxScrollBar* HBar = nullptr;
  TlxScrollBar* VBar = nullptr;
  TlxScrollLayout* ContentObject = nullptr;
  bool AutoHideValue = true;
  std::string ScrollResourceValue;
  bool WheelDisabled = false;
  bool Aligning = false;
  bool AttachingStyle = false;
};
