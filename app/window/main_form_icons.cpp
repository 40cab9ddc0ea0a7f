// The main window's icons: the previews of every size and of the gallery, the crop kept per
// size, the apply-style boxes and the style buttons.

#include <algorithm>

#include "app/styles/style_item.h"
#include "app/window/main_form.h"
#include "app/window/style_editor.h"
#include "app/window/style_gallery.h"
#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/controls/button.h"
#include "scene/controls/check_box.h"
#include "scene/controls/label.h"
#include "scene/controls/list_box.h"
#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"
#include "scene/core/number_text.h"
#include "scene/core/position.h"
#include "scene/objects/image.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/selection.h"

// Null when the list's current item is not a style item; RefreshIcons then draws nothing.
TlxStyleItem* TfrmMain::SelectedStyle() const {
  return dynamic_cast<TlxStyleItem*>(ListStyle->ItemByIndex(ListStyle->ItemIndex()));
}

// Size 0 gives the "All Sizes" box's image, and a size with no box gives null, so callers pass 16
// to 256.
TlxImage* TfrmMain::SizeImage(int Size) const {
  for (const TSizeBox& box : Boxes)
    if (box.Size == Size) return box.Image;
  return nullptr;
}

TfrmMain::TSizeBox* TfrmMain::BoxOfImage(TObject* Image) {
  for (TSizeBox& box : Boxes)
    if (box.Image == Image) return &box;
  return nullptr;
}

// The current size is the box whose label is CurrentRect's parent; when no box is, "All Sizes"
// counts as current.
TfrmMain::TSizeBox& TfrmMain::CurrentBox() {
  for (TSizeBox& box : Boxes)
    if (CurrentRect->Parent() == box.Box) return box;
  return Boxes[0];
}

void TfrmMain::RefreshIcons() {
  TlxStyleItem* style = SelectedStyle();
  if (!style) return;
  UpdateStyleButtons();
  // The composer must take the selection before any rendering below. RenderedCrop lets
  // selectionSourceChange skip a report of the same rectangle.
  UpdateComposerSource();
  RenderedCrop = SelectionSource->GetParentRect();
  for (int i = 0; i < ListStyle->Count(); ++i)
    if (auto* item = dynamic_cast<TlxStyleItem*>(ListStyle->ItemByIndex(i))) {
      TlxBitmap& preview = *item->Result()->Bitmap();
      Composer.RenderStyle(preview, item->View());
      preview.PixelsChanged();
    }
  if (!Styled256) Styled256 = std::make_unique<TlxBitmap>(FullSize, FullSize);
  Composer.RenderStyle(*Styled256, style->View());
  TSizeBox& current = CurrentBox();
  const std::string currentCrop = RectToText(RenderedCrop);
  std::string ownCropRendered;
  // Boxes run from 256 down to "All Sizes", which is skipped. When a single size is current and no
  // full refresh is pending, only that size is redrawn.
  for (auto it = Boxes.rbegin(); it != Boxes.rend(); ++it) {
    if (!it->Size || !(current.Size == 0 || &current == &*it || RefreshAll)) continue;
    // While one size is current, each other size keeps the crop stored for it: a refresh of
    // every size must not put the current size's crop on them.
    const std::string& stored = it->Box->UserText;
    if (current.Size == 0 || &current == &*it || stored.empty() || stored == currentCrop) {
      RefreshPreview(*it, *Styled256, Composer.Crop256());
      continue;
    }
    // Own-crop renderings are cached by crop text. After leaving "All Sizes" every size stores one
    // crop, so if 64 is current and its selection moved, 256, 128, 48, 32 and 16 share one
    // rendering.
    if (ownCropRendered != stored) {
      OwnCropComposer.SetSource(ImageSource->Pyramid(), TextToRect(stored), ImageSource->Width());
      OwnCropComposer.MarkCropDirty();
      if (!OwnCropStyled) OwnCropStyled = std::make_unique<TlxBitmap>(FullSize, FullSize);
      OwnCropComposer.RenderStyle(*OwnCropStyled, style->View());
      ownCropRendered = stored;
    }
    RefreshPreview(*it, *OwnCropStyled, OwnCropComposer.Crop256());
  }
  // Reset only after the loop, so each handler that sets it gets exactly one full redraw.
  RefreshAll = false;
}

