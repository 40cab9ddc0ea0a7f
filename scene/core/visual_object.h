#pragma once
// TlxVisualObject: the base of everything in a scene that has a size and is painted. It adds
// to the object tree a local coordinate system (position, scale, rotation about a centre), a
// size, an absolute transform composed through the parents, opacity and enabled state
// inherited through the tree, the layout of children by alignment, painting of the subtree
// with clipping and bitmap effects, dirty-rectangle bookkeeping, hit testing, the input that
// the scene host routes to objects, and the trigger announcements that animations and
// effects react to.

#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "runtime/variant.h"
#include "scene/core/geometry.h"
#include "scene/core/object.h"

class TlxBitmap;
class TlxBounds;
class TlxCanvas;
class TlxEffect;
class TlxPosition;
class TPopupMenu;

// How a child is laid out inside its parent. The order is the stream order of the values.
enum TlxAlign {
  vaNone,
  vaTopLeft,
  vaTopRight,
  vaBottomLeft,
  vaBottomRight,
  vaTop,
  vaLeft,
  vaRight,
  vaBottom,
  vaMostLeft,
  vaMostRight,
  vaClient,
  vaContents,
  vaCenter,
  vaVertCenter,
  vaHorzCenter,
  vaHorizontal,
  vaVertical,
  vaScale,
  vaFit
};
template <>
const TEnumInfo& EnumTypeInfo<TlxAlign>();

enum TlxDragMode { lxDragManual, lxDragAutomatic };
template <>
const TEnumInfo& EnumTypeInfo<TlxDragMode>();

// What a drag carries: the dragged scene object (or another source), dropped files, data.
struct TlxDragObject {
  TObject* Source = nullptr;
  std::vector<std::string> Files;
  TVariant Data;
};

using TlxMouseEvent =
    TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)>;
using TlxMouseMoveEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, float X, float Y, float Dx, float Dy)>;
using TlxMouseWheelEvent = TEvent<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                       TlxPoint MousePos, bool& Handled)>;
using TlxKeyEvent =
    TEvent<void(TObject* Sender, TKeyCode& Key, char16_t& KeyChar, TShiftState Shift)>;
using TlxDragEnterEvent = TEvent<void(TObject* Sender, const TlxDragObject& Data, TlxPoint Point)>;
using TlxDragOverEvent =
    TEvent<void(TObject* Sender, const TlxDragObject& Data, TlxPoint Point, bool& Accept)>;
using TlxPaintEvent = TEvent<void(TObject* Sender, TlxCanvas* Canvas, const TlxRect& ARect)>;

class TlxVisualObject : public TlxObject {
 public:
  explicit TlxVisualObject(TComponent* Owner);
  ~TlxVisualObject() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // --- Published state ---
  bool IsMouseOver() const { return MouseOver; }
  bool IsDragOver() const { return DragOverValue; }
  bool IsFocused() const { return FocusedValue; }
  bool IsVisible() const { return VisibleValue; }
  TlxAlign Align() const { return AlignValue; }
  void SetAlign(TlxAlign Value);
  TCursor Cursor() const { return CursorValue; }
  void SetCursor(TCursor Value) { CursorValue = Value; }
  TlxDragMode DragMode() const { return DragModeValue; }
  void SetDragMode(TlxDragMode Value) { DragModeValue = Value; }
  bool DragDisableHighlight() const { return NoDragHighlight; }
  void SetDragDisableHighlight(bool Value) { NoDragHighlight = Value; }
  bool Enabled() const { return EnabledValue; }
  void SetEnabled(bool Value);
  TlxPosition* Position() const { return PositionValue.get(); }
  float RotateAngle() const { return Angle; }
  void SetRotateAngle(float Value);
  TlxPosition* RotateCenter() const { return RotateCenterValue.get(); }
  bool Locked() const { return LockedValue; }
  void SetLocked(bool Value) { LockedValue = Value; }
  float Width() const { return WidthValue; }
  float Height() const { return HeightValue; }
  virtual void SetWidth(float Value);
  virtual void SetHeight(float Value);
  // Inner spacing between this object's edges and its aligned children.
  TlxBounds* Margins() const { return MarginsValue.get(); }
  // Outer spacing this object keeps when aligned inside its parent.
  TlxBounds* Padding() const { return PaddingValue.get(); }
  float Opacity() const { return OpacityValue; }
  void SetOpacity(float Value);
  bool ClipChildren() const { return ClipChildrenValue; }
  void SetClipChildren(bool Value);
  // The object's rectangle is cut out of its parent's own painting.
  bool ClipParent() const { return ClipParentValue; }
  void SetClipParent(bool Value);
  bool HitTest() const { return HitTestValue; }
  void SetHitTest(bool Value) { HitTestValue = Value; }
  const std::u16string& Hint() const { return HintText; }
  void SetHint(const std::u16string& Value) { HintText = Value; }
  bool ShowHint() const { return ShowHintValue; }
  void SetShowHint(bool Value) { ShowHintValue = Value; }
  // The object obeys its parent's ClipChildren.
  bool CanClipped() const { return CanClippedValue; }
  void SetCanClipped(bool Value) { CanClippedValue = Value; }
  bool CanFocused() const { return CanFocusedValue; }
  void SetCanFocused(bool Value) { CanFocusedValue = Value; }
  TPopupMenu* PopupMenu() const { return PopupMenuValue; }
  void SetPopupMenu(TPopupMenu* Value);
  TlxPosition* Scale() const { return ScaleValue.get(); }
  bool Visible() const { return VisibleValue; }
  void SetVisible(bool Value);
  // Kept for streams written by the designer; hidden objects are only hidden there.
  bool DesignHide() const { return DesignHideValue; }
  void SetDesignHide(bool Value) { DesignHideValue = Value; }

