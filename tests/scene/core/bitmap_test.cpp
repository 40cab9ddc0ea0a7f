/*
 * Tests TlxBitmap: sizing, row access, whole-image pixel operations, passing pixel blocks between
 * bitmaps, the lazily created canvas, and loading, saving and streaming through an installed image
 * filter. Helpers encode each pixel's coordinates into its colour, so flips and copies can be
 * checked by position. TBitmapProbe hooks OnChange and clears NeedUpdate before an operation, so a
 * test can tell notifying operations from silent ones. The canvas and file fixtures install a
 * logging canvas or a raw-format filter in SetUp and remove it in TearDown, so the tests without a
 * fixture see no implementation installed.
 */
#include "scene/core/bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "persistence_probe.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/canvas.h"
#include "scene/core/filter.h"
#include "scene/core/position.h"

namespace {

// Fills every pixel with a value telling its position: (y << 8) | x, fully opaque.
void FillWithPositions(TlxBitmap& B) {
  // Rows are reached through Scanline, so this also relies on the row layout. With x and y below
  // 256, each pixel's low two bytes are unique: (2, 1) stores 0xFF000102.
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      B.Scanline(y)[x] = 0xFF000000u | TlxColor(y) << 8 | TlxColor(x);
}

// Masks off the alpha and the unused byte, leaving the y << 8 | x value that FillWithPositions
// wrote.
TlxColor PositionAt(const TlxBitmap& B, int X, int Y) {
  return B.Scanline(Y)[X] & 0xFFFF;
}

// The value PositionAt should return for a pixel that came from (X, Y): Position(2, 1) is 0x0102.
TlxColor Position(int X, int Y) {
  return TlxColor(Y) << 8 | TlxColor(X);
}

// Copies Width * Height pixels from Bits as one block, which works only because rows are stored
// back to back with no padding, as the Scanline test checks.
std::vector<TlxColor> Pixels(const TlxBitmap& B) {
  return {B.Bits(), B.Bits() + B.Width() * B.Height()};
}

// Counts OnChange and watches NeedUpdate around one operation.
struct TBitmapProbe {
  // Resetting NeedUpdate here lets a test see whether the operation under test sets it again.
  explicit TBitmapProbe(TlxBitmap& B) : Bitmap(B) {
    B.OnChange = Changes.Event();
    B.NeedUpdate = false;
  }
  TlxBitmap& Bitmap;
  probe::TChangeCounter Changes;
};

}  // namespace

TEST(BitmapCreate, RaisesSizesBelowOneAndStartsTransparent) {
  struct Case {
    int w, h, expectW, expectH;
  };
  // Each axis is raised on its own, so -5 by 3 becomes 1 by 3 and 4 by -1 becomes 4 by 1.
  const Case cases[] = {{0, 0, 1, 1}, {-5, 3, 1, 3}, {4, -1, 4, 1}, {4, 2, 4, 2}};
  for (const Case& c : cases) {
    TlxBitmap b(c.w, c.h);
    EXPECT_EQ(b.Width(), c.expectW);
    EXPECT_EQ(b.Height(), c.expectH);
    // Every pixel of a new bitmap is zero, that is transparent black.
    EXPECT_EQ(Pixels(b), std::vector<TlxColor>(c.expectW * c.expectH, 0u));
  }
}

// Row y starts at Bits + y * Width. Row indices outside 0..Height-1 give null rather than a
// pointer past the block.
TEST(BitmapScanline, PointsAtRowsWithStrideWidthAndIsNullOutside) {
  TlxBitmap b(3, 2);
  EXPECT_EQ(b.Scanline(0), b.Bits());
  EXPECT_EQ(b.Scanline(1), b.Bits() + 3);
  EXPECT_EQ(b.Scanline(2), nullptr);
  EXPECT_EQ(b.Scanline(-1), nullptr);
  // Built as 0 by 0, this bitmap still has a row 0, because its size was raised to 1 by 1.
  TlxBitmap tiny(0, 0);
  EXPECT_NE(tiny.Scanline(0), nullptr);
  EXPECT_EQ(tiny.Scanline(1), nullptr);
}

