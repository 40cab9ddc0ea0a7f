#pragma once
// TfrmMain: the icon studio's main window. It loads a picture, frames a square crop on it (one
// for all sizes, or one per size), renders the crop through the style chosen in the gallery
// into the six icon sizes, and saves them as a Mac or Windows icon, a PNG or a folder icon.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_paths.h"
#include "app/styles/icon_composer.h"
#include "platform/form.h"
#include "scene/core/visual_object.h"

class TlxBitmap;
class TlxButton;
class TlxCheckBox;
class TlxControl;
class TlxHorzListBox;
class TlxImage;
class TlxLabel;
class TlxPopupBox;
class TlxRectangle;
class TlxResources;
class TlxScrollBox;
class TlxSelection;
class TlxStyleItem;
class TOpenDialog;
class TSaveDialog;

// The save formats, in the order of the format box.
enum TSaveFormat { sfMacIcon, sfWindowsIcon, sfPng, sfFolderIcon };

class TfrmMain : public TForm {
 public:
  // Builds the window from its layout; its creation handler loads the gallery and the start
  // picture: StartPicture, or "default.jpg" of the shipped styles when it is empty. A style
  // package as StartPicture is offered to the user's styles once the window shows, on the
  // shipped start picture.
  explicit TfrmMain(TComponent* Owner, std::string StartPicture = {},
                    TStyleFolders Folders = DefaultStyleFolders());
  ~TfrmMain() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Loads a picture as the Load command does (rotation 0).
  void LoadPicture(const std::string& FileName);
  // Renders the previews of the current crop and style (the pipeline's refresh).
  void RefreshIcons();
  TlxStyleItem* SelectedStyle() const;
  // The preview image of an icon size (16 ... 256).
  TlxImage* SizeImage(int Size) const;
  float Zoom() const { return ZoomValue; }
  // For the style editor: the controls' style set, a full rendering of the current crop
  // through a style, a new user style added to the gallery and chosen, and a changed style
  // shown.
  TlxResources* ControlStyle() const { return Style1; }
  void RenderFullPreview(TlxBitmap& Destination, const TStyleView& Style);
  void AddUserStyle(const std::filesystem::path& File);
  void StyleChanged();
  const std::string& SourcePath() const { return SourcePathValue; }
  const TStyleFolders& Folders() const { return FoldersValue; }

  // Handlers bound by name in the layout.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void btnLoadClick(TObject* Sender);
  void btnSaveClick(TObject* Sender);
  void btnAboutClick(TObject* Sender);
  void btnOkAboutClick(TObject* Sender);
  void BitmapButton1Click(TObject* Sender);
  void btnFitClick(TObject* Sender);
  void btnOriginalClick(TObject* Sender);
  void btnZoomInClick(TObject* Sender);
  void btnZoomOutClick(TObject* Sender);
  void labelScaleChange(TObject* Sender);
  void btnRotateRightClick(TObject* Sender);
  void btnRotateLeftClick(TObject* Sender);
  void btnFlipVertClick(TObject* Sender);
  void btnFlipHorzClick(TObject* Sender);
  void image64MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y);
  void image256DragOver(TObject* Sender, const TlxDragObject& Data, TlxPoint Point, bool& Accept);
  void image256DragDrop(TObject* Sender, const TlxDragObject& Data, TlxPoint Point);
  void scrollSourceDragOver(TObject* Sender, const TlxDragObject& Data, TlxPoint Point,
                            bool& Accept);
  void scrollSourceDragDrop(TObject* Sender, const TlxDragObject& Data, TlxPoint Point);
  void checkAllSizesChange(TObject* Sender);
  void listStyleChange(TObject* Sender);
  void btnAddStyleClick(TObject* Sender);
  void btnDeleteStyleClick(TObject* Sender);
  void selectionSourceChange(TObject* Sender);
  // Shown with a style package: asks "Add the style “NAME” to your styles?" and adds and
  // chooses it; the same style already in the gallery is chosen without a question.
  void FormShow(TObject* Sender);

 private:
  struct TSizeBox {
    int Size;  // 0 for "All Sizes"
    TlxLabel* Box;
    TlxImage* Image;
    TlxCheckBox* Check;
  };

  template <class T>
  T* Part(const char* Name) const;
  void BindParts();
  void LoadStyleSets();

  // Picture and view.
  void ReloadPicture();
  void PictureLoaded();
  void BestFit();
  void ApplyZoom();
  void SetZoom(float Value);
  void PlaceInitialSelection();
  void UpdateComposerSource();

  // Sizes and styles.
  TSizeBox* BoxOfImage(TObject* Image);
  TSizeBox& CurrentBox();
  void ChooseSize(TSizeBox& Box);
  void UpdateStyleButtons();
  void OfferStyle(const std::filesystem::path& File);
  // Draws Box's preview from Styled (256 x 256) or, when its style box is off, from Crop.
  void RefreshPreview(TSizeBox& Box, TlxBitmap& Styled, TlxBitmap& Crop);

  // Saving.
  TSaveFormat SaveFormat() const;
  void SaveIcon(TSaveFormat Format);
  void AssignFolderIcons(const std::vector<std::string>& Folders);

  std::string StartPictureFile;
  // The style package the window was opened with, until it has been offered.
  std::filesystem::path OpenedStyle;
  TStyleFolders FoldersValue;
  std::string SourcePathValue;
  float Rotation = 0;
  float ZoomValue = 1;
  // The selection the previews were last rendered from.
  TlxRect RenderedCrop{};
  bool RefreshAll = true;
  bool CheckGuard = false;
  TIconComposer Composer;
  std::unique_ptr<TlxBitmap> Styled256;
  // The sizes whose own crop is not the current one are rendered through these.
  TIconComposer OwnCropComposer;
  std::unique_ptr<TlxBitmap> OwnCropStyled;

  // Widgets, found by name after the layout is read.
  TlxResources* Style1 = nullptr;
  TlxResources* Style2 = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* IcoSave = nullptr;
  TSaveDialog* IcnsSave = nullptr;
  TSaveDialog* PngSave = nullptr;
  TlxVisualObject* LayoutControls = nullptr;
  TlxVisualObject* ProcessLayout = nullptr;
  TlxPopupBox* PopupFormat = nullptr;
  TlxPopupBox* LabelScale = nullptr;
  TlxScrollBox* ScrollSource = nullptr;
  TlxImage* ImageSource = nullptr;
  TlxSelection* SelectionSource = nullptr;
  TlxHorzListBox* ListStyle = nullptr;
  TlxButton* BtnAddStyle = nullptr;
  TlxButton* BtnDeleteStyle = nullptr;
  TlxRectangle* CurrentRect = nullptr;
  TlxVisualObject* LayoutAbout = nullptr;
  TlxLabel* LabelVersion = nullptr;
  std::array<TSizeBox, 7> Boxes{};  // "All Sizes" first, then 16 ... 256
};

// Registers the window's classes for layout reading.
void RegisterMainFormClasses();
