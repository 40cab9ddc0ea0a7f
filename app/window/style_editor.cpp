/*
 * Runs the style editor, a modal dialog over the main window that edits a separate style item,
 * Edited, built from four picture slots (texture, mask, background, front) and a distortion. Slots
 * are filled by dropping a picture or choosing one with a double click, and emptied by dragging
 * them to the trash. Dragging the four corner handles sets a perspective distortion. After each
 * change the slots are copied into Edited, and the main window renders its current crop through
 * Edited into the result image. OK either writes the package into the style being edited and that
 * style's file, or saves a new style file and adds it to the gallery; Cancel only closes.
 */
#include "app/window/style_editor.h"

#include <filesystem>

#include "app/styles/style_files.h"
#include "app/styles/style_item.h"
#include "app/window/main_form.h"
#include "app/window/picture_files.h"
#include "app/window/style_editor_resources.h"
#include "app/window/style_gallery.h"
#include "platform/dialogs.h"
#include "runtime/class_registry.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/controls/tab_control.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/filter.h"
#include "scene/core/position.h"
#include "scene/core/scene_host.h"
#include "scene/objects/image.h"
#include "scene/objects/selection.h"

namespace {

constexpr TlxColor MidGrey = 0xFF808080, OpaqueWhite = 0xFFFFFFFF, NoColor = 0;
constexpr TlxColor OutlineColor = 0xFF1072C5;
// Corner points sit at 256 x corner + this offset in the distortion layout.
constexpr TlxPoint CornerOrigin{65, 93};
// The slots are exactly the size of a style layer, so a filled slot needs no further scaling in
// the package.
constexpr float SlotSize = StyleLayerSize;

// Inverse of PointFromCorner; with a 256 slot, point (321, 93) gives corner (1, 0).
TlxPoint CornerFromPoint(const TlxPoint& P) {
  return {(P.X - CornerOrigin.X) / SlotSize, (P.Y - CornerOrigin.Y) / SlotSize};
}

TlxPoint PointFromCorner(const TlxPoint& C) {
  return {SlotSize * C.X + CornerOrigin.X, SlotSize * C.Y + CornerOrigin.Y};
}

// The picture's larger side made 256, centred in the slot.
TlxRect TargetRect(const TlxBitmap& Picture) {
  TlxRect r{0, 0, float(Picture.Width()), float(Picture.Height())};
  const TlxRect slot{0, 0, SlotSize, SlotSize};
  const float ratio = RectFitInto(r, slot);
  if (ratio > 0 && ratio < 1) {
    r = {0, 0, float(Picture.Width()) / ratio, float(Picture.Height()) / ratio};
    RectCenterIn(r, slot);
  }
  return r;
}

}  // namespace

// The layout binds events to these names, so each string must match the handler name in the layout
// exactly.
const TClassInfo& TfrmCustomStyle::StaticClass() {
  using F = TfrmCustomStyle;
  static const TClassInfo info =
      DescribeClass<F, TForm>("TfrmCustomStyle", {},
                              {
                                  PublishedMethod<&F::FormCreate>("FormCreate"),
                                  PublishedMethod<&F::FormDestroy>("FormDestroy"),
                                  PublishedMethod<&F::imageBackDragOver>("imageBackDragOver"),
                                  PublishedMethod<&F::imageTextureDragDrop>("imageTextureDragDrop"),
                                  PublishedMethod<&F::DropTarget1DragDrop>("DropTarget1DragDrop"),
                                  PublishedMethod<&F::DropTarget2DragDrop>("DropTarget2DragDrop"),
                                  PublishedMethod<&F::DropTarget3DragDrop>("DropTarget3DragDrop"),
                                  PublishedMethod<&F::imageSlotDblClick>("imageSlotDblClick"),
                                  PublishedMethod<&F::TrashDragOver>("TrashDragOver"),
                                  PublishedMethod<&F::TrashDragDrop>("TrashDragDrop"),
                                  PublishedMethod<&F::spTopLeftTrack>("spTopLeftTrack"),
                                  PublishedMethod<&F::spTopRightChange>("spTopRightChange"),
                                  PublishedMethod<&F::Root1Paint>("Root1Paint"),
                                  PublishedMethod<&F::Button1Click>("Button1Click"),
                                  PublishedMethod<&F::Button2Click>("Button2Click"),
                              });
  return info;
}

void RegisterStyleEditorClasses() {
  RegisterClasses({&TfrmCustomStyle::StaticClass()});
}

// A null Style means a new style is being made; Button1Click uses the same test to choose between
// saving a new file and changing this one.
TfrmCustomStyle::TfrmCustomStyle(TfrmMain* MainForm, TlxStyleItem* Style)
    : TForm(MainForm), Main(*MainForm), Original(Style) {
  TMemoryStream layout{std::string(lx::detail::StyleEditorLayoutBinary)};
  LoadLayout(layout);
}

TfrmCustomStyle::~TfrmCustomStyle() {
  DestroyContents();
}

