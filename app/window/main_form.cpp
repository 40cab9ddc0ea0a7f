/*
 * The studio's main window: its class info publishes the event handlers by name, the constructor
 * loads the built-in layout, and FormCreate binds the layout's parts to fields before setting up
 * the style sets, the gallery and the first picture. A style package given at start is held back
 * and offered from FormShow; a picture given at start is loaded, with the shipped default picture
 * as the fallback.
 */
#include "app/window/main_form.h"

#include <filesystem>
#include <utility>

#include "app/app_paths.h"
#include "app/styles/icon_set.h"
#include "app/styles/style_import.h"
#include "app/styles/style_item.h"
#include "app/window/main_window_resources.h"
#include "app/window/style_gallery.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/dialogs.h"
#include "runtime/class_registry.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/unicode.h"
#include "scene/controls/button.h"
#include "scene/controls/check_box.h"
#include "scene/controls/label.h"
#include "scene/controls/list_box.h"
#include "scene/controls/popup_box.h"
#include "scene/controls/scroll_box.h"
#include "scene/core/bitmap.h"
#include "scene/core/resources.h"
#include "scene/objects/image.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/selection.h"

namespace {

constexpr const char* VersionText = "Version " PF_VERSION;
constexpr const char* DefaultPicture = "default.jpg";

}  // namespace

const TClassInfo& TfrmMain::StaticClass() {
  using F = TfrmMain;
  // Each handler is listed under the name an event must use to reach it.
  static const TClassInfo info = DescribeClass<F, TForm>(
      "TfrmMain", {},
      {
          PublishedMethod<&F::FormCreate>("FormCreate"),
          PublishedMethod<&F::FormDestroy>("FormDestroy"),
          PublishedMethod<&F::btnLoadClick>("btnLoadClick"),
          PublishedMethod<&F::btnSaveClick>("btnSaveClick"),
          PublishedMethod<&F::btnAboutClick>("btnAboutClick"),
          PublishedMethod<&F::btnOkAboutClick>("btnOkAboutClick"),
          PublishedMethod<&F::BitmapButton1Click>("BitmapButton1Click"),
          PublishedMethod<&F::btnFitClick>("btnFitClick"),
          PublishedMethod<&F::btnOriginalClick>("btnOriginalClick"),
          PublishedMethod<&F::btnZoomInClick>("btnZoomInClick"),
          PublishedMethod<&F::btnZoomOutClick>("btnZoomOutClick"),
          PublishedMethod<&F::labelScaleChange>("labelScaleChange"),
          PublishedMethod<&F::btnRotateRightClick>("btnRotateRightClick"),
          PublishedMethod<&F::btnRotateLeftClick>("btnRotateLeftClick"),
          PublishedMethod<&F::btnFlipVertClick>("btnFlipVertClick"),
          PublishedMethod<&F::btnFlipHorzClick>("btnFlipHorzClick"),
          PublishedMethod<&F::image64MouseUp>("image64MouseUp"),
          PublishedMethod<&F::image256DragOver>("image256DragOver"),
          PublishedMethod<&F::image256DragDrop>("image256DragDrop"),
          PublishedMethod<&F::scrollSourceDragOver>("scrollSourceDragOver"),
          PublishedMethod<&F::scrollSourceDragDrop>("scrollSourceDragDrop"),
          PublishedMethod<&F::checkAllSizesChange>("checkAllSizesChange"),
          PublishedMethod<&F::listStyleChange>("listStyleChange"),
          PublishedMethod<&F::btnAddStyleClick>("btnAddStyleClick"),
          PublishedMethod<&F::btnDeleteStyleClick>("btnDeleteStyleClick"),
          PublishedMethod<&F::selectionSourceChange>("selectionSourceChange"),
      });
  return info;
}

void RegisterMainFormClasses() {
  RegisterClasses({&TfrmMain::StaticClass(), &TlxStyleItem::StaticClass()});
}

// Only the layout is loaded here; the stored start picture and folders are used later by
// FormCreate.
TfrmMain::TfrmMain(TComponent* Owner, std::string StartPicture, TStyleFolders Folders)
    : TForm(Owner), StartPictureFile(std::move(StartPicture)), FoldersValue(std::move(Folders)) {
  // The layout comes from a binary built into the program, read through a memory stream.
  TMemoryStream layout{std::string(lx::detail::MainWindowLayoutBinary)};
  LoadLayout(layout);
}

TfrmMain::~TfrmMain() {
  // OnDestroy is one of this window's own methods: it runs while the window is still whole.
  DestroyContents();
}

// Looks a part up by component name and type, so a missing or mistyped part raises at once with
// its name, instead of leaving a null field.
template <class T>
T* TfrmMain::Part(const char* Name) const {
  auto* part = dynamic_cast<T*>(FindComponent(Name));
  if (!part) throw EComponentError(std::string("The main window has no ") + Name);
  return part;
}

