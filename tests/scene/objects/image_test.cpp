#include <gtest/gtest.h>

#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/bitmap_pyramid.h"
#include "scene/core/bounds.h"
#include "scene/core/scene_fixture.h"
#include "scene/objects/image.h"

namespace {

constexpr TlxColor White = 0xFFFFFFFF, Red = 0xFFFF0000, Blue = 0xFF0000FF, Green = 0xFF00FF00;

// A bitmap of Width x Height whose left half is red and right half blue.
void TwoColours(TlxBitmap& Bitmap, int Width, int Height) {
  Bitmap.SetSize(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      Bitmap.Scanline(y)[x] = x < Width / 2 ? Red : Blue;
}

class Images : public SceneFixture {
 protected:
  TlxImage* AddImage(TlxRect R, TlxImageWrap Wrap) {
    auto* image = new TlxImage(nullptr);
    image->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    image->SetWrapMode(Wrap);
    image->SetParent(Root);
    return image;
  }
};

TEST_F(Images, OriginalShowsThePicturesTopLeftPartAtItsOwnSize) {
  TlxImage* image = AddImage({10, 10, 30, 30}, lxImageOriginal);
  TwoColours(*image->Bitmap(), 60, 20);
  EXPECT_EQ(Pixel(15, 15), Red);
  EXPECT_EQ(Pixel(29, 15), Red);    // the blue half lies beyond the object
  EXPECT_EQ(Pixel(31, 15), White);  // and is cut off
}

TEST_F(Images, FitKeepsTheAspectRatioCentredAndStretchFillsTheObject) {
  TlxImage* image = AddImage({10, 10, 110, 110}, lxImageFit);
  TwoColours(*image->Bitmap(), 40, 20);
  EXPECT_EQ(Pixel(60, 30), White);  // above the 100 x 50 picture centred at y 35..85
  EXPECT_EQ(Pixel(20, 50), Red);
  EXPECT_EQ(Pixel(100, 50), Blue);
  image->SetWrapMode(lxImageStretch);
  EXPECT_EQ(Pixel(20, 15), Red);
  EXPECT_EQ(Pixel(100, 105), Blue);
}

TEST_F(Images, TilesRepeatThePictureAndStopAtTheEdge) {
  TlxImage* image = AddImage({10, 10, 35, 30}, lxImageTile);
  TwoColours(*image->Bitmap(), 10, 10);
  EXPECT_EQ(Pixel(12, 12), Red);
  EXPECT_EQ(Pixel(17, 12), Blue);
  EXPECT_EQ(Pixel(22, 22), Red);  // second column, second row
  EXPECT_EQ(Pixel(32, 12), Red);  // a third column, cut at 35
  EXPECT_EQ(Pixel(36, 12), White);
}

TEST_F(Images, NineSlicesKeepTheCornersAndStretchTheRest) {
  TlxImage* image = AddImage({10, 10, 110, 40}, lxImageStretch);
  TlxBitmap& bitmap = *image->Bitmap();
  bitmap.SetSize(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
      bitmap.Scanline(y)[x] = edgeX && edgeY ? Red : edgeX || edgeY ? Green : Blue;
    }
  image->BitmapMargins()->SetRect({4, 4, 4, 4});
  EXPECT_EQ(Pixel(12, 12), Red);
  EXPECT_EQ(Pixel(107, 37), Red);   // bottom-right corner, still 4 x 4
  EXPECT_EQ(Pixel(60, 12), Green);  // the top edge stretched along the width
  EXPECT_EQ(Pixel(12, 25), Green);  // the left edge stretched down
  EXPECT_EQ(Pixel(60, 25), Blue);   // the centre, 92 x 22
  EXPECT_EQ(Pixel(15, 15), Blue);

  // Margins larger than the picture are cut to it: nothing is drawn inside out.
  image->BitmapMargins()->SetRect({30, 30, 30, 30});
  EXPECT_EQ(Pixel(12, 12), Red);
}

TEST_F(Images, APictureShownSmallIsDrawnFromItsHalvingsWhichFollowItsChanges) {
  TlxImage* image = AddImage({10, 10, 60, 60}, lxImageStretch);
  TwoColours(*image->Bitmap(), 400, 400);
  image->Bitmap()->PixelsChanged();
  EXPECT_EQ(Pixel(20, 30), Red);
  EXPECT_EQ(Pixel(50, 30), Blue);
  // An eighth of the picture's size: its third halving.
  EXPECT_EQ(image->Pyramid().LevelsMade(), 3);

  image->Bitmap()->FlipHorizontal();
  EXPECT_EQ(Pixel(20, 30), Blue);
  EXPECT_EQ(Pixel(50, 30), Red);

  // Without smoothing the picture itself is sampled.
  image->SetDisableInterpolation(true);
  image->Bitmap()->Clear(Green);
  image->Bitmap()->PixelsChanged();
  EXPECT_EQ(Pixel(20, 30), Green);
  EXPECT_EQ(image->Pyramid().LevelsMade(), 0);
}

TEST_F(Images, AnImageWithoutAPictureDrawsNothingAndStoresNone) {
  TlxImage* image = AddImage({10, 10, 50, 50}, lxImageFit);
  EXPECT_EQ(Pixel(30, 30), White);
  TMemoryStream text;
  image->SaveToTextStream(text);
  EXPECT_EQ(text.Bytes().find("PNG"), std::string::npos);
}

}  // namespace
