/*
 * Drives one text box through the fixture's window and backend with typed text, key presses under
 * shift states, clicks, drags, clipboard and context-menu traffic. It then checks the text, the
 * selection, the Change and Typing counters and painted pixels. Selection() reads SelStart as the
 * caret and SelLength as the signed distance from the caret to the anchor. So (1, 2) means the
 * caret is at 1 and the anchor at 3, and a negative length puts the anchor before the caret.
 * Table-driven tests reset the caret or the text before each case, so no case inherits another's
 * selection.
 */
#include <memory>
#include <string>
#include <vector>

#include "entry_fixture.h"
#include "runtime/class_registry.h"
#include "scene/core/brush.h"

namespace {

class TextBox : public EntryFixture {
 protected:
  // Each test gets a fresh box whose OnChange and OnTyping feed the two counters, so a test can
  // count notifications from its own steps.
  void SetUp() override {
    EntryFixture::SetUp();
    Box = MakeBox();
    Box->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
    Box->SetOnTyping(TNotifyEvent([this](TObject*) { ++Typings; }));
  }

  // The selection as (SelStart, SelLength).
  std::pair<int, int> Selection() const { return {Box->SelStart(), Box->SelLength()}; }

  TlxTextBox* Box = nullptr;
  int Changes = 0;
  int Typings = 0;
};

// Runs without the fixture, creating each registered class by name with no owner. The unique_ptr
// is the only thing that frees the box.
TEST(TextBoxCreation, StartsEmptyFocusableWithATextBeam) {
  RegisterTextBoxClasses();
  for (const char* name : {"TlxTextBox", "TlxHudTextBox", "TlxNumberBox", "TlxHudNumberBox"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<TPersistent> made(GetClass(name).Create(nullptr));
    // A reference dynamic_cast throws std::bad_cast if a registered class is not a TlxTextBox,
    // which fails the test for that name.
    auto& box = dynamic_cast<TlxTextBox&>(*made);
    EXPECT_EQ(box.Width(), 100);
    EXPECT_EQ(box.Height(), 21);
    EXPECT_TRUE(box.CanFocused());
    EXPECT_EQ(box.Cursor(), cr::IBeam);
    EXPECT_EQ(box.TextAlign(), lxTextAlignNear);
    // Only the number-box classes start with the text "0"; for the plain ones the pointer cast
    // yields null.
    EXPECT_EQ(box.Text(), dynamic_cast<TlxNumberBox*>(&box) ? u"0" : u"");
  }
}

// After "abc" the caret is at 3. Two Shift+Left moves take the caret to 1 while the anchor stays
// at 3, giving (1, 2) and "bc". Shift+Right brings the caret to 2, giving (2, 1) and "c".
TEST_F(TextBox, TypingAndShiftWithTheArrowsSelectFromTheAnchor) {
  Window->Type("abc");
  EXPECT_EQ(Box->Text(), u"abc");
  EXPECT_EQ(Typings, 3);
  Press(vk::Left, {ssShift});
  Press(vk::Left, {ssShift});
  EXPECT_EQ(Selection(), (std::pair{1, 2}));
  EXPECT_EQ(Box->SelText(), u"bc");
  Press(vk::Right, {ssShift});
  EXPECT_EQ(Selection(), (std::pair{2, 1}));
  EXPECT_EQ(Box->SelText(), u"c");
  // Typing replaces the selection.
  Window->Type("Z");
  EXPECT_EQ(Box->Text(), u"abZ");
  EXPECT_EQ(Selection(), (std::pair{3, 0}));
}

// From is the caret placed with SetSelStart before the key is pressed.
struct CaretCase {
  const char* Name;
  TKeyCode Key;
  TShiftState Shift;
  int From;
  int Caret, Length;  // the selection afterwards
};

TEST_F(TextBox, KeysMoveTheCaretByCharactersWordsAndToTheEnds) {
  // The ShiftHome and CtrlShiftRight rows expect SetSelStart to leave an empty selection anchored
  // at From. That is why ShiftHome from 7 reads (0, 7) and CtrlShiftRight from 1 reads (6, -5).
  const CaretCase cases[] = {
      {"Home", vk::Home, {}, 7, 0, 0},
      {"End", vk::End, {}, 3, 15, 0},
      {"Left", vk::Left, {}, 7, 6, 0},
      {"Right", vk::Right, {}, 7, 8, 0},
      {"CtrlLeftToThisWordsStart", vk::Left, {ssCtrl}, 7, 6, 0},
      {"CtrlLeftOverSpaces", vk::Left, {ssCtrl}, 6, 0, 0},
      {"CtrlRightToTheNextWord", vk::Right, {ssCtrl}, 1, 6, 0},
      {"CtrlRightAtTheLastWord", vk::Right, {ssCtrl}, 12, 15, 0},
      {"ShiftHome", vk::Home, {ssShift}, 7, 0, 7},
      {"CtrlShiftRight", vk::Right, {ssCtrl, ssShift}, 1, 6, -5},
      {"AltLeftIsSomeoneElses", vk::Left, {ssAlt}, 7, 7, 0},
      {"UpDoesNothing", vk::Up, {}, 7, 7, 0},
  };
  // The indexes are o n e at 0-2, three spaces at 3-5, two at 6-8, a space at 9 and three at
  // 10-14, for a length of 15. So Ctrl+Left from 6 skips the spaces to 0, and Ctrl+Right from 12
  // stops at the end, 15.
  Window->Type("one   two three");
  for (const CaretCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Box->SetSelStart(c.From);
    Press(c.Key, c.Shift);
    EXPECT_EQ(Selection(), (std::pair{c.Caret, c.Length}));
  }
}

// After Ctrl+A the caret sits at 0 with the anchor at 5. Shift+Right then moves only the caret to
// 1, which leaves a length of 4.
TEST_F(TextBox, SelectAllSelectsEverythingWithTheCaretAtTheStart) {
  Window->Type("hello");
  CtrlChord('A');
  EXPECT_EQ(Selection(), (std::pair{0, 5}));
  EXPECT_EQ(Box->SelText(), u"hello");
  // Growing it from there stays inside the text.
  Press(vk::Right, {ssShift});
  EXPECT_EQ(Selection(), (std::pair{1, 4}));
  EXPECT_EQ(Box->SelText(), u"ello");
}

// Four UTF-8 bytes become one UTF-16 pair, so the text is three characters long but four units
// long. The caret starts at 4, and the second Left jumps from 3 straight to 1 across both units.
TEST_F(TextBox, ACharacterBeyondTheFirstPlaneIsOneStepForEveryCaretMove) {
  Window->Type("a\xF0\x9F\x98\x80z");  // a, U+1F600 (two units), z
  ASSERT_EQ(Box->Text(), u"a\U0001F600z");
  EXPECT_EQ(Box->CaretPosition(), 4);
  Press(vk::Left);
  Press(vk::Left);
  EXPECT_EQ(Box->CaretPosition(), 1);
  Press(vk::Right, {ssShift});
  EXPECT_EQ(Box->SelText(), u"\U0001F600");
  // Indexes inside the pair fall back to its start.
  Box->SetSelStart(2);
  EXPECT_EQ(Box->CaretPosition(), 1);
  // Position 3 lies just after the pair, so Backspace removes both of its units and the caret
  // lands on 1.
  Box->SetCaretPosition(3);
  Press(vk::Back);
  EXPECT_EQ(Box->Text(), u"az");
  EXPECT_EQ(Box->CaretPosition(), 1);
}

// The lone first half is followed by 'x' instead of a second half, and the lone second half
// arrives by itself. The test expects neither half to reach the text.
TEST_F(TextBox, HalfASurrogatePairNeverGetsIn) {
  Scene->CharInput(0xD83D, {});  // a first half...
  Window->Type("x");             // ...followed by no second half
  Scene->CharInput(0xDE00, {});  // a second half on its own
  EXPECT_EQ(Box->Text(), u"x");
  // Room for one unit only: the pair stays out whole.
  Box->SetMaxLength(2);
  Window->Type("\xF0\x9F\x98\x80");
  EXPECT_EQ(Box->Text(), u"x");
}

// Ctrl+Shift+Left from the end selects "beta" (caret 6, length 4). After cutting, pasting at Home
// inserts it in front of "alpha ", and the caret stops just after the pasted text, at 4.
TEST_F(TextBox, TheClipboardTakesTheSelectionAndGivesItBack) {
  Window->Type("alpha beta");
  Press(vk::Left, {ssCtrl, ssShift});
  CtrlChord('C');
  EXPECT_EQ(Backend->ClipboardText(), "beta");
  CtrlChord('X');
  EXPECT_EQ(Box->Text(), u"alpha ");
  Press(vk::Home);
  CtrlChord('V');
  EXPECT_EQ(Box->Text(), u"betaalpha ");
  EXPECT_EQ(Box->CaretPosition(), 4);
  // The command key of other desktops does the same, and so do Insert and Delete.
  Box->SelectAll();
  Window->KeyDown('C', {ssMeta});
  EXPECT_EQ(Backend->ClipboardText(), "betaalpha ");
  Press(vk::Delete, {ssShift});
  EXPECT_EQ(Box->Text(), u"");
  Press(vk::Insert, {ssShift});
  EXPECT_EQ(Box->Text(), u"betaalpha ");
  Box->SelectAll();
  // Clearing the clipboard first proves that Ctrl+Insert itself wrote the text.
  Backend->SetClipboardText("");
  Press(vk::Insert, {ssCtrl});
  EXPECT_EQ(Backend->ClipboardText(), "betaalpha ");
}

TEST_F(TextBox, PastedTextComesOnOneLineAndBrokenBytesBecomeReplacementCharacters) {
  // The control-character case uses the string constructor with an explicit length of 8, so the
  // embedded NUL byte is kept and not taken as the end of the literal.
  const struct {
    const char* Name;
    std::string Clipboard;
    std::u16string Pasted;
  } cases[] = {
      {"LineBreaksAndTabsDropped", "one\r\ntwo\tthree\n", u"onetwothree"},
      {"ControlCharactersDropped",
       std::string("a\0b\x1b\x7f"
                   "c\xc2\x85",
                   8),
       u"abc"},
      {"InvalidUtf8Replaced", "x\xff\xc3(y", u"x\uFFFD\uFFFD(y"},
      {"LineSeparatorDropped", "a\xe2\x80\xa8z", u"az"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The text is emptied before each paste, so each result holds only that case's clipboard.
    Box->SetText(u"");
    Backend->SetClipboardText(c.Clipboard);
    CtrlChord('V');
    EXPECT_EQ(Box->Text(), c.Pasted);
  }
}

TEST_F(TextBox, AVeryLongPasteScrollsTheCaretIntoView) {
  Backend->SetClipboardText(std::string(20000, 'w') + "end");
  CtrlChord('V');
  Settle();
  // The caret moves to the end, so the box must scroll. FirstVisibleChar is 1-based, as the Home
  // check at the end shows, so substr(FirstVisibleChar() - 1) is the visible tail.
  ASSERT_EQ(Box->Text().size(), 20003u);
  EXPECT_EQ(Box->CaretPosition(), 20003);
  // The text from the first visible character to the caret fits, one more does not.
  const std::u16string shown = Box->Text().substr(Box->FirstVisibleChar() - 1);
  const float room = BoxWidth - 2 * Inset;
  EXPECT_LE(WidthOf(*Box, shown), room);
  // Starting one character earlier must overflow the room. This proves the scroll went no further
  // left than needed.
  EXPECT_GT(WidthOf(*Box, Box->Text().substr(Box->FirstVisibleChar() - 2)), room);
  Press(vk::Home);
  EXPECT_EQ(Box->FirstVisibleChar(), 1);
}

// Typing "abcd" under a limit of 3 drops the 'd'. Pasting "xy" over the one selected character
// would give 4 units, so the paste is refused, yet the selection is still cleared.
TEST_F(TextBox, MaxLengthRefusesWhatWouldMakeTheTextLongerAndDropsTheSelection) {
  Box->SetMaxLength(3);
  Window->Type("abcd");
  EXPECT_EQ(Box->Text(), u"abc");
  Press(vk::Left, {ssShift});
  Backend->SetClipboardText("xy");
  CtrlChord('V');
  EXPECT_EQ(Box->Text(), u"abc");
  EXPECT_EQ(Box->SelLength(), 0);
  // Replacing a selection by as much fits.
  Press(vk::End);
  Press(vk::Left, {ssShift});
  // Replacing one selected unit with one typed unit keeps the length at 3, so the edit is allowed.
  Window->Type("Q");
  EXPECT_EQ(Box->Text(), u"abQ");
}

TEST_F(TextBox, DeletingKeysRemoveASelectionOrOneCharacterAndAlwaysReportTyping) {
  Window->Type("abcdef");
  // The count restarts so only the deleting keys below are counted.
  Typings = 0;
  Press(vk::Home);
  Press(vk::Back);  // nothing before the caret
  EXPECT_EQ(Box->Text(), u"abcdef");
  // Backspace at position 0 removes nothing but still counts as typing. Delete then raises the
  // count to 2, and the Backspace over a selection leaves it at 2.
  EXPECT_EQ(Typings, 1);
  Press(vk::Delete);
  EXPECT_EQ(Box->Text(), u"bcdef");
  Press(vk::Right, {ssShift});
  Press(vk::Right, {ssShift});
  Press(vk::Back);
  EXPECT_EQ(Box->Text(), u"def");
  EXPECT_EQ(Typings, 2);  // deleting a selection is no keystroke of its own
  Press(vk::End);
  // Ctrl+Backspace at the end of "def" removes the whole word before the caret, which is all of
  // the text.
  Press(vk::Back, {ssCtrl});
  EXPECT_EQ(Box->Text(), u"");
}

TEST_F(TextBox, OnChangeFollowsAnEditWhenReturnIsPressedOrTheFocusLeaves) {
  // This second box exists only to take the focus away from Box.
  auto* other = Add<TlxTextBox>(20, 80, 100, 21);
  Settle();
  Press(vk::Return);
  EXPECT_EQ(Changes, 0);
  Window->Type("x");
  Press(vk::Return);
  // Return reports the pending edit. The test then expects the loss of focus to report again,
  // bringing the count to 2.
  EXPECT_EQ(Changes, 1);
  other->SetFocus();
  EXPECT_EQ(Changes, 2);
  // Focused anew and left unchanged: nothing.
  Box->SetFocus();
  other->SetFocus();
  EXPECT_EQ(Changes, 2);
}

TEST_F(TextBox, ReadOnlyLetsCopyingOnly) {
  Window->Type("fixed");
  Box->SetReadOnly(true);
  Box->SelectAll();
  CtrlChord('C');
  EXPECT_EQ(Backend->ClipboardText(), "fixed");
  CtrlChord('X');
  CtrlChord('V');
  Window->Type("q");
  Press(vk::Delete);
  EXPECT_EQ(Box->Text(), u"fixed");
  // No menu choice is queued, so the right-click only records the entries that were offered.
  Backend->ExpectMenu(std::nullopt);
  Window->Click(TextX(5), MiddleY(), mbRight);
  // The expected enabled flags show that a read-only box offers only Copy, even with all of its
  // text selected.
  const std::vector<TMenuEntry>& menu = Backend->Menus().at(0);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Cut", false}, {"Copy", true}, {"Paste", false}, {"Delete", false}, {"Select All", false}};
  ASSERT_EQ(menu.size(), expected.size());
  for (size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].Caption, expected[i].first);
    EXPECT_EQ(menu[i].Enabled, expected[i].second) << menu[i].Caption;
  }
}

TEST_F(TextBox, TheContextMenuEditsTheText) {
  Window->Type("menu text");
  Press(vk::Left, {ssCtrl, ssShift});
  // Each ExpectMenu queues one answer, and each right-click consumes the next one in order. Cut
  // removes "text", Select All and Delete empty the box, and Paste puts "text" back.
  Backend->ExpectMenu("Cut");
  Window->Click(TextX(5), MiddleY(), mbRight);
  EXPECT_EQ(Box->Text(), u"menu ");
  EXPECT_EQ(Backend->ClipboardText(), "text");
  Backend->ExpectMenu("Select All");
  Backend->ExpectMenu("Delete");
  Backend->ExpectMenu("Paste");
  for (int i = 0; i < 3; ++i)
    Window->Click(TextX(5), MiddleY(), mbRight);
  EXPECT_EQ(Box->Text(), u"text");
  // In the emptied box only pasting was offered.
  const std::vector<TMenuEntry>& last = Backend->Menus().back();
  for (const TMenuEntry& entry : last)
    EXPECT_EQ(entry.Enabled, entry.Caption == "Paste") << entry.Caption;
  // Zero pending scripts means every queued menu answer was consumed.
  EXPECT_EQ(Backend->PendingScripts(), 0);
}

TEST_F(TextBox, APasswordIsShownAsDotsAndNeverCopied) {
  Box->SetPassword(true);
  Window->Type("pw\xF0\x9F\x98\x80!");
  Box->SelectAll();
  Backend->SetClipboardText("before");
  CtrlChord('C');
  // Both copy and cut are refused for a password: the clipboard keeps "before" and the text keeps
  // all of its units.
  CtrlChord('X');
  EXPECT_EQ(Backend->ClipboardText(), "before");
  EXPECT_EQ(Box->Text(), u"pw\U0001F600!");
  // Four characters: four dots as wide as "a", whatever the alignment; no letters.
  const float dot = WidthOf(*Box, u"a");
  Press(vk::End);
  for (TlxTextAlign align : {lxTextAlignNear, lxTextAlignFar}) {
    Box->SetTextAlign(align);
    Settle();
    // With the far alignment the four dots end one inset from the right edge, so the row starts
    // four dot widths before that point.
    const float start = align == lxTextAlignNear ? TextX(0) : BoxX + BoxWidth - Inset - 4 * dot;
    int dots = 0;
    // Six slots are sampled so that a fifth or sixth dot would also be counted. The pair counts as
    // one character, so exactly four slots must be black.
    for (int i = 0; i < 6; ++i) {
      const uint32_t centre = Pixel(static_cast<int>(start + dot * i + dot / 2), MiddleY());
      dots += (centre & 0xFFFFFF) == 0 ? 1 : 0;
    }
    EXPECT_EQ(dots, 4) << align;
    // The caret stands after the last dot.
    EXPECT_EQ(Pixel(static_cast<int>(start + 4 * dot) + 1, MiddleY()) & 0xFFFFFF, 0u);
  }
}

TEST_F(TextBox, APressPutsTheCaretOnTheNearerSideOfACharacter) {
  Window->Type("Wide wow");
  Settle();
  const float w = WidthOf(*Box, u"W"), wi = WidthOf(*Box, u"Wi");
  // At 0.3 of the first glyph's width the caret goes before it (0), and at 0.7 it goes after it
  // (1).
  Window->Click(TextX(w * 0.3f), MiddleY());
  EXPECT_EQ(Selection(), (std::pair{0, 0}));
  Window->Click(TextX(w * 0.7f), MiddleY());
  EXPECT_EQ(Selection(), (std::pair{1, 0}));
  // Half a unit past the middle of 'i' falls on the nearer side, which is after 'i', at 2.
  Window->Click(TextX((w + wi) / 2 + 0.5f), MiddleY());
  EXPECT_EQ(Selection(), (std::pair{2, 0}));
  // A click past the end of the text puts the caret at the end, 8.
  Window->Click(BoxX + BoxWidth - 2, MiddleY());
  EXPECT_EQ(Selection(), (std::pair{8, 0}));
  // Shift extends from the caret.
  Window->Click(TextX(w * 0.7f), MiddleY(), mbLeft, {ssShift});
  EXPECT_EQ(Box->SelText(), u"ide wow");
}

TEST_F(TextBox, DraggingSelectsAndADoubleClickSelectsAWord) {
  Window->Type("drag over words");
  Settle();
  const float to = WidthOf(*Box, u"drag ov");
  // The drag ends one unit before the right edge of 'v', on its nearer side, so the caret stops at
  // 7.
  Window->Drag(TextX(1), MiddleY(), TextX(to - 1), MiddleY());
  EXPECT_EQ(Box->SelText(), u"drag ov");
  EXPECT_EQ(Box->CaretPosition(), 7);
  // The x position is the boundary between 'o' and 'v', inside "over", so that word is selected.
  Window->DoubleClick(TextX(WidthOf(*Box, u"drag o")), MiddleY());
  EXPECT_EQ(Box->SelText(), u"over");
  // Just past a word's end is still that word.
  Window->DoubleClick(TextX(WidthOf(*Box, u"drag over words") + 20), MiddleY());
  EXPECT_EQ(Box->SelText(), u"words");
}

TEST_F(TextBox, DraggingPastTheRightEdgeScrollsOneCharacterPerMovement) {
  Box->SetText(std::u16string(60, u'm'));
  Box->SetSelStart(0);
  Settle();
  Window->MouseMove(TextX(1), MiddleY());
  Window->MouseDown(mbLeft, TextX(1), MiddleY());
  // Sixty 'm's overflow the box. The first move outside places the caret at some position, and the
  // rest of the test measures from there.
  Window->MouseMove(BoxX + BoxWidth + 30, MiddleY());
  const int first = Box->CaretPosition();
  for (int i = 0; i < 5; ++i)
    Window->MouseMove(BoxX + BoxWidth + 31 + i, MiddleY());
  Window->MouseUp(mbLeft, BoxX + BoxWidth + 35, MiddleY());
  EXPECT_EQ(Box->CaretPosition(), first + 5);
  EXPECT_GT(Box->FirstVisibleChar(), 1);
  // The anchor stays at 0, so the signed length is minus the caret.
  EXPECT_EQ(Box->SelLength(), -Box->CaretPosition());
}

TEST_F(TextBox, TheCaretIsDrawnWhereTheTextEndsOnlyWhileFocused) {
  Window->Type("caret");
  const int x = static_cast<int>(TextX(WidthOf(*Box, u"caret"))) + 1;
  // Just after the text's end the caret is drawn in black. Once focus is cleared, the same pixel
  // shows the white background.
  EXPECT_EQ(Pixel(x, MiddleY()), 0xFF000000);
  Scene->SetFocused(nullptr);
  EXPECT_EQ(Pixel(x, MiddleY()), 0xFFFFFFFF);
}

}  // namespace