void TfrmCustomStyle::BindParts() {
  auto part = [this](const char* Name) {
    TComponent* found = FindComponent(Name);
    if (!found) throw EComponentError(std::string("The style editor has no ") + Name);
    return found;
  };
  // A missing component raises EComponentError naming it, but a component of the wrong type yields
  // null here without an error.
  Scene = dynamic_cast<TlxScene*>(part("lxScene1"));
  Tabs = dynamic_cast<TlxTabControl*>(part("TabControl1"));
  Result = dynamic_cast<TlxImage*>(part("resultImage"));
  DistortLayout = dynamic_cast<TlxVisualObject*>(part("DistortLayout"));
  // The handles are listed in the same order as the distortion's Corners: top left, top right,
  // bottom right, bottom left.
  const char* const points[] = {"spTopLeft", "spTopRight", "spBottomRight", "spBottomLeft"};
  for (size_t i = 0; i < Points.size(); ++i)
    Points[i] = dynamic_cast<TlxSelectionPoint*>(part(points[i]));
  // The slot order fixes which drop handler fills which slot (0 to 3). The two colours are the
  // fill behind a dropped picture and the fill left by the trash; the texture slot uses mid grey
  // for both, and an emptied mask is opaque white.
  Slots = {TSlot{dynamic_cast<TlxImage*>(part("imageTexture")), slTexture, MidGrey, MidGrey},
           TSlot{dynamic_cast<TlxImage*>(part("imageMask")), slMask, NoColor, OpaqueWhite},
           TSlot{dynamic_cast<TlxImage*>(part("imageBack")), slBackground, NoColor, NoColor},
           TSlot{dynamic_cast<TlxImage*>(part("imageTop")), slFront, NoColor, NoColor}};
}

void TfrmCustomStyle::FormCreate(TObject*) {
  BindParts();
  Scene->SetStyle(Main.ControlStyle());
  Tabs->SetItemIndex(0);
  // Edited starts with no distortion. A shipped style never reaches this point, only a user style
  // or null.
  Edited = std::make_unique<TlxStyleItem>(nullptr);
  TDistortion distortion;
  distortion.Kind = dkNone;
  distortion.Corners = {};
  if (Original) {
    for (TSlot& slot : Slots)
      if (TlxImage* layer = Original->Layer(slot.Layer, false))
        slot.Image->Bitmap()->Assign(*layer->Bitmap());
    distortion = Original->Distortion();
    // Handles keep their layout positions unless the style already has a perspective distortion.
    if (distortion.Kind == dkPerspective) PlacePoints(distortion);
  }
  Edited->SetDistortion(distortion);
  CopySlotsToStyle();
  RenderPreview();
}

void TfrmCustomStyle::FormDestroy(TObject*) {
  Edited.reset();
}

TfrmCustomStyle::TSlot* TfrmCustomStyle::SlotOf(TObject* Image) {
  for (TSlot& slot : Slots)
    if (slot.Image == Image) return &slot;
  return nullptr;
}

// Each slot bitmap is copied, so later edits to a slot reach the style only at the next call.
// Edited's current distortion goes into the new package along with the copies.
void TfrmCustomStyle::CopySlotsToStyle() {
  TStylePackage package;
  package.Distortion = Edited->Distortion();
  for (TSlot& slot : Slots) {
    package.Layers[slot.Layer] = std::make_unique<TlxBitmap>(0, 0);
    package.Layers[slot.Layer]->Assign(*slot.Image->Bitmap());
  }
  Edited->SetPackage(package);
}

void TfrmCustomStyle::RenderPreview() {
  // The main window renders with its composer's last source, so the preview shows the crop
  // currently chosen there.
  Main.RenderFullPreview(*Result->Bitmap(), Edited->View());
  Result->Bitmap()->PixelsChanged();
}

void TfrmCustomStyle::PlacePoints(const TDistortion& Distortion) {
  for (size_t i = 0; i < Points.size(); ++i)
    Points[i]->Position()->SetPoint(PointFromCorner(Distortion.Corners[i]));
}

void TfrmCustomStyle::imageBackDragOver(TObject*, const TlxDragObject& Data, TlxPoint,
                                        bool& Accept) {
  Accept = AcceptsDroppedPicture(Data);
}

void TfrmCustomStyle::FillSlot(TSlot& Slot, const std::string& FileName) {
  // The picture is decoded aside, at no more than the slot's size: a file that does not
  // decode leaves the slot as it was.
  TlxBitmap picture(0, 0);
  LoadPictureFileWithin(FileName, SlotSize, picture);
  TlxBitmap& target = *Slot.Image->Bitmap();
  target.SetSize(StyleLayerSize, StyleLayerSize);
  // Parts of the slot outside the picture's target rectangle keep the slot's drop colour.
  target.Clear(Slot.DroppedOn);
  target.Canvas()->DrawBitmap(picture, {0, 0, float(picture.Width()), float(picture.Height())},
                              TargetRect(picture), 1, false);
  target.PixelsChanged();
  CopySlotsToStyle();
  RenderPreview();
}

