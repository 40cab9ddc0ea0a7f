// The main window driven as a user drives it: pictures loaded and dropped, styles picked, the
// crop moved for all sizes and for one, sizes unstyled, the view zoomed and turned, and the
// icon saved in every format, read back by an outside reader.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "../iconfiles/icon_file_support.h"
#include "../studio_fixture.h"
#include "app/folders/linux_folder_icon.h"
#include "app/styles/icon_set.h"
#include "app/styles/style_item.h"
#include "runtime/unicode.h"
#include "scene/controls/button.h"
#include "scene/controls/check_box.h"
#include "scene/controls/label.h"
#include "scene/controls/list_box.h"
#include "scene/controls/popup_box.h"
#include "scene/core/number_text.h"
#include "scene/objects/image.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/selection.h"

namespace {

namespace fs = std::filesystem;
using Studio = StudioTest;

// Copies the bitmap's raw bytes, four per pixel, so two previews compare equal only when every
// channel of every pixel is the same.
std::string Pixels(TlxImage& Image) {
  const TlxBitmap& b = *Image.Bitmap();
  return std::string(reinterpret_cast<const char*>(b.Bits()), size_t(b.Width()) * b.Height() * 4);
}

// Maps each icon size to its preview's bytes, so whole sets taken before and after an action can
// be compared size by size.
std::map<int, std::string> Previews(TfrmMain& Form) {
  std::map<int, std::string> previews;
  for (int size : IconSizes)
    previews[size] = Pixels(*Form.SizeImage(size));
  return previews;
}

TEST_F(Studio, StartsOnTheShippedPictureWithEveryStyleAndSizeRendered) {
  TfrmMain& form = OpenStudio();
  EXPECT_EQ(form.SkippedInLayout(), std::vector<std::string>{});
  EXPECT_EQ(Window(form).Title(), "Pictoforge");
  EXPECT_EQ(Window(form).ClientWidth(), 923);
  EXPECT_EQ(Window(form).ClientHeight(), 761);
  EXPECT_TRUE(Widget<TlxVisualObject>(form, "layoutControls").Enabled());
  EXPECT_EQ(Widget<TlxLabel>(form, "labelVersion").Text(), u"Version 1.40");
  // Index 1 is the format that saves icon.ico in the saving cases further down.
  EXPECT_EQ(Widget<TlxPopupBox>(form, "popupFormat").ItemIndex(), 1);

  auto& gallery = Widget<TlxHorzListBox>(form, "listStyle");
  EXPECT_GE(gallery.Count(), 12);
  EXPECT_EQ(gallery.ItemIndex(), 0);
  for (int size : IconSizes) {
    TlxBitmap& preview = *form.SizeImage(size)->Bitmap();
    ASSERT_EQ(preview.Width(), size);
    // Each preview must be as wide as its size, with a centre pixel that is not fully transparent.
    EXPECT_NE(ColorAlpha(preview.Scanline(size / 2)[size / 2]), 0) << size;
  }
  // The window paints what it shows: the 256 preview's centre is not the panel's colour.
  TlxImage& image256 = *form.SizeImage(256);
  const TlxPoint centre = CentreOf(image256);
  // The pixel 8 below the 256 preview's bottom edge stands for the panel; the centre of the
  // preview must be painted differently.
  EXPECT_NE(Window(form).PixelAt(int(centre.X), int(centre.Y)),
            Window(form).PixelAt(int(centre.X), int(image256.GetAbsoluteRect().Bottom + 8)));
}

TEST_F(Studio, WithoutAStartPictureTheWorkingAreaWaitsForTheFirstLoad) {
  // Both folders point to a path that does not exist, so there is neither a start picture nor any
  // style to list.
  const TStyleFolders empty{Scratch.File("none"), Scratch.File("none")};
  auto* form = Application().CreateForm<TfrmMain>(std::string(), empty);
  form->Show();
  Backend->ProcessMessages();
  EXPECT_FALSE(Widget<TlxVisualObject>(*form, "layoutControls").Enabled());
  EXPECT_FALSE(Widget<TlxVisualObject>(*form, "ProcessLayout").Enabled());
  EXPECT_EQ(Widget<TlxHorzListBox>(*form, "listStyle").Count(), 0);

  // The dialog's answer is queued before the click that opens the dialog.
  Backend->ExpectOpenDialog(WritePicture("first.png", 300, 200));
  ClickOn(*form, Widget<TlxVisualObject>(*form, "btnLoad"));
  // No style to render through: the window still takes the picture and opens up.
  EXPECT_EQ(form->SourcePath(), Scratch.File("first.png"));
  EXPECT_TRUE(Widget<TlxVisualObject>(*form, "layoutControls").Enabled());
  const auto& dialog = Backend->Dialogs().back();
  // rfind from position 0 returning 0 means the filter starts with "All Images|".
  EXPECT_EQ(dialog.Request.Filter.rfind("All Images|", 0), 0u) << dialog.Request.Filter;
  EXPECT_NE(dialog.Request.Filter.find("*.png"), std::string::npos);
}

TEST_F(Studio, PickingAStyleMovingTheCropAndSwitchingSizes) {
  TfrmMain& form = OpenStudio(WritePicture("quadrants.png", 800, 600));
  auto& gallery = Widget<TlxHorzListBox>(form, "listStyle");
  auto& selection = Widget<TlxSelection>(form, "selectionSource");
  ASSERT_EQ(form.SourcePath(), Scratch.File("quadrants.png"));
  // 256 picture pixels, centred on the picture.
  const TlxRect initial = selection.GetParentRect();
  const float zoom = form.Zoom();
  // The starting crop is 256 picture pixels wide, scaled by the zoom, and centred on x = 400, half
  // of the 800-pixel width.
  EXPECT_NEAR(RectWidth(initial), 256 * zoom, 0.5f);
  EXPECT_NEAR((initial.Left + initial.Right) / 2, 400 * zoom, 1);

  const auto firstStyle = Previews(form);
  // Choosing the third style must change the 256 preview.
  gallery.SetItemIndex(2);
  Backend->ProcessMessages();
  EXPECT_NE(Previews(form)[256], firstStyle.at(256));

  // Dragging the crop over the picture with all sizes current changes every preview.
  const auto before = Previews(form);
  const TlxPoint c = CentreOf(selection);
  // Dragging from the crop's centre moves it by (-60, -40); its edges must follow to within one
  // pixel.
  Window(form).Drag(c.X, c.Y, c.X - 60, c.Y - 40);
  Backend->ProcessMessages();
  const TlxRect moved = selection.GetParentRect();
  EXPECT_NEAR(moved.Left, initial.Left - 60, 1);
  EXPECT_NEAR(moved.Top, initial.Top - 40, 1);
  const auto after = Previews(form);
  for (int size : IconSizes)
    EXPECT_NE(after.at(size), before.at(size)) << size;

  // With 16 current, moving the crop changes that size alone and keeps its own crop.
  ClickOn(form, *form.SizeImage(16));
  // Clicking the 16 preview makes that size current, which moves the current-size frame under
  // icon16.
  EXPECT_EQ(Widget<TlxRectangle>(form, "iconCurrentRect").Parent(),
            &Widget<TlxVisualObject>(form, "icon16"));
  const TlxPoint c16 = CentreOf(selection);
  Window(form).Drag(c16.X, c16.Y, c16.X + 90, c16.Y + 70);
  Backend->ProcessMessages();
  const TlxRect crop16 = selection.GetParentRect();
  const auto only16 = Previews(form);
  EXPECT_NE(only16.at(16), after.at(16));
  // The other sizes must keep the bytes they had before the 16-only drag.
  for (int size : {32, 48, 64, 128, 256})
    EXPECT_EQ(only16.at(size), after.at(size)) << size;

  ClickOn(form, *form.SizeImage(32));
  // Each size keeps its own crop: 32 shows the common crop moved earlier, and going back to 16
  // brings its own crop again.
  EXPECT_EQ(RectToText(selection.GetParentRect()), RectToText(moved));
  ClickOn(form, *form.SizeImage(16));
  EXPECT_EQ(RectToText(selection.GetParentRect()), RectToText(crop16));
  // Back on "All Sizes", every size restarts from the common crop.
  ClickOn(form, Widget<TlxImage>(form, "Image2"));
  EXPECT_EQ(RectToText(selection.GetParentRect()), RectToText(moved));
  ClickOn(form, *form.SizeImage(16));
  EXPECT_EQ(RectToText(selection.GetParentRect()), RectToText(moved));
}

// The mean colour of a preview, as 0xRRGGBB of its straight channels.
uint32_t MeanColour(TlxImage& Image) {
  // Adds up each of the low three bytes over every pixel, so byte c of each pixel goes to byte c
  // of the result, and divides each total by the pixel count.
  const TlxBitmap& b = *Image.Bitmap();
  uint64_t sum[3] = {};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      for (int c = 0; c < 3; ++c)
        sum[c] += b.Scanline(y)[x] >> (8 * c) & 0xFF;
  // The count and the totals are 64-bit, so large previews cannot overflow them.
  const uint64_t n = uint64_t(b.Width()) * b.Height();
  return uint32_t(sum[0] / n | (sum[1] / n) << 8 | (sum[2] / n) << 16);
}

::testing::AssertionResult ColorNear(uint32_t Actual, uint32_t Expected, int Tolerance) {
  // Compares the three low bytes one at a time and fails on the first that differs by more than
  // Tolerance. For example, 0xE0C850 against 0xE6C840 differs by 16, 0 and 6, so it passes at 20.
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int(Actual >> shift & 0xFF) - int(Expected >> shift & 0xFF)) > Tolerance)
      return ::testing::AssertionFailure() << std::hex << Actual << " is not near " << Expected;
  return ::testing::AssertionSuccess();
}

