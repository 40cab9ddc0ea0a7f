#pragma once
// Keyboard and modifier vocabulary of GDK, translated to the library's key codes and shift
// states. Keyvals and state masks come in as plain numbers so that this table can be used
// (and tested) without the toolkit's headers.

#include "platform/input.h"

// The bits of a GDK event state mask that carry meaning here (the values of GdkModifierType).
namespace gdkstate {
inline constexpr unsigned Shift = 1u << 0;
inline constexpr unsigned Control = 1u << 2;
inline constexpr unsigned Mod1 = 1u << 3;  // Alt
inline constexpr unsigned Button1 = 1u << 8;
inline constexpr unsigned Button2 = 1u << 9;  // the middle button
inline constexpr unsigned Button3 = 1u << 10;
inline constexpr unsigned Super = 1u << 26;
inline constexpr unsigned Meta = 1u << 28;
}  // namespace gdkstate

// The key code of a GDK keyval: letters and digits as upper-case ASCII, the named keys as
// their vk codes; 0 for a key the library has no code for.
TKeyCode KeyCodeFromKeyval(unsigned Keyval);

// Modifier keys and held buttons of a GDK state mask (with the virtual modifiers added):
// Super, and Meta when it is not Alt, are ssMeta.
TShiftState ShiftStateFromModifiers(unsigned State);

// The control character that Ctrl+letter types (Ctrl+C is 3), as desktop toolkits report it
// after the key down; 0 when Key with Shift types none (not a letter, no Ctrl, or Alt held).
char16_t ControlCharacter(TKeyCode Key, TShiftState Shift);
