/*
 * Tests how an offscreen window routes pointer, keyboard and file-drag input to the control under
 * the pointer, the control holding the capture, or the focused control. Each TSwatch logs the
 * events it receives as lines such as "down mbLeft 50,50 [ssLeft]", in coordinates relative to
 * itself and with the shift state in brackets. Each test compares these logs after driving the
 * window directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offscreen_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Two swatches side by side: Left covers x 0-99, Right x 100-199.
class FormInput : public OffscreenTest {
 protected:
  // The window is fetched only after Show. Left spans window x 0-99 and Right x 100-199, so Right
  // sees a window x less 100.
  void SetUp() override {
    OffscreenTest::SetUp();
    Form = NewForm(200, 100);
    Left = AddSwatch(*Form, {0, 0, 100, 100}, Red);
    Right = AddSwatch(*Form, {100, 0, 100, 100}, Blue);
    Form->Show();
    Window = &WindowOf(*Form);
  }

  TTestForm* Form = nullptr;
  TSwatch* Left = nullptr;
  TSwatch* Right = nullptr;
  TOffscreenWindow* Window = nullptr;
};

// The first press also focuses Left. While Left holds the capture, the move to 150,60 is logged by
// Left as 150,60 and not by Right as 50,60. After the last button is released, the move to 180,60
// gives Left a "leave" and Right a "move 80,60".
TEST_F(FormInput, APressCapturesThePointerForItsControlUntilTheLastButtonIsUp) {
  Window->MouseMove(50, 50);
  Window->MouseDown(mbLeft, 50, 50);
  EXPECT_TRUE(Window->PointerCaptured());
  Window->MouseMove(150, 60);
  Window->MouseDown(mbRight, 150, 60);
  Window->MouseUp(mbLeft, 160, 60);
  EXPECT_TRUE(Window->PointerCaptured()) << "the right button is still held";
  Window->MouseUp(mbRight, 170, 60);
  EXPECT_FALSE(Window->PointerCaptured());
  Window->MouseMove(180, 60);
  EXPECT_EQ(Left->Log, (Lines{"move 50,50 []", "focus", "down mbLeft 50,50 [ssLeft]",
                              "move 150,60 [ssLeft]", "down mbRight 150,60 [ssLeft, ssRight]",
                              "up mbLeft 160,60 [ssRight]", "up mbRight 170,60 []", "leave"}))
      << "coordinates stay relative to the capturing control, even outside it";
  EXPECT_EQ(Right->Log, (Lines{"move 80,60 []"}));
}

// While Right holds the capture, window x 20 reaches it as 20 - 100 = -80, for the wheel as well.
// Once the capture is released, the same point goes to Left again.
TEST_F(FormInput, AnExplicitCaptureTakesTheEventsWithoutAButtonHeld) {
  Right->SetMouseCapture(true);
  Window->MouseMove(20, 30);
  Window->Wheel(-120, 20, 30);
  EXPECT_EQ(Right->Log, (Lines{"move -80,30 []", "wheel -120 -80,30 []"}));
  EXPECT_TRUE(Left->Log.empty());
  Right->SetMouseCapture(false);
  Window->MouseMove(20, 30);
  EXPECT_EQ(Left->Log, (Lines{"move 20,30 []"}));
}

// Crossing to window x 110 sends Left a "leave" and Right a move at 10,10. Leaving the window then
// ends Right's hover as well.
TEST_F(FormInput, HoverMovesBetweenControlsAndEndsWhenThePointerLeavesTheWindow) {
  Window->MouseMove(10, 10);
  Window->MouseMove(110, 10);
  Window->MouseLeave();
  EXPECT_EQ(Left->Log, (Lines{"move 10,10 []", "leave"}));
  EXPECT_EQ(Right->Log, (Lines{"move 10,10 []", "leave"}));
}

// The window shows only the hovered control's cursor, and it picks up a change to that control's
// cursor at once. With no control hovered, it goes back to cr::Default.
TEST_F(FormInput, ThePointerShowsTheCursorOfTheControlUnderIt) {
  Left->SetCursor(cr::Cross);
  Right->SetCursor(cr::IBeam);
  EXPECT_EQ(Window->Cursor(), cr::Default) << "the pointer is over neither yet";
  Window->MouseMove(10, 10);
  EXPECT_EQ(Window->Cursor(), cr::Cross);
  Right->SetCursor(cr::HandPoint);
  EXPECT_EQ(Window->Cursor(), cr::Cross) << "another control's cursor does not show here";
  Window->MouseMove(110, 10);
  EXPECT_EQ(Window->Cursor(), cr::HandPoint);
  Right->SetCursor(cr::SizeAll);
  EXPECT_EQ(Window->Cursor(), cr::SizeAll);
  Window->MouseLeave();
  EXPECT_EQ(Window->Cursor(), cr::Default);
}

// A double click produces a move and two press/release pairs. Only the second press carries
// ssDouble.
TEST_F(FormInput, ADoubleClickSecondPressCarriesDouble) {
  Window->DoubleClick(30, 40);
  EXPECT_EQ(Left->Log,
            (Lines{"move 30,40 []", "focus", "down mbLeft 30,40 [ssLeft]", "up mbLeft 30,40 []",
                   "down mbLeft 30,40 [ssLeft, ssDouble]", "up mbLeft 30,40 []"}));
}

// Before any control has focus, the Ctrl+A press goes to Left as keydown and keyup 65. Typed text
// reaches the focused Right only as a character, 233 for "é", with no key events.
TEST_F(FormInput, KeysGoToTheFocusedControlAndToTheFirstOneBeforeAnyHasFocus) {
  Window->PressKey('A', {ssCtrl});
  Right->SetFocus();
  Window->Type("é");
  Window->KeyDown(vk::Escape);
  EXPECT_EQ(Left->Log, (Lines{"keydown 65 [ssCtrl]", "keyup 65 [ssCtrl]"}));
  EXPECT_EQ(Right->Log, (Lines{"focus", "char 233", "keydown 27 []"}));
}

// DragFilesOver returns the answer of the control under the pointer, here Right's refusal. Moving
// over Right gives Left a "dragleave", and dropping on Left gives Right one.
TEST_F(FormInput, FileDragsReachTheControlUnderThePointerAndLeaveTheOneTheyLeft) {
  Right->AcceptDrops = false;
  EXPECT_TRUE(Window->DragFilesOver({"/tmp/a.png"}, 20, 20));
  EXPECT_FALSE(Window->DragFilesOver({"/tmp/a.png"}, 120, 20));
  EXPECT_TRUE(Window->DropFiles({"/tmp/a.png"}, 30, 25));
  EXPECT_EQ(Left->Log,
            (Lines{"dragover 1 20,20", "dragleave", "dragover 1 30,25", "drop /tmp/a.png 30,25"}));
  EXPECT_EQ(Right->Log, (Lines{"dragover 1 20,20", "dragleave"}));
}

}  // namespace
