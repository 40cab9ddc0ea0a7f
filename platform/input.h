#pragma once
// Input vocabulary shared by the backends and the scene library: modifier and button state,
// mouse buttons, key codes and cursor numbers.

#include <cstdint>

#include "runtime/type_info.h"

// Modifier keys and buttons held during an input event. Bit 7 is the meta (command) key.
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssMeta };
using TShiftState = TSet<TShiftStateFlag>;
template <>
const TEnumInfo& EnumTypeInfo<TShiftStateFlag>();

enum TMouseButton { mbLeft, mbRight, mbMiddle };
template <>
const TEnumInfo& EnumTypeInfo<TMouseButton>();

// Key codes. Letters and digits are their upper-case ASCII codes ('A', '7').
using TKeyCode = uint16_t;
namespace vk {
inline constexpr TKeyCode Back = 8;
inline constexpr TKeyCode Tab = 9;
inline constexpr TKeyCode Return = 13;
inline constexpr TKeyCode Shift = 16;
inline constexpr TKeyCode Control = 17;
inline constexpr TKeyCode Alt = 18;
inline constexpr TKeyCode Escape = 27;
inline constexpr TKeyCode Space = 32;
inline constexpr TKeyCode PageUp = 33;
inline constexpr TKeyCode PageDown = 34;
inline constexpr TKeyCode End = 35;
inline constexpr TKeyCode Home = 36;
inline constexpr TKeyCode Left = 37;
inline constexpr TKeyCode Up = 38;
inline constexpr TKeyCode Right = 39;
inline constexpr TKeyCode Down = 40;
inline constexpr TKeyCode Insert = 45;
inline constexpr TKeyCode Delete = 46;
inline constexpr TKeyCode Apps = 93;  // the context-menu key
inline constexpr TKeyCode F1 = 112;
inline constexpr TKeyCode F10 = 121;
}  // namespace vk

// Cursor numbers, as published by visual objects (0 is the control's default).
using TCursor = int;
namespace cr {
inline constexpr TCursor Default = 0;
inline constexpr TCursor Arrow = -2;
inline constexpr TCursor Cross = -3;
inline constexpr TCursor IBeam = -4;
inline constexpr TCursor SizeNESW = -6;
inline constexpr TCursor SizeNS = -7;
inline constexpr TCursor SizeNWSE = -8;
inline constexpr TCursor SizeWE = -9;
inline constexpr TCursor Drag = -12;
inline constexpr TCursor No = -18;
inline constexpr TCursor HandPoint = -21;
inline constexpr TCursor SizeAll = -22;
}  // namespace cr