TEST_F(Studio, EverySizeKeepsItsOwnCropThroughRefreshesOfAllSizes) {
  TfrmMain& form = OpenStudio(WritePicture("quadrants.png", 800, 600));
  auto& selection = Widget<TlxSelection>(form, "selectionSource");
  auto& gallery = Widget<TlxHorzListBox>(form, "listStyle");
  // Unstyled previews show the picture's quadrants as they are.
  ClickOn(form, Widget<TlxCheckBox>(form, "checkAllSizes"));
  auto& image = Widget<TlxImage>(form, "imageSource");
  // The width and height of the picture as it is shown, which cropAt uses to turn fractions of the
  // picture into window points.
  const float w = image.Width(), h = image.Height();
  // Drags the crop's centre to (X, Y) of the picture shown.
  const auto cropAt = [&](float X, float Y) {
    const TlxPoint from = CentreOf(selection);
    const TlxRect shown = image.GetAbsoluteRect();
    Window(form).Drag(from.X, from.Y, shown.Left + X, shown.Top + Y);
    Backend->ProcessMessages();
  };
  // 16 frames the top-left quadrant, 32 the bottom-right one.
  ClickOn(form, *form.SizeImage(16));
  // A quarter of the shown width and height is the centre of the top-left quadrant; three quarters
  // is the centre of the bottom-right one.
  cropAt(w / 4, h / 4);
  ClickOn(form, *form.SizeImage(32));
  cropAt(3 * w / 4, 3 * h / 4);
  const uint32_t topLeft = MeanColour(*form.SizeImage(16));
  const uint32_t bottomRight = MeanColour(*form.SizeImage(32));
  // The wide tolerance of 20 applies only to these first measurements; later checks compare
  // against these values within 2.
  ASSERT_TRUE(ColorNear(topLeft, 0xE6C840, 20));
  ASSERT_TRUE(ColorNear(bottomRight, 0x1E28BF, 20));

  // Each refresh of every size, by another style or by a size's box, leaves 16 its crop.
  const std::function<void()> refreshes[] = {
      [&] { gallery.SetItemIndex(1); },
      [&] { ClickOn(form, Widget<TlxCheckBox>(form, "check64")); },
  };
  for (const auto& refresh : refreshes) {
    refresh();
    Backend->ProcessMessages();
    EXPECT_TRUE(ColorNear(MeanColour(*form.SizeImage(16)), topLeft, 2));
    EXPECT_TRUE(ColorNear(MeanColour(*form.SizeImage(32)), bottomRight, 2));
  }
  // The kept crops follow the zoom as the selection does.
  for (int step = 0; step < 4; ++step)
    ClickOn(form, Widget<TlxVisualObject>(form, "btnZoomIn"));
  // After four zoom steps, choosing 16 again must show the same colours, so its kept crop has been
  // scaled along with the picture.
  ClickOn(form, *form.SizeImage(16));
  EXPECT_TRUE(ColorNear(MeanColour(*form.SizeImage(16)), topLeft, 2));
  gallery.SetItemIndex(2);
  Backend->ProcessMessages();
  EXPECT_TRUE(ColorNear(MeanColour(*form.SizeImage(16)), topLeft, 2));
  EXPECT_TRUE(ColorNear(MeanColour(*form.SizeImage(32)), bottomRight, 2));

  // Choosing "All Sizes" still puts the common crop on every size.
  ClickOn(form, Widget<TlxImage>(form, "Image2"));
  // After "All Sizes", 16 must no longer show its own quadrant, and its mean must lie within 8 of
  // the 256 preview's mean.
  EXPECT_NE(MeanColour(*form.SizeImage(16)), topLeft);
  EXPECT_TRUE(ColorNear(MeanColour(*form.SizeImage(16)), MeanColour(*form.SizeImage(256)), 8));
}

