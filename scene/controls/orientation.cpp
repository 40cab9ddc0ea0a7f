/*
 * Names the two orientation values for streams, in enum order.
 */
#include "scene/controls/orientation.h"

template <>
const TEnumInfo& EnumTypeInfo<TlxOrientation>() {
  static const TEnumInfo info{"TlxOrientation", {"lxHorizontal", "lxVertical"}};
  return info;
}
