// The main window's picture and view: loading, dropping, turning and mirroring the picture,
// zoom and best fit, and the initial crop.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "app/styles/style_item.h"
#include "app/window/main_form.h"
#include "app/window/picture_files.h"
#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/text_compare.h"
#include "runtime/unicode.h"
#include "scene/controls/check_box.h"
#include "scene/controls/label.h"
#include "scene/controls/list_box.h"
#include "scene/controls/popup_box.h"
#include "scene/controls/scroll_bar.h"
#include "scene/controls/scroll_box.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"
#include "scene/core/number_text.h"
#include "scene/core/position.h"
#include "scene/objects/image.h"
#include "scene/objects/selection.h"

namespace {

// Zoom in multiplies by 1.1 and zoom out by 0.9, within 5% to 400%. The two steps are not
// inverses: zooming in and then out from 100% gives 99%.
constexpr float MinimumZoom = 0.05f, MaximumZoom = 4.0f;
constexpr float ZoomInStep = 1.1f, ZoomOutStep = 0.9f;
// The initial crop covers this many picture pixels.
constexpr float InitialCropPixels = 256;

}  // namespace

void TfrmMain::btnLoadClick(TObject*) {
  OpenDialog->SetFilter("All Images|" + CreateDefaultFilter()->GetFileTypes());
  if (!OpenDialog->Execute()) return;
  LoadPicture(OpenDialog->FileName());
}

void TfrmMain::LoadPicture(const std::string& FileName) {
  // The path and rotation are swapped in first because ReloadPicture reads the members. A failed
  // load puts both back and rethrows.
  const std::string previous = std::exchange(SourcePathValue, FileName);
  const float previousRotation = std::exchange(Rotation, 0.0f);
  try {
    ReloadPicture();
  } catch (...) {
    SourcePathValue = previous;
    Rotation = previousRotation;
    throw;
  }
}

void TfrmMain::ReloadPicture() {
  LoadPictureFile(SourcePathValue, *ImageSource->Bitmap(), Rotation);
  PictureLoaded();
}

void TfrmMain::PictureLoaded() {
  // Best fit must come first, since the initial selection is computed in the shown picture's
  // coordinates. Every size's crop is then reset to it, dropping crops kept for the previous
  // picture.
  BestFit();
  if (ListStyle->ItemIndex() < 0 && ListStyle->Count() > 0) ListStyle->SetItemIndex(0);
  SelectionSource->SetHideSelection(false);
  PlaceInitialSelection();
  const std::string crop = RectToText(SelectionSource->GetParentRect());
  for (TSizeBox& box : Boxes)
    box.Box->UserText = crop;
  RefreshAll = true;
  RefreshIcons();
  LayoutControls->SetEnabled(true);
  ProcessLayout->SetEnabled(true);
}

void TfrmMain::PlaceInitialSelection() {
  const float shownWidth = ImageSource->Width(), shownHeight = ImageSource->Height();
  // Converts 256 picture pixels into shown units: a 1024-wide picture shown 512 wide gives a side
  // of 128. The max guards against an empty bitmap.
  const float side = InitialCropPixels * shownWidth / std::max(1, ImageSource->Bitmap()->Width());
  TlxRect r{0, 0, side, side};
  // A square too large for the shown picture is replaced by a 256 x 256 square centred on it.
  if (RectFitInto(r, {0, 0, shownWidth, shownHeight}) > 1) {
    r = {0, 0, InitialCropPixels, InitialCropPixels};
    RectCenterIn(r, {0, 0, shownWidth, shownHeight});
  }
  SelectionSource->SetBounds(r.Left, r.Top, RectWidth(r), RectHeight(r));
}

void TfrmMain::btnFitClick(TObject*) {
  BestFit();
}

void TfrmMain::BestFit() {
  const TlxBitmap& picture = *ImageSource->Bitmap();
  TlxRect whole{0, 0, float(picture.Width()), float(picture.Height())};
  const float fit = RectFitInto(whole, {0, 0, ScrollSource->Width(), ScrollSource->Height()});
  // The zoom is the inverse of the fit ratio, never above 100%. A 2000 x 1000 picture in a 500 x
  // 500 box has ratio 4 and shows at 25%.
  SetZoom(fit > 0 ? std::min(1.0f / fit, 1.0f) : 1.0f);
  // Overwrites the percentage that ApplyZoom wrote, except at 100%.
  if (ZoomValue != 1) LabelScale->SetText(u"Best Fit");
}

void TfrmMain::btnOriginalClick(TObject*) {
  SetZoom(1);
}

void TfrmMain::btnZoomInClick(TObject*) {
  SetZoom(std::min(ZoomValue * ZoomInStep, MaximumZoom));
}

void TfrmMain::btnZoomOutClick(TObject*) {
  SetZoom(std::max(ZoomValue * ZoomOutStep, MinimumZoom));
}

