// Input of the scene host: pointer, wheel, keyboard and drag and drop, delivered to the
// objects of the scene.

#include <algorithm>
#include <vector>

#include "scene/core/scene_host.h"

// The one object shared by every scene host that has had DragEnter during the current drag and has
// not yet had DragLeave or DragDrop. DragOverPoint sets it, and DropAtPoint and DragLeave clear
// it.
TlxVisualObject* TlxCustomScene::CurrentDragTarget = nullptr;

namespace {

// Control characters that a control key combination types, and the letters they stand for.
char16_t ClipboardLetter(char16_t Char) {
  switch (Char) {
    case 3:
      return u'c';
    case 22:
      return u'v';
    case 24:
      return u'x';
    case 26:
      return u'z';
    default:
      return Char;
  }
}

// Builds the list in pre-order: the object itself, then each child's subtree in child index order.
// For a root with children A and B, where A has a child A1, the list is root, A, A1, B.
void CollectPreOrder(TlxObject& Object, std::vector<TlxObject*>& List) {
  List.push_back(&Object);
  for (int i = 0; i < Object.ChildrenCount(); ++i)
    CollectPreOrder(*Object.Children(i), List);
}

// An object can take focus only if it is visual, is focusable, and every visual object from it up
// to the top is visible. Non-visual ancestors are passed over.
bool CanTakeFocus(TlxObject* Object) {
  if (!Object->IsVisual()) return false;
  auto* visual = static_cast<TlxVisualObject*>(Object);
  if (!visual->CanFocused()) return false;
  for (TlxObject* o = visual; o; o = o->Parent())
    if (o->IsVisual() && !static_cast<TlxVisualObject*>(o)->Visible()) return false;
  return true;
}

}  // namespace

// Top-level objects are tried from the last one to the first, so the one added last wins where
// objects overlap. A hidden top-level object is skipped together with its whole subtree.
TlxVisualObject* TlxCustomScene::ObjectAtPoint(float X, float Y) {
  for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
    if (!(*it)->IsVisual()) break;
    auto* visual = static_cast<TlxVisualObject*>(*it);
    if (!visual->Visible()) continue;
    if (TlxVisualObject* hit = visual->ObjectAtPoint(X, Y)) return hit;
  }
  return nullptr;
}

// --- Pointer ---

void TlxCustomScene::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  // The host takes keyboard focus on every press, even one that is ignored during a drag.
  SetFocus();
  MousePos = {X, Y};
  if (DraggedObject) return;
  TlxVisualObject* target = ObjectAtPoint(X, Y);
  // A size grip under the pointer resizes the window and never gets the press itself. A press on
  // empty space moves the window, but only with the left button and only when AllowDragValue is
  // set.
  if (target && dynamic_cast<IlxSizeGrip*>(target)) {
    BeginWindowResize();
  } else if (target) {
    const TlxPoint local = target->AbsoluteToLocal({X, Y});
    target->MouseDown(Button, Shift, local.X, local.Y);
  } else if (AllowDragValue && Button == mbLeft) {
    BeginWindowMove();
  }
}

void TlxCustomScene::MouseMove(TShiftState Shift, float X, float Y) {
  MousePos = {X, Y};
  // During a drag, moves only update the drop target and the cursor. Nothing gets MouseMove and
  // hover does not change.
  if (DraggedObject) {
    TlxDragObject data;
    data.Source = DraggedObject;
    const bool accept = DragOverPoint(data, MousePos);
    TCustomControl::SetCursor(accept ? cr::Drag : cr::No);
    return;
  }
  // A captured object gets every move in its own coordinates, even outside its bounds. Hover and
  // cursor stay as they were while it holds the capture.
  if (CapturedObject) {
    const TlxPoint local = CapturedObject->AbsoluteToLocal(MousePos);
    CapturedObject->MouseMove(Shift, local.X, local.Y, 0, 0);
    return;
  }
  TlxVisualObject* target = ObjectAtPoint(X, Y);
  UpdateCursor(target);
  UpdateHover(target);
  if (target) {
    const TlxPoint local = target->AbsoluteToLocal(MousePos);
    target->MouseMove(Shift, local.X, local.Y, 0, 0);
  }
}

