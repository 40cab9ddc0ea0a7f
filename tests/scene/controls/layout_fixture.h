#pragma once
// The stage of the layout and scroll tests: a scene in an offscreen window whose Style is a
// small style tree written by each test, so that each test shows the binding it checks.

#include <string>
#include <string_view>

#include "scene/controls/layout_classes.h"
#include "scene/core/resources.h"
#include "scene/core/scene_fixture.h"
#include "scene/objects/shape_classes.h"

class LayoutFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterShapeClasses();
    RegisterLayoutClasses();
    Style = new TlxResources(Form);
    Scene->SetStyle(Style);
  }

  // Makes the style objects given in text form (each with its ResourceName) the scene's style.
  void UseStyle(std::string_view StyleObjects) {
    Style->Resource()->SetText("object TlxLayout\n" + std::string(StyleObjects) + "end\n");
  }

  // Adds a new object of class T under Parent at (X, Y) of Width x Height.
  template <class T>
  T* Add(TlxObject* Parent, float X, float Y, float Width, float Height) {
    auto* object = new T(nullptr);
    object->SetBounds(X, Y, Width, Height);
    object->SetParent(Parent);
    return object;
  }

  TlxResources* Style = nullptr;
};