void TfrmCustomStyle::imageTextureDragDrop(TObject*, const TlxDragObject& Data, TlxPoint) {
  if (AcceptsDroppedPicture(Data)) FillSlot(Slots[0], Data.Files.front());
}

void TfrmCustomStyle::DropTarget1DragDrop(TObject*, const TlxDragObject& Data, TlxPoint) {
  if (AcceptsDroppedPicture(Data)) FillSlot(Slots[1], Data.Files.front());
}

void TfrmCustomStyle::DropTarget2DragDrop(TObject*, const TlxDragObject& Data, TlxPoint) {
  if (AcceptsDroppedPicture(Data)) FillSlot(Slots[2], Data.Files.front());
}

void TfrmCustomStyle::DropTarget3DragDrop(TObject*, const TlxDragObject& Data, TlxPoint) {
  if (AcceptsDroppedPicture(Data)) FillSlot(Slots[3], Data.Files.front());
}

void TfrmCustomStyle::imageSlotDblClick(TObject* Sender) {
  // Only the four slot images open the dialog; any other sender is ignored.
  TSlot* slot = SlotOf(Sender);
  if (!slot) return;
  TOpenDialog dialog(nullptr);
  dialog.SetTitle("Choose a Picture");
  dialog.SetFilter("All Images|" + CreateDefaultFilter()->GetFileTypes());
  if (dialog.Execute()) FillSlot(*slot, dialog.FileName());
}

void TfrmCustomStyle::TrashDragOver(TObject*, const TlxDragObject& Data, TlxPoint, bool& Accept) {
  // Only a drag that started on one of the slot images is accepted.
  Accept = SlotOf(Data.Source) != nullptr;
}

void TfrmCustomStyle::TrashDragDrop(TObject*, const TlxDragObject& Data, TlxPoint) {
  TSlot* slot = SlotOf(Data.Source);
  if (!slot) return;
  slot->Image->Bitmap()->Clear(slot->Cleared);
  slot->Image->Bitmap()->PixelsChanged();
  CopySlotsToStyle();
  RenderPreview();
}

// The preview follows a corner while it is dragged, not only where it is let go: one
// rendering takes a few milliseconds.
void TfrmCustomStyle::spTopLeftTrack(TObject*) {
  CornersMoved();
}

void TfrmCustomStyle::spTopRightChange(TObject*) {
  CornersMoved();
}

// All four handles are read each time, and any move switches the style to a perspective
// distortion, even from none.
void TfrmCustomStyle::CornersMoved() {
  TDistortion distortion = Edited->Distortion();
  for (size_t i = 0; i < Points.size(); ++i)
    distortion.Corners[i] = CornerFromPoint(Points[i]->Position()->Point());
  distortion.Kind = dkPerspective;
  Edited->SetDistortion(distortion);
  RenderPreview();
  // The dashed outline between the handles is drawn in Root1Paint, so the layout is repainted
  // after every move.
  DistortLayout->Repaint();
}

void TfrmCustomStyle::Root1Paint(TObject*, TlxCanvas* Canvas, const TlxRect&) {
  const uint32_t state = Canvas->SaveCanvas();
  Canvas->SetStrokeThickness(1);
  Canvas->SetStrokeDash(lxDashDash);
  Canvas->Stroke()->SetStyle(lxBrushSolid);
  Canvas->Stroke()->SetSolidColor(OutlineColor);
  // The handles are placed relative to DistortLayout, so their X is shifted by the layout's left
  // edge; 0.5 puts each one-pixel line on a pixel's centre.
  const float left = DistortLayout->Position()->X();
  auto at = [&](size_t I) {
    // The index wraps, so the last segment runs from the bottom-left handle back to the top-left
    // one.
    const TlxPoint p = Points[I % Points.size()]->Position()->Point();
    return TlxPoint{left + p.X + 0.5f, p.Y + 0.5f};
  };
  for (size_t i = 0; i < Points.size(); ++i)
    Canvas->DrawLine(at(i), at(i + 1), 1);
  Canvas->RestoreCanvas(state);
}

void TfrmCustomStyle::Button1Click(TObject*) {
  // If saving throws, the modal result is never set and the dialog stays open with the edits
  // intact.
  if (Original)
    ApplyToEditedStyle();
  else
    SaveNewStyle();
  SetModalResult(mrOk);
}

void TfrmCustomStyle::Button2Click(TObject*) {
  SetModalResult(mrCancel);
}

void TfrmCustomStyle::SaveNewStyle() {
  // NextUserStyleFile picks the file in the user folder; AddUserStyle reads it back, adds it to
  // the gallery and chooses it.
  const std::filesystem::path file = NextUserStyleFile(Main.Folders().User);
  SaveStyleFile(*Edited, file);
  Main.AddUserStyle(file);
}

void TfrmCustomStyle::ApplyToEditedStyle() {
  // Original gets a copy of Edited's package, and that style's file is then rewritten from it.
  TStylePackage package = Edited->Package();
  Original->SetPackage(package);
  // The file changes with the style, so the change outlives this run.
  SaveStyleFile(*Original, Original->FileName());
  Main.StyleChanged();
}
