#pragma once
// The stage of the text and number box tests: a white box style whose "content" part lies 4
// units inside the box, text measured as the box measures it, and the keyboard as the desktop
// delivers it (Ctrl+letter as a key down followed by its control character).

#include <string>
#include <string_view>

#include "control_fixture.h"
#include "scene/controls/number_box.h"
#include "scene/controls/text_box.h"
#include "scene/controls/text_box_classes.h"
#include "scene/core/bitmap.h"
#include "scene/core/font.h"

class EntryFixture : public ControlFixture {
 protected:
  static constexpr float BoxX = 20, BoxY = 30, BoxWidth = 150, BoxHeight = 24;
  // The content part's padding: the text starts this far into the box.
  static constexpr float Inset = 4;

  void SetUp() override {
    ControlFixture::SetUp();
    RegisterTextBoxClasses();
    const std::string parts =
        ObjectText("TlxRectangle", "background",
                   "Align = vaContents\r\nFill.Color = '#FFFFFFFF'\r\nStroke.Style = "
                   "lxBrushNone\r\n") +
        ObjectText("TlxContent", "content",
                   "Align = vaContents\r\nPadding.Rect = '(4,4,4,4)'\r\n") +
        ObjectText("TlxBrushObject", "foreground", "Brush.Color = '#FF000000'\r\n");
    SetStyles(ObjectText("TlxVisualObject", "textboxstyle", parts) +
              ObjectText("TlxVisualObject", "numberboxstyle", parts));
  }

  // A box of class T at (BoxX, BoxY), styled and focused.
  template <class T = TlxTextBox>
  T* MakeBox() {
    auto* box = Add<T>(BoxX, BoxY, BoxWidth, BoxHeight);
    Settle();
    box->SetFocus();
    return box;
  }

  // The width of Text on one line in the box's font.
  static float WidthOf(TlxTextBox& Box, std::u16string_view Text) {
    static TlxBitmap bitmap(1, 1);
    TlxCanvas& canvas = *bitmap.Canvas();
    canvas.Font()->Assign(*Box.Font());
    return canvas.TextWidth(Text);
  }
  // The window's x of the point Dx after the start of the box's text.
  static float TextX(float Dx) { return BoxX + Inset + Dx; }
  static float MiddleY() { return BoxY + BoxHeight / 2; }

  // Ctrl+Letter as the desktop delivers it: the key, then its control character.
  void CtrlChord(char Letter) {
    const TShiftState ctrl{ssCtrl};
    Window->KeyDown(static_cast<TKeyCode>(Letter), ctrl);
    Scene->CharInput(static_cast<char16_t>(Letter - 'A' + 1), ctrl);
    Window->KeyUp(static_cast<TKeyCode>(Letter), ctrl);
  }
  void Press(TKeyCode Key, TShiftState Shift = {}) { Window->PressKey(Key, Shift); }
};
