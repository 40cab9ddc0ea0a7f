/*
 * Publishes Fill and paints it over the local rectangle at the object's absolute opacity. The
 * brush is copied into the canvas fill before each fill, and any brush change repaints the
 * background.
 */
#include "scene/core/background.h"

#include "scene/core/brush.h"
#include "scene/core/canvas.h"

const TClassInfo& TlxBackground::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBackground, TlxVisualObject>(
      "TlxBackground", {Published<&TlxBackground::Fill>("Fill")});
  return info;
}

TlxBackground::TlxBackground(TComponent* Owner)
    : TlxVisualObject(Owner), FillValue(std::make_unique<TlxBrush>(lxBrushNone, 0xFFE0E0E0)) {
  // Edits made through Fill() reach the screen only because of this handler.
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