  // --- Geometry ---
  // Bounding box in scene coordinates of the four local corners.
  virtual TlxRect GetAbsoluteRect();
  virtual const TlxMatrix& GetAbsoluteMatrix();
  // The matrix children are placed with inside this object (identity; scaled layouts differ).
  virtual TlxMatrix GetChildrenMatrix() { return IdentityMatrix; }
  virtual TlxPoint GetAbsoluteScale();
  virtual TlxRect GetLocalRect();
  // The area in scene coordinates that the object and its visible output occupy.
  virtual const TlxRect& GetUpdateRect();
  virtual TlxRect GetBoundsRect();
  // The local rectangle moved by Position (in the parent's coordinates, ignoring rotation).
  virtual TlxRect GetParentRect();
  virtual TlxRect GetClipRect();
  // The local rectangle united with the rectangle of every enabled child effect.
  virtual TlxRect GetEffectsRect();
  virtual bool GetAbsoluteEnabled();
  virtual float GetAbsoluteOpacity();
  // Places the object so that its rectangle is R in parent coordinates.
  virtual void SetBoundsRect(const TlxRect& R);
  void SetBounds(float X, float Y, float AWidth, float AHeight);

  virtual void InvalidateAbsoluteMatrix();
  virtual void InvalidateAbsoluteOpacity();
  void InvalidateAbsoluteEnabled();
  // Marks the update rectangle of this object, its visual ancestors and descendants stale.
  void InvalidateUpdateRect();
  // Marks the effect bitmap for rendering again.
  void InvalidateEffects() { EffectStale = true; }
  virtual TlxPoint AbsoluteToLocal(const TlxPoint& P);
  virtual TlxPoint LocalToAbsolute(const TlxPoint& P);
  virtual TlxVector AbsoluteToLocalVector(const TlxVector& V);
  virtual TlxVector LocalToAbsoluteVector(const TlxVector& V);
  // True when the scene point (X, Y) lies strictly inside the local rectangle.
  virtual bool PointInObject(float X, float Y);
  // Rebuilds the local matrix from Position, Scale, RotateAngle and RotateCenter.
  void RebuildMatrix();
  const TlxMatrix& LocalMatrix() const { return Local; }

  // --- Layout ---
  // Lays out the children by their Align and Padding inside this object's Margins.
  virtual void Realign();
  // Width and Height at the end of the last realignment.
  TlxPoint LastAlignedSize() const { return LastAligned; }
  bool IsRealigning() const { return RealigningFlag; }

  // --- Painting ---
  // Adds the update rectangle to the scene's repaint requests.
  void Repaint();
  virtual void BeforePaint() {}
  virtual void Paint() {}
  virtual void AfterPaint() {}
  virtual void PaintChildren();
  // Renders the object and its subtree into Canvas, filling ARect, as a child of AParent.
  void PaintTo(TlxCanvas& Canvas, const TlxRect& ARect, TlxObject* AParent);
  // The canvas painting goes to: a PaintTo target, else the scene's canvas.
  TlxCanvas* GetCanvas();
  bool IsPaintingOffScreen() const { return OffScreen; }
  // The bitmap the Index-th enabled effect last rendered; nullptr before that.
  TlxBitmap* EffectBitmap(int Index) const {
    return Index >= 0 && Index < static_cast<int>(EffectBitmaps.size()) ? EffectBitmaps[Index].get()
                                                                        : nullptr;
  }

  // --- Hit testing ---
  // The topmost object of the subtree under the scene point (X, Y).
  TlxVisualObject* ObjectAtPoint(float X, float Y);
  // The topmost object under Point that accepts Data.
  TlxVisualObject* DropTargetAtPoint(const TlxPoint& Point, const TlxDragObject& Data);