TEST_F(Studio, UncheckingASizeShowsItUnstyledAndClearsTheMasterBox) {
  TfrmMain& form = OpenStudio(WritePicture("quadrants.png", 640, 480));
  auto& master = Widget<TlxCheckBox>(form, "checkAllSizes");
  auto& check64 = Widget<TlxCheckBox>(form, "check64");
  const auto styled = Previews(form);

  ClickOn(form, check64);
  EXPECT_FALSE(check64.IsChecked());
  EXPECT_FALSE(master.IsChecked());
  EXPECT_NE(Previews(form)[64], styled.at(64));
  // Unchecking one size restyles that size only; 128 keeps its bytes.
  EXPECT_EQ(Previews(form)[128], styled.at(128));

  ClickOn(form, check64);
  EXPECT_TRUE(check64.IsChecked());
  EXPECT_FALSE(master.IsChecked()) << "switching one box on never switches the master on";
  EXPECT_EQ(Previews(form)[64], styled.at(64));

  // The master box starts unchecked here; two clicks must leave every size box unchecked.
  ClickOn(form, master);
  ClickOn(form, master);
  for (int size : IconSizes) {
    const auto name = "check" + std::to_string(size);
    EXPECT_FALSE(Widget<TlxCheckBox>(form, name.c_str()).IsChecked()) << size;
  }
}

