#pragma once
// TlxGrid: flows its visible children into cells of ItemWidth x ItemHeight, row by row
// (lxHorizontal) or column by column (lxVertical), wrapping at its inner edge.

#include "scene/controls/orientation.h"
#include "scene/core/visual_object.h"

class TlxGrid : public TlxVisualObject {
 public:
  explicit TlxGrid(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float ItemWidth() const { return CellWidth; }
  void SetItemWidth(float Value);
  float ItemHeight() const { return CellHeight; }
  void SetItemHeight(float Value);
  TlxOrientation Orientation() const { return Flow; }
  void SetOrientation(TlxOrientation Value);

  void Realign() override;
  void AddObject(TlxObject* Object) override;

 private:
  float CellWidth = 64;
  float CellHeight = 64;
  TlxOrientation Flow = lxHorizontal;
};