  // --- Input, called by the scene host with local coordinates ---
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y);
  virtual void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y);
  virtual void MouseWheel(TShiftState Shift, int WheelDelta, bool& Handled);
  virtual void KeyDown(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift);
  virtual void KeyUp(TKeyCode& Key, char16_t& KeyChar, TShiftState Shift);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Opens PopupMenu at a screen point.
  virtual void ContextMenu(const TlxPoint& ScreenPoint);
  virtual void DragEnter(const TlxDragObject& Data, const TlxPoint& Point);
  virtual void DragOver(const TlxDragObject& Data, const TlxPoint& Point, bool& Accept);
  virtual void DragDrop(const TlxDragObject& Data, const TlxPoint& Point);
  virtual void DragLeave();
  virtual void EnterFocus();
  virtual void KillFocus();
  virtual void ApplyStyle();
  void Capture();
  void ReleaseCapture();
  void SetFocus();
  // A left or middle press captures the pointer for the object (controls set it).
  bool AutoCapture = false;

  // Announces that the published boolean property Name changed: starts the trigger
  // animations and applies the trigger effects of the subtree's style parts.
  void Trigger(std::string_view Name);
  // Locked objects that the pointer cannot hit are parts of an applied style.
  bool IsStylePart() const override { return LockedValue && !HitTestValue; }

  // --- Tree ---
  void AddObject(TlxObject* Object) override;
  void RemoveObject(TlxObject* Object) override;
  void BringToFront() override;
  void SendToBack() override;

  // --- Events ---
  const TlxDragEnterEvent& OnDragEnter() const { return DragEnterEvent; }
  void SetOnDragEnter(TlxDragEnterEvent Value) { DragEnterEvent = std::move(Value); }
  const TNotifyEvent& OnDragLeave() const { return DragLeaveEvent; }
  void SetOnDragLeave(TNotifyEvent Value) { DragLeaveEvent = std::move(Value); }
  const TlxDragOverEvent& OnDragOver() const { return DragOverEvent; }
  void SetOnDragOver(TlxDragOverEvent Value) { DragOverEvent = std::move(Value); }
  const TlxDragEnterEvent& OnDragDrop() const { return DragDropEvent; }
  void SetOnDragDrop(TlxDragEnterEvent Value) { DragDropEvent = std::move(Value); }
  const TlxKeyEvent& OnKeyDown() const { return KeyDownEvent; }
  void SetOnKeyDown(TlxKeyEvent Value) { KeyDownEvent = std::move(Value); }
  const TlxKeyEvent& OnKeyUp() const { return KeyUpEvent; }
  void SetOnKeyUp(TlxKeyEvent Value) { KeyUpEvent = std::move(Value); }
  const TNotifyEvent& OnClick() const { return ClickEvent; }
  void SetOnClick(TNotifyEvent Value) { ClickEvent = std::move(Value); }
  const TNotifyEvent& OnDblClick() const { return DblClickEvent; }
  void SetOnDblClick(TNotifyEvent Value) { DblClickEvent = std::move(Value); }
  const TlxMouseEvent& OnMouseDown() const { return MouseDownEvent; }
  void SetOnMouseDown(TlxMouseEvent Value) { MouseDownEvent = std::move(Value); }
  const TlxMouseMoveEvent& OnMouseMove() const { return MouseMoveEvent; }
  void SetOnMouseMove(TlxMouseMoveEvent Value) { MouseMoveEvent = std::move(Value); }
  const TlxMouseEvent& OnMouseUp() const { return MouseUpEvent; }
  void SetOnMouseUp(TlxMouseEvent Value) { MouseUpEvent = std::move(Value); }
  const TlxMouseWheelEvent& OnMouseWheel() const { return MouseWheelEvent; }
  void SetOnMouseWheel(TlxMouseWheelEvent Value) { MouseWheelEvent = std::move(Value); }
  const TNotifyEvent& OnMouseEnter() const { return MouseEnterEvent; }
  void SetOnMouseEnter(TNotifyEvent Value) { MouseEnterEvent = std::move(Value); }
  const TNotifyEvent& OnMouseLeave() const { return MouseLeaveEvent; }
  void SetOnMouseLeave(TNotifyEvent Value) { MouseLeaveEvent = std::move(Value); }
  const TlxPaintEvent& OnPaint() const { return PaintEvent; }
  void SetOnPaint(TlxPaintEvent Value) { PaintEvent = std::move(Value); }

  void Loaded() override;
  // Stored conditions.
  bool IsRotated() const { return Angle != 0; }
  bool IsTranslucent() const { return OpacityValue != 1; }

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;
  // Paints the child effects of this object (the effect protocol).
  void PaintEffects();
  // Stores a new size without any other work (used by the alignment passes).
  void StoreSize(float NewWidth, float NewHeight);
  void SetIsMouseOver(bool Value) { MouseOver = Value; }
  // Called when the size changed outside loading (after the realignments it causes).
  virtual void Resized() {}
  // Controls can only be hit while they are enabled.
  virtual bool HitNeedsEnabled() const { return false; }
  // Whether PaintChildren paints Child now; an object can leave one out of a paint (a window
  // background keeps its style out of sight) without touching the child's state.
  virtual bool PaintsChild(const TlxVisualObject& Child) const {
    (void)Child;
    return true;
  }

  bool Pressed = false;
  bool DoubleClicked = false;
  // Set while the object lays out its children (and during PaintTo); blocks re-entry.
  bool RealigningFlag = false;

 private:
  void PositionChanged(TObject* Sender);
  void MarginsChanged(TObject* Sender);
  void PaddingChanged(TObject* Sender);
  void SizeChanged();
  void RealignParent();
  TlxVisualObject* VisualParent() const;
  bool AncestorsVisible() const;
  void SetOffScreen(bool Value);
  void SetCanvasOverride(TlxCanvas* Canvas);
  // Moves the object without notification and rebuilds its matrix (alignment passes).
  void MoveTo(const TlxPoint& P);
  // Alignment.
  void RunAlignPass(TlxAlign Pass, TlxRect& Rest);
  void PlaceChild(TlxVisualObject& Child, TlxAlign Pass, TlxRect& Rest);
  // Painting.
  void PaintChild(TlxVisualObject& Child);
  bool ChildNeedsPaint(TlxVisualObject& Child);
  void MarkUpdateRectsStale();
  // Effect protocol.
  TlxEffect* EnabledEffect(bool (TlxEffect::*Flag)() const);
  // An enabled effect paints in place of the object, and has its bitmap to do so.
  bool EffectStandsIn();
  void RenderEffect(TlxEffect& Effect, const TlxPoint& Scale, std::unique_ptr<TlxBitmap>& Bitmap);
  // After a change of the temporary placement of PaintTo: every cache of the subtree anew.
  void RecomputeAbsoluteState();
  void RecomputeMatrices();

  bool MouseOver = false;
  bool DragOverValue = false;
  bool FocusedValue = false;
  TlxAlign AlignValue = vaNone;
  TCursor CursorValue = cr::Default;
  TlxDragMode DragModeValue = lxDragManual;
  bool NoDragHighlight = false;
  bool EnabledValue = true;
  std::unique_ptr<TlxPosition> PositionValue;
  float Angle = 0;
  std::unique_ptr<TlxPosition> RotateCenterValue;
  bool LockedValue = false;
  float WidthValue = 50;
  float HeightValue = 50;
  std::unique_ptr<TlxBounds> MarginsValue;
  std::unique_ptr<TlxBounds> PaddingValue;
  float OpacityValue = 1;
  bool ClipChildrenValue = false;
  bool ClipParentValue = false;
  bool HitTestValue = true;
  std::u16string HintText;
  bool ShowHintValue = false;
  bool CanClippedValue = true;
  bool CanFocusedValue = false;
  TPopupMenu* PopupMenuValue = nullptr;
  std::unique_ptr<TlxPosition> ScaleValue;
  bool VisibleValue = true;
  bool DesignHideValue = false;

  TlxMatrix Local = IdentityMatrix;
  TlxMatrix Absolute = IdentityMatrix;
  bool AbsoluteStale = true;
  float AbsoluteOpacity = 1;
  bool OpacityStale = true;
  bool AbsoluteEnabled = true;
  bool EnabledStale = true;
  TlxRect UpdateRect;
  bool UpdateRectStale = true;
  TlxPoint LastAligned{50, 50};
  bool OffScreen = false;
  std::vector<std::unique_ptr<TlxBitmap>> EffectBitmaps;
  bool EffectStale = true;
  TlxCanvas* CanvasOverride = nullptr;
  bool MovingQuietly = false;

  TlxDragEnterEvent DragEnterEvent;
  TNotifyEvent DragLeaveEvent;
  TlxDragOverEvent DragOverEvent;
  TlxDragEnterEvent DragDropEvent;
  TlxKeyEvent KeyDownEvent;
  TlxKeyEvent KeyUpEvent;
  TNotifyEvent ClickEvent;
  TNotifyEvent DblClickEvent;
  TlxMouseEvent MouseDownEvent;
  TlxMouseMoveEvent MouseMoveEvent;
  TlxMouseEvent MouseUpEvent;
  TlxMouseWheelEvent MouseWheelEvent;
  TNotifyEvent MouseEnterEvent;
  TNotifyEvent MouseLeaveEvent;
  TlxPaintEvent PaintEvent;
};

// A content object: paints nothing, is laid out by its parent before it lays out its own
// children, and streams its children as children of its parent.
class TlxContent : public TlxVisualObject {
 public:
  using TlxVisualObject::TlxVisualObject;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  void Realign() override;
  bool IsContent() const override { return true; }
};
