#pragma once
// TlxResources: the component that holds a complete style as a scene tree. The tree is kept
// as text lines (Resource) and streams in binary form as "ResourcesBin".

#include <memory>
#include <vector>

#include "runtime/component.h"
#include "runtime/string_list.h"

class TStream;
class TlxObject;
class IlxScene;

class TlxResources : public TComponent {
 public:
  explicit TlxResources(TComponent* Owner);
  ~TlxResources() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The style tree in text form. Changing the lines reloads the root and asks every
  // registered scene host to re-apply its styles.
  TStringList* Resource() const { return Lines.get(); }
  void SetResource(TStringList* Value) { Lines->Assign(*Value); }
  // The style root; nullptr when the style is empty.
  TlxObject* Root() const { return StyleRoot.get(); }
  // Writes the root back into the Resource lines (after the tree was edited).
  void UpdateResourceText();
  // Replaces the root by the tree of a binary object stream (the "ResourcesBin" form) and
  // asks the scene hosts to re-apply their styles.
  void LoadRootFromBinStream(TStream& Stream);

  // The scene hosts whose Style this is.
  void AddSceneHost(IlxScene* Scene);
  void RemoveSceneHost(IlxScene* Scene);

  void DefineProperties(TFiler& Filer) override;

 private:
  void ResourceChanged(TObject* Sender);
  void SetRoot(TlxObject* Value);
  void WriteResourcesBin(TStream& Stream);
  void UpdateHosts();

  std::unique_ptr<TStringList> Lines;
  std::unique_ptr<TlxObject> StyleRoot;
  std::vector<IlxScene*> SceneHosts;
  bool Regenerating = false;
};