TEST(BitmapSetSize, KeepsPixelsAtTheSameSizeAndRecreatesTransparentOtherwise) {
  std::vector<std::string> events;  // outlives the bitmap, which reports its release
  TlxBitmap b(2, 2);
  b.Clear(0xFF102030);
  b.OnBeforeRecreate = TNotifyEvent([&](TObject*) { events.push_back("before"); });
  b.OnReleaseHandle = TNotifyEvent([&](TObject*) { events.push_back("release"); });
  b.OnAfterRecreate = TNotifyEvent([&](TObject*) { events.push_back("after"); });
  // Any non-null value serves here; the test only checks whether reallocation resets it.
  b.Handle = &b;

  // At an unchanged size there are no events, the handle stays and the pixels survive.
  b.SetSize(2, 2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(b.Handle, &b);
  EXPECT_EQ(b.Bits()[3], 0xFF102030u);

  b.NeedUpdate = false;
  // A new size fires before, release and after in that order, clears Handle, sets NeedUpdate and
  // leaves 3 zero pixels.
  b.SetSize(3, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "release", "after"}));
  EXPECT_EQ(b.Handle, nullptr);
  EXPECT_TRUE(b.NeedUpdate);
  EXPECT_EQ(Pixels(b), std::vector<TlxColor>(3, 0u));
}

TEST(BitmapSetSize, RaisesOutOfMemoryAndIsLeftWithoutPixelsForAnImpossibleSize) {
  TlxBitmap b(2, 2);
  // The allocation cannot succeed, so SetSize throws EOutOfMemory and leaves width 0 and no rows.
  // A later SetSize recovers normally.
  EXPECT_THROW(b.SetSize(INT_MAX, INT_MAX), EOutOfMemory);
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Scanline(0), nullptr);
  b.SetSize(3, 3);
  EXPECT_EQ(Pixels(b), std::vector<TlxColor>(9, 0u));
}

TEST(BitmapClear, StoresThePremultipliedColourWithoutNotifying) {
  TlxBitmap b(3, 2);
  TBitmapProbe probe(b);
  // The colour is stored premultiplied: alpha 0x80 scales red 0xFF down to 0x80, giving
  // 0x80800000. NeedUpdate is set, but OnChange does not fire.
  b.Clear(0x80FF0000);
  EXPECT_EQ(Pixels(b), std::vector<TlxColor>(6, 0x80800000u));
  EXPECT_TRUE(b.NeedUpdate);
  EXPECT_EQ(probe.Changes.Count, 0);
}

TEST(BitmapFlip, MirrorsRowsOrColumnsForOddAndEvenSizes) {
  // The odd sizes have a middle row or column that must stay in place, and the sizes with a
  // dimension of one test the smallest mirror.
  const struct { int w, h; } sizes[] = {{1, 1}, {3, 1}, {1, 4}, {4, 3}, {5, 2}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    TlxBitmap v(s.w, s.h), h(s.w, s.h);
    FillWithPositions(v);
    FillWithPositions(h);
    v.FlipVertical();
    h.FlipHorizontal();
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        // A vertical flip maps row y to row h - 1 - y, so for h = 3 row 0 now holds what row 2
        // held.
        EXPECT_EQ(PositionAt(v, x, y), Position(x, s.h - 1 - y));
        EXPECT_EQ(PositionAt(h, x, y), Position(s.w - 1 - x, y));
      }
  }
}

TEST(BitmapFlip, TwiceRestoresTheImageAndEveryFlipNotifies) {
  TlxBitmap b(4, 3);
  FillWithPositions(b);
  const std::vector<TlxColor> original = Pixels(b);
  TBitmapProbe probe(b);
  b.FlipVertical();
  b.FlipVertical();
  b.FlipHorizontal();
  b.FlipHorizontal();
  EXPECT_EQ(Pixels(b), original);
  // Each of the four flips fires OnChange once, even though the pairs cancel out.
  EXPECT_EQ(probe.Changes.Count, 4);
  EXPECT_TRUE(b.NeedUpdate);

  // A single-row vertical flip changes no pixel but still notifies once.
  TlxBitmap row(3, 1);
  FillWithPositions(row);
  TBitmapProbe rowProbe(row);
  row.FlipVertical();
  EXPECT_EQ(PositionAt(row, 2, 0), Position(2, 0));
  EXPECT_EQ(rowProbe.Changes.Count, 1);
}

