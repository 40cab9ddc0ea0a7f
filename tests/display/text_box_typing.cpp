// A text box in a real window for the display test under Xvfb: the driver
// (text_box_typing.py) types into it with xdotool through GTK's input method context and the
// X clipboard, and reads the text back from what this program prints.
//
//   the text box     fills the window, in the default style, focused; after every editing
//                    keystroke (its OnTyping) prints "typing: " and its text in UTF-8
//   Return           prints "text: " and the text (its OnChange, which follows an edit)
//   Escape           closes the window; the program ends

#include <cstdio>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/gtk/desktop_platform.h"
#include "runtime/unicode.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/background.h"
#include "scene/controls/control_classes.h"
#include "scene/controls/text_box.h"
#include "scene/core/bounds.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"

namespace {

void Print(const char* What, const TlxTextBox& Box) {
  std::printf("%s: %s\n", What, Utf16ToUtf8(Box.Text()).c_str());
  std::fflush(stdout);
}

}  // namespace

int main() {
  InstallCairoCanvas();
  RegisterCoreSceneClasses();
  RegisterControlClasses();
  if (InstallDesktopPlatform().Name() != "gtk") {
    std::fputs("no display\n", stderr);
    return 1;
  }
  auto* form = Application().CreateForm<TForm>();
  form->SetCaption("Pictoforge text box");
  form->SetClientSize(320, 40);
  auto* scene = new TlxScene(form);
  scene->SetParentForm(form);
  scene->SetAlign(alClient);
  auto* root = new TlxBackground(nullptr);
  root->Margins()->SetRect(MakeRect(8, 8, 8, 8));
  scene->AddObject(root);

  auto* box = new TlxTextBox(nullptr);
  box->SetAlign(vaClient);
  box->SetParent(root);
  box->SetOnTyping(TNotifyEvent([box](TObject*) { Print("typing", *box); }));
  box->SetOnChange(TNotifyEvent([box](TObject*) { Print("text", *box); }));
  box->SetOnKeyDown(TlxKeyEvent([form](TObject*, TKeyCode& Key, char16_t&, TShiftState) {
    if (Key == vk::Escape) form->Close();
  }));
  box->SetFocus();
  Application().Run();
  FreeApplication();
  return 0;
}
