/*
 * Tests TlxBrush and TlxBrushBitmap: which properties the persistence probe sees written, how
 * colour text maps to the solid colour and the first gradient stop, how many change notifications
 * each edit raises, and what Assign copies. Each test builds its own brush from a default style
 * and colour given to the constructor. Those defaults decide what counts as differing, and so what
 * gets written. probe::WrittenProperties and probe::TChangeCounter observe the brush from outside,
 * and no state is shared between tests.
 */
#include "scene/core/brush.h"

#include <gtest/gtest.h>

#include <functional>

#include "persistence_probe.h"
#include "runtime/exceptions.h"
#include "scene/core/font.h"

namespace {

using Names = std::vector<std::string>;

// Hands back a non-const reference to point 0 even through a const brush, with no bounds check, so
// the brush's gradient must hold at least one point when this is called.
TlxGradientPoint& FirstPoint(const TlxBrush& B) {
  return *(*B.Gradient()->Points())[0];
}

}  // namespace

// The constructor's solid black is the default, so a fresh brush writes nothing. Color is written
// only while the style is solid. The expected name order is the order the probe reports: "Style"
// comes before "Gradient", but "Bitmap" comes before "Style".
TEST(Brush, WritesOnlyWhatDiffersFromItsDefaultsAndWhatItsStyleUses) {
  TlxBrush b(lxBrushSolid, 0xFF000000);
  EXPECT_TRUE(probe::WrittenProperties(b).empty());
  b.SetColor("#FF282828");
  EXPECT_EQ(probe::WrittenProperties(b), Names{"Color"});
  // Color still differs from black here, yet it drops out of the output because a gradient brush
  // does not use it.
  b.SetStyle(lxBrushGradient);
  EXPECT_EQ(probe::WrittenProperties(b), (Names{"Style", "Gradient"}));
  b.SetStyle(lxBrushBitmap);
  EXPECT_EQ(probe::WrittenProperties(b), (Names{"Bitmap", "Style"}));
  b.SetStyle(lxBrushNone);
  EXPECT_EQ(probe::WrittenProperties(b), Names{"Style"});
}

// Here the default style is none with white as default colour, so the "differs from default"
// checks compare against those values rather than solid black.
TEST(Brush, WritesNothingForItsDefaultStyleEvenWhenThatIsNotSolid) {
  TlxBrush b(lxBrushNone, 0xFFFFFFFF);
  b.SetColor("#FF123456");  // not used by the style: not written
  EXPECT_TRUE(probe::WrittenProperties(b).empty());
  b.SetStyle(lxBrushSolid);
  EXPECT_EQ(probe::WrittenProperties(b), (Names{"Color", "Style"}));
  // Back at the default white, Color is no longer written while the non-default solid Style still
  // is.
  b.SetColor("#FFFFFFFF");
  EXPECT_EQ(probe::WrittenProperties(b), Names{"Style"});
}

// SetColor accepts lower-case hex digits, and Color() reads the value back with upper-case digits.
TEST(Brush, ColorTextIsTheSolidColourAndRecoloursTheFirstGradientPoint) {
  TlxBrush b(lxBrushSolid, 0xFF000000);
  b.SetColor("#ff336699");
  EXPECT_EQ(b.SolidColor(), 0xFF336699u);
  EXPECT_EQ(b.Color(), "#FF336699");
  EXPECT_EQ(b.ResolvedColor(), 0xFF336699u);
  EXPECT_EQ(FirstPoint(b).IntColor(), 0xFF000000u);  // not a gradient brush

  b.SetStyle(lxBrushGradient);
  // Setting the published "Color" property by name has the same effect as SetColor. On a gradient
  // brush it also recolours point 0, while point 1 keeps its white.
  SetStrProp(b, "Color", "#80FF0000");
  EXPECT_EQ(b.SolidColor(), 0x80FF0000u);
  EXPECT_EQ(FirstPoint(b).IntColor(), 0x80FF0000u);
  EXPECT_EQ((*b.Gradient()->Points())[1]->IntColor(), 0xFFFFFFFFu);

  // Unparseable text yields colour 0, and on a gradient brush point 0 follows it to 0 as well.
  b.SetColor("not a colour");
  EXPECT_EQ(b.SolidColor(), 0u);
  EXPECT_EQ(FirstPoint(b).IntColor(), 0u);
}

