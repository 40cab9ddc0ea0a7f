// The custom style editor opened from the main window and driven with synthetic input: slots
// filled by drops and by the file chooser, emptied on the trash, corners dragged, and OK and
// Cancel in create and edit mode, checked against the package files they leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../iconfiles/icon_file_support.h"
#include "../studio_fixture.h"
#include "app/styles/style_item.h"
#include "app/window/style_editor.h"
#include "runtime/stream.h"
#include "scene/controls/button.h"
#include "scene/controls/list_box.h"
#include "scene/controls/tab_control.h"
#include "scene/core/position.h"
#include "scene/objects/image.h"
#include "scene/objects/selection.h"

namespace {

namespace fs = std::filesystem;

// The pixel values the slots are expected to hold: the grey that surrounds a small texture, and
// the white of an emptied mask.
constexpr TlxColor MidGrey = 0xFF808080, OpaqueWhite = 0xFFFFFFFF;

// Drives the modal style editor through the offscreen backend: helpers find its parts by name,
// click, drop, double-click and drag at their centres, and read back the package files OK writes.
class StyleEditor : public StudioTest {
 protected:
  using TScript = std::function<void(TfrmCustomStyle& Editor, TOffscreenWindow& Window)>;

  // Opens the editor with the main window's create or edit button and runs Script in it;
  // the script ends the editor with OK or Cancel.
  void RunEditor(TfrmMain& Form, const TScript& Script) {
    // The modal handler is registered before the click that opens the editor. It searches the
    // form's components from the last one back, so the newest TfrmCustomStyle is found first.
    Backend->ExpectModal([&] {
      TfrmCustomStyle* editor = nullptr;
      for (int i = Form.ComponentCount() - 1; i >= 0 && !editor; --i)
        editor = dynamic_cast<TfrmCustomStyle*>(Form.Components(i));
      ASSERT_NE(editor, nullptr);
      // The editor's window is assumed to be the backend's TOffscreenWindow, which offers the
      // synthetic Click, Drag and DropFiles calls.
      auto& window = static_cast<TOffscreenWindow&>(editor->Window());
      // Pending messages are handled first, so the editor is laid out before the script reads
      // positions from it.
      Backend->ProcessMessages();
      Script(*editor, window);
    });
    ClickOn(Form, Widget<TlxVisualObject>(Form, "btnAddStyle"));
    // No pending script left proves that the modal handler ran, and therefore that the button
    // really opened the editor.
    EXPECT_EQ(Backend->PendingScripts(), 0);
  }
  template <class T>
  static T& Part(TfrmCustomStyle& Editor, const char* Name) {
    auto* part = dynamic_cast<T*>(Editor.FindComponent(Name));
    if (!part) throw std::runtime_error(std::string("no part ") + Name);
    return *part;
  }
  // Clicks the centre of a named part and handles the resulting messages; the tests use Button1 as
  // OK and Button2 as Cancel.
  void Press(TfrmCustomStyle& Editor, TOffscreenWindow& Window, const char* Button) {
    const TlxPoint p = CentreOf(Part<TlxVisualObject>(Editor, Button));
    Window.Click(p.X, p.Y);
    Backend->ProcessMessages();
  }
  // Shows the tab of a slot (0 texture ... 3 front) and returns the slot.
  TlxImage& ShowSlot(TfrmCustomStyle& Editor, int Tab) {
    // Slot names in tab order, matching the Tab argument 0 to 3.
    static const char* const slots[] = {"imageTexture", "imageMask", "imageBack", "imageTop"};
    Part<TlxTabControl>(Editor, "TabControl1").SetItemIndex(Tab);
    Backend->ProcessMessages();
    return Part<TlxImage>(Editor, slots[Tab]);
  }
  void DropOn(TOffscreenWindow& Window, TlxVisualObject& Target, const std::string& File,
              bool Accepted = true) {
    // Checks whether the window accepted the drop; pass Accepted false for files the editor must
    // refuse.
    const TlxPoint p = CentreOf(Target);
    EXPECT_EQ(Window.DropFiles({File}, p.X, p.Y), Accepted) << File;
    Backend->ProcessMessages();
  }
  void DragPoint(TfrmCustomStyle& Editor, TOffscreenWindow& Window, const char* Point, float Dx,
                 float Dy) {
    // A corner point's handle is centred on its position.
    const TlxPoint p = Part<TlxVisualObject>(Editor, Point).LocalToAbsolute({0, 0});
    Window.Drag(p.X, p.Y, p.X + Dx, p.Y + Dy);
    Backend->ProcessMessages();
  }
  // A shipped package copied into the user's folder as user style N.
  void AddUserStyle(int N, const char* Shipped = "circle.wisp") {
    // create_directories lets the copy work on a fresh profile; copy_file throws if that user
    // style number already exists.
    fs::create_directories(Folders().User);
    fs::copy_file(Folders().Shipped / Shipped,
                  Folders().User / ("custom_" + std::to_string(N) + ".wisp"));
  }
  static TStylePackage ReadPackage(const fs::path& File) {
    auto stream = TFileStream::OpenRegularFile(File.string());
    return ReadStylePackage(*stream);
  }
  // Every one of the four layers must exist in the package and differ from the item's layer by at
  // most 1 once both are converted to straight RGBA.
  static void ExpectSameLayers(const TStylePackage& Package, const TlxStyleItem& Style) {
    for (TStyleLayer layer : {slTexture, slMask, slBackground, slFront}) {
      ASSERT_TRUE(Package.Layers[layer]) << StyleLayerName(layer);
      EXPECT_LE(
          icontest::MaxDifference(icontest::StraightRgba(*Package.Layers[layer]),
                                  icontest::StraightRgba(*Style.Layer(layer, false)->Bitmap())),
          1)
          << StyleLayerName(layer);
    }
  }
  // Scanline takes the row, so X indexes the pixel within that row.
  static TlxColor PixelOf(TlxImage& Image, int X, int Y) { return Image.Bitmap()->Scanline(Y)[X]; }
};

// With custom_1 already present, OK on a shipped style must write custom_2, the next free number.
TEST_F(StyleEditor, OkOnAShippedStyleWritesTheNextUserStyleAndChoosesIt) {
  AddUserStyle(1);
  TfrmMain& form = OpenStudio();
  auto& gallery = Widget<TlxHorzListBox>(form, "listStyle");
  // Choosing the first, shipped item makes the main button read Create..., so the editor opens in
  // create mode.
  gallery.SetItemIndex(0);
  Backend->ProcessMessages();
  const int count = gallery.Count();
  EXPECT_EQ(Widget<TlxButton>(form, "btnAddStyle").Text(), u"Create...");

  TDistortion edited;
  RunEditor(form, [&](TfrmCustomStyle& editor, TOffscreenWindow& window) {
    EXPECT_EQ(window.Title(), "Add Custom Style");
    EXPECT_EQ(editor.SkippedInLayout(), std::vector<std::string>{});
    EXPECT_EQ(editor.EditStyle().Distortion().Kind, dkNone);
    edited = editor.EditStyle().Distortion();
    Press(editor, window, "Button1");
  });

  const fs::path file = Folders().User / "custom_2.wisp";
  ASSERT_TRUE(fs::exists(file));
  ASSERT_EQ(gallery.Count(), count + 1);
  // The new style is appended, so it lands at the old count as its index and becomes the chosen
  // item.
  EXPECT_EQ(gallery.ItemIndex(), count);
  TlxStyleItem& added = *form.SelectedStyle();
  EXPECT_TRUE(added.IsUserStyle());
  EXPECT_EQ(fs::path(added.FileName()), file);
  const TStylePackage package = ReadPackage(file);
  EXPECT_EQ(package.Distortion.Kind, dkNone);
  ExpectSameLayers(package, added);
  // Once a user style is chosen, the same button reads Edit... and the delete button shows.
  EXPECT_EQ(Widget<TlxButton>(form, "btnAddStyle").Text(), u"Edit...");
  EXPECT_TRUE(Widget<TlxVisualObject>(form, "btnDeleteStyle").Visible());
}

TEST_F(StyleEditor, DroppedPicturesFillTheirSlotsAndTheTrashEmptiesThem) {
  TfrmMain& form = OpenStudio();
  const std::string small = WritePicture("small.png", 64, 32);
  const std::string wide = WritePicture("wide.png", 1000, 500);
  const std::string text = Scratch.File("notes.txt");
  std::ofstream(text) << "not a picture";
  const std::string damaged = Scratch.File("damaged.png");
  // Keeps only the first 60 bytes of a valid PNG, so the file is taken as a picture file but
  // cannot be decoded.
  icontest::WriteFile(damaged, icontest::ReadFile(small).substr(0, 60));

  RunEditor(form, [&](TfrmCustomStyle& editor, TOffscreenWindow& window) {
    TlxImage& result = Part<TlxImage>(editor, "resultImage");
    // A snapshot of the 256 by 256 result, 4 bytes per pixel, shows whether a drop changed the
    // preview.
    const std::string before(reinterpret_cast<const char*>(result.Bitmap()->Bits()), 256 * 256 * 4);

    // A small picture grows to 256 wide, centred on the texture's grey.
    TlxImage& texture = ShowSlot(editor, 0);
    DropOn(window, texture, small);
    // 64x32 scaled to 256 wide becomes 256x128, centred on rows 64 to 191, so row 20 stays grey
    // and row 128 is picture.
    EXPECT_EQ(PixelOf(texture, 128, 20), MidGrey);
    EXPECT_NE(PixelOf(texture, 128, 128), MidGrey);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(result.Bitmap()->Bits()), before.size()),
              before);

    // A large one shrinks to fit, on transparency; the mask then hides the icon's top band.
    TlxImage& mask = ShowSlot(editor, 1);
    DropOn(window, mask, wide);
    // 1000x500 shrinks to the same 256x128 band; row 20 stays fully transparent while the centre
    // is opaque.
    EXPECT_EQ(PixelOf(mask, 128, 20), 0u);
    EXPECT_EQ(ColorAlpha(PixelOf(mask, 128, 128)), 255);

    // What is no picture is refused; what does not decode is reported and changes nothing.
    const TlxColor kept = PixelOf(mask, 128, 128);
    DropOn(window, mask, text, false);
    // Only the damaged file should raise a box; the refused text file adds no message, which is
    // why exactly one is counted.
    Backend->ExpectMessageBox(mrOk);
    DropOn(window, mask, damaged);
    EXPECT_EQ(Backend->Messages().size(), 1u);
    EXPECT_EQ(PixelOf(mask, 128, 128), kept);

    // The mask emptied on the trash turns opaque white, which keeps every pixel.
    const TlxPoint from = CentreOf(mask), to = CentreOf(Part<TlxVisualObject>(editor, "Trash"));
    // Dragged in 8 steps from the mask slot onto the trash.
    window.Drag(from.X, from.Y, to.X, to.Y, 8);
    Backend->ProcessMessages();
    EXPECT_EQ(PixelOf(mask, 0, 0), OpaqueWhite);
    EXPECT_EQ(PixelOf(mask, 255, 255), OpaqueWhite);
    // The style's mask layer turns white too, so emptying a slot reaches the edited style and not
    // just its picture.
    EXPECT_EQ(PixelOf(*editor.EditStyle().Layer(slMask, false), 128, 20), OpaqueWhite);
    Press(editor, window, "Button2");
  });
  // Cancel: nothing written, nothing added.
  EXPECT_FALSE(fs::exists(Folders().User));
}