void TfrmMain::RefreshPreview(TSizeBox& Box, TlxBitmap& Styled, TlxBitmap& Crop) {
  TlxBitmap& target = *Box.Image->Bitmap();
  // The 256 x 256 source, styled or plain as the box's check decides, is scaled into the image
  // control's width and height.
  target.SetSize(Box.Size, Box.Size);
  target.Clear(0);
  TlxBitmap& source = Box.Check->IsChecked() ? Styled : Crop;
  const float full = float(FullSize);
  target.Canvas()->DrawBitmap(source, {0, 0, full, full},
                              {0, 0, Box.Image->Width(), Box.Image->Height()}, 1, false);
  target.PixelsChanged();
}

void TfrmMain::image64MouseUp(TObject* Sender, TMouseButton, TShiftState, float, float) {
  TSizeBox* box = BoxOfImage(Sender);
  // Clicking the current size again is ignored, since it would store and restore the same crop.
  if (box && box != &CurrentBox()) ChooseSize(*box);
}

void TfrmMain::ChooseSize(TSizeBox& Box) {
  TSizeBox& current = CurrentBox();
  const std::string crop = RectToText(SelectionSource->GetParentRect());
  // Must run while CurrentRect still marks the leaving size, because CurrentBox follows
  // CurrentRect's parent.
  current.Box->UserText = crop;
  // Leaving "All Sizes" gives every size the common crop to start from.
  if (current.Size == 0)
    for (TSizeBox& box : Boxes)
      box.Box->UserText = crop;
  CurrentRect->SetParent(Box.Box);
  if (!Box.Box->UserText.empty()) {
    const TlxRect r = TextToRect(Box.Box->UserText);
    SelectionSource->SetBounds(r.Left, r.Top, RectWidth(r), RectHeight(r));
  }
  RefreshIcons();
}

void TfrmMain::checkAllSizesChange(TObject* Sender) {
  // Setting the other checks can call back into this handler; the guard ends those nested calls.
  // Unchecking one size unchecks the master, but checking the last one does not check it.
  if (CheckGuard) return;
  CheckGuard = true;
  TlxCheckBox* master = Boxes[0].Check;
  if (Sender == master) {
    for (size_t i = 1; i < Boxes.size(); ++i)
      Boxes[i].Check->SetIsChecked(master->IsChecked());
  } else if (auto* box = dynamic_cast<TlxCheckBox*>(Sender); box && !box->IsChecked()) {
    master->SetIsChecked(false);
  }
  CheckGuard = false;
  RefreshAll = true;
  RefreshIcons();
}

void TfrmMain::UpdateStyleButtons() {
  TlxStyleItem* style = SelectedStyle();
  const bool user = style && style->IsUserStyle();
  BtnAddStyle->SetText(user ? u"Edit..." : u"Create...");
  // The delete button takes the add button's horizontal place and shows only for a user style.
  if (user) BtnDeleteStyle->Position()->SetX(BtnAddStyle->Position()->X());
  BtnDeleteStyle->SetVisible(user);
}

void TfrmMain::listStyleChange(TObject*) {
  RefreshAll = true;
  RefreshIcons();
}

void TfrmMain::btnAddStyleClick(TObject*) {
  TlxStyleItem* style = SelectedStyle();
  std::unique_ptr<TfrmCustomStyle> editor(
      new TfrmCustomStyle(this, style && style->IsUserStyle() ? style : nullptr));
  editor->ShowModal();
}

void TfrmMain::RenderFullPreview(TlxBitmap& Destination, const TStyleView& Style) {
  Destination.SetSize(FullSize, FullSize);
  Composer.RenderStyle(Destination, Style);
}

void TfrmMain::AddUserStyle(const std::filesystem::path& File) {
  auto stream = TFileStream::OpenRegularFile(File.string());
  TlxStyleItem* item = nullptr;
  try {
    item = ReadStyleFile(*stream, *ListStyle, this);
  } catch (const EStylePackageError& e) {
    throw EReadError("The style \"" + File.filename().string() +
                     "\" does not read back: " + e.what());
  }
  item->MarkAsUserStyle(File.string());
  // The style just read is taken to be the list's last item.
  ListStyle->SetItemIndex(ListStyle->Count() - 1);
}

void TfrmMain::StyleChanged() {
  RefreshAll = true;
  RefreshIcons();
}

void TfrmMain::btnDeleteStyleClick(TObject*) {
  if (!DeleteUserStyle(*ListStyle)) return;
  RefreshAll = true;
  RefreshIcons();
}