TEST(BitmapInvertAlpha, InvertsStraightAlphaAndPremultipliesAgain) {
  struct Case {
    TlxColor pixel, expected;
  };
  const Case cases[] = {
      {0x00000000, 0xFF000000},  // transparent becomes opaque black
      {0xFF123456, 0x00000000},  // opaque becomes transparent
      {0x80400000, 0x7F3F0000},  // straight $807F0000 becomes $7F7F0000
  };
  TlxBitmap b(3, 1);
  for (int i = 0; i < 3; ++i)
    b.Bits()[i] = cases[i].pixel;
  TBitmapProbe probe(b);
  // Each pixel is unpremultiplied, its alpha a becomes 255 - a, and it is premultiplied again. For
  // 0x80400000, red 0x40 at alpha 128 is straight 0x7F, and at the new alpha 127 that becomes
  // 0x3F.
  b.InvertAlpha();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(b.Bits()[i], cases[i].expected) << i;
  EXPECT_EQ(probe.Changes.Count, 1);
  EXPECT_TRUE(b.NeedUpdate);
}

TEST(BitmapColorizeByAlpha, PaintsTheColourAtEachPixelsAlphaAndLeavesTransparentOnes) {
  struct Case {
    TlxColor color, pixel, expected;
  };
  // The result takes the colour's channels at an alpha equal to the pixel's alpha times the
  // colour's alpha. In the first case green 0xFF at alpha 0x80 premultiplies to 0x80.
  const Case cases[] = {
      {0xFF00FF00, 0x80402010, 0x80008000},  // alpha 128: premultiplied green
      {0xFF00FF00, 0x00000000, 0x00000000},
      {0xFF00FF00, 0xFF112233, 0xFF00FF00},
      {0x8000FF00, 0xFF112233, 0x80008000},  // an opaque pixel keeps the colour's own alpha
  };
  TlxBitmap b(1, 1);
  for (const Case& c : cases) {
    b.Bits()[0] = c.pixel;
    b.ColorizeByAlpha(c.color);
    EXPECT_EQ(b.Bits()[0], c.expected) << std::hex << c.color << " on " << c.pixel;
  }
  TBitmapProbe probe(b);
  // Colouring the whole image fires OnChange once, not once per pixel.
  b.ColorizeByAlpha(0xFFFFFFFF);
  EXPECT_EQ(probe.Changes.Count, 1);
  EXPECT_TRUE(b.NeedUpdate);
}

TEST(BitmapAlphaCopy, HoldsEachPixelsAlphaRowMajor) {
  TlxBitmap b(2, 2);
  const TlxColor pixels[] = {0xFF000000, 0x00000000, 0x80404040, 0x01010101};
  // The raw values go in without premultiplying. AlphaCopy takes only the top byte of each, in
  // row-major order.
  std::memcpy(b.Bits(), pixels, sizeof pixels);
  const auto copy = b.AlphaCopy();
  EXPECT_EQ((std::vector<uint8_t>(copy.get(), copy.get() + 4)),
            (std::vector<uint8_t>{255, 0, 128, 1}));
}