// With the gradient's point list emptied, SetColor must still set the solid colour without needing
// a first point to recolour.
TEST(Brush, SetsColourOnAGradientWithoutPointsSafely) {
  TlxBrush b(lxBrushGradient, 0xFF000000);
  b.Gradient()->Points()->Clear();
  b.SetColor("#FF0000FF");
  EXPECT_EQ(b.SolidColor(), 0xFF0000FFu);
}

TEST(Brush, PublishesItsStylesByName) {
  TlxBrush b(lxBrushSolid, 0);
  // Array positions match the enum values 0 to 5, which the loop checks against Style().
  const char* names[] = {"lxBrushNone",   "lxBrushSolid",    "lxBrushGradient",
                         "lxBrushBitmap", "lxBrushResource", "lxBrushVisual"};
  for (int i = 0; i < 6; ++i) {
    SetEnumProp(b, "Style", names[i]);
    EXPECT_EQ(b.Style(), i);
    // Reading the property as lower-case "style" still finds the Style property.
    EXPECT_EQ(GetEnumProp(b, "style"), names[i]);
  }
  // A dotted path reaches through the brush into its Bitmap part's WrapMode.
  SetEnumProp(b, "Bitmap.WrapMode", "lxWrapTileStretch");
  EXPECT_EQ(b.Bitmap()->WrapMode(), lxWrapTileStretch);
}

TEST(BrushChanges, AnnouncesEveryChangeExactlyOnce) {
  struct Case {
    const char* name;
    std::function<void(TlxBrush&)> change;
    int expected;
  };
  // Each count is the number of OnChange calls seen by the brush. Worked case: "new colour on a
  // gradient brush" gives 2, one for the style switch and one for the colour. Gradient point edits
  // and bitmap pixel edits give 0, so they do not reach the brush's OnChange. Assign gives 1 even
  // when the source is identical.
  const Case cases[] = {
      {"same colour", [](TlxBrush& b) { b.SetColor("#FF000000"); }, 0},
      {"new colour", [](TlxBrush& b) { b.SetColor("#FF101010"); }, 1},
      {"new colour on a gradient brush",
       [](TlxBrush& b) {
         b.SetStyle(lxBrushGradient);
         b.SetColor("#FF101010");
       },
       2},
      {"same solid colour", [](TlxBrush& b) { b.SetSolidColor(0xFF000000); }, 0},
      {"same style", [](TlxBrush& b) { b.SetStyle(lxBrushSolid); }, 0},
      {"new style", [](TlxBrush& b) { b.SetStyle(lxBrushNone); }, 1},
      {"gradient style", [](TlxBrush& b) { b.Gradient()->SetStyle(lxRadialGradient); }, 1},
      {"gradient start", [](TlxBrush& b) { b.Gradient()->StartPosition()->SetY(1); }, 1},
      {"gradient stop by path", [](TlxBrush& b) { SetFloatProp(b, "Gradient.StopPosition.X", 1); },
       1},
      {"radial transform part",
       [](TlxBrush& b) { b.Gradient()->RadialTransform()->Position()->SetX(3); }, 1},
      {"radial angle", [](TlxBrush& b) { b.Gradient()->RadialTransform()->SetRotateAngle(5); }, 1},
      {"gradient point edit", [](TlxBrush& b) { FirstPoint(b).SetColor("#FFFF0000"); }, 0},
      {"wrap mode", [](TlxBrush& b) { b.Bitmap()->SetWrapMode(lxWrapTileOriginal); }, 1},
      {"bitmap pixels", [](TlxBrush& b) { b.Bitmap()->Bitmap()->FlipVertical(); }, 0},
      {"assign", [](TlxBrush& b) { b.Assign(TlxBrush(lxBrushGradient, 0xFFFFFFFF)); }, 1},
      {"assign an identical brush",
       [](TlxBrush& b) { b.Assign(TlxBrush(lxBrushSolid, 0xFF000000)); }, 1},
  };
  // A fresh solid black brush and a fresh counter per case keep the counts independent of earlier
  // cases.
  for (const Case& c : cases) {
    TlxBrush b(lxBrushSolid, 0xFF000000);
    probe::TChangeCounter changes;
    b.OnChange = changes.Event();
    c.change(b);
    EXPECT_EQ(changes.Count, c.expected) << c.name;
  }
}

