/*
 * Drives a scene hosted in an offscreen window through SceneFixture: how the root follows the
 * client area, how update rectangles are rounded, merged and repainted, and how hover, capture,
 * wheel, focus, keys, file and object drags, popup menus, scale factor and layout loading behave.
 * Input arrives through the window's synthetic calls. Painting happens only when pending messages
 * are processed, so Settle or Pixel runs before paint counts or pixels are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/menus.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/number_text.h"
#include "scene/core/scene_fixture.h"

namespace {

// Logs the pointer events an object receives.
class TLoggingBox : public TFilledBox {
 public:
  // Log is held by reference, so the vector must outlive the box.
  TLoggingBox(std::vector<std::string>& Log, std::string Name)
      : TFilledBox(nullptr), Log(Log), Tag(std::move(Name)) {}
  // Each handler calls the base class first and logs after it, so the log order is the order the
  // scene delivers events.
  void MouseEnter() override {
    TFilledBox::MouseEnter();
    Log.push_back(Tag + " enter");
  }
  void MouseLeave() override {
    TFilledBox::MouseLeave();
    Log.push_back(Tag + " leave");
  }
  void MouseMove(TShiftState Shift, float X, float Y, float Dx, float Dy) override {
    TFilledBox::MouseMove(Shift, X, Y, Dx, Dy);
    Log.push_back(Tag + " move");
  }
  std::vector<std::string>& Log;
  std::string Tag;
};

// R is given as edges and turned into a size, so {10, 10, 50, 50} gives a 40 by 40 box at (10,
// 10).
TLoggingBox* AddLoggingBox(TlxObject* Parent, std::vector<std::string>& Log, std::string Name,
                           TlxRect R) {
  auto* box = new TLoggingBox(Log, std::move(Name));
  box->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  box->SetParent(Parent);
  return box;
}

class SceneHost : public SceneFixture {};

TEST_F(SceneHost, SizesTheRootToTheClientAreaAndFollowsTheWindow) {
  EXPECT_EQ(Root->Width(), ClientWidth);
  EXPECT_EQ(Root->Height(), ClientHeight);
  // Root and canvas follow the resize at once, with no Settle before the checks.
  Window->Resize(300, 180);
  EXPECT_EQ(Root->Width(), 300);
  EXPECT_EQ(Root->Height(), 180);
  EXPECT_EQ(Scene->GetCanvas()->Width(), 300);
}

TEST_F(SceneHost, RepaintRequestsAreWidenedToWholePixelsAndOutsideOnesIgnored) {
  // Settling first paints what is already pending, so the list holds only the requests this test
  // adds.
  Settle();
  Scene->AddUpdateRect({10.2f, 10.7f, 20.1f, 20.9f});
  ASSERT_EQ(Scene->GetUpdateRectsCount(), 1);
  // Left and top are rounded down and right and bottom up: 10.2 and 10.7 become 10, while 20.1 and
  // 20.9 become 21.
  EXPECT_EQ(Scene->GetUpdateRect(0), (TlxRect{10, 10, 21, 21}));
  // This rectangle lies wholly outside the 200 by 150 client area, so it adds nothing.
  Scene->AddUpdateRect({500, 500, 600, 600});
  EXPECT_EQ(Scene->GetUpdateRectsCount(), 1);
  // While an update is begun, requests are not recorded; CancelUpdate closes the block this test
  // opened.
  Scene->BeginUpdate();
  Scene->AddUpdateRect({1, 1, 2, 2});
  EXPECT_EQ(Scene->GetUpdateRectsCount(), 1);
  Scene->CancelUpdate();
}

TEST_F(SceneHost, ManyRequestsBeforeOnePaintAreMergedWithTheirNeighboursDownToTwenty) {
  // The box at 60..90 by 80..110 lies between the grid and the far rectangle.
  TFilledBox* between = AddBox(Root, 60, 80, 30, 30);
  Settle();
  const int paints = between->Paints;
  std::vector<TlxRect> requests;
  // i % 10 * 5 gives x from 0 to 45 and i / 10 * 6 gives y of 0, 6 or 12, so there are 30 squares
  // of 3 by 3; with the far one that makes 31 requests to merge down to 20.
  for (int i = 0; i < 30; ++i)
    requests.push_back({float(i % 10 * 5), float(i / 10 * 6), float(i % 10 * 5 + 3),
                        float(i / 10 * 6 + 3)});  // a grid at the top left
  requests.push_back({180, 130, 190, 140});       // and one at the bottom right
  for (const TlxRect& r : requests)
    Scene->AddUpdateRect(r);
  Settle();
  const std::vector<TlxRect>& painted = Scene->LastPaintRects();
  EXPECT_EQ(painted.size(), 20u);
  for (const TlxRect& r : requests)
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [&](const TlxRect& p) {
      // The union equals p only when p already contains r.
      return RectUnion(p, r) == p;
    })) << RectToText(r);
  // Nothing between the grid and the far rectangle is painted, as their union would.
  EXPECT_EQ(between->Paints, paints);
}

TEST_F(SceneHost, PaintsOnlyWhatChangedAndShowsIt) {
  TFilledBox* left = AddBox(Root, 10, 10, 40, 40, 0xFFFF0000);
  TFilledBox* right = AddBox(Root, 120, 10, 40, 40, 0xFF0000FF);
  EXPECT_EQ(Pixel(30, 30), 0xFFFF0000u);
  EXPECT_EQ(Pixel(140, 30), 0xFF0000FFu);
  EXPECT_EQ(Pixel(80, 30), 0xFFFFFFFFu);
  const int leftPaints = left->Paints, rightPaints = right->Paints;
  // SetColor repaints only the right box's rectangle, which the left box does not touch.
  right->SetColor(0xFF00FF00);
  EXPECT_EQ(Pixel(140, 30), 0xFF00FF00u);
  EXPECT_EQ(right->Paints, rightPaints + 1);
  EXPECT_EQ(left->Paints, leftPaints);  // outside every update rectangle
  // The box moves from 120..160 to 60..100, so x 150 is uncovered and x 70 is covered.
  right->Position()->SetX(60);          // the old place shows the background again
  EXPECT_EQ(Pixel(150, 30), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(70, 30), 0xFF00FF00u);
}

TEST_F(SceneHost, TinyScalesAreNotPaintedAndHiddenSubtreesVanish) {
  TFilledBox* box = AddBox(Root, 10, 10, 40, 40, 0xFFFF0000);
  TFilledBox* inner = AddBox(box, 5, 5, 10, 10, 0xFF00FF00);
  // An x scale of 0.005 leaves the box 0.2 wide, so it is skipped even when the whole client area
  // is repainted.
  box->Scale()->SetPoint({0.005f, 1});
  Settle();
  const int paints = box->Paints;
  Scene->AddUpdateRect({0, 0, 200, 150});
  Settle();
  EXPECT_EQ(box->Paints, paints);
  box->Scale()->SetPoint({1, 1});
  // The child sits at 5..15 inside the box, which is 15..25 in the scene, so (20, 20) shows the
  // child.
  EXPECT_EQ(Pixel(20, 20), 0xFF00FF00u);
  box->SetVisible(false);
  // Hiding the parent hides the child too, so both points show the white root.
  EXPECT_EQ(Pixel(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(40, 40), 0xFFFFFFFFu);
  (void)inner;
}

TEST_F(SceneHost, HoverMovesFromObjectToObjectLeaveBeforeEnter) {
  std::vector<std::string> log;
  AddLoggingBox(Root, log, "A", {10, 10, 50, 50});
  AddLoggingBox(Root, log, "B", {60, 10, 100, 50});
  // The first move puts hover on A; the log is then cleared so that only the move from A to B is
  // checked.
  Window->MouseMove(20, 20);
  log.clear();
  Window->MouseMove(70, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"A leave", "B enter", "B move"}));
  log.clear();
  Window->MouseLeave();
  EXPECT_EQ(log, std::vector<std::string>{"B leave"});
}

TEST_F(SceneHost, ACapturingObjectKeepsThePointerWhileDraggedOffIt) {
  std::vector<std::string> log;
  TLoggingBox* a = AddLoggingBox(Root, log, "A", {10, 10, 50, 50});
  TLoggingBox* b = AddLoggingBox(Root, log, "B", {60, 10, 100, 50});
  // With AutoCapture the press captures A; while captured, moves over B reach only A, hover stays
  // on A and B's cursor is not shown.
  a->AutoCapture = true;
  b->SetCursor(cr::HandPoint);
  Window->MouseMove(20, 20);
  Window->MouseDown(mbLeft, 20, 20);
  EXPECT_EQ(Scene->GetCaptured(), a);
  log.clear();
  Window->MouseMove(70, 20);
  EXPECT_EQ(log, std::vector<std::string>{"A move"});
  EXPECT_EQ(Scene->Hovered(), a);
  EXPECT_EQ(Window->Cursor(), cr::Default);
  Window->MouseUp(mbLeft, 70, 20);
  EXPECT_EQ(Scene->GetCaptured(), nullptr);
  // After the release the next move hovers B again and shows its cursor.
  Window->MouseMove(71, 20);
  EXPECT_EQ(Scene->Hovered(), b);
  EXPECT_EQ(Window->Cursor(), cr::HandPoint);
}

TEST_F(SceneHost, TheWheelBubblesUpUntilAnObjectHandlesIt) {
  TFilledBox* outer = AddBox(Root, 10, 10, 100, 100);
  TFilledBox* inner = AddBox(outer, 10, 10, 30, 30);
  std::vector<std::string> got;
  // The inner handler leaves Handled false, so the wheel goes on to outer; outer sets it, so root
  // is never called.
  inner->SetOnMouseWheel(TlxMouseWheelEvent(
      [&](TObject*, TShiftState, int, TlxPoint, bool&) { got.push_back("inner"); }));
  outer->SetOnMouseWheel(
      TlxMouseWheelEvent([&](TObject*, TShiftState, int Delta, TlxPoint Pointer, bool& Handled) {
        got.push_back("outer " + std::to_string(Delta) + " at " + std::to_string(int(Pointer.X)));
        Handled = true;
      }));
  Root->SetOnMouseWheel(TlxMouseWheelEvent(
      [&](TObject*, TShiftState, int, TlxPoint, bool&) { got.push_back("root"); }));
  Window->Wheel(-120, 25, 25);
  // Outer gets the pointer as x 25, the scene point, not its local 15.
  EXPECT_EQ(got, (std::vector<std::string>{"inner", "outer -120 at 25"}));
}

TEST_F(SceneHost, TabMovesFocusInTreeOrderAndWrapsRound) {
  TFilledBox* first = AddBox(Root, 0, 0, 10, 10);
  TFilledBox* hiddenParent = AddBox(Root, 0, 0, 10, 10);
  TFilledBox* hidden = AddBox(hiddenParent, 0, 0, 5, 5);
  TFilledBox* second = AddBox(Root, 20, 0, 10, 10);
  // The hidden box can take focus but sits under an invisible parent, so Tab passes over it.
  for (TFilledBox* box : {first, hidden, second})
    box->SetCanFocused(true);
  hiddenParent->SetVisible(false);
  Window->PressKey(vk::Tab);
  EXPECT_EQ(Scene->GetFocused(), first);
  EXPECT_TRUE(first->IsFocused());
  Window->PressKey(vk::Tab);
  EXPECT_EQ(Scene->GetFocused(), second);  // the hidden one is passed over
  EXPECT_FALSE(first->IsFocused());
  Window->PressKey(vk::Tab);
  EXPECT_EQ(Scene->GetFocused(), first);
  // Shift+Tab moves backwards, from first round to second.
  Window->PressKey(vk::Tab, {ssShift});
  EXPECT_EQ(Scene->GetFocused(), second);
}

TEST_F(SceneHost, TabWithOnlyOneFocusableChildMovesNothing) {
  TFilledBox* only = AddBox(Root, 0, 0, 10, 10);
  only->SetCanFocused(true);
  Window->PressKey(vk::Tab);
  // With a single focusable object Tab leaves focus at nullptr instead of focusing it.
  EXPECT_EQ(Scene->GetFocused(), nullptr);
}

TEST_F(SceneHost, KeysGoToTheFocusedObjectAndControlLettersBecomeClipboardKeys) {
  TFilledBox* box = AddBox(Root, 0, 0, 10, 10);
  box->SetCanFocused(true);
  std::u16string typed;
  std::vector<TKeyCode> keys;
  box->SetOnKeyDown(TlxKeyEvent([&](TObject*, TKeyCode& Key, char16_t& Char, TShiftState) {
    if (Char) typed += Char;
    if (Key) keys.push_back(Key);
  }));
  // Before focus is set the key reaches no handler.
  Window->PressKey(vk::Left);
  EXPECT_TRUE(keys.empty());  // nothing is focused yet
  box->SetFocus();
  Window->PressKey(vk::Left);
  Window->Type("hé");
  // Meta+V and control-C arrive as the letters v and c, not as key codes, so only Left is in keys.
  Window->KeyDown('V', {ssMeta});
  Window->Type("\x03");  // control-C, as a window reports it
  EXPECT_EQ(keys, std::vector<TKeyCode>{vk::Left});
  EXPECT_EQ(typed, u"hévc");
}

TEST_F(SceneHost, DestroyingTheFocusedOrHoveredObjectForgetsIt) {
  TFilledBox* box = AddBox(Root, 10, 10, 40, 40);
  box->SetCanFocused(true);
  box->SetFocus();
  Window->MouseMove(20, 20);
  ASSERT_EQ(Scene->Hovered(), box);
  // Deleting the box clears both the focused and the hovered object; the Tab and move below then
  // run with neither set.
  delete box;
  EXPECT_EQ(Scene->GetFocused(), nullptr);
  EXPECT_EQ(Scene->Hovered(), nullptr);
  Window->PressKey(vk::Tab);  // and nothing dangles
  Window->MouseMove(21, 21);
}

TEST_F(SceneHost, DroppedFilesGoToTheTopmostObjectThatAcceptsThem) {
  TFilledBox* accepting = AddBox(Root, 10, 10, 100, 100);
  TFilledBox* refusing = AddBox(accepting, 10, 10, 40, 40);
  std::vector<std::string> dropped;
  accepting->SetOnDragOver(TlxDragOverEvent([](TObject*, const TlxDragObject& Data, TlxPoint,
                                               bool& Accept) { Accept = !Data.Files.empty(); }));
  accepting->SetOnDragDrop(TlxDragEnterEvent(
      [&](TObject*, const TlxDragObject& Data, TlxPoint) { dropped = Data.Files; }));
  // (30, 30) is over the child at 20..60, which has no drag handler, so the accepting parent under
  // it takes the drag.
  EXPECT_TRUE(Window->DragFilesOver({"/tmp/a.png"}, 30, 30));  // over the refusing child
  EXPECT_TRUE(accepting->IsDragOver());
  EXPECT_FALSE(refusing->IsDragOver());
  Window->DragFilesLeave();
  EXPECT_FALSE(accepting->IsDragOver());
  // (150, 130) is outside the accepting box at 10..110, so the drop is refused.
  EXPECT_FALSE(Window->DropFiles({"/tmp/b.png"}, 150, 130));  // nothing accepts there
  EXPECT_TRUE(Window->DropFiles({"/tmp/c.png"}, 30, 30));
  EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/c.png"});
  // After the drop the drag-over state is cleared again.
  EXPECT_FALSE(accepting->IsDragOver());
}

TEST_F(SceneHost, AutomaticDragModeDragsAnObjectOntoAnotherInTheScene) {
  TFilledBox* source = AddBox(Root, 10, 10, 30, 30);
  TFilledBox* target = AddBox(Root, 100, 10, 40, 40);
  source->SetDragMode(lxDragAutomatic);
  TObject* received = nullptr;
  target->SetOnDragOver(TlxDragOverEvent([](TObject*, const TlxDragObject& Data, TlxPoint,
                                            bool& Accept) { Accept = Data.Source != nullptr; }));
  target->SetOnDragDrop(TlxDragEnterEvent(
      [&](TObject*, const TlxDragObject& Data, TlxPoint) { received = Data.Source; }));
  // The drag starts inside the source at 10..40 and ends inside the target at 100..140; the drop
  // hands the source object over as Data.Source.
  Window->Drag(20, 20, 120, 30);
  EXPECT_EQ(received, source);
  EXPECT_FALSE(target->IsDragOver());
}

TEST_F(SceneHost, APressOnEmptyBackgroundMovesTheWindowOnlyWithAllowDrag) {
  // With the root's hit test off, a press finds no object, so only AllowDrag decides whether the
  // window starts a move.
  Root->SetHitTest(false);
  Window->Click(100, 100);
  EXPECT_EQ(Window->MoveDragCount(), 0);
  Scene->SetAllowDrag(true);
  Window->Click(100, 100);
  EXPECT_EQ(Window->MoveDragCount(), 1);
}

TEST_F(SceneHost, RightClickOpensThePopupMenuAtTheScreenPoint) {
  TFilledBox* box = AddBox(Root, 10, 10, 40, 40);
  auto* menu = new TPopupMenu(Form);
  int chosen = 0;
  menu->Add("Copy", TNotifyEvent([&](TObject*) { ++chosen; }));
  box->SetPopupMenu(menu);
  // The backend is told to pick Copy, so the menu's handler runs once.
  Backend->ExpectMenu("Copy");
  Window->Click(20.4f, 30.6f, mbRight);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(menu->PopupComponent(), box);
  const TPointI origin = Window->ClientToScreen({0, 0});
  // The click point is rounded to whole pixels: 20.4 gives 20 and 30.6 gives 31, offset by the
  // client origin on screen.
  EXPECT_EQ(Backend->MenuPoints().back(), (TPointI{origin.X + 20, origin.Y + 31}));
  delete menu;
  // Deleting the menu clears the box's reference to it.
  EXPECT_EQ(box->PopupMenu(), nullptr);
}

TEST_F(SceneHost, HiDpiWindowsPaintAtTheirScaleFactor) {
  AddBox(Root, 10, 10, 40, 40, 0xFFFF0000);
  Window->SetScaleFactor(2);
  Settle();
  // A factor of 2 doubles the window and canvas pixel width, while the root stays 200 units wide.
  EXPECT_EQ(Window->PixelWidth(), 2 * ClientWidth);
  EXPECT_EQ(Scene->GetCanvas()->PixelWidth(), 2 * ClientWidth);
  EXPECT_EQ(Root->Width(), ClientWidth);  // the scene keeps its units
  // Pixel takes scene units: the box covers 10 to 50, so 49 is inside and 50 just outside.
  EXPECT_EQ(Pixel(49, 49), 0xFFFF0000u);
  EXPECT_EQ(Pixel(50, 50), 0xFFFFFFFFu);
}

// A form whose layout stream holds a scene with a handler bound by name.
class TLayoutForm : public TForm {
 public:
  using TForm::TForm;
  // BoxClick is listed as a published method, so a layout line OnClick = BoxClick binds to it by
  // name.
  static const TClassInfo& StaticClass() {
    static const TClassInfo info = DescribeClass<TLayoutForm, TForm>(
        "TLayoutForm", {}, {PublishedMethod<&TLayoutForm::BoxClick>("BoxClick")});
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  void BoxClick(TObject* Sender) { Clicked = Sender; }
  TObject* Clicked = nullptr;
};

TEST_F(SceneHost, ALayoutStreamBuildsTheSceneAndBindsItsHandlersByName) {
  auto* form = new TLayoutForm(&Application());
  // The stream also holds an unknown property and an object of an unknown class; the load below
  // still succeeds.
  TMemoryStream layout(
      "object LayoutForm: TLayoutForm\r\n"
      "  ClientWidth = 120\r\n"
      "  ClientHeight = 80\r\n"
      "  object Scene1: TlxScene\r\n"
      "    Align = alClient\r\n"
      "    object Root1: TlxVisualObject\r\n"
      "      Unknown = 5\r\n"
      "      object Button1: TlxVisualObject\r\n"
      "        Align = vaCenter\r\n"
      "        Width = 40.0\r\n"
      "        Height = 20.0\r\n"
      "        OnClick = BoxClick\r\n"
      "      end\r\n"
      "      object Stray: TNoSuchClass\r\n"
      "      end\r\n"
      "    end\r\n"
      "  end\r\n"
      "end\r\n");
  form->LoadLayout(layout);
  form->Show();
  Backend->ProcessMessages();
  auto* button = dynamic_cast<TlxVisualObject*>(form->FindComponent("Button1"));
  ASSERT_NE(button, nullptr);
  // A 40 by 20 button centred in the 120 by 80 root lands at (40, 30).
  EXPECT_EQ(button->Position()->Point(), (TlxPoint{40, 30}));
  // (60, 40) is the button's centre.
  Backend->LastShownWindow()->Click(60, 40);
  EXPECT_EQ(form->Clicked, button);

  TLayoutForm other(nullptr);
  TMemoryStream broken(
      "object LayoutForm: TLayoutForm\r\n"
      "  object Scene1: TlxScene\r\n"
      "    object Root1: TlxVisualObject\r\n"
      "      OnClick = NoSuchHandler\r\n"
      "    end\r\n"
      "  end\r\n"
      "end\r\n");
  // A handler name the form does not publish throws EReadError, and its message names the handler.
  try {
    other.LoadLayout(broken);
    FAIL() << "an unknown handler must not load";
  } catch (const EReadError& e) {
    EXPECT_NE(std::string(e.what()).find("NoSuchHandler"), std::string::npos) << e.what();
  }
}

}  // namespace