TEST(BitmapKnockOut, ErasesWhereTheShiftedCopyIsOpaque) {
  // The copy holds 255 at (1, 0) only; (DX, DY) picks which pixel reads it.
  struct Case {
    int dx, dy;
    int erasedX, erasedY;  // -1: nothing erased
  };
  // Pixel (x, y) reads the copy at (x + dx, y + dy): with dx = 1, dy = -2, pixel (0, 2) reads (1,
  // 0). A read that falls outside the copy erases nothing.
  const Case cases[] = {
      {0, 0, 1, 0},    {1, 0, 0, 0},   {-1, 0, 2, 0}, {0, -1, 1, 1},
      {1, -2, 0, 2},   {3, 0, -1, -1},  // shifted by the whole width: no pixel reads the copy
      {-3, 0, -1, -1},                  // the same to the other side
      {0, 3, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    TlxBitmap b(3, 3);
    b.Clear(0xFF808080);
    std::vector<uint8_t> copy(9, 0);
    copy[1] = 255;
    TBitmapProbe probe(b);
    // KnockOut fires OnChange once even when no pixel is erased.
    b.KnockOut(copy.data(), c.dx, c.dy);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(b.Scanline(y)[x], x == c.erasedX && y == c.erasedY ? 0u : 0xFF808080u)
            << x << "," << y;
    EXPECT_EQ(probe.Changes.Count, 1);
    EXPECT_TRUE(b.NeedUpdate);
  }
}

TEST(BitmapKnockOut, OwnFullCopyErasesEverythingAndPartialAlphaFades) {
  TlxBitmap b(4, 2);
  b.Clear(0xFFFF8000);
  // The bitmap's own alpha is 255 everywhere after Clear, so its copy erases every pixel to zero.
  b.KnockOut(b.AlphaCopy().get(), 0, 0);
  EXPECT_EQ(Pixels(b), std::vector<TlxColor>(8, 0u));

  TlxBitmap fade(1, 1);
  fade.Clear(0xFFFF8000);
  const uint8_t half = 128;
  // A 1 by 1 bitmap reads just one byte of the copy, so the address of a single value is enough.
  fade.KnockOut(&half, 0, 0);
  // Opacity 127/255 of an opaque pixel: alpha about 127, channels scaled alike.
  const TlxColor p = fade.Bits()[0];
  EXPECT_NEAR(ColorAlpha(p), 127, 1);
  EXPECT_NEAR(ColorRed(p), 127, 1);
  EXPECT_NEAR(ColorGreen(p), 63, 1);
  EXPECT_EQ(ColorBlue(p), 0);
}

TEST(BitmapAssign, CopiesSizeAndPixelsAndNotifies) {
  TlxBitmap source(3, 2);
  FillWithPositions(source);
  TlxBitmap dest(1, 1);
  TBitmapProbe probe(dest);
  // The destination takes the source's size and pixels, and OnChange fires once.
  dest.Assign(source);
  EXPECT_EQ(dest.Width(), 3);
  EXPECT_EQ(dest.Height(), 2);
  EXPECT_EQ(Pixels(dest), Pixels(source));
  EXPECT_EQ(probe.Changes.Count, 1);
  EXPECT_TRUE(dest.NeedUpdate);

  // Assigning a bitmap to itself keeps its pixels.
  dest.Assign(dest);
  EXPECT_EQ(Pixels(dest), Pixels(source));
}

TEST(BitmapAssign, FromABitmapWithoutPixelsLeavesNone) {
  const auto empty = TlxBitmap::CreateEmpty();
  std::vector<std::string> events;  // outlives the bitmap, whose destruction is an event too
  TlxBitmap dest(2, 2);
  dest.OnReleaseHandle = TNotifyEvent([&](TObject*) { events.push_back("release"); });
  TBitmapProbe probe(dest);
  // Assigning a bitmap that has no pixels releases the destination's handle, drops its block and
  // leaves it 0 by 0, and it still notifies once.
  dest.Assign(*empty);
  EXPECT_EQ(dest.Width(), 0);
  EXPECT_EQ(dest.Height(), 0);
  EXPECT_EQ(dest.Bits(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"release"});
  EXPECT_EQ(probe.Changes.Count, 1);
}

TEST(BitmapTakePixels, AdoptsTheBlockAsItIsLikeAReallocation) {
  std::vector<std::string> events;
  TlxBitmap b(2, 2);
  b.OnBeforeRecreate = TNotifyEvent([&](TObject*) { events.push_back("before"); });
  b.OnReleaseHandle = TNotifyEvent([&](TObject*) { events.push_back("release"); });
  b.OnAfterRecreate = TNotifyEvent([&](TObject*) { events.push_back("after"); });
  // Any non-null value marks the handle, which the reallocation must clear.
  b.Handle = &events;
  b.NeedUpdate = false;
  // false asks for a block that is not zeroed, so every entry is written before it is used.
  TlxPixelBlock block = AllocatePixels(3, 1, false);
  const TlxColor* memory = block.get();
  for (int i = 0; i < 3; ++i)
    block[i] = 0xFF000000u | TlxColor(i);
  // The moved block becomes the pixel memory as it is, with the same events and resets as a
  // SetSize to a new size.
  b.TakePixels(std::move(block), 3, 1);
  EXPECT_EQ(b.Bits(), memory) << "taken, not copied";
  EXPECT_EQ(Pixels(b), (std::vector<TlxColor>{0xFF000000, 0xFF000001, 0xFF000002}));
  EXPECT_EQ(events, (std::vector<std::string>{"before", "release", "after"}));
  EXPECT_EQ(b.Handle, nullptr);
  EXPECT_TRUE(b.NeedUpdate);
}

TEST(BitmapTakePixels, FromAnotherBitmapHandsItsBlockOverAndLeavesItEmpty) {
  TlxBitmap source(3, 2), target(5, 5);
  FillWithPositions(source);
  const TlxColor* memory = source.Bits();
  std::vector<std::string> events;
  source.OnAfterRecreate = TNotifyEvent([&](TObject*) { events.push_back("source after"); });
  target.OnAfterRecreate = TNotifyEvent([&](TObject*) { events.push_back("target after"); });
  target.NeedUpdate = false;
  // The source's block and size move to the target. The source fires its OnAfterRecreate first,
  // because it is left with no pixels and width 0.
  target.TakePixels(source);
  EXPECT_EQ(target.Bits(), memory) << "handed over, not copied";
  EXPECT_EQ(target.Width(), 3);
  EXPECT_EQ(target.Height(), 2);
  EXPECT_EQ(PositionAt(target, 2, 1), Position(2, 1));
  EXPECT_TRUE(target.NeedUpdate);
  EXPECT_EQ(source.Bits(), nullptr);
  EXPECT_EQ(source.Width(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"source after", "target after"}));
  // Taking from itself or from a bitmap without pixels.
  target.TakePixels(target);
  EXPECT_EQ(target.Bits(), memory);
  target.TakePixels(source);
  EXPECT_EQ(target.Bits(), nullptr);
  EXPECT_EQ(target.Width(), 0);
}

