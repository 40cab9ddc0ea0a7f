/*
 * Covers TlxNumberBox, an edit box holding a float kept within Min and Max and shown as text
 * according to its value type. Typed text is taken on Return, and anything that does not parse as
 * a finite number is replaced by the previous value. Dragging inside the box steps the value along
 * the pointer's longer axis, shows a bar on that axis, and reports a single change on release. The
 * tests also cover streaming and the bound value.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "entry_fixture.h"
#include "runtime/stream.h"

namespace {

class NumberBox : public EntryFixture {
 protected:
  void SetUp() override {
    EntryFixture::SetUp();
    Box = MakeBox<TlxNumberBox>();
    Box->SetOnChange(TNotifyEvent([this](TObject*) { ++Changes; }));
  }

  // Replaces the text by typing Text, then presses Return.
  void Enter(const std::string& Text) {
    // Selecting all and deleting empties the box, so the typed text replaces the old value, and
    // Return commits it.
    Box->SelectAll();
    Press(vk::Delete);
    Window->Type(Text);
    Press(vk::Return);
  }

  TlxNumberBox* Box = nullptr;
  int Changes = 0;
};

struct EntryCase {
  const char* Name;
  float Value;  // before
  std::string Typed;
  float Taken;
  std::u16string Shown;
};

TEST_F(NumberBox, ReturnTakesANumberInsideTheRangeAndRestoresTheValueForAnythingElse) {
  // The expected values imply a default range of 0..10: 15 is taken as 10 and -4 as 0. Text that
  // does not parse, an empty box, inf, nan, 1e99 (beyond a float) and a decimal comma all restore
  // the previous 4. Surrounding blanks and a leading plus are accepted. 0.5 is taken but shown as
  // "0" because of the integer type.
  const EntryCase cases[] = {
      {"InRange", 3, "7", 7, u"7"},
      {"AboveMax", 3, "15", 10, u"10"},
      {"BelowMin", 3, "-4", 0, u"0"},
      {"NotANumber", 4, "abc", 4, u"4"},
      {"Empty", 4, "", 4, u"4"},
      {"Blanks", 4, " 6 ", 6, u"6"},
      {"Plus", 4, "+2", 2, u"2"},
      {"Exponent", 4, "5e-1", 0.5f, u"0"},
      {"Infinity", 4, "inf", 4, u"4"},
      {"NaN", 4, "nan", 4, u"4"},
      {"BeyondASingle", 4, "1e99", 4, u"4"},
      {"Comma", 4, "1,5", 4, u"4"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Box->SetValue(c.Value);
    Enter(c.Typed);
    EXPECT_EQ(Box->Value(), c.Taken);
    EXPECT_EQ(Box->Text(), c.Shown);
  }
}

TEST_F(NumberBox, TheValueIsWrittenByItsTypeAndClampedToMaxThenMin) {
  // The integer type shows "2" while the value stays 2.5, which the float type then shows.
  Box->SetValue(2.5f);
  EXPECT_EQ(Box->Text(), u"2");
  Box->SetValueType(lxValueFloat);
  EXPECT_EQ(Box->Text(), u"2.5");
  // -0.25 lies below the default Min of 0, so it is held at 0.
  Box->SetValue(-0.25f);
  EXPECT_EQ(Box->Value(), 0);
  EXPECT_EQ(Box->Text(), u"0");
  Box->SetMin(-1);
  Box->SetValue(-0.25f);
  EXPECT_EQ(Box->Text(), u"-0.25");
  Box->SetValueType(lxValueInteger);
  EXPECT_EQ(Box->Text(), u"0");  // not "-0"
  // A NaN is ignored and the value stays at -0.25.
  Box->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Box->Value(), -0.25f);
  // With Min above Max the value ends at Min.
  Box->SetMin(8);
  Box->SetMax(6);
  Box->SetValue(7);
  EXPECT_EQ(Box->Value(), 8);
  // Setting the value reports no change of the text.
  Press(vk::Return);
  EXPECT_EQ(Changes, 0);
}

TEST_F(NumberBox, EachMovementOfADragStepsTheValueAlongItsLongerAxis) {
  Box->SetMax(100);
  Box->SetValue(50);
  Box->SetVertIncrement(5);
  // 40 units into the box at its middle height.
  const float x = BoxX + 40, y = MiddleY();
  Window->MouseMove(x, y);
  Window->MouseDown(mbLeft, x, y);
  // Each move steps by the horizontal increment, seen here as 1: right twice, then left once, so
  // 50 becomes 51.
  for (float dx : {3, 40, 1})
    Window->MouseMove(x + dx, y + 0.5f);  // right, far right, then back left
  EXPECT_EQ(Box->Value(), 51);
  // Here dx is 0 and dy is 0.5, so the vertical axis wins and a downward move subtracts the
  // increment of 5, giving 46.
  Window->MouseMove(x + 1, y + 1);  // down by half a unit: the longer way
  EXPECT_EQ(Box->Value(), 46);
  Window->MouseMove(x + 1, y + 1);  // a repeated position is no movement
  EXPECT_EQ(Box->Value(), 46);
  // The two moves up (dy -19, then -1) each add 5, giving 56. No change is reported until the
  // button is released.
  Window->MouseMove(x, y - 20);
  Window->MouseMove(x, y - 21);
  EXPECT_EQ(Box->Value(), 56);
  EXPECT_EQ(Changes, 0);
  Window->MouseUp(mbLeft, x, y - 21);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Box->Text(), u"56");
}

TEST_F(NumberBox, ADragShowsItsAxisAsABarAlongTheEdge) {
  const float x = BoxX + 40, y = MiddleY();
  // Pixels 3 units inside the box's right and bottom edges, where the axis bars are drawn.
  const int right = static_cast<int>(BoxX + BoxWidth) - 3;
  const int bottom = static_cast<int>(BoxY + BoxHeight) - 3;
  const int middleX = static_cast<int>(BoxX + BoxWidth / 2);
  EXPECT_EQ(Pixel(middleX, bottom), 0xFFFFFFFF);
  Window->MouseMove(x, y);
  Window->MouseDown(mbLeft, x, y);
  // On the press the horizontal bar shows along the bottom. A vertical move switches to the bar
  // along the right edge, and release removes it.
  EXPECT_NE(Pixel(middleX, bottom), 0xFFFFFFFF);
  EXPECT_EQ(Pixel(right, static_cast<int>(y)), 0xFFFFFFFF);
  Window->MouseMove(x, y - 4);
  EXPECT_NE(Pixel(right, static_cast<int>(y)), 0xFFFFFFFF);
  EXPECT_EQ(Pixel(middleX, bottom), 0xFFFFFFFF);
  Window->MouseUp(mbLeft, x, y - 4);
  EXPECT_EQ(Pixel(right, static_cast<int>(y)), 0xFFFFFFFF);
}

// 75 lies above the default Max of 10. The copy must still hold 75 once the streamed Max of 100
// has been read.
TEST_F(NumberBox, AStreamedValueIsClampedByTheRangeReadAfterIt) {
  Box->SetMin(-50);
  Box->SetMax(100);
  Box->SetValue(75);
  TMemoryStream stream;
  Box->SaveToTextStream(stream);
  stream.SetPosition(0);
  std::unique_ptr<TlxObject> copy(CreateObjectFromTextStream(nullptr, stream));
  auto* read = dynamic_cast<TlxNumberBox*>(copy.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Value(), 75);
  EXPECT_EQ(read->Min(), -50);
  EXPECT_EQ(read->Text(), u"75");
}

TEST_F(NumberBox, ItsBoundValueIsTheNumber) {
  Box->SetBoundValue(TVariant("8.75"));
  EXPECT_EQ(Box->Value(), 8.75f);
  EXPECT_EQ(Box->GetBoundValue().AsFloat(), 8.75);
  // 1e300 is taken and clamped to the default Max of 10, unlike the typed 1e99, which was refused.
  Box->SetBoundValue(TVariant(1e300));
  EXPECT_EQ(Box->Value(), 10);
}

}  // namespace
