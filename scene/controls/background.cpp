/*
 * Paints the background's own fill over its local rectangle with round corners, and decides
 * whether the style child is painted. PaintsChild withholds the style whenever HidesStyle finds a
 * fill, or finds this object to be the root of a transparent scene.
 */
#include "scene/controls/background.h"

#include "scene/core/brush.h"
#include "scene/core/canvas.h"

const TClassInfo& TlxBackground::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBackground, TlxControl>(
      "TlxBackground", {Published<&TlxBackground::Fill>("Fill")});
  return info;
}

TlxBackground::TlxBackground(TComponent* Owner)
    : TlxControl(Owner), FillValue(std::make_unique<TlxBrush>(lxBrushNone, 0xFFE0E0E0)) {
  // Any change to the brush repaints, so Fill's properties can be edited in place and show at
  // once.
  FillValue->OnChange = TNotifyEvent([this](TObject*) { Repaint(); });
}

TlxBackground::~TlxBackground() = default;

void TlxBackground::Paint() {
  if (FillValue->Style() == lxBrushNone) return;
  TlxCanvas* canvas = GetCanvas();
  if (!canvas) return;
  canvas->Fill()->Assign(*FillValue);
  canvas->FillRect(GetLocalRect(), 0, 0, AllCorners, GetAbsoluteOpacity(), lxCornerRound);
}

bool TlxBackground::HidesStyle() const {
  if (FillValue->Style() != lxBrushNone) return true;
  IlxScene* scene = Scene();
  return scene && scene->GetTransparency() && scene->GetRoot() == this;
}

bool TlxBackground::PaintsChild(const TlxVisualObject& Child) const {
  // Only the style object is ever withheld; every other child paints.
  return &Child != StyleObject() || !HidesStyle();
}