TEST(BitmapAllocatePixels, ZeroedBlocksAreTransparentAndImpossibleOnesRaise) {
  // true asks for zeroed memory, so all 4096 pixels are transparent.
  const TlxPixelBlock zeroed = AllocatePixels(64, 64, true);
  EXPECT_EQ(std::count(zeroed.get(), zeroed.get() + 64 * 64, 0u), 64 * 64);
  EXPECT_THROW(AllocatePixels(INT_MAX, INT_MAX, false), EOutOfMemory);
}

TEST(BitmapAssign, RefusesOtherClasses) {
  TlxBitmap b(1, 1);
  TlxPosition position;
  // Assign accepts only bitmaps; any other class throws EConvertError.
  EXPECT_THROW(b.Assign(position), EConvertError);
}

namespace {

// A canvas that draws nothing: it starts with a matrix of its own, so that the bitmap's reset
// to the identity shows, and logs its creation and destruction.
class TLoggingCanvas : public TlxCanvas {
 public:
  // Used when a bitmap creates its canvas. The rotation set here must give way to the identity,
  // and the log records each creation.
  TLoggingCanvas(TlxBitmap& Bitmap, std::vector<std::string>& Log) : TlxCanvas(Bitmap), Log(Log) {
    SetMatrix(MatrixRotation(1));
    Log.push_back("canvas created");
  }
  // The size-based constructor logs nothing, so only canvases over a bitmap are counted.
  TLoggingCanvas(int Width, int Height, std::vector<std::string>& Log)
      : TlxCanvas(Width, Height), Log(Log) {}
  ~TLoggingCanvas() override { Log.push_back("canvas freed"); }

  // The drawing and clipping overrides do nothing; the canvas tests only observe creation, the
  // matrix and freeing.
  uint32_t SaveCanvas() override { return 0; }
  void RestoreCanvas(uint32_t) override {}
  void SetClipRects(std::span<const TlxRect>) override {}
  void IntersectClipRect(const TlxRect&) override {}
  void ExcludeClipRect(const TlxRect&) override {}
  void ResetClipRect() override {}
  void DrawLine(const TlxPoint&, const TlxPoint&, float) override {}
  void FillRect(const TlxRect&, float, float, TlxCorners, float, TlxCornerType) override {}
  void DrawRect(const TlxRect&, float, float, TlxCorners, float, TlxCornerType) override {}
  void FillEllipse(const TlxRect&, float) override {}
  void DrawEllipse(const TlxRect&, float) override {}
  bool PtInPath(const TlxPoint&, const TlxRect&, const TlxPathData&) override { return false; }
  void FillPath(const TlxPathData&, const TlxRect&, float) override {}
  void DrawPath(const TlxPathData&, const TlxRect&, float) override {}
  void DrawBitmap(TlxBitmap&, const TlxRect&, const TlxRect&, float, bool) override {}
  void DrawThumbnail(TlxBitmap&, float, float) override {}
  void FillText(const TlxRect&, const TlxRect&, std::u16string_view, bool, float, TlxTextAlign,
                TlxTextAlign) override {}
  void MeasureText(TlxRect&, const TlxRect&, std::u16string_view, bool, TlxTextAlign,
                   TlxTextAlign) override {}
  bool TextToPath(TlxPathData&, const TlxRect&, std::u16string_view, bool, TlxTextAlign,
                  TlxTextAlign) override {
    return false;
  }
  void SetTextRendering(TlxTextRendering) override {}

