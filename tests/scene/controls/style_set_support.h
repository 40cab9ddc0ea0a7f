#pragma once
// The shipped style sets for the tests: their texts, every class they may hold registered, a
// reader that reports everything it would skip, and walks over the trees they make.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/named_resources.h"
#include "runtime/object_reader.h"
#include "runtime/stream.h"
#include "runtime/stream_binary.h"
#include "runtime/stream_text.h"
#include "scene/canvas_cairo/install.h"
#include "scene/controls/control_classes.h"
#include "scene/controls/default_style.h"
#include "scene/core/object.h"
#include "scene/core/scene_classes.h"
#include "scene/core/style_lookup.h"

namespace style_sets {

// The default style, and the application's window theme and its styles found by name.
inline constexpr std::string_view DefaultSet = "default";
inline constexpr std::string_view MainWindowSet = "main_window_style";
inline constexpr std::string_view MainWindowExtrasSet = "main_window_extras";
inline constexpr std::string_view AllSets[] = {DefaultSet, MainWindowSet, MainWindowExtrasSet};

// Every class of the library. The registration offers the default style too, which these
// tests want only while they look at it (TDefaultStyleOffered): the first call withdraws it.
inline void RegisterEverySceneClass() {
  InstallCairoCanvas();
  RegisterCoreSceneClasses();
  static const bool registered = [] {
    RegisterControlClasses();
    FreeDefaultStyle();
    AddNamedResource(DefaultStyleResourceName, DefaultStyleResourceType, {});
    return true;
  }();
  (void)registered;
}

// The finished text of a style set: the default style as compiled in, the others as the
// build wrote them (with the extension ".lxbin" for their binary form).
inline std::string StyleSetBytes(std::string_view Name, std::string_view Extension = ".lxstyle") {
  if (Name == DefaultSet) return std::string(DefaultStyleText());
  return ReadFileBytes(std::string(PF_BINARY_DIR) + "/styles-built/" + std::string(Name) +
                       std::string(Extension));
}

inline std::string TextToBinary(const std::string& Text) {
  TMemoryStream in(Text);
  TMemoryStream out;
  ObjectTextToBinary(in, out);
  return out.Bytes();
}

// Reads a binary object stream as the scene library does, except that every error the
// library would skip silently (an unknown class or property, a value of the wrong kind) is
// collected in Problems.
inline std::unique_ptr<TlxObject> ReadStrictly(const std::string& Binary,
                                               std::vector<std::string>& Problems) {
  TMemoryStream data(Binary);
  TBinaryObjectReader header(data);
  header.ReadSignature();
  const std::string className = header.ReadObjectHeader().ClassName;
  const TClassInfo* info = FindClass(className);
  if (!info || !info->Create) {
    Problems.push_back("Class " + className + " not found");
    return nullptr;
  }
  std::unique_ptr<TlxObject> root(dynamic_cast<TlxObject*>(info->Create(nullptr)));
  data.SetPosition(0);
  TObjectReader reader(data);
  reader.OnError = [&Problems](const std::string& Message) {
    Problems.push_back(Message);
    return true;
  };
  reader.ReadRootComponent(*root);
  return root;
}

// The style objects of a set: the direct children of its root.
inline std::vector<TlxObject*> StyleObjects(TlxObject& Root) {
  std::vector<TlxObject*> styles;
  for (int i = 0; i < Root.ChildrenCount(); ++i)
    styles.push_back(Root.Children(i));
  return styles;
}

// Visits Object and every descendant, depth first.
inline void ForEachObject(TlxObject& Object, const std::function<void(TlxObject&)>& Visit) {
  Visit(Object);
  for (int i = 0; i < Object.ChildrenCount(); ++i)
    ForEachObject(*Object.Children(i), Visit);
}

// The default style offered as the program offers it, for as long as this lives; afterwards
// the other tests of the program find no default style again.
class TDefaultStyleOffered {
 public:
  TDefaultStyleOffered() {
    RegisterEverySceneClass();
    RegisterDefaultStyle();
  }
  ~TDefaultStyleOffered() {
    FreeDefaultStyle();
    AddNamedResource(DefaultStyleResourceName, DefaultStyleResourceType, {});
  }
  TDefaultStyleOffered(const TDefaultStyleOffered&) = delete;
  TDefaultStyleOffered& operator=(const TDefaultStyleOffered&) = delete;
};

// Test names: "main_window_style" and the like are valid already.
struct SetName {
  std::string operator()(const ::testing::TestParamInfo<std::string_view>& Info) const {
    return std::string(Info.param);
  }
};

}  // namespace style_sets