void TfrmMain::labelScaleChange(TObject*) {
  const std::string text = Utf16ToUtf8(LabelScale->Text());
  // Accepts digits followed by one last character, the "%" that ApplyZoom writes. "150%" gives
  // 1.5; "Best Fit", zero or malformed text is ignored. Typed values are not clamped to the
  // buttons' range.
  if (text.size() < 2) return;
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size() - 1, percent);
  if (error != std::errc() || end != text.data() + text.size() - 1 || percent <= 0) return;
  SetZoom(percent / 100.0f);
}

void TfrmMain::SetZoom(float Value) {
  ZoomValue = Value;
  ApplyZoom();
}

void TfrmMain::ApplyZoom() {
  // The width before the change gives the factor used to scale the stored crops and the selection.
  const float before = ImageSource->Width();
  const TlxBitmap& picture = *ImageSource->Bitmap();
  const float w = picture.Width() * ZoomValue, h = picture.Height() * ZoomValue;
  const float boxWidth = ScrollSource->Width(), boxHeight = ScrollSource->Height();
  // A picture smaller than the box both ways is centred by alignment. Otherwise it is centred
  // along any axis where it fits and placed at 0 where it does not.
  if (w < boxWidth && h < boxHeight) {
    TlxRect r{0, 0, w, h};
    RectFitInto(r, {0, 0, boxWidth, boxHeight});
    ImageSource->SetAlign(vaNone);
    ImageSource->SetBounds(r.Left, r.Top, w, h);
    ImageSource->SetAlign(vaCenter);
  } else {
    ImageSource->SetAlign(vaNone);
    ImageSource->SetBounds(std::max((boxWidth - w) / 2, 0.0f), std::max((boxHeight - h) / 2, 0.0f),
                           w, h);
  }
  ScrollSource->Realign();
  LabelScale->SetText(Utf8ToUtf16(std::to_string(int(std::nearbyint(100 * ZoomValue))) + "%"));
  // Zooming a 500-wide picture from 100% to 200% gives f = 2, so a stored crop of 10,10,110,110
  // becomes 20,20,220,220.
  const float f = before > 0 ? ImageSource->Width() / before : 1;
  // The crops kept for each size are in the same coordinates as the selection.
  for (TSizeBox& box : Boxes)
    if (!box.Box->UserText.empty()) {
      const TlxRect r = TextToRect(box.Box->UserText);
      box.Box->UserText = RectToText({r.Left * f, r.Top * f, r.Right * f, r.Bottom * f});
    }
  const TlxRect s = SelectionSource->GetParentRect();
  SelectionSource->SetBounds(s.Left * f, s.Top * f, RectWidth(s) * f, RectHeight(s) * f);
  const TlxRect moved = SelectionSource->GetParentRect();
  if (ScrollSource->HScrollBar()->Visible())
    ScrollSource->HScrollBar()->SetValue(moved.Left + RectWidth(moved) / 2 - boxWidth / 2);
  if (ScrollSource->VScrollBar()->Visible())
    ScrollSource->VScrollBar()->SetValue(moved.Top + RectHeight(moved) / 2 - boxHeight / 2);
}

void TfrmMain::btnRotateRightClick(TObject*) {
  // The file is read again with the new rotation, which also redoes best fit and resets every
  // crop. With no picture loaded the rotation is only kept, and LoadPicture starts again from 0.
  Rotation += 90;
  if (!SourcePathValue.empty()) ReloadPicture();
}

void TfrmMain::btnRotateLeftClick(TObject*) {
  Rotation -= 90;
  if (!SourcePathValue.empty()) ReloadPicture();
}

void TfrmMain::btnFlipVertClick(TObject*) {
  // The bitmap is mirrored in place; a rotation, which reloads the file, loses the mirroring.
  ImageSource->Bitmap()->FlipHorizontal();
  RefreshIcons();
}

void TfrmMain::btnFlipHorzClick(TObject*) {
  ImageSource->Bitmap()->FlipVertical();
  RefreshIcons();
}

void TfrmMain::selectionSourceChange(TObject*) {
  // The release that ends a drag reports the rectangle its last move has rendered already.
  if (SelectionSource->GetParentRect() == RenderedCrop) return;
  RefreshIcons();
}

void TfrmMain::scrollSourceDragOver(TObject*, const TlxDragObject& Data, TlxPoint, bool& Accept) {
  Accept = AcceptsDroppedPicture(Data);
}

void TfrmMain::scrollSourceDragDrop(TObject*, const TlxDragObject& Data, TlxPoint) {
  // Only the first dropped file is loaded, and only if it passes the drag-over check.
  if (AcceptsDroppedPicture(Data)) LoadPicture(Data.Files.front());
}

void TfrmMain::UpdateComposerSource() {
  // The selection is in the shown image's coordinates, so the shown width is passed with it.
  Composer.SetSource(ImageSource->Pyramid(), SelectionSource->GetParentRect(),
                     ImageSource->Width());
}
