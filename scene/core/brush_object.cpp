/*
 * Pairs a component with a brush it owns, created solid with colour 0xFFFFFFFF and published as
 * "Brush". SetName copies the name into ResourceName only while that is empty, so later renames
 * keep the first name.
 */
#include "scene/core/brush_object.h"

const TClassInfo& TlxBrushObject::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBrushObject, TlxObject>(
      "TlxBrushObject", {Published<&TlxBrushObject::Brush>("Brush")});
  return info;
}

TlxBrushObject::TlxBrushObject(TComponent* Owner)
    : TlxObject(Owner), BrushValue(std::make_unique<TlxBrush>(lxBrushSolid, 0xFFFFFFFF)) {}

TlxBrushObject::~TlxBrushObject() = default;

void TlxBrushObject::SetName(const std::string& NewName) {
  TlxObject::SetName(NewName);
  if (ResourceName().empty()) SetResourceName(NewName);
}