 private:
  std::vector<std::string>& Log;
};

// Global so that the lambdas registered in SetUp, which capture nothing, can reach it. It is
// cleared for each test.
std::vector<std::string> CanvasLog;

class BitmapCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    CanvasLog.clear();
    // Registers a name and two factories, one by size and one over a bitmap. Canvas() goes through
    // the second, as the log shows.
    SetDefaultCanvasClass({"TLoggingCanvas",
                           [](int Width, int Height) -> std::unique_ptr<TlxCanvas> {
                             return std::make_unique<TLoggingCanvas>(Width, Height, CanvasLog);
                           },
                           [](TlxBitmap& Bitmap) -> std::unique_ptr<TlxCanvas> {
                             return std::make_unique<TLoggingCanvas>(Bitmap, CanvasLog);
                           }});
  }
  // Registering an empty class again leaves later tests with no canvas implementation, which
  // BitmapCanvasWithoutImplementation relies on.
  void TearDown() override { SetDefaultCanvasClass({}); }
};

}  // namespace

TEST_F(BitmapCanvas, IsCreatedOnceOverTheBitmapWithTheIdentityMatrix) {
  TlxBitmap b(2, 2);
  // The first call creates the canvas over this bitmap and replaces the rotation with the identity
  // matrix.
  TlxCanvas* canvas = b.Canvas();
  EXPECT_EQ(canvas->Bitmap(), &b);
  EXPECT_EQ(canvas->Matrix(), IdentityMatrix);
  EXPECT_EQ(b.Canvas(), canvas);
  // An unchanged size causes no reallocation, so the canvas is kept.
  b.SetSize(2, 2);
  EXPECT_EQ(b.Canvas(), canvas);
  EXPECT_EQ(CanvasLog, std::vector<std::string>{"canvas created"});
}

TEST_F(BitmapCanvas, OfABitmapWhosePixelsAreHandedOverIsDiscardedWithThem) {
  TlxBitmap source(2, 2), target(1, 1);
  source.Canvas();
  target.Canvas();
  // Both canvases are freed: the source's because its pixels leave, and the target's because its
  // pixels are replaced. The next Canvas call creates a new one over the target.
  target.TakePixels(source);
  EXPECT_EQ(CanvasLog, (std::vector<std::string>{"canvas created", "canvas created", "canvas freed",
                                                 "canvas freed"}));
  EXPECT_EQ(target.Canvas()->Bitmap(), &target);
}

TEST_F(BitmapCanvas, IsDiscardedAfterTheHandleReleaseWhenThePixelsAreReallocated) {
  TlxBitmap b(2, 2);
  b.Canvas();
  b.OnReleaseHandle = TNotifyEvent([](TObject*) { CanvasLog.push_back("release"); });
  // A reallocation releases the handle first and frees the canvas afterwards. The next Canvas call
  // creates a fresh canvas.
  b.SetSize(5, 5);
  EXPECT_EQ(CanvasLog, (std::vector<std::string>{"canvas created", "release", "canvas freed"}));
  b.Canvas();
  EXPECT_EQ(CanvasLog.back(), "canvas created");
}

TEST_F(BitmapCanvas, IsFreedBeforeTheHandleReleaseOnDestruction) {
  {
    TlxBitmap b(2, 2);
    b.Canvas();
    b.OnReleaseHandle = TNotifyEvent([](TObject*) { CanvasLog.push_back("release"); });
  }
  // Destruction reverses that order: the canvas goes before the handle release.
  EXPECT_EQ(CanvasLog, (std::vector<std::string>{"canvas created", "canvas freed", "release"}));
}

TEST(BitmapCanvasWithoutImplementation, RaisesInvalidOperation) {
  TlxBitmap b(1, 1);
  // With no canvas class registered, Canvas throws EInvalidOperation.
  EXPECT_THROW(b.Canvas(), EInvalidOperation);
}

namespace {

// A filter with a trivial raw format of its own ("RAW", width, height, pixels) that records
// the format and parameters it was asked to save with. Other data do not decode.
class TRawFilter : public TlxFilter {
 public:
  // Static so the fixture can reset them and tests can read them after the bitmap has chosen a
  // format.
  static inline std::string LastFormat, LastParams;
  static inline bool FailSaving = false;

