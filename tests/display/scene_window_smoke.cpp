// A scene in a real window for the display test under Xvfb: the driver
// (scene_window_smoke.py) moves and clicks the pointer with xdotool and checks the pixels.
//
//   a 100 x 60 box at (20, 20)   blue, green while the pointer is over it; red after a click
//                                until the pointer comes back; logs "enter", "leave", "click"
//   a 100 x 60 box at (140, 20)  grey, never touched: a repaint must not disturb it
//   Escape                       closes the window; the program ends

#include <cstdio>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/gtk/desktop_platform.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/background.h"
#include "scene/controls/button_classes.h"
#include "scene/core/brush.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"

namespace {

constexpr TlxColor Blue = 0xFF0000FF, Green = 0xFF00FF00, Red = 0xFFFF0000, Grey = 0xFF808080,
                   White = 0xFFFFFFFF;

TlxBackground* Panel(TlxObject* Parent, float X, float Y, TlxColor Color) {
  auto* panel = new TlxBackground(nullptr);
  panel->Fill()->SetStyle(lxBrushSolid);
  panel->Fill()->SetSolidColor(Color);
  panel->SetBounds(X, Y, 100, 60);
  panel->SetParent(Parent);
  return panel;
}

void Log(const char* Line) {
  std::printf("%s\n", Line);
  std::fflush(stdout);
}

}  // namespace

int main() {
  InstallCairoCanvas();
  RegisterCoreSceneClasses();
  RegisterButtonClasses();
  if (InstallDesktopPlatform().Name() != "gtk") {
    std::fputs("no display\n", stderr);
    return 1;
  }
  auto* form = Application().CreateForm<TForm>();
  form->SetCaption("Pictoforge scene smoke");
  form->SetClientSize(260, 100);
  auto* scene = new TlxScene(form);
  scene->SetParentForm(form);
  scene->SetAlign(alClient);
  auto* root = new TlxBackground(nullptr);
  root->Fill()->SetStyle(lxBrushSolid);
  root->Fill()->SetSolidColor(White);
  scene->AddObject(root);
  root->SetCanFocused(true);
  root->SetOnKeyDown(TlxKeyEvent([form](TObject*, TKeyCode& Key, char16_t&, TShiftState) {
    if (Key == vk::Escape) form->Close();
  }));
  root->SetFocus();

  TlxBackground* box = Panel(root, 20, 20, Blue);
  Panel(root, 140, 20, Grey);
  box->SetOnMouseEnter(TNotifyEvent([box](TObject*) {
    box->Fill()->SetSolidColor(Green);
    Log("enter");
  }));
  box->SetOnMouseLeave(TNotifyEvent([](TObject*) { Log("leave"); }));
  box->SetOnClick(TNotifyEvent([box](TObject*) {
    box->Fill()->SetSolidColor(Red);
    Log("click");
  }));
  Application().Run();
  FreeApplication();
  return 0;
}