TEST_F(StyleEditor, ADoubleClickOnASlotPicksItsPictureInTheFileChooser) {
  TfrmMain& form = OpenStudio();
  const std::string picture = WritePicture("front.png", 256, 256);
  RunEditor(form, [&](TfrmCustomStyle& editor, TOffscreenWindow& window) {
    TlxImage& front = ShowSlot(editor, 3);
    // The open dialog's answer is queued before the double-click that asks for it.
    Backend->ExpectOpenDialog(picture);
    const TlxPoint p = CentreOf(front);
    window.DoubleClick(p.X, p.Y);
    Backend->ProcessMessages();
    ASSERT_EQ(Backend->Dialogs().size(), 1u);
    EXPECT_EQ(Backend->Dialogs().back().Kind, "open");
    EXPECT_NE(Backend->Dialogs().back().Request.Filter.find("*.png"), std::string::npos);
    // The picked picture reaches both the front slot and the style's front layer, and it is
    // opaque.
    EXPECT_EQ(PixelOf(front, 10, 10), PixelOf(*editor.EditStyle().Layer(slFront, false), 10, 10));
    EXPECT_EQ(ColorAlpha(PixelOf(front, 10, 10)), 255);
    Press(editor, window, "Button2");
  });
}

TEST_F(StyleEditor, MovingACornerSwitchesToPerspectiveEvenPastTheEdgesAndOkKeepsIt) {
  TfrmMain& form = OpenStudio();
  RunEditor(form, [&](TfrmCustomStyle& editor, TOffscreenWindow& window) {
    // Corners are stored as fractions of 256: dragging by 32 and 16 gives 0.125 and 0.0625, while
    // the bottom-right corner, index 2, stays at 1, 1.
    DragPoint(editor, window, "spTopLeft", 32, 16);
    const TDistortion d = editor.EditStyle().Distortion();
    EXPECT_EQ(d.Kind, dkPerspective);
    EXPECT_NEAR(d.Corners[0].X, 32 / 256.0f, 0.01f);
    EXPECT_NEAR(d.Corners[0].Y, 16 / 256.0f, 0.01f);
    EXPECT_NEAR(d.Corners[2].X, 1, 0.01f);
    EXPECT_NEAR(d.Corners[2].Y, 1, 0.01f);
    // Crossed over its neighbour and dragged out of the layout: still a picture, no hang.
    DragPoint(editor, window, "spTopRight", -300, 330);
    DragPoint(editor, window, "spBottomLeft", -200, 100);
    EXPECT_EQ(editor.EditStyle().Distortion().Kind, dkPerspective);
    // Pulling the top-right point back before OK still has to leave a perspective distortion in
    // the file.
    DragPoint(editor, window, "spTopRight", 300, -330);
    Press(editor, window, "Button1");
  });
  // No user style existed before, so the first written package is custom_1.
  const TStylePackage package = ReadPackage(Folders().User / "custom_1.wisp");
  EXPECT_EQ(package.Distortion.Kind, dkPerspective);
  EXPECT_NEAR(package.Distortion.Corners[0].X, 32 / 256.0f, 0.01f);
}

