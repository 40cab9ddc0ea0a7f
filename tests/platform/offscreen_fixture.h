#pragma once
// Platform tests run on a fresh offscreen backend and a fresh application object; both are
// freed after each test, forms first.

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/offscreen/offscreen_backend.h"
#include "platform/platform_classes.h"
#include "runtime/class_registry.h"
#include "test_classes.h"

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Backend = &InstallOffscreenPlatform();
    RegisterPlatformClasses();
    RegisterClasses({&TSwatch::StaticClass(), &TTestForm::StaticClass()});
  }
  void TearDown() override {
    FreeApplication();
    UninstallPlatform();
  }

  // A form of the application, ClientWidth x ClientHeight, not shown yet.
  TTestForm* NewForm(int Width = 200, int Height = 100) {
    auto* form = Application().CreateForm<TTestForm>();
    form->SetClientSize(Width, Height);
    return form;
  }
  // A swatch of Color on Form at Bounds.
  static TSwatch* AddSwatch(TForm& Form, TRectI Bounds, uint32_t Color) {
    auto* swatch = new TSwatch(&Form);
    swatch->SetBounds(Bounds.X, Bounds.Y, Bounds.Width, Bounds.Height);
    swatch->SetColor(Color);
    swatch->SetParentForm(&Form);
    return swatch;
  }
  static TOffscreenWindow& WindowOf(TForm& Form) {
    return static_cast<TOffscreenWindow&>(Form.Window());
  }

  TOffscreenBackend* Backend = nullptr;
};

inline constexpr uint32_t Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;