TEST_F(Studio, ZoomStepsStopAtTheirLimitsAndTheBoxShowsTheZoom) {
  TfrmMain& form = OpenStudio(WritePicture("small.png", 200, 150));
  auto& scale = Widget<TlxPopupBox>(form, "labelScale");
  EXPECT_FLOAT_EQ(form.Zoom(), 1);  // smaller than the view: shown at 100 %
  EXPECT_EQ(scale.Text(), u"100%");
  auto& zoomIn = Widget<TlxVisualObject>(form, "btnZoomIn");
  for (int i = 0; i < 20; ++i)
    ClickOn(form, zoomIn);
  // Twenty steps in stop at 4, shown as 400%.
  EXPECT_FLOAT_EQ(form.Zoom(), 4);
  EXPECT_EQ(scale.Text(), u"400%");
  auto& zoomOut = Widget<TlxVisualObject>(form, "btnZoomOut");
  for (int i = 0; i < 60; ++i)
    ClickOn(form, zoomOut);
  // Sixty steps out stop at 0.05.
  EXPECT_FLOAT_EQ(form.Zoom(), 0.05f);
  // The crop follows the picture's scale.
  EXPECT_NEAR(RectWidth(Widget<TlxSelection>(form, "selectionSource").GetParentRect()), 256 * 0.05f,
              0.5f);

  scale.SetItemIndex(6);  // "150%"
  EXPECT_FLOAT_EQ(form.Zoom(), 1.5f);
  // Text that is not a number is handed straight to the change handler and must leave the zoom at
  // 1.5.
  scale.SetText(u"abc");
  form.labelScaleChange(&scale);
  EXPECT_FLOAT_EQ(form.Zoom(), 1.5f);
}

