/*
 * Tests the key translation of the GTK backend. KeyCodeFromKeyval turns an X keysym into the
 * library's key code, and ShiftStateFromModifiers turns a GDK modifier mask into a shift state.
 * ControlCharacter gives the control character that a Ctrl chord produces. The keysym cases run as
 * one parameterised suite, with each test named from its case's Name.
 */
#include "platform/gtk/key_map.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Name becomes the generated test's name, so googletest needs it to be unique and made of letters,
// digits and underscores.
struct TKeyCase {
  const char* Name;
  unsigned Keyval;  // X keysyms, which GDK's keyvals are
  TKeyCode Expected;
};

class KeyCodeFromKeyvalCase : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(KeyCodeFromKeyvalCase, MapsToTheLibrarysKeyCode) {
  EXPECT_EQ(KeyCodeFromKeyval(GetParam().Keyval), GetParam().Expected);
}

// Upper- and lower-case letters map to the upper-case letter, and keypad keys share the codes of
// their main-block twins. ISO_Left_Tab, sent for Shift+Tab, maps to Tab. Punctuation, non-ASCII
// letters and Caps Lock map to 0. F12 is checked as vk::F1 + 11, so the function key codes are
// expected to be consecutive.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeFromKeyvalCase,
    ::testing::Values(
        TKeyCase{"LowerA", XK_a, 'A'}, TKeyCase{"UpperZ", XK_Z, 'Z'}, TKeyCase{"LowerZ", XK_z, 'Z'},
        TKeyCase{"Digit0", XK_0, '0'}, TKeyCase{"Digit9", XK_9, '9'},
        TKeyCase{"Keypad7", XK_KP_7, '7'}, TKeyCase{"F1", XK_F1, vk::F1},
        TKeyCase{"F10", XK_F10, vk::F10}, TKeyCase{"F12", XK_F12, vk::F1 + 11},
        TKeyCase{"Left", XK_Left, vk::Left}, TKeyCase{"Up", XK_Up, vk::Up},
        TKeyCase{"Right", XK_Right, vk::Right}, TKeyCase{"Down", XK_Down, vk::Down},
        TKeyCase{"KeypadUp", XK_KP_Up, vk::Up}, TKeyCase{"Home", XK_Home, vk::Home},
        TKeyCase{"End", XK_End, vk::End}, TKeyCase{"PageUp", XK_Prior, vk::PageUp},
        TKeyCase{"PageDown", XK_Next, vk::PageDown}, TKeyCase{"Insert", XK_Insert, vk::Insert},
        TKeyCase{"Delete", XK_Delete, vk::Delete},
        TKeyCase{"KeypadDelete", XK_KP_Delete, vk::Delete},
        TKeyCase{"Return", XK_Return, vk::Return}, TKeyCase{"KeypadEnter", XK_KP_Enter, vk::Return},
        TKeyCase{"Escape", XK_Escape, vk::Escape}, TKeyCase{"Tab", XK_Tab, vk::Tab},
        TKeyCase{"ShiftTab", XK_ISO_Left_Tab, vk::Tab},
        TKeyCase{"BackSpace", XK_BackSpace, vk::Back}, TKeyCase{"Space", XK_space, vk::Space},
        TKeyCase{"Menu", XK_Menu, vk::Apps}, TKeyCase{"ShiftL", XK_Shift_L, vk::Shift},
        TKeyCase{"ControlR", XK_Control_R, vk::Control}, TKeyCase{"AltL", XK_Alt_L, vk::Alt},
        TKeyCase{"Exclam", XK_exclam, 0}, TKeyCase{"Udiaeresis", XK_udiaeresis, 0},
        TKeyCase{"CapsLock", XK_Caps_Lock, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ShiftStateFromModifiers, MapsModifiersAndHeldButtons) {
  using namespace gdkstate;
  struct TCase {
    unsigned State;
    TShiftState Expected;
  };
  // Bits 1 and 4 stand for Caps Lock and Num Lock, as their inline notes say, and they add nothing
  // to the shift state.
  const TCase cases[] = {
      {0, {}},
      {Shift | Control, {ssShift, ssCtrl}},
      {Mod1, {ssAlt}},
      {Super, {ssMeta}},
      {Meta, {ssMeta}},
      {Button1 | Button2 | Button3, {ssLeft, ssMiddle, ssRight}},
      // Meta_L shares Mod1 with Alt in the usual X keymaps: that is Alt alone.
      {Mod1 | Meta, {ssAlt}},
      {Mod1 | Meta | Super, {ssAlt, ssMeta}},
      {1u << 4 /* Num Lock */ | 1u << 1 /* Caps Lock */, {}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ShiftStateFromModifiers(c.State), c.Expected) << "state " << std::hex << c.State;
}

TEST(ControlCharacter, IsTheLettersPlaceInTheAlphabetWithCtrlAndWithoutAlt) {
  struct TCase {
    TKeyCode Key;
    TShiftState Shift;
    char16_t Expected;
  };
  // Ctrl plus a letter gives the letter's place in the alphabet, 'A' as 1 up to 'Z' as 26, whether
  // or not Shift is held. Without Ctrl, with Alt added, or for a digit or Return, the result is 0.
  const TCase cases[] = {
      {'A', {ssCtrl}, 1},        {'C', {ssCtrl}, 3},           {'V', {ssCtrl}, 22},
      {'X', {ssCtrl}, 24},       {'Z', {ssCtrl, ssShift}, 26}, {'C', {}, 0},
      {'C', {ssCtrl, ssAlt}, 0}, {'5', {ssCtrl}, 0},           {vk::Return, {ssCtrl}, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ControlCharacter(c.Key, c.Shift), c.Expected) << "key " << c.Key;
}

}  // namespace
