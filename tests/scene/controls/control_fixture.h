#pragma once
// The stage of the control tests: the offscreen scene of the core tests with a style resource
// component as the host's Style, filled from small style texts written in each test, and a
// probe part that records the trigger announcements a style receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/class_registry.h"
#include "scene/controls/button_classes.h"
#include "scene/controls/control.h"
#include "scene/core/resources.h"
#include "scene/core/scene_fixture.h"
#include "scene/objects/object_classes.h"

// A style part that remembers every trigger name offered to it.
class TTriggerProbe : public TlxVisualObject {
 public:
  using TlxVisualObject::TlxVisualObject;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info = DescribeClass<TTriggerProbe, TlxVisualObject>("TTriggerProbe");
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  void StartTriggerAnimations(TlxObject* Instance, std::string_view TriggerName) override {
    Heard.emplace_back(TriggerName);
    TlxVisualObject::StartTriggerAnimations(Instance, TriggerName);
  }
  std::vector<std::string> Heard;
};

// An object of a style text: Class with ResourceName Name (none when empty), followed by the
// property lines and child objects of Body.
inline std::string ObjectText(std::string_view Class, std::string_view Name,
                              std::string_view Body = {}) {
  std::string text = "object ";
  text.append(Class).append("\r\n");
  if (!Name.empty()) text.append("ResourceName = '").append(Name).append("'\r\n");
  text.append(Body);
  return text.append("end\r\n");
}

// A colour animation of its parent's fill, 0.2 s long, started by Trigger.
inline std::string FillAnimation(std::string_view Trigger, std::string_view From,
                                 std::string_view To, bool Inverse = false) {
  std::string body = "Duration = 0.2\r\nPropertyName = 'Fill.Color'\r\nTrigger = '";
  body.append(Trigger).append("'\r\nStartValue = '").append(From);
  body.append("'\r\nStopValue = '").append(To).append("'\r\n");
  if (Inverse) body += "Inverse = True\r\n";
  return ObjectText("TlxColorAnimation", {}, body);
}

// The usual look of a caption control: a layout holding a "background" rectangle that lights
// up under the pointer, a client aligned "text" and a trigger probe.
inline std::string CaptionStyle(std::string_view Name, int Tag, std::string_view Extra = {}) {
  std::string body = "Tag = " + std::to_string(Tag) + "\r\n";
  body += ObjectText("TlxRectangle", "background",
                     "Align = vaContents\r\nFill.Color = '#FF505050'\r\nStroke.Style = "
                     "lxBrushNone\r\n" +
                         FillAnimation("IsMouseOver=true", "#FF505050", "#FF707070") +
                         FillAnimation("IsMouseOver=false", "#FF505050", "#FF707070", true));
  body +=
      ObjectText("TlxText", "text",
                 "Align = vaClient\r\nPadding.Rect = '(5,2,5,2)'\r\nFill.Color = '#FFE0E0E0'\r\n");
  body += ObjectText("TTriggerProbe", "probe");
  body += Extra;
  return ObjectText("TlxVisualObject", Name, body);
}

class ControlFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterObjectClasses();
    RegisterButtonClasses();
    RegisterClass(TTriggerProbe::StaticClass());
    Styles = new TlxResources(Form);
    Scene->SetStyle(Styles);
  }

  // Replaces the scene's style set by a root holding StyleObjects (concatenated texts).
  void SetStyles(const std::string& StyleObjects) {
    Styles->Resource()->SetText(ObjectText("TlxVisualObject", {}, StyleObjects));
  }

  // A control of class T at (X, Y), Width x Height, under the root.
  template <class T>
  T* Add(float X, float Y, float Width, float Height, TlxObject* Parent = nullptr) {
    auto* control = new T(nullptr);
    control->SetBounds(X, Y, Width, Height);
    control->SetParent(Parent ? Parent : Root);
    return control;
  }

  // The part named Name of a control's style copy, as class T.
  template <class T = TlxObject>
  static T* PartOf(TlxControl& Control, std::string_view Name) {
    TlxVisualObject* style = Control.StyleObject();
    return style ? dynamic_cast<T*>(style->FindResource(Name)) : nullptr;
  }

  // The announcements of the control's own states (Names) that its style's probe heard, in
  // order; hover and focus come and go with the pointer and are left out.
  static std::vector<std::string> HeardBy(TlxControl& Control,
                                          std::initializer_list<std::string_view> Names = {
                                              "IsPressed", "IsChecked", "IsSelected"}) {
    std::vector<std::string> heard;
    if (auto* probe = PartOf<TTriggerProbe>(Control, "probe"))
      for (const std::string& name : probe->Heard)
        if (std::find(Names.begin(), Names.end(), name) != Names.end()) heard.push_back(name);
    return heard;
  }

  TlxResources* Styles = nullptr;
};