  // The scale argument is ignored; the file is read and decoded like a stream.
  bool LoadFromFile(const std::string& FileName, float, TlxBitmap& Bitmap) override {
    TFileStream file(FileName, fmOpenRead);
    return LoadFromStream(file, Bitmap);
  }
  bool LoadThumbnailFromFile(const std::string& FileName, float, float, bool,
                             TlxBitmap& Bitmap) override {
    return LoadFromFile(FileName, 0, Bitmap);
  }
  bool SaveToFile(const std::string& FileName, TlxBitmap& Bitmap,
                  const std::string& Params) override {
    TFileStream file(FileName, fmCreate);
    return SaveToStream(file, Bitmap, "raw", Params);
  }
  // Accepts "RAW", two native int32 sizes and exactly width * height * 4 pixel bytes: 2 by 3 needs
  // 3 + 8 + 24 = 35 bytes. Any other length, or a size below one, returns false.
  bool LoadFromStream(TStream& Stream, TlxBitmap& Bitmap) override {
    const std::string data = Stream.ReadRest();
    int32_t size[2];
    if (data.size() < 3 + sizeof size || data.compare(0, 3, "RAW") != 0) return false;
    std::memcpy(size, data.data() + 3, sizeof size);
    const size_t bytes = size_t(size[0]) * size[1] * 4;
    if (size[0] < 1 || size[1] < 1 || data.size() != 3 + sizeof size + bytes) return false;
    // SetSize runs only after the data are known to match, so a failed load leaves the bitmap as
    // it was.
    Bitmap.SetSize(size[0], size[1]);
    std::memcpy(Bitmap.Bits(), data.data() + 3 + sizeof size, bytes);
    return true;
  }
  bool SaveToStream(TStream& Stream, TlxBitmap& Bitmap, const std::string& Format,
                    const std::string& Params) override {
    LastFormat = Format;
    LastParams = Params;
    // The format and parameters are recorded before failing, so tests can still see what was asked
    // for.
    if (FailSaving) return false;
    const int32_t size[2] = {Bitmap.Width(), Bitmap.Height()};
    Stream.WriteBuffer("RAW", 3);
    Stream.WriteBuffer(size, sizeof size);
    // The byte count is computed in 64 bits, so large sizes do not overflow int.
    Stream.WriteBuffer(Bitmap.Bits(), int64_t{size[0]} * size[1] * 4);
    return true;
  }
};

class BitmapFiles : public ::testing::Test {
 protected:
  // Resets the static state so one test's format, parameters or failure flag cannot reach the
  // next.
  void SetUp() override {
    TRawFilter::LastFormat.clear();
    TRawFilter::LastParams.clear();
    TRawFilter::FailSaving = false;
    SetDefaultFilterClass(
        []() -> std::unique_ptr<TlxFilter> { return std::make_unique<TRawFilter>(); });
  }
  void TearDown() override { SetDefaultFilterClass(nullptr); }
};

}  // namespace

TEST_F(BitmapFiles, SavesPngWhenAnyPixelIsTranslucentAndJpegWhenAllAreOpaque) {
  TlxBitmap b(3, 3);
  b.Clear(0xFF336699);
  TMemoryStream stream;
  // With every pixel at alpha 255, the bitmap asks for jpeg with quality=100.
  EXPECT_TRUE(b.SaveToStream(stream));
  EXPECT_EQ(TRawFilter::LastFormat, "jpeg");
  EXPECT_EQ(TRawFilter::LastParams, "quality=100");

  // One pixel at alpha 0xFE is enough to switch to png with no parameters.
  b.Scanline(2)[2] = 0xFE000000;
  EXPECT_TRUE(b.SaveToStream(stream));
  EXPECT_EQ(TRawFilter::LastFormat, "png");
  EXPECT_EQ(TRawFilter::LastParams, "");
}

TEST_F(BitmapFiles, LoadingNotifiesOnlyWhenTheDataDecode) {
  TlxBitmap source(2, 3);
  FillWithPositions(source);
  TMemoryStream good;
  source.SaveToStream(good);
  good.SetPosition(0);

  TlxBitmap b(1, 1);
  b.Clear(0xFF0000FF);
  TBitmapProbe probe(b);
  TMemoryStream bad(std::string("not a picture"));
  // The filter rejects this data, so LoadFromStream returns false, fires no OnChange and leaves
  // the pixel as it was.
  EXPECT_FALSE(b.LoadFromStream(bad));
  EXPECT_EQ(probe.Changes.Count, 0);
  EXPECT_EQ(b.Bits()[0], 0xFF0000FFu);

  // The good stream decodes, so the bitmap takes the source's 2 by 3 size and pixels and notifies
  // once.
  EXPECT_TRUE(b.LoadFromStream(good));
  EXPECT_EQ(probe.Changes.Count, 1);
  EXPECT_TRUE(b.NeedUpdate);
  EXPECT_EQ(Pixels(b), Pixels(source));
}