TEST_F(Studio, TurningReloadsThePictureAndResetsEveryCrop) {
  TfrmMain& form = OpenStudio(WritePicture("wide.png", 900, 500));
  auto& picture = *Widget<TlxImage>(form, "imageSource").Bitmap();
  ClickOn(form, *form.SizeImage(48));
  auto& selection = Widget<TlxSelection>(form, "selectionSource");
  const TlxPoint c = CentreOf(selection);
  Window(form).Drag(c.X, c.Y, c.X + 50, c.Y);
  Backend->ProcessMessages();

  ClickOn(form, Widget<TlxVisualObject>(form, "btnRotateRight"));
  // Turning right swaps the picture's 900 × 500 size to 500 × 900.
  EXPECT_EQ(picture.Width(), 500);
  EXPECT_EQ(picture.Height(), 900);
  const std::string crop = RectToText(selection.GetParentRect());
  // Each listed crop label must hold the same text as the current crop, so the crop the 48 size
  // was given before the turn is gone.
  for (const char* box : {"iconAllSizes", "icon16", "icon32", "icon48", "icon64", "icon128"})
    EXPECT_EQ(Widget<TlxLabel>(form, box).UserText, crop) << box;

  // Mirroring works on the picture in memory: twice is the picture again.
  const std::string turned(reinterpret_cast<const char*>(picture.Bits()),
                           size_t(picture.Width()) * picture.Height() * 4);
  ClickOn(form, Widget<TlxVisualObject>(form, "btnFlipVert"));
  // One vertical flip changes the pixels; the second must give back the same bytes.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(picture.Bits()), turned.size()), turned);
  ClickOn(form, Widget<TlxVisualObject>(form, "btnFlipVert"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture.Bits()), turned.size()), turned);
}

TEST_F(Studio, PicturesDroppedOnTheViewLoadAndOthersAreRefused) {
  TfrmMain& form = OpenStudio();
  const TlxPoint view = CentreOf(Widget<TlxVisualObject>(form, "scrollSource"));
  const std::string text = Scratch.File("notes.txt");
  std::ofstream(text) << "not a picture";
  // A file that is not a picture, or that does not exist, must be refused while it is only
  // hovering; DragFilesLeave ends each hover.
  EXPECT_FALSE(Window(form).DragFilesOver({text}, view.X, view.Y));
  Window(form).DragFilesLeave();
  EXPECT_FALSE(Window(form).DragFilesOver({Scratch.File("missing.png")}, view.X, view.Y));
  Window(form).DragFilesLeave();

  const std::string picture = WritePicture("dropped.png", 320, 320);
  // A drop that holds a picture and a text file is accepted, and the picture becomes the source.
  EXPECT_TRUE(Window(form).DropFiles({picture, text}, view.X, view.Y));
  Backend->ProcessMessages();
  EXPECT_EQ(form.SourcePath(), picture);
  EXPECT_EQ(Widget<TlxImage>(form, "imageSource").Bitmap()->Width(), 320);
}

TEST_F(Studio, ADamagedPictureIsReportedAndTheCurrentOneStays) {
  TfrmMain& form = OpenStudio(WritePicture("good.png", 400, 300));
  const std::string damaged = Scratch.File("damaged.png");
  std::string bytes = icontest::ReadFile(Scratch.File("good.png"));
  // Keeping only the first half of a valid PNG makes a file that starts well but cannot load.
  bytes.resize(bytes.size() / 2);
  icontest::WriteFile(damaged, bytes);

  Backend->ExpectOpenDialog(damaged);
  // The message box's answer is queued before the click that will raise it.
  Backend->ExpectMessageBox(mrOk);
  ClickOn(form, Widget<TlxVisualObject>(form, "btnLoad"));
  ASSERT_EQ(Backend->Messages().size(), 1u);
  EXPECT_NE(Backend->Messages()[0].Text.find("damaged.png"), std::string::npos)
      << Backend->Messages()[0].Text;
  // After the failed load, the path and the 400-pixel width of the good picture are still in
  // place.
  EXPECT_EQ(form.SourcePath(), Scratch.File("good.png"));
  EXPECT_EQ(Widget<TlxImage>(form, "imageSource").Bitmap()->Width(), 400);
}

TEST_F(Studio, AStartPictureThatDoesNotLoadIsReportedAndTheShippedOneOpens) {
  const std::string broken = Scratch.File("broken.png");
  // A valid PNG signature followed by text: the file is recognised as a PNG but cannot load.
  icontest::WriteFile(broken, "\x89PNG\r\n\x1a\n and then nothing");
  Backend->ExpectMessageBox(mrOk);
  TfrmMain& form = OpenStudio(broken);
  ASSERT_EQ(Backend->Messages().size(), 1u);
  EXPECT_NE(Backend->Messages()[0].Text.find("broken.png"), std::string::npos)
      << Backend->Messages()[0].Text;
  // The window falls back to default.jpg from the shipped folder, and its controls are enabled.
  EXPECT_EQ(fs::path(form.SourcePath()), Folders().Shipped / "default.jpg");
  EXPECT_TRUE(Widget<TlxVisualObject>(form, "layoutControls").Enabled());
  EXPECT_TRUE(Widget<TlxVisualObject>(form, "ProcessLayout").Enabled());
  EXPECT_NE(ColorAlpha(form.SizeImage(256)->Bitmap()->Scanline(128)[128]), 0);
}

