// Text of the Cairo canvas through Pango: placement inside the layout rectangle, measuring,
// wrapping, font family and style, outlines and rendering modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "canvas_test_support.h"
#include "scene/core/font.h"
#include "scene/core/path_data.h"

using canvas_test::CanvasFixture;

namespace {

// Opaque black makes any glyph coverage show up as nonzero alpha on the transparent target.
constexpr TlxColor Black = 0xFF000000;

struct InkBox {
  // The starting values let the first inked pixel replace every edge; Right stays -1 only when no
  // pixel has ink.
  int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;  // inclusive pixels
  bool Empty() const { return Right < 0; }
};

// Every pixel with nonzero alpha counts as ink, and the result is the smallest box, edges
// included, that holds them all.
InkBox FindInk(const TlxBitmap& Bitmap) {
  InkBox box;
  for (int y = 0; y < Bitmap.Height(); ++y)
    for (int x = 0; x < Bitmap.Width(); ++x)
      if (ColorAlpha(Bitmap.Scanline(y)[x]) > 0) {
        box.Left = std::min(box.Left, x);
        box.Right = std::max(box.Right, x);
        box.Top = std::min(box.Top, y);
        box.Bottom = std::max(box.Bottom, y);
      }
  return box;
}

class TextTest : public CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    SolidFill(Black);
  }
  TlxRect Measure(std::u16string_view Text, TlxRect R, bool WordWrap, TlxTextAlign Align,
                  TlxTextAlign VAlign) {
    // R serves as both the layout rectangle and the result, so the returned copy is the measured
    // text box.
    Canvas->MeasureText(R, R, Text, WordWrap, Align, VAlign);
    return R;
  }
};

}  // namespace

TEST_F(TextTest, AlignsTheTextInsideItsRectangle) {
  const TlxRect r = MakeRect(6, 4, 58, 60);
  const TlxTextAlign aligns[] = {lxTextAlignNear, lxTextAlignCenter, lxTextAlignFar};
  for (TlxTextAlign h : aligns)
    for (TlxTextAlign v : aligns) {
      SCOPED_TRACE(testing::Message() << "horizontal " << EnumTypeInfo<TlxTextAlign>().NameOf(h)
                                      << ", vertical " << EnumTypeInfo<TlxTextAlign>().NameOf(v));
      // "Wg" has both a capital and a descender, so the measured height covers the full line.
      const TlxRect m = Measure(u"Wg", r, true, h, v);
      const float width = RectWidth(m), height = RectHeight(m);
      EXPECT_GT(width, 8);
      EXPECT_GT(height, 8);
      // For a rectangle 6..58 and a measured width of 20, centring gives (6 + 58 - 20) / 2 = 22.
      const float expectedLeft = h == lxTextAlignNear  ? r.Left
                                 : h == lxTextAlignFar ? r.Right - width
                                                       : (r.Left + r.Right - width) / 2;
      const float expectedTop = v == lxTextAlignNear  ? r.Top
                                : v == lxTextAlignFar ? r.Bottom - height
                                                      : (r.Top + r.Bottom - height) / 2;
      EXPECT_NEAR(m.Left, expectedLeft, 0.01);
      EXPECT_NEAR(m.Top, expectedTop, 0.01);
      // The drawn text lies where it was measured.
      Target->Clear(0);
      Canvas->FillText(r, r, u"Wg", true, 1, h, v);
      const InkBox ink = FindInk(*Target);
      ASSERT_FALSE(ink.Empty());
      // Ink may spill one pixel past the measured box sideways but must stay within it vertically.
      EXPECT_GE(ink.Left, std::floor(m.Left) - 1);
      EXPECT_LE(ink.Right, std::ceil(m.Right) + 1);
      EXPECT_GE(ink.Top, std::floor(m.Top));
      EXPECT_LE(ink.Bottom, std::ceil(m.Bottom));
      // The ink has to span more than half the measured width, so a stray pixel cannot pass.
      EXPECT_GT(ink.Right - ink.Left, width / 2);
    }
}

