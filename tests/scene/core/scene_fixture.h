#pragma once
// A scene in a window of the offscreen backend, painted by the Cairo canvas: the stage for
// tests that drive scenes with synthetic input and read their pixels.

#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/offscreen/offscreen_backend.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/position.h"
#include "scene/core/scene_classes.h"
#include "scene/core/scene_host.h"

// A visual object that fills its rectangle with one colour and counts its paints.
class TFilledBox : public TlxVisualObject {
 public:
  explicit TFilledBox(TComponent* Owner, TlxColor Color = 0xFF3060C0)
      : TlxVisualObject(Owner), Color(Color) {}
  void Paint() override {
    ++Paints;
    TlxCanvas* canvas = GetCanvas();
    canvas->Fill()->SetStyle(lxBrushSolid);
    canvas->Fill()->SetSolidColor(Color);
    canvas->FillRect(GetLocalRect(), 0, 0, AllCorners, GetAbsoluteOpacity(), lxCornerRound);
  }
  void SetColor(TlxColor Value) {
    Color = Value;
    Repaint();
  }
  TlxColor Color;
  int Paints = 0;
};

// Places a box at (X, Y) of Width x Height under Parent.
inline TFilledBox* AddBox(TlxObject* Parent, float X, float Y, float Width, float Height,
                          TlxColor Color = 0xFF3060C0) {
  auto* box = new TFilledBox(nullptr, Color);
  box->SetBounds(X, Y, Width, Height);
  box->SetParent(Parent);
  return box;
}

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr int ClientWidth = 200;
  static constexpr int ClientHeight = 150;

  void SetUp() override {
    InstallCairoCanvas();
    RegisterCoreSceneClasses();
    Backend = &InstallOffscreenPlatform();
    Form = new TForm(&Application());
    Form->SetClientSize(ClientWidth, ClientHeight);
    Scene = new TlxScene(Form);
    Scene->SetParentForm(Form);
    Scene->SetAlign(alClient);
    // A plain white root: the styled window background belongs to the controls layer.
    Root = new TFilledBox(nullptr, 0xFFFFFFFF);
    Scene->AddObject(Root);
    Form->Show();
    Window = Backend->LastShownWindow();
    Backend->ProcessMessages();
  }

  void TearDown() override {
    FreeApplication();
    UninstallPlatform();
  }

  // Handles pending work and paints what is dirty.
  void Settle() { Backend->ProcessMessages(); }
  uint32_t Pixel(int X, int Y) {
    Settle();
    return Window->PixelAt(X, Y);
  }

  TOffscreenBackend* Backend = nullptr;
  TForm* Form = nullptr;
  TlxScene* Scene = nullptr;
  TFilledBox* Root = nullptr;
  TOffscreenWindow* Window = nullptr;
};
