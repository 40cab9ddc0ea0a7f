/*
 * Keeps a style tree in step with its text lines. Any change of the lines, except one made by
 * UpdateResourceText, rebuilds the root from the text and asks each registered scene host to
 * re-apply its style. The tree streams in binary as "ResourcesBin" only while a root exists, and
 * loading that form replaces the root the same way. Every new root has the DesignHide property of
 * its visual objects cleared.
 */
#include "scene/core/resources.h"

#include <algorithm>

#include "runtime/properties.h"
#include "runtime/stream.h"
#include "scene/core/object.h"

namespace {

// Style roots show in the designers: whatever was hidden while designing the style is shown.
void ShowDesignHidden(TlxObject& Root);

}  // namespace

const TClassInfo& TlxResources::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxResources, TComponent>(
      "TlxResources",
      {Published<&TlxResources::Resource, &TlxResources::SetResource>("Resource").NotStored()});
  return info;
}

TlxResources::TlxResources(TComponent* Owner)
    : TComponent(Owner), Lines(std::make_unique<TStringList>()) {
  Lines->OnChange = TNotifyEvent(this, &TlxResources::ResourceChanged);
}

TlxResources::~TlxResources() {
  Lines->OnChange = {};
}

void TlxResources::ResourceChanged(TObject*) {
  // Set while UpdateResourceText writes the lines from the tree, so writing does not destroy and
  // rebuild the tree it came from.
  if (Regenerating) return;
  SetRoot(nullptr);
  TMemoryStream text;
  Lines->SaveToStream(text);
  // Empty text leaves the root null; the hosts are still updated, so they stop using the old
  // style.
  if (text.Size() > 0) {
    text.SetPosition(0);
    SetRoot(CreateObjectFromTextStream(nullptr, text));
  }
  UpdateHosts();
}

void TlxResources::SetRoot(TlxObject* Value) {
  StyleRoot.reset(Value);
  if (StyleRoot) ShowDesignHidden(*StyleRoot);
}

void TlxResources::UpdateResourceText() {
  TMemoryStream text;
  if (StyleRoot) StyleRoot->SaveToTextStream(text);
  text.SetPosition(0);
  Regenerating = true;
  try {
    Lines->LoadFromStream(text);
  } catch (...) {
    // The flag is reset on both paths, so a failing load does not leave later edits of the lines
    // ignored.
    Regenerating = false;
    throw;
  }
  Regenerating = false;
}

void TlxResources::AddSceneHost(IlxScene* Scene) {
  if (std::find(SceneHosts.begin(), SceneHosts.end(), Scene) == SceneHosts.end())
    SceneHosts.push_back(Scene);
}

void TlxResources::RemoveSceneHost(IlxScene* Scene) {
  SceneHosts.erase(std::remove(SceneHosts.begin(), SceneHosts.end(), Scene), SceneHosts.end());
}

void TlxResources::DefineProperties(TFiler& Filer) {
  Filer.DefineBinaryProperty(
      "ResourcesBin", [this](TStream& Stream) { LoadRootFromBinStream(Stream); },
      [this](TStream& Stream) { WriteResourcesBin(Stream); }, StyleRoot != nullptr);
}

void TlxResources::LoadRootFromBinStream(TStream& Stream) {
  SetRoot(nullptr);
  SetRoot(CreateObjectFromBinStream(nullptr, Stream));
  if (StyleRoot) UpdateHosts();
}

void TlxResources::WriteResourcesBin(TStream& Stream) {
  StyleRoot->SaveToBinStream(Stream);
}

void TlxResources::UpdateHosts() {
  // Iterates a copy, so hosts added or removed during UpdateStyle do not invalidate the loop.
  for (IlxScene* scene : std::vector<IlxScene*>(SceneHosts))
    scene->UpdateStyle();
}

namespace {

void ClearDesignHide(TlxObject& Object) {
  // Only visual objects that have a DesignHide property are changed, but the recursion goes
  // through the children of every object.
  if (Object.IsVisual())
    if (TPropertyRef hide = FindPropertyPath(Object, "DesignHide")) hide.Info->SetOrd(Object, 0);
  for (int i = 0; i < Object.ChildrenCount(); ++i)
    ClearDesignHide(*Object.Children(i));
}

void ShowDesignHidden(TlxObject& Root) {
  if (Root.IsVisual()) ClearDesignHide(Root);
}

}  // namespace