TEST_F(BitmapFiles, LoadingAMissingFileRaisesFileOpenError) {
  TlxBitmap b(1, 1);
  // The failure surfaces from LoadFromFile as an exception rather than as a false result.
  EXPECT_THROW(b.LoadFromFile(std::string(PF_BINARY_DIR) + "/no/such/picture.raw"), EFOpenError);
}

TEST_F(BitmapFiles, CreateFromStreamSizesToTheDataOrStaysWithoutPixels) {
  TlxBitmap source(4, 1);
  FillWithPositions(source);
  TMemoryStream good;
  source.SaveToStream(good);
  good.SetPosition(0);
  const auto loaded = TlxBitmap::CreateFromStream(good);
  EXPECT_EQ(loaded->Width(), 4);
  EXPECT_EQ(Pixels(*loaded), Pixels(source));

  // The tag alone, without sizes, does not decode, so the new bitmap has no pixels and a size of 0
  // by 0.
  TMemoryStream bad(std::string("RAW"));
  const auto empty = TlxBitmap::CreateFromStream(bad);
  EXPECT_EQ(empty->Width(), 0);
  EXPECT_EQ(empty->Height(), 0);
  EXPECT_EQ(empty->Scanline(0), nullptr);
  // Whole-image operations on a bitmap without pixels touch nothing.
  empty->Clear(0xFFFFFFFF);
  empty->FlipVertical();
  empty->FlipHorizontal();
  empty->InvertAlpha();
  // A bitmap without pixels writes nothing, even after those calls.
  EXPECT_TRUE(probe::TDefinedWriter(*empty).Written.empty());
  // SetSize gives such a bitmap a normal transparent block again.
  empty->SetSize(2, 2);
  EXPECT_EQ(Pixels(*empty), std::vector<TlxColor>(4, 0u));
}

TEST_F(BitmapFiles, StreamsAsThePngPropertyAndReadsItBack) {
  TlxBitmap source(2, 2);
  FillWithPositions(source);
  // A translucent pixel makes the streamed picture png, which the filter's recorded format
  // confirms.
  source.Bits()[0] = 0x80808080;
  // The bitmap defines exactly one property, PNG, and writes it because it has pixels.
  probe::TDefinedWriter writer(source);
  EXPECT_EQ(writer.Defined, std::vector<std::string>{"PNG"});
  ASSERT_EQ(writer.Written.count("PNG"), 1u);
  EXPECT_EQ(TRawFilter::LastFormat, "png");

  TlxBitmap dest(1, 1);
  probe::TChangeCounter changes;
  dest.OnChange = changes.Event();
  // Reading the property back decodes through the same filter and fires OnChange once.
  EXPECT_TRUE(probe::TDefinedReader(dest, "PNG", writer.Written["PNG"]).Found);
  EXPECT_EQ(Pixels(dest), Pixels(source));
  EXPECT_EQ(changes.Count, 1);
}

TEST_F(BitmapFiles, StreamingRaisesWhenThePictureCannotBeEncoded) {
  TlxBitmap b(1, 1);
  TRawFilter::FailSaving = true;
  // When the filter returns false, streaming throws EWriteError.
  EXPECT_THROW(probe::TDefinedWriter{b}, EWriteError);
}

TEST(BitmapFilesWithoutImplementation, RaiseInvalidOperation) {
  TlxBitmap b(1, 1);
  TMemoryStream stream;
  // With no filter registered, both directions throw EInvalidOperation.
  EXPECT_THROW(b.SaveToStream(stream), EInvalidOperation);
  EXPECT_THROW(b.LoadFromStream(stream), EInvalidOperation);
}

// An object stream of a program without the image layer: writing pixels is an error the
// caller can report, and a bitmap without pixels writes nothing that needs a filter.
TEST(BitmapFilesWithoutImplementation, StreamingPixelsIsAWriteErrorThatSaysWhy) {
  TlxBitmap b(1, 1);
  try {
    probe::TDefinedWriter{b};
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_STREQ(e.what(), "Cannot write the bitmap: no image filter is installed");
  }
  // CreateEmpty gives a bitmap without pixels, so it writes nothing and needs no filter.
  EXPECT_TRUE(probe::TDefinedWriter(*TlxBitmap::CreateEmpty()).Written.empty());
}