TEST(BrushAssign, CopiesDefaultsColourStyleAndOnlyTheUsedPart) {
  TlxBrush source(lxBrushNone, 0xFFFFFFFF);
  source.SetStyle(lxBrushGradient);
  source.SetColor("#FF112233");
  source.Gradient()->StartPosition()->SetPoint({1, 1});
  source.Bitmap()->SetWrapMode(lxWrapTileStretch);

  TlxBrush dest(lxBrushSolid, 0xFF000000);
  dest.Assign(source);
  // Assign copies the source's defaults too, so dest now compares against none and white when
  // deciding what to write.
  EXPECT_EQ(dest.DefaultStyle(), lxBrushNone);
  EXPECT_EQ(dest.DefaultColor(), 0xFFFFFFFFu);
  EXPECT_EQ(dest.SolidColor(), 0xFF112233u);
  EXPECT_EQ(dest.Style(), lxBrushGradient);
  EXPECT_EQ(dest.Gradient()->StartPosition()->Point(), (TlxPoint{1, 1}));
  EXPECT_EQ(FirstPoint(dest).IntColor(), 0xFF112233u);
  EXPECT_EQ(dest.Bitmap()->WrapMode(), lxWrapTile);  // not used by a gradient brush
  // What is written now follows the copied defaults.
  EXPECT_EQ(probe::WrittenProperties(dest), (Names{"Style", "Gradient"}));
}

// For a bitmap source, Assign copies the pixels and wrap mode but not the gradient, which keeps
// its linear style.
TEST(BrushAssign, CopiesTheBitmapOfABitmapBrushAndNothingForSolidOnes) {
  TlxBrush source(lxBrushBitmap, 0);
  source.Bitmap()->Bitmap()->SetSize(3, 2);
  source.Bitmap()->SetWrapMode(lxWrapTileOriginal);
  source.Gradient()->SetStyle(lxRadialGradient);
  TlxBrush dest(lxBrushSolid, 0);
  dest.Assign(source);
  EXPECT_EQ(dest.Bitmap()->Bitmap()->Width(), 3);
  EXPECT_EQ(dest.Bitmap()->WrapMode(), lxWrapTileOriginal);
  EXPECT_EQ(dest.Gradient()->Style(), lxLinearGradient);

  // Assigning a solid brush copies its style and colour, but leaves the bitmap from the earlier
  // assign in place, width 3.
  TlxBrush solid(lxBrushSolid, 0xFF00FF00);
  dest.Assign(solid);
  EXPECT_EQ(dest.Style(), lxBrushSolid);
  EXPECT_EQ(dest.SolidColor(), 0xFF00FF00u);
  EXPECT_EQ(dest.Bitmap()->Bitmap()->Width(), 3);
  TlxFont font;
  // A source that is not a brush makes Assign throw EConvertError.
  EXPECT_THROW(dest.Assign(font), EConvertError);
}

// A fresh TlxBrushBitmap has zero width and null Bits, yet it still writes both Bitmap and
// WrapMode.
TEST(BrushBitmap, StartsWithoutPixelsAndAssignsPixelsAndWrapModeOnce) {
  TlxBrushBitmap b;
  EXPECT_EQ(b.Bitmap()->Width(), 0);
  EXPECT_EQ(b.Bitmap()->Bits(), nullptr);
  EXPECT_EQ(probe::WrittenProperties(b), (Names{"Bitmap", "WrapMode"}));
  // The picture property itself holds nothing: no picture is invented for the stream.
  EXPECT_TRUE(probe::TDefinedWriter(*b.Bitmap()).Written.empty());

  TlxBrushBitmap source;
  source.Bitmap()->SetSize(2, 2);
  source.Bitmap()->Clear(0xFF0000FF);
  source.SetWrapMode(lxWrapTileStretch);
  probe::TChangeCounter changes;
  b.OnChange = changes.Event();
  // Pixels and wrap mode both change, but Assign raises a single notification.
  b.Assign(source);
  EXPECT_EQ(changes.Count, 1);
  EXPECT_EQ(b.WrapMode(), lxWrapTileStretch);
  EXPECT_EQ(b.Bitmap()->Width(), 2);
  // Index 3 is the last pixel of the 2x2 picture, so the whole copied picture was filled by Clear.
  EXPECT_EQ(b.Bitmap()->Bits()[3], 0xFF0000FFu);
}

// Assigning an empty source leaves the target empty, dropping its 3x3 pixels rather than keeping
// them.
TEST(BrushBitmap, TakesTheEmptinessOfAnEmptySource) {
  TlxBrushBitmap b;
  b.Bitmap()->SetSize(3, 3);
  TlxBrushBitmap empty;
  b.Assign(empty);
  EXPECT_EQ(b.Bitmap()->Width(), 0);
  EXPECT_EQ(b.Bitmap()->Bits(), nullptr);
}