void TlxCustomScene::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
  MousePos = {X, Y};
  // The drag ends on any release. The current target gets a drop if it still accepts at this
  // point, and DragLeave otherwise.
  if (DraggedObject) {
    TlxDragObject data;
    data.Source = DraggedObject;
    if (DragOverPoint(data, MousePos))
      DropAtPoint(data, MousePos);
    else
      DragLeave();
    EndDrag();
    return;
  }
  // A captured object gets the release even when the pointer is no longer over it.
  TlxVisualObject* target = CapturedObject ? CapturedObject : ObjectAtPoint(X, Y);
  if (!target) return;
  const TlxPoint local = target->AbsoluteToLocal(MousePos);
  target->MouseUp(Button, Shift, local.X, local.Y);
}

void TlxCustomScene::MouseWheel(TShiftState Shift, int Delta, float X, float Y) {
  MousePos = {X, Y};
  // A captured object gets the wheel alone, and whether it used the wheel does not matter.
  if (CapturedObject) {
    bool handled = false;
    CapturedObject->MouseWheel(Shift, Delta, handled);
    return;
  }
  // The wheel goes to the object under the pointer, then up its ancestors until one uses it.
  bool handled = false;
  for (TlxObject* o = ObjectAtPoint(X, Y); o && !handled; o = o->Parent())
    if (o->IsVisual()) static_cast<TlxVisualObject*>(o)->MouseWheel(Shift, Delta, handled);
}

void TlxCustomScene::MouseLeave() {
  // Hover is kept while an object is captured or dragged, so it does not flicker off when the
  // pointer leaves the host.
  if (CapturedObject || DraggedObject) return;
  UpdateHover(nullptr);
}

void TlxCustomScene::UpdateHover(TlxVisualObject* Target) {
  if (Target == HoveredObject) return;
  // HoveredObject is cleared before the old object's MouseLeave runs, so any re-entry from that
  // handler finds nothing hovered.
  if (TlxVisualObject* old = std::exchange(HoveredObject, nullptr)) old->MouseLeave();
  HoveredObject = Target;
  if (Target) Target->MouseEnter();
}

void TlxCustomScene::UpdateCursor(TlxVisualObject* Target) {
  TCursor cursor = DefaultCursor;
  if (Target && dynamic_cast<IlxSizeGrip*>(Target))
    cursor = cr::SizeNWSE;
  else if (Target && Target->Cursor() != cr::Default)
    cursor = Target->Cursor();
  // SetCursor is called only when the cursor actually changes.
  if (cursor != Cursor()) TCustomControl::SetCursor(cursor);
}

// --- Keyboard ---

void TlxCustomScene::KeyDown(TKeyCode& Key, TShiftState Shift) {
  KeyShift = Shift;
  // Meta with C, V, X or Z goes to the focused object as a character ('C' - 'A' + 'a' gives 'c'),
  // sent as a key down and key up pair with key code 0. FocusedObject is checked again before the
  // key up because the handler may move focus.
  if (Shift.Contains(ssMeta) && (Key == 'C' || Key == 'V' || Key == 'X' || Key == 'Z')) {
    if (!FocusedObject) return;
    char16_t letter = static_cast<char16_t>(Key - 'A' + 'a');
    TKeyCode none = 0;
    FocusedObject->KeyDown(none, letter, Shift);
    if (FocusedObject) FocusedObject->KeyUp(none, letter, Shift);
    return;
  }
  if (Key == vk::Tab) {
    if (GetRoot()) {
      FocusNextObject(Shift.Contains(ssShift));
      // Setting Key to 0 marks Tab as used. Without a root, Tab is swallowed too and the focused
      // object never sees it.
      Key = 0;
    }
    return;
  }
  if (!FocusedObject) return;
  char16_t none = 0;
  FocusedObject->KeyDown(Key, none, Shift);
}

void TlxCustomScene::KeyUp(TKeyCode& Key, TShiftState Shift) {
  // Any key release clears the recorded modifier state, not just a modifier key's release.
  KeyShift = {};
  if (!FocusedObject) return;
  char16_t none = 0;
  FocusedObject->KeyUp(Key, none, Shift);
}