TEST_F(Studio, TheGalleryShowsEveryReadableUserPackageAndSaysWhyOthersAreNot) {
  const fs::path user = Folders().User;
  fs::create_directories(user);
  for (const char* name : {"custom_011.wisp", "custom_12345678901234567890123.wisp", "mine.wisp"})
    fs::copy_file(Folders().Shipped / "screen.wisp", user / name);
  icontest::WriteFile((user / "custom_2.wisp").string(), "not a package");
  int shipped = 0;
  // Counts the shipped packages by their extension; each matching entry adds one through
  // bool-to-int conversion.
  for (const auto& entry : fs::directory_iterator(Folders().Shipped))
    shipped += entry.path().extension() == ".wisp";

  ::testing::internal::CaptureStderr();
  TfrmMain& form = OpenStudio();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  auto& gallery = Widget<TlxHorzListBox>(form, "listStyle");
  // Three of the four user files are real packages. custom_2 is left out of the gallery, unlike
  // the command line, which lists it as damaged.
  ASSERT_EQ(gallery.Count(), shipped + 3);
  auto* last = dynamic_cast<TlxStyleItem*>(gallery.ItemByIndex(gallery.Count() - 1));
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->IsUserStyle());
  // mine.wisp has no number, so it comes last, after both numbered user styles.
  EXPECT_EQ(fs::path(last->FileName()).filename(), "mine.wisp");
  EXPECT_EQ(errors, "pictoforge: style " + (user / "custom_2.wisp").string() +
                        " skipped: not a style package\n");
}

TEST_F(Studio, TheAboutSheetAndTheManual) {
  TfrmMain& form = OpenStudio();
  auto& about = Widget<TlxVisualObject>(form, "layoutAbout");
  EXPECT_FALSE(about.Visible());
  ClickOn(form, Widget<TlxVisualObject>(form, "btnAbout"));
  EXPECT_TRUE(about.Visible());
  ClickOn(form, Widget<TlxVisualObject>(form, "btnOkAbout"));
  EXPECT_FALSE(about.Visible());

  // The manual must open as a local file URI ending in manual.html.
  ClickOn(form, Widget<TlxVisualObject>(form, "BitmapButton1"));
  ASSERT_EQ(Backend->OpenedUris().size(), 1u);
  const std::string uri = Backend->OpenedUris()[0];
  EXPECT_EQ(uri.rfind("file:///", 0), 0u) << uri;
  EXPECT_TRUE(uri.ends_with("/manual.html")) << uri;
}

// Each format saved through its dialog; every entry an outside reader finds in the file has
// the pixels of the preview of its size.
struct TSaveCase {
  // The index selected in popupFormat; 0, 1 and 2 save the Mac, Windows and PNG files of the cases
  // below.
  int Format;
  const char* FileName;
  // The sizes whose decoded entries must match the previews.
  std::vector<int> Sizes;
};

class StudioSaving : public StudioTest, public ::testing::WithParamInterface<TSaveCase> {};

TEST_P(StudioSaving, TheFileHoldsThePreviews) {
  SKIP_WITHOUT_PILLOW();
  const TSaveCase& c = GetParam();
  TfrmMain& form = OpenStudio(WritePicture("quadrants.png", 700, 500));
  // With 32 unstyled, the saved 32 entry must match an unstyled preview.
  ClickOn(form, Widget<TlxCheckBox>(form, "check32"));  // one size unstyled
  Widget<TlxPopupBox>(form, "popupFormat").SetItemIndex(c.Format);
  const std::string file = Scratch.File(c.FileName);
  Backend->ExpectSaveDialog(file);
  ClickOn(form, Widget<TlxVisualObject>(form, "btnSave"));
  // The suggested file name must start with "myicon.".
  EXPECT_TRUE(Backend->Dialogs().back().Request.FileName.starts_with("myicon."));
  ASSERT_TRUE(fs::exists(file));

  const std::string decoded = Scratch.File("decoded");
  fs::create_directory(decoded);
  // The outside reader writes one <size>.rgba file for each entry it finds into the decoded
  // folder.
  const icontest::TToolResult result = icontest::PillowDecode(file, decoded);
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  for (int size : c.Sizes) {
    const std::string pixels = icontest::ReadFile(decoded + "/" + std::to_string(size) + ".rgba");
    EXPECT_LE(
        icontest::MaxDifference(pixels, icontest::StraightRgba(*form.SizeImage(size)->Bitmap())), 2)
        << size;
  }
}

