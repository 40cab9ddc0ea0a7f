#pragma once
// TfrmCustomStyle: the editor in which users build their own icon styles from four layer
// pictures (texture, mask, background, front), dropped from the file manager onto their slots,
// and a perspective set by dragging four corner points, watching the result on the current
// crop.

#include <array>
#include <memory>

#include "app/styles/style_package.h"
#include "platform/form.h"
#include "scene/core/color.h"
#include "scene/core/visual_object.h"

class TfrmMain;
class TlxCanvas;
class TlxImage;
class TlxScene;
class TlxSelectionPoint;
class TlxStyleItem;
class TlxTabControl;

class TfrmCustomStyle : public TForm {
 public:
  // Edits Style (a user style of the main window's gallery) when given, else makes a new one.
  TfrmCustomStyle(TfrmMain* Main, TlxStyleItem* Style);
  ~TfrmCustomStyle() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The style as edited so far.
  const TlxStyleItem& EditStyle() const { return *Edited; }

  // Handlers bound by name in the layout.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void imageBackDragOver(TObject* Sender, const TlxDragObject& Data, TlxPoint Point, bool& Accept);
  void imageTextureDragDrop(TObject* Sender, const TlxDragObject& Data, TlxPoint Point);
  void DropTarget1DragDrop(TObject* Sender, const TlxDragObject& Data, TlxPoint Point);
  void DropTarget2DragDrop(TObject* Sender, const TlxDragObject& Data, TlxPoint Point);
  void DropTarget3DragDrop(TObject* Sender, const TlxDragObject& Data, TlxPoint Point);
  // Not only drops: a double click on a slot picks its picture in the file chooser.
  void imageSlotDblClick(TObject* Sender);
  void TrashDragOver(TObject* Sender, const TlxDragObject& Data, TlxPoint Point, bool& Accept);
  void TrashDragDrop(TObject* Sender, const TlxDragObject& Data, TlxPoint Point);
  void spTopLeftTrack(TObject* Sender);
  void spTopRightChange(TObject* Sender);
  void Root1Paint(TObject* Sender, TlxCanvas* Canvas, const TlxRect& ARect);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);

 private:
  struct TSlot {
    TlxImage* Image;
    TStyleLayer Layer;
    TlxColor DroppedOn;  // the colour around a dropped picture
    TlxColor Cleared;    // the colour of a slot emptied on the trash
  };

  void BindParts();
  TSlot* SlotOf(TObject* Image);
  void FillSlot(TSlot& Slot, const std::string& FileName);
  void CopySlotsToStyle();
  void RenderPreview();
  void PlacePoints(const TDistortion& Distortion);
  // Any corner moved: the style becomes a perspective one through the four points.
  void CornersMoved();
  void SaveNewStyle();
  void ApplyToEditedStyle();

  TfrmMain& Main;
  TlxStyleItem* Original;
  std::unique_ptr<TlxStyleItem> Edited;
  TlxScene* Scene = nullptr;
  TlxTabControl* Tabs = nullptr;
  TlxImage* Result = nullptr;
  TlxVisualObject* DistortLayout = nullptr;
  std::array<TlxSelectionPoint*, 4> Points{};
  std::array<TSlot, 4> Slots{};
};

// Registers the editor's classes for layout reading.
void RegisterStyleEditorClasses();