TEST_F(StyleEditor, EditModeStartsFromTheUserStyleAndOkChangesItsFileAndItem) {
  AddUserStyle(1, "screen.wisp");
  TfrmMain& form = OpenStudio();
  auto& gallery = Widget<TlxHorzListBox>(form, "listStyle");
  // The user style is taken to be the last gallery item, after the shipped ones.
  gallery.SetItemIndex(gallery.Count() - 1);
  Backend->ProcessMessages();
  TlxStyleItem& style = *form.SelectedStyle();
  ASSERT_TRUE(style.IsUserStyle());
  const TDistortion original = style.Distortion();
  ASSERT_EQ(original.Kind, dkPerspective) << "the screen style leans back";
  const int count = gallery.Count();
  // A snapshot of the 256 preview, used to check that OK redraws it.
  const std::string preview256(reinterpret_cast<const char*>(form.SizeImage(256)->Bitmap()->Bits()),
                               256 * 256 * 4);

  RunEditor(form, [&](TfrmCustomStyle& editor, TOffscreenWindow& window) {
    // The corner points stand where the style's corners are.
    const TlxPoint topLeft = Part<TlxSelectionPoint>(editor, "spTopLeft").Position()->Point();
    // A point's position is the corner fraction times 256, plus 65 across and 93 down; a corner at
    // 0.1 across sits at 90.6.
    EXPECT_NEAR(topLeft.X, 256 * original.Corners[0].X + 65, 0.01f);
    EXPECT_NEAR(topLeft.Y, 256 * original.Corners[0].Y + 93, 0.01f);
    // Moving the bottom-right point by -40 and -24 shifts Corners[2] by -0.15625 and -0.09375.
    DragPoint(editor, window, "spBottomRight", -40, -24);
    Press(editor, window, "Button1");
  });

  // Edit mode changes the chosen item in place: no new item is added, and the same object stays
  // selected.
  EXPECT_EQ(gallery.Count(), count);
  EXPECT_EQ(form.SelectedStyle(), &style);
  EXPECT_NEAR(style.Distortion().Corners[2].X, original.Corners[2].X - 40 / 256.0f, 0.01f);
  const TStylePackage package = ReadPackage(style.FileName());
  EXPECT_NEAR(package.Distortion.Corners[2].Y, original.Corners[2].Y - 24 / 256.0f, 0.01f);
  ExpectSameLayers(package, style);
  // The main window's 256 preview must differ after the edit.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(form.SizeImage(256)->Bitmap()->Bits()),
                        preview256.size()),
            preview256);

  // Cancel in edit mode leaves file and item as they are.
  const std::string bytes = icontest::ReadFile(style.FileName());
  RunEditor(form, [&](TfrmCustomStyle& editor, TOffscreenWindow& window) {
    // This drag would move the top-left corner, but Cancel must drop it from both the file and the
    // item.
    DragPoint(editor, window, "spTopLeft", 50, 50);
    Press(editor, window, "Button2");
  });
  EXPECT_EQ(icontest::ReadFile(style.FileName()), bytes);
  EXPECT_NEAR(style.Distortion().Corners[0].X, original.Corners[0].X, 0.001f);
}

}  // namespace
