#pragma once
// The studio's main window on the offscreen backend: the shipped styles the build draws, a
// user style folder of the test's own, and a picture of known content to load.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/window/main_form.h"
#include "app/window/studio.h"
#include "platform/application.h"
#include "platform/offscreen/offscreen_backend.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"
#include "scene/core/visual_object.h"
#include "support/scratch_folder.h"

class StudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Backend = &InstallOffscreenPlatform();
    InstallCairoCanvas();
    RegisterStudioClasses();
  }
  void TearDown() override {
    FreeApplication();
    UninstallPlatform();
  }

  TStyleFolders Folders() const {
    return {std::filesystem::path(PF_BINARY_DIR) / "styles", Scratch.File("user-styles")};
  }
  // The main window, shown and painted once. Picture empty: the shipped start picture.
  TfrmMain& OpenStudio(const std::string& Picture = {}) {
    auto* form = Application().CreateForm<TfrmMain>(Picture, Folders());
    form->Show();
    Backend->ProcessMessages();
    return *form;
  }
  TOffscreenWindow& Window(TfrmMain& Form) { return static_cast<TOffscreenWindow&>(Form.Window()); }
  template <class T>
  static T& Widget(TfrmMain& Form, const char* Name) {
    auto* widget = dynamic_cast<T*>(Form.FindComponent(Name));
    if (!widget) throw std::runtime_error(std::string("no widget ") + Name);
    return *widget;
  }
  // The centre of a widget in window coordinates (the scene fills the window).
  static TlxPoint CentreOf(TlxVisualObject& Object) {
    const TlxRect r = Object.GetAbsoluteRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void ClickOn(TfrmMain& Form, TlxVisualObject& Object) {
    const TlxPoint p = CentreOf(Object);
    Window(Form).Click(p.X, p.Y);
    Backend->ProcessMessages();
  }

  // A Width x Height picture of four coloured quadrants with a gradient, written as PNG.
  std::string WritePicture(const std::string& Name, int Width, int Height) const {
    TlxBitmap picture(Width, Height);
    TlxColor* pixels = picture.Bits();
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const uint8_t r = x < Width / 2 ? 230 : 30, g = y < Height / 2 ? 200 : 40;
        const auto b = static_cast<uint8_t>(255 * x / Width);
        pixels[y * Width + x] = 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
      }
    picture.PixelsChanged();
    const std::string file = Scratch.File(Name);
    if (!CreateDefaultFilter()->SaveToFile(file, picture, {}))
      throw std::runtime_error("cannot write " + file);
    return file;
  }

  TOffscreenBackend* Backend = nullptr;
  TScratchFolder Scratch;
};
