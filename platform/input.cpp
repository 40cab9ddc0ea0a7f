/*
 * Registers the names of the modifier flags and mouse buttons for the runtime's enum type
 * information, in declaration order.
 */
#include "platform/input.h"

template <>
const TEnumInfo& EnumTypeInfo<TShiftStateFlag>() {
  static const TEnumInfo info{
      "TShiftStateFlag",
      {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble", "ssMeta"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TMouseButton>() {
  static const TEnumInfo info{"TMouseButton", {"mbLeft", "mbRight", "mbMiddle"}};
  return info;
}