TEST_F(TextTest, UnwrappedTextIsMeasuredOnALineFromTheLeftEdge) {
  const TlxRect m =
      Measure(u"Hello", MakeRect(10, 0, 12, 20), false, lxTextAlignNear, lxTextAlignNear);
  EXPECT_EQ(m.Left, 10);
  // Without wrapping, the rectangle's width of 2 does not limit the line.
  EXPECT_GT(m.Right, 30);  // not bounded by the rectangle's width
  // Centred text centres on the left edge, the rectangle's width being ignored.
  const TlxRect c =
      Measure(u"Hello", MakeRect(100, 0, 400, 20), false, lxTextAlignCenter, lxTextAlignNear);
  EXPECT_NEAR((c.Left + c.Right) / 2, 100, 0.01);
}

TEST_F(TextTest, MeasuringEmptyTextLeavesTheRectangle) {
  const TlxRect r = MakeRect(3, 4, 50, 60);
  // Empty text without wrapping gives a zero-width box at the left edge; with wrapping the
  // rectangle comes back unchanged.
  EXPECT_EQ(Measure(u"", r, false, lxTextAlignCenter, lxTextAlignCenter), MakeRect(3, 4, 3, 60));
  EXPECT_EQ(Measure(u"", r, true, lxTextAlignCenter, lxTextAlignCenter), r);
  EXPECT_EQ(Canvas->TextWidth(u""), 0);
}

TEST_F(TextTest, TextWidthAddsUpAndTextHeightIsOneLine) {
  const float one = Canvas->TextWidth(u"abc");
  EXPECT_GT(one, 10);
  EXPECT_NEAR(Canvas->TextWidth(u"abcabc"), 2 * one, 0.5);
  const float line = Canvas->TextHeight(u"abc");
  // The default size is 11, so one line is expected to be between 11 and 15.4 pixels high.
  EXPECT_GE(line, 11);
  EXPECT_LE(line, 11 * 1.4);
  EXPECT_NEAR(Canvas->TextHeight(u"abc\ndef"), 2 * line, 1);
}

TEST_F(TextTest, SizeIsInPixels) {
  const float small = Canvas->TextHeight(u"Ag");
  Canvas->Font()->SetSize(22);
  // Doubling the size from 11 to 22 roughly doubles the line height.
  EXPECT_NEAR(Canvas->TextHeight(u"Ag"), 2 * small, 1.5);
  Canvas->Font()->SetSize(40);
  const float capital = Canvas->TextWidth(u"M");
  // At size 40 an "M" is between 24 and 44 pixels wide, which only fits if the size is in pixels.
  EXPECT_GT(capital, 40 * 0.6);
  EXPECT_LT(capital, 40 * 1.1);
}

TEST_F(TextTest, WordWrapBreaksLinesAtTheRectangleWidth) {
  const std::u16string text = u"one two three four five";
  const TlxRect wrapped =
      Measure(text, MakeRect(0, 0, 50, 500), true, lxTextAlignNear, lxTextAlignNear);
  const TlxRect line =
      Measure(text, MakeRect(0, 0, 50, 500), false, lxTextAlignNear, lxTextAlignNear);
  EXPECT_LE(RectWidth(wrapped), 50);
  EXPECT_GT(RectWidth(line), 50);
  // Five words in a 50-wide rectangle take at least three lines.
  EXPECT_GE(RectHeight(wrapped), 3 * RectHeight(line));
}

TEST_F(TextTest, FillTextIsCutAtItsRectangle) {
  // The first rectangle cuts the drawing and the second lays out the text, so the last inked
  // column is 19, just inside the cut at 20.
  Canvas->FillText(MakeRect(0, 0, 20, 30), MakeRect(0, 0, 64, 64), u"WWWWWWWW", false, 1,
                   lxTextAlignNear, lxTextAlignNear);
  const InkBox ink = FindInk(*Target);
  ASSERT_FALSE(ink.Empty());
  EXPECT_EQ(ink.Right, 19);
}

TEST_F(TextTest, TextUsesArialUntilTheFontFirstChanges) {
  const float initial = Canvas->TextWidth(u"Hello world");
  Canvas->Font()->SetFamily("Arial");
  // The starting font is reported as Tahoma, yet text measures the same as with Arial.
  EXPECT_FLOAT_EQ(Canvas->TextWidth(u"Hello world"), initial);
  Canvas->Font()->SetFamily("Tahoma");
  // Changing the family back to Tahoma now takes effect and changes the width.
  EXPECT_NE(Canvas->TextWidth(u"Hello world"), initial);
}

