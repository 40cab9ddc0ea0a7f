#pragma once
// TlxLine: a straight line along the diagonal, the top edge or the left edge of the object.

#include "scene/objects/shape.h"

enum TlxLineType { lxLineNormal, lxLineHorizontal, lxLineVertical };
template <>
const TEnumInfo& EnumTypeInfo<TlxLineType>();

class TlxLine : public TlxShape {
 public:
  explicit TlxLine(TComponent* Owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxLineType LineType() const { return Type; }
  void SetLineType(TlxLineType Value);

  void Paint() override;

 private:
  TlxLineType Type = lxLineNormal;
};