// The icns case checks no 64 entry, and the PNG case checks only 256.
INSTANTIATE_TEST_SUITE_P(EveryFileFormat, StudioSaving,
                         ::testing::Values(TSaveCase{1, "icon.ico", {16, 32, 48, 64, 128, 256}},
                                           TSaveCase{0, "icon.icns", {16, 32, 48, 128, 256}},
                                           TSaveCase{2, "icon.png", {256}}),
                         [](const auto& info) {
                           return std::string(info.param.Format == 0   ? "Mac"
                                              : info.param.Format == 1 ? "Windows"
                                                                       : "Png");
                         });

TEST_F(Studio, AFolderIconForTheChosenFolderAndForFoldersDroppedOnThePreview) {
  SKIP_WITHOUT_PILLOW();
  TfrmMain& form = OpenStudio(WritePicture("quadrants.png", 500, 500));
  const std::string chosen = Scratch.File("Holiday"), dropped = Scratch.File("Work");
  fs::create_directory(chosen);
  fs::create_directory(dropped);

  // Format 3 asks for a folder and not a file; a folder dropped on the 256 preview must get the
  // same icon.
  Widget<TlxPopupBox>(form, "popupFormat").SetItemIndex(3);
  Backend->ExpectFolderDialog(chosen);
  ClickOn(form, Widget<TlxVisualObject>(form, "btnSave"));
  const TlxPoint preview = CentreOf(*form.SizeImage(256));
  EXPECT_TRUE(Window(form).DropFiles({dropped}, preview.X, preview.Y));
  Backend->ProcessMessages();

  // Each folder must get desktop.ini, .directory, the Linux icon file and folder.ico, and
  // folder.ico's 48 entry must match the 48 preview within 2.
  for (const std::string& folder : {chosen, dropped}) {
    EXPECT_TRUE(fs::exists(folder + "/desktop.ini")) << folder;
    EXPECT_TRUE(fs::exists(folder + "/.directory")) << folder;
    EXPECT_TRUE(fs::exists(folder + "/" + LinuxFolderIconName)) << folder;
    const std::string decoded = folder + "-decoded";
    fs::create_directory(decoded);
    const icontest::TToolResult result = icontest::PillowDecode(folder + "/folder.ico", decoded);
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    const std::string pixels = icontest::ReadFile(decoded + "/48.rgba");
    EXPECT_LE(
        icontest::MaxDifference(pixels, icontest::StraightRgba(*form.SizeImage(48)->Bitmap())), 2);
  }
}

TEST_F(Studio, ASaveThatCannotBeWrittenIsReportedAndTheWindowGoesOn) {
  TfrmMain& form = OpenStudio(WritePicture("quadrants.png", 400, 400));
  // A folder removed while the dialog was open.
  const std::string file = Scratch.File("gone/icon.ico");
  Backend->ExpectSaveDialog(file);
  Backend->ExpectMessageBox(mrOk);
  ClickOn(form, Widget<TlxVisualObject>(form, "btnSave"));
  ASSERT_EQ(Backend->Messages().size(), 1u);
  // The failure must be shown as an error message, and no file may be left behind.
  EXPECT_EQ(Backend->Messages()[0].Type, mtError);
  EXPECT_FALSE(fs::exists(file));

  // A second save to a folder that exists must then succeed in the same window.
  Backend->ExpectSaveDialog(Scratch.File("icon.ico"));
  ClickOn(form, Widget<TlxVisualObject>(form, "btnSave"));
  EXPECT_TRUE(fs::exists(Scratch.File("icon.ico")));
}

}  // namespace
