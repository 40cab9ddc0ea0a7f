#pragma once
// TlxBrushObject: a named brush kept in a style, found by its ResourceName.

#include <memory>

#include "scene/core/brush.h"
#include "scene/core/object.h"

class TlxBrushObject : public TlxObject {
 public:
  explicit TlxBrushObject(TComponent* Owner);
  ~TlxBrushObject() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxBrush* Brush() const { return BrushValue.get(); }
  // Also gives the object its name as ResourceName while that is still empty.
  void SetName(const std::string& NewName) override;

 private:
  std::unique_ptr<TlxBrush> BrushValue;
};