TEST_F(TextTest, UnknownFamiliesStillShowText) {
  Canvas->Font()->SetFamily("No Such Family 12345");
  // An unknown family still measures as real text through some other font.
  EXPECT_GT(Canvas->TextWidth(u"Hello"), 10);
}

TEST_F(TextTest, BoldIsWider) {
  const float regular = Canvas->TextWidth(u"Hello world");
  Canvas->Font()->SetStyle(lxFontBold);
  EXPECT_GT(Canvas->TextWidth(u"Hello world"), regular);
}

TEST_F(TextTest, UnderlineAndStrikeoutDrawALineAcrossTheText) {
  // "o o o" alone leaves gaps in every row; the lines run through them.
  for (TlxFontStyle style : {lxFontRegular, lxFontUnderline, lxFontStrikeout}) {
    Target->Clear(0);
    Canvas->Font()->SetStyle(style);
    Canvas->FillText(MakeRect(0, 0, 64, 32), {}, u"o o o", false, 1, lxTextAlignNear,
                     lxTextAlignNear);
    const InkBox ink = FindInk(*Target);
    ASSERT_FALSE(ink.Empty());
    // solidRow is the first row in which every pixel from ink.Left + 1 to ink.Right - 1 has ink;
    // -1 means no such row exists.
    int solidRow = -1;
    for (int y = ink.Top; y <= ink.Bottom && solidRow < 0; ++y) {
      int x = ink.Left + 1;
      while (x < ink.Right && Alpha(x, y) > 0)
        ++x;
      if (x == ink.Right) solidRow = y;
    }
    const char* name = EnumTypeInfo<TlxFontStyle>().NameOf(style).data();
    // Without a line no row is solid; an underline lies within a row of the bottom of the ink, and
    // a strikeout lies lower than the top rows.
    if (style == lxFontRegular)
      EXPECT_LT(solidRow, 0) << name;
    else if (style == lxFontUnderline)
      EXPECT_GE(solidRow, ink.Bottom - 1) << name;
    else
      EXPECT_GT(solidRow, ink.Top + 1) << name;
  }
}

TEST_F(TextTest, ABrushOtherThanSolidFillsTheTextOutline) {
  // Only the style is changed, so the fill uses the gradient brush's starting colours.
  Canvas->Fill()->SetStyle(lxBrushGradient);
  Canvas->Font()->SetSize(30);
  Canvas->FillText(MakeRect(0, 0, 64, 64), {}, u"II", false, 1, lxTextAlignCenter,
                   lxTextAlignCenter);
  const InkBox ink = FindInk(*Target);
  ASSERT_FALSE(ink.Empty());
  // The gradient runs from black at the top to white at the bottom of the rectangle; compare
  // a column inside a stem.
  int column = ink.Left;
  // The first fully opaque pixel in row 32 marks a column inside a stem, so both samples below
  // fall on solid ink.
  while (column <= ink.Right && Alpha(column, 32) < 255)
    ++column;
  ASSERT_LE(column, ink.Right);
  const TlxColor high = Pixel(column, ink.Top + 2), low = Pixel(column, ink.Bottom - 2);
  ASSERT_EQ(ColorAlpha(high), 255);
  ASSERT_EQ(ColorAlpha(low), 255);
  // The bottom sample's red channel must exceed the top's by more than 40, which shows the
  // gradient running down through the glyphs.
  EXPECT_LT(ColorRed(high) + 40, ColorRed(low));
}