void TfrmMain::BindParts() {
  Style1 = Part<TlxResources>("lxResources1");
  Style2 = Part<TlxResources>("lxResources2");
  OpenDialog = Part<TOpenDialog>("OpenDialog");
  IcoSave = Part<TSaveDialog>("icoSave");
  IcnsSave = Part<TSaveDialog>("icnsSave");
  PngSave = Part<TSaveDialog>("pngSave");
  LayoutControls = Part<TlxVisualObject>("layoutControls");
  ProcessLayout = Part<TlxVisualObject>("ProcessLayout");
  PopupFormat = Part<TlxPopupBox>("popupFormat");
  LabelScale = Part<TlxPopupBox>("labelScale");
  ScrollSource = Part<TlxScrollBox>("scrollSource");
  ImageSource = Part<TlxImage>("imageSource");
  SelectionSource = Part<TlxSelection>("selectionSource");
  ListStyle = Part<TlxHorzListBox>("listStyle");
  BtnAddStyle = Part<TlxButton>("btnAddStyle");
  BtnDeleteStyle = Part<TlxButton>("btnDeleteStyle");
  CurrentRect = Part<TlxRectangle>("iconCurrentRect");
  LayoutAbout = Part<TlxVisualObject>("layoutAbout");
  LabelVersion = Part<TlxLabel>("labelVersion");
  // Box 0 is the all-sizes box, with size 0; box i after it takes IconSizes[i - 1] and finds its
  // parts by that size, so a size 32 would look up icon32, image32 and check32. IconSizes needs at
  // least Boxes.size() - 1 entries.
  Boxes[0] = {0, Part<TlxLabel>("iconAllSizes"), Part<TlxImage>("Image2"),
              Part<TlxCheckBox>("checkAllSizes")};
  for (size_t i = 1; i < Boxes.size(); ++i) {
    const std::string size = std::to_string(IconSizes[i - 1]);
    Boxes[i] = {IconSizes[i - 1], Part<TlxLabel>(("icon" + size).c_str()),
                Part<TlxImage>(("image" + size).c_str()),
                Part<TlxCheckBox>(("check" + size).c_str())};
  }
}

void TfrmMain::LoadStyleSets() {
  // The extras first: loading the scene's own style set makes every control look its style
  // up again, and the size boxes find "container" among the extras.
  TMemoryStream extras{std::string(lx::detail::MainWindowExtrasBinary)};
  Style2->LoadRootFromBinStream(extras);
  TMemoryStream controls{std::string(lx::detail::MainWindowStyleBinary)};
  Style1->LoadRootFromBinStream(controls);
}

void TfrmMain::FormCreate(TObject*) {
  // Parts are bound first, as every step below reaches them through the fields BindParts fills.
  BindParts();
  LoadStyleSets();
  LabelVersion->SetText(Utf8ToUtf16(VersionText));
  PopupFormat->SetItemIndex(sfWindowsIcon);
  Composer.MarkCropDirty();
  RefreshAll = true;
  ZoomValue = 1;
  LoadStyleGallery(*ListStyle, this, FoldersValue);
  LayoutControls->SetEnabled(false);
  ProcessLayout->SetEnabled(false);
  // A style package opened with the program (a file manager's "Open With") is no picture:
  // the window starts as it does without one, and offers the style once it shows.
  if (!StartPictureFile.empty() && IsStylePackageFile(StartPictureFile)) {
    // Emptying StartPictureFile makes the picture branch below skip, so the window falls through
    // to the shipped default picture; FormShow is hooked only in this case.
    OpenedStyle = std::exchange(StartPictureFile, {});
    SetOnShow(TNotifyEvent(this, &TfrmMain::FormShow));
  }
  if (!StartPictureFile.empty()) {
    // A picture named on the command line that does not load is reported; the window then
    // opens on the shipped start picture, as it does without one.
    bool loaded = false;
    // loaded turns true only when LoadPicture returns without raising; a raised error is left to
    // GuardedCall.
    GuardedCall([&] {
      LoadPicture(StartPictureFile);
      loaded = true;
    });
    // A loaded start picture wins: the shipped default is not loaded over it.
    if (loaded) return;
  }
  const std::filesystem::path shipped = FoldersValue.Shipped / DefaultPicture;
  std::error_code error;
  // The error_code form does not throw: when the shipped picture is missing or cannot be checked,
  // the window opens with no picture and no message.
  if (!std::filesystem::is_regular_file(shipped, error)) return;
  // A damaged start picture is reported; the window opens all the same.
  GuardedCall([&] { LoadPicture(shipped.string()); });
}

void TfrmMain::FormDestroy(TObject*) {
  Styled256.reset();
}

void TfrmMain::btnAboutClick(TObject*) {
  LayoutAbout->SetVisible(true);
  // Brought to the front so the about layout covers the rest of the window.
  LayoutAbout->BringToFront();
}

void TfrmMain::btnOkAboutClick(TObject*) {
  LayoutAbout->SetVisible(false);
}

void TfrmMain::BitmapButton1Click(TObject*) {
  // When the platform cannot open the manual's location, an error dialog with one OK button says
  // so.
  if (!Platform().OpenUri(ActiveWindow(), ManualLocation()))
    MessageDlg("The manual could not be opened.", mtError, {mbOK});
}
