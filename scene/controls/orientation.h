#pragma once
// TlxOrientation: the axis along which scroll bars and tracks run and grids flow.

#include "runtime/type_info.h"

enum TlxOrientation { lxHorizontal, lxVertical };
template <>
const TEnumInfo& EnumTypeInfo<TlxOrientation>();
