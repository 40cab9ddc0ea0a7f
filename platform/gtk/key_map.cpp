/*
 * Translates GDK's keyvals and state masks into the library's key codes, shift states and control
 * characters, using nothing but plain numbers and fixed tables. KeyCodeFromKeyval checks the
 * letter, digit, keypad-digit and function-key ranges first, then searches the named-key table.
 * ShiftStateFromModifiers maps mask bits through a small table and then settles Meta separately.
 * ControlCharacter works only on the key code and shift state these produce. No state is shared
 * between calls.
 */
#include "platform/gtk/key_map.h"

#include <gdk/gdk.h>

// key_map.h spells the masks as plain numbers so that it can be used without GDK; this check stops
// the build if any of them ever differs from GDK's own value.
static_assert(gdkstate::Shift == GDK_SHIFT_MASK && gdkstate::Control == GDK_CONTROL_MASK &&
              gdkstate::Mod1 == GDK_MOD1_MASK && gdkstate::Button1 == GDK_BUTTON1_MASK &&
              gdkstate::Button2 == GDK_BUTTON2_MASK && gdkstate::Button3 == GDK_BUTTON3_MASK &&
              gdkstate::Super == GDK_SUPER_MASK && gdkstate::Meta == GDK_META_MASK);

namespace {

struct TNamedKey {
  unsigned Keyval;
  TKeyCode Key;
};

// Several keyvals share one code: the keypad and ISO variants, and both sides of each modifier
// (Shift_L and Shift_R both give vk::Shift). The search takes the first match, so a keyval listed
// twice only ever yields its first entry.
constexpr TNamedKey NamedKeys[] = {
    {GDK_KEY_BackSpace, vk::Back},
    {GDK_KEY_Tab, vk::Tab},
    {GDK_KEY_ISO_Left_Tab, vk::Tab},
    {GDK_KEY_KP_Tab, vk::Tab},
    {GDK_KEY_Return, vk::Return},
    {GDK_KEY_KP_Enter, vk::Return},
    {GDK_KEY_ISO_Enter, vk::Return},
    {GDK_KEY_Escape, vk::Escape},
    {GDK_KEY_space, vk::Space},
    {GDK_KEY_KP_Space, vk::Space},
    {GDK_KEY_Page_Up, vk::PageUp},
    {GDK_KEY_KP_Page_Up, vk::PageUp},
    {GDK_KEY_Page_Down, vk::PageDown},
    {GDK_KEY_KP_Page_Down, vk::PageDown},
    {GDK_KEY_End, vk::End},
    {GDK_KEY_KP_End, vk::End},
    {GDK_KEY_Home, vk::Home},
    {GDK_KEY_KP_Home, vk::Home},
    {GDK_KEY_Left, vk::Left},
    {GDK_KEY_KP_Left, vk::Left},
    {GDK_KEY_Up, vk::Up},
    {GDK_KEY_KP_Up, vk::Up},
    {GDK_KEY_Right, vk::Right},
    {GDK_KEY_KP_Right, vk::Right},
    {GDK_KEY_Down, vk::Down},
    {GDK_KEY_KP_Down, vk::Down},
    {GDK_KEY_Insert, vk::Insert},
    {GDK_KEY_KP_Insert, vk::Insert},
    {GDK_KEY_Delete, vk::Delete},
    {GDK_KEY_KP_Delete, vk::Delete},
    {GDK_KEY_Menu, vk::Apps},
    {GDK_KEY_Shift_L, vk::Shift},
    {GDK_KEY_Shift_R, vk::Shift},
    {GDK_KEY_Control_L, vk::Control},
    {GDK_KEY_Control_R, vk::Control},
    {GDK_KEY_Alt_L, vk::Alt},
    {GDK_KEY_Alt_R, vk::Alt},
};

// F1 to F24 follow each other in both numberings.
constexpr int FunctionKeys = 24;

}  // namespace

TKeyCode KeyCodeFromKeyval(unsigned Keyval) {
  // Lower-case letters are 32 above upper case, as in ASCII, so 'a' comes out as 'A' and both
  // cases give one code.
  if (Keyval >= GDK_KEY_a && Keyval <= GDK_KEY_z) return static_cast<TKeyCode>(Keyval - 32);
  if (Keyval >= GDK_KEY_A && Keyval <= GDK_KEY_Z) return static_cast<TKeyCode>(Keyval);
  if (Keyval >= GDK_KEY_0 && Keyval <= GDK_KEY_9) return static_cast<TKeyCode>(Keyval);
  // Keypad digits give the same code as the top-row digits: KP_7 becomes '7'.
  if (Keyval >= GDK_KEY_KP_0 && Keyval <= GDK_KEY_KP_9)
    return static_cast<TKeyCode>('0' + (Keyval - GDK_KEY_KP_0));
  // The bound is exclusive, so exactly F1 to F24 match: F5 is F1 + 4 and becomes vk::F1 + 4.
  if (Keyval >= GDK_KEY_F1 && Keyval < GDK_KEY_F1 + FunctionKeys)
    return static_cast<TKeyCode>(vk::F1 + (Keyval - GDK_KEY_F1));
  // This is a linear search, run only when no range above matched.
  for (const TNamedKey& named : NamedKeys)
    if (named.Keyval == Keyval) return named.Key;
  return 0;
}

TShiftState ShiftStateFromModifiers(unsigned State) {
  // Button2 is the middle button and Button3 the right one, so their flags are crossed relative to
  // the mask order.
  constexpr struct {
    unsigned Mask;
    TShiftStateFlag Flag;
  } flags[] = {
      {gdkstate::Shift, ssShift},    {gdkstate::Control, ssCtrl}, {gdkstate::Mod1, ssAlt},
      {gdkstate::Super, ssMeta},     {gdkstate::Button1, ssLeft}, {gdkstate::Button3, ssRight},
      {gdkstate::Button2, ssMiddle},
  };
  TShiftState result;
  for (const auto& f : flags)
    if (State & f.Mask) result.Include(f.Flag);
  // X keymaps usually put Meta_L on Mod1 beside Alt, so GDK adds Meta to every Alt press;
  // Meta is a key of its own only when it comes without Alt.
  if ((State & gdkstate::Meta) && !(State & gdkstate::Mod1)) result.Include(ssMeta);
  return result;
}

char16_t ControlCharacter(TKeyCode Key, TShiftState Shift) {
  // Only Ctrl without Alt types a control character.
  if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return 0;
  if (Key < 'A' || Key > 'Z') return 0;
  // 'A' gives 1 and 'Z' gives 26. Lower-case codes never reach here, because KeyCodeFromKeyval
  // returns letters in upper case.
  return static_cast<char16_t>(Key - 'A' + 1);
}