TEST_F(TextTest, LowQualityRenderingDrawsWithoutSmoothing) {
  // Low quality must leave only fully empty or fully opaque pixels, with more than 20 of the
  // latter.
  Canvas->SetTextRendering(lxLowQuality);
  Canvas->FillText(MakeRect(0, 0, 64, 64), {}, u"Rag", false, 1, lxTextAlignNear, lxTextAlignNear);
  int partial = 0, opaque = 0;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const uint8_t a = Alpha(x, y);
      partial += a != 0 && a != 255;
      opaque += a == 255;
    }
  EXPECT_EQ(partial, 0);
  EXPECT_GT(opaque, 20);
  Target->Clear(0);
  Canvas->SetTextRendering(lxAntiAlias);
  Canvas->FillText(MakeRect(0, 0, 64, 64), {}, u"Rag", false, 1, lxTextAlignNear, lxTextAlignNear);
  partial = 0;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      partial += Alpha(x, y) != 0 && Alpha(x, y) != 255;
  // Smoothing is on again, so glyph edges must produce partially covered pixels.
  EXPECT_GT(partial, 10);
}

TEST_F(TextTest, TextToPathOutlinesTheMeasuredText) {
  TlxPathData path;
  const TlxRect r = MakeRect(10, 10, 200, 60);
  // TextToPath reports true when it produces an outline for the text.
  ASSERT_TRUE(Canvas->TextToPath(path, r, u"Hi", false, lxTextAlignNear, lxTextAlignCenter));
  ASSERT_FALSE(path.IsEmpty());
  const TlxRect bounds = path.GetBounds();
  const TlxRect measured = Measure(u"Hi", r, false, lxTextAlignNear, lxTextAlignCenter);
  // The outline may reach one pixel beyond the measured box sideways but must stay within it
  // vertically.
  EXPECT_GE(bounds.Left, measured.Left - 1);
  EXPECT_LE(bounds.Right, measured.Right + 1);
  EXPECT_GE(bounds.Top, measured.Top);
  EXPECT_LE(bounds.Bottom, measured.Bottom);
  EXPECT_GT(RectHeight(bounds), 5);
  // The outline fills like the text.
  Canvas->FillPath(path, path.GetBounds(), 1);
  EXPECT_FALSE(FindInk(*Target).Empty());
}

TEST_F(TextTest, TextToPathOfEmptyTextMakesNothing) {
  TlxPathData path;
  path.SetData("M 0,0 L 1,1");
  // The call fails for empty text and leaves the two elements already in the path untouched.
  EXPECT_FALSE(Canvas->TextToPath(path, MakeRect(0, 0, 50, 50), u"", false, lxTextAlignNear,
                                  lxTextAlignNear));
  EXPECT_EQ(path.Count(), 2);
}

TEST_F(TextTest, NothingIsDrawnWithoutFillOrText) {
  // Empty text and a fill style of none each draw nothing.
  Canvas->FillText(MakeRect(0, 0, 64, 64), {}, u"", false, 1, lxTextAlignNear, lxTextAlignNear);
  Canvas->Fill()->SetStyle(lxBrushNone);
  Canvas->FillText(MakeRect(0, 0, 64, 64), {}, u"Text", false, 1, lxTextAlignNear, lxTextAlignNear);
  EXPECT_TRUE(FindInk(*Target).Empty());
}

TEST_F(TextTest, AFontSizeThatCannotShowTextDrawsNothing) {
  // A size of zero, a negative size and a huge size neither draw ink nor give an outline.
  for (float size : {0.0f, -3.0f, 1e12f}) {
    Canvas->Font()->SetSize(size);
    Canvas->FillText(MakeRect(0, 0, 64, 64), {}, u"Text", false, 1, lxTextAlignNear,
                     lxTextAlignNear);
    EXPECT_TRUE(FindInk(*Target).Empty()) << size;
    TlxPathData path;
    EXPECT_FALSE(Canvas->TextToPath(path, MakeRect(0, 0, 64, 64), u"Text", false, lxTextAlignNear,
                                    lxTextAlignNear));
  }
}

TEST_F(TextTest, NulCharactersShowAsReplacementCharacters) {
  // The explicit length keeps the nul inside the string; a literal on its own would stop at it.
  const std::u16string withNul(u"a\0b", 3);
  // The nul takes up width of its own, so "a\0b" measures wider than "ab".
  EXPECT_GT(Canvas->TextWidth(withNul), Canvas->TextWidth(u"ab"));
  Canvas->FillText(MakeRect(0, 0, 64, 64), {}, withNul, false, 1, lxTextAlignNear, lxTextAlignNear);
  EXPECT_FALSE(FindInk(*Target).Empty());
}