void TlxCustomScene::CharInput(char16_t Char, TShiftState Shift) {
  if (!FocusedObject) return;
  // Control characters from control key combinations reach objects as their letters, so a handler
  // sees 'c' rather than 3.
  char16_t character = ClipboardLetter(Char);
  TKeyCode none = 0;
  FocusedObject->KeyDown(none, character, Shift);
  if (!FocusedObject) return;
  // KeyDown takes the key code by reference and may have changed it, so it is reset to 0 before
  // KeyUp.
  none = 0;
  FocusedObject->KeyUp(none, character, Shift);
}

void TlxCustomScene::FocusNextObject(bool Backwards) {
  std::vector<TlxObject*> order;
  CollectPreOrder(*GetRoot(), order);
  if (order.size() <= 2) return;
  if (Backwards) std::reverse(order.begin(), order.end());
  const auto focused = std::find(order.begin(), order.end(), FocusedObject);
  // With no object focused, the search starts at the first object in the list (the root when going
  // forwards).
  const auto start = focused == order.end() ? order.begin() : focused + 1;
  auto next = std::find_if(start, order.end(), CanTakeFocus);
  // Past the end the search wraps round, up to and including the focused object.
  if (next == order.end() && focused != order.end()) {
    next = std::find_if(order.begin(), focused + 1, CanTakeFocus);
    // Example: with the order root, A, B, C and B focused, a forward search tries C, then root, A
    // and B. If only B can take focus, B is focused again. If nothing can, focus stays unchanged.
    if (next == focused + 1) next = order.end();
  }
  if (next != order.end()) static_cast<TlxVisualObject*>(*next)->SetFocus();
}

// --- Drag and drop ---

void TlxCustomScene::BeginAutoDrag(TlxVisualObject* Object) {
  DraggedObject = Object;
  // The host captures the mouse so that moves and the release outside its window still reach it
  // during the drag.
  SetMouseCapture(true);
}

void TlxCustomScene::EndDrag() {
  DraggedObject = nullptr;
  // Mouse capture stays on if an object still holds the capture. The cursor is then refreshed for
  // whatever lies under the last pointer position.
  SetMouseCapture(CapturedObject != nullptr);
  UpdateCursor(ObjectAtPoint(MousePos.X, MousePos.Y));
}

bool TlxCustomScene::DragOverPoint(const TlxDragObject& Data, const TlxPoint& Point) {
  auto* root =
      GetRoot() && GetRoot()->IsVisual() ? static_cast<TlxVisualObject*>(GetRoot()) : nullptr;
  if (!root) return false;
  // DropTargetAtPoint has already asked each candidate through DragOver. The chosen target is
  // asked again below, after any DragEnter.
  TlxVisualObject* target = root->DropTargetAtPoint(Point, Data);
  if (target && target == Data.Source) return false;
  // On a change of target, the old target gets DragLeave before the new one gets DragEnter, so at
  // most one object is marked as drag-over.
  if (target != CurrentDragTarget) {
    if (TlxVisualObject* old = std::exchange(CurrentDragTarget, nullptr)) old->DragLeave();
    CurrentDragTarget = target;
    if (target) target->DragEnter(Data, Point);
  }
  if (!CurrentDragTarget) return false;
  bool accept = false;
  CurrentDragTarget->DragOver(Data, Point, accept);
  return accept;
}

void TlxCustomScene::DropAtPoint(const TlxDragObject& Data, const TlxPoint& Point) {
  // The target is cleared before DragDrop, so it does not also get a DragLeave afterwards.
  TlxVisualObject* target = std::exchange(CurrentDragTarget, nullptr);
  if (target) target->DragDrop(Data, Point);
}

bool TlxCustomScene::DragOver(const TDropData& Data, float X, float Y) {
  TlxDragObject record;
  // Drops from outside the program carry only files and have no Source, so any object under the
  // pointer may be their target.
  record.Files = Data.Files;
  MousePos = {X, Y};
  return DragOverPoint(record, MousePos);
}

void TlxCustomScene::DragLeave() {
  if (TlxVisualObject* old = std::exchange(CurrentDragTarget, nullptr)) old->DragLeave();
}

void TlxCustomScene::DragDrop(const TDropData& Data, float X, float Y) {
  TlxDragObject record;
  record.Files = Data.Files;
  MousePos = {X, Y};
  DropAtPoint(record, MousePos);
}
