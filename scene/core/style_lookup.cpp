/*
 * Finds the style object for a control and owns the default style tree, which is loaded lazily
 * from a named resource into a function-local static. A lookup by resource name tries the scene's
 * style tree, then the default tree, then the newest stored live visual object with that name. It
 * then loads the default style if it is not loaded yet, and searches the scene and default trees
 * for the name and for a name derived from the control's class. Only visual objects are accepted
 * at any step.
 */
#include "scene/core/style_lookup.h"

#include <memory>
#include <string>

#include "platform/ui_thread.h"
#include "runtime/named_resources.h"
#include "runtime/stream.h"
#include "scene/core/object.h"
#include "scene/core/resources.h"

namespace {

std::unique_ptr<TlxObject>& DefaultStyleRoot() {
  static std::unique_ptr<TlxObject> root;
  return root;
}

// Only visual objects can serve as styles; any other hit counts as none.
TlxObject* VisualOnly(TlxObject* Hit) {
  return Hit && Hit->IsVisual() ? Hit : nullptr;
}

TlxObject* FindIn(TlxObject* Root, std::string_view Name) {
  return Root && !Name.empty() ? VisualOnly(Root->FindResource(Name)) : nullptr;
}

TlxObject* SceneStyleRoot(IlxScene* Scene) {
  TlxResources* style = Scene ? Scene->GetStyle() : nullptr;
  return style ? style->Root() : nullptr;
}

TlxObject* NewestLiveObject(std::string_view Name) {
  return FindNewestLiveObject([Name](const TlxObject& Object) {
    return Object.Stored() && Object.IsVisual() && lx::SameText(Object.ResourceName(), Name);
  });
}

// "TlxButton" -> "Buttonstyle".
std::string DerivedStyleName(std::string_view ClassName) {
  // Class names shorter than three characters give just "style".
  return std::string(ClassName.substr(std::min<size_t>(3, ClassName.size()))) + "style";
}

}  // namespace

TlxObject* DefaultStyle() {
  CheckUiThread("the default style");
  // If the resource is missing or does not parse, the root stays empty and the next call tries
  // again.
  if (!DefaultStyleRoot())
    if (auto text = OpenNamedResource(DefaultStyleResourceName, DefaultStyleResourceType))
      DefaultStyleRoot().reset(CreateObjectFromTextStream(nullptr, *text));
  return DefaultStyleRoot().get();
}

bool DefaultStyleLoaded() {
  return DefaultStyleRoot() != nullptr;
}

void FreeDefaultStyle() {
  DefaultStyleRoot().reset();
}

TlxObject* FindStyleObject(IlxScene* Scene, std::string_view Resource,
                           std::string_view ControlClassName) {
  if (!Resource.empty()) {
    if (TlxObject* hit = FindIn(SceneStyleRoot(Scene), Resource)) return hit;
    // This searches the default tree only if it is already loaded. The loop below searches it
    // again after DefaultStyle has loaded it.
    if (TlxObject* hit = FindIn(DefaultStyleRoot().get(), Resource)) return hit;
    if (TlxObject* hit = NewestLiveObject(Resource)) return hit;
  }
  if (!DefaultStyleLoaded()) DefaultStyle();
  const std::string derived = DerivedStyleName(ControlClassName);
  for (TlxObject* root : {SceneStyleRoot(Scene), DefaultStyleRoot().get()}) {
    if (TlxObject* hit = FindIn(root, Resource)) return hit;
    if (TlxObject* hit = FindIn(root, derived)) return hit;
  }
  return nullptr;
}

TlxObject* CloneStyleObject(TlxObject& Style, TComponent* Owner) {
  TlxObject* copy = Style.CloneObject(Owner);
  // Clearing the resource name keeps the copy from matching later lookups by name, such as
  // NewestLiveObject's.
  if (copy) copy->SetResourceName({});
  return copy;
}
