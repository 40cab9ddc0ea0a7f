/*
 * Tests for the scene object tree. They cover parent and child links and their order, and
 * destruction that frees children and notifies watchers and the scene host. They also cover free
 * notifications, case-insensitive resource and binding lookup, text and binary streaming, cloning,
 * and a style lookup that tries the scene's style, then the default style, then live objects.
 * TTestShape is a registered visual class that records the last destroyed object it hears about,
 * and TRecordingScene records the host calls it receives. The SceneObjects fixture registers the
 * streamed class names before each test and frees the lazily loaded default style afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "runtime/class_registry.h"
#include "runtime/named_resources.h"
#include "runtime/object_reader.h"
#include "runtime/object_writer.h"
#include "runtime/stream.h"
#include "scene/core/brush_object.h"
#include "scene/core/null_scene.h"
#include "scene/core/object.h"
#include "scene/core/resources.h"
#include "scene/core/style_lookup.h"
#include "scene/core/visual_object.h"

namespace {

// A visual scene object that remembers the last object destroyed.
class TTestShape : public TlxVisualObject {
 public:
  using TlxVisualObject::TlxVisualObject;
  // Together, StaticClass and ClassType give the registry and the streamers a TClassInfo named
  // "TTestShape". That name appears in the "object TTestShape" lines the tests read and write.
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Watch notifications arrive here while the object is being destroyed. The pointer is kept only
  // for identity comparison and is never dereferenced.
  void ObjectDestroying(TlxObject* Object) override { LastDestroyed = Object; }
  TlxObject* LastDestroyed = nullptr;
};

const TClassInfo& TTestShape::StaticClass() {
  // The function-local static is built on the first call and shared by every later call.
  static const TClassInfo info = DescribeClass<TTestShape, TlxVisualObject>("TTestShape");
  return info;
}

// Records what a scene host is told.
class TRecordingScene : public TNullScene {
 public:
  // Returns whatever the test stored in Style, so FindStyleObject can be pointed at a chosen
  // resources object.
  TlxResources* GetStyle() override { return Style; }
  void AddObject(TlxObject*) override {}
  void RemoveObject(TlxObject* Object) override { Removed.push_back(Object); }
  void ObjectDestroying(TlxObject* Object) override { Destroying.push_back(Object); }
  void UpdateStyle() override { ++StyleUpdates; }
  TlxResources* Style = nullptr;
  // These raw pointers are used only for identity checks, and some of them name objects that have
  // already been deleted.
  std::vector<TlxObject*> Removed, Destroying;
  int StyleUpdates = 0;
};

class SceneObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Streaming creates objects by class name, so every class named in the test texts must be
    // registered before any load.
    RegisterClasses({&TTestShape::StaticClass(), &TlxContent::StaticClass(),
                     &TlxBrushObject::StaticClass(), &TlxObject::StaticClass()});
  }
  // Lookups load the default style on demand. Freeing it here makes DefaultStyleLoaded start false
  // in the next test.
  void TearDown() override { FreeDefaultStyle(); }

  static std::string Text(TlxObject& Object) {
    TMemoryStream text;
    Object.SaveToTextStream(text);
    // The text form is read straight out of the memory stream's bytes, with its CRLF line ends
    // kept.
    return text.Bytes();
  }
  static TlxObject* FromText(const std::string& Text) {
    TMemoryStream in(Text);
    // There is no owner, so the caller owns the result. On the failures shown below it is nullptr.
    return CreateObjectFromTextStream(nullptr, in);
  }
  // Each shape is created with no owner. Given a Parent, SetParent links it in so the parent frees
  // it later. A parentless shape must be deleted by the test.
  static TTestShape* Shape(TlxObject* Parent, const std::string& ResourceName = {}) {
    auto* shape = new TTestShape(nullptr);
    shape->SetResourceName(ResourceName);
    if (Parent) shape->SetParent(Parent);
    return shape;
  }
};

TEST_F(SceneObjects, TreeLinksOrderAndOutOfRangeChildren) {
  TTestShape root(nullptr);
  TTestShape* a = Shape(&root);
  TTestShape* b = Shape(&root);
  TTestShape* c = Shape(&root);
  EXPECT_EQ(root.ChildrenCount(), 3);
  EXPECT_EQ(a->Parent(), &root);
  EXPECT_EQ(root.Children(3), nullptr);
  EXPECT_EQ(root.Children(-1), nullptr);
  // The starting order is a, b, c. BringToFront moves a to the last index, giving b, c, a.
  // SendToBack then moves c to index 0, giving c, b, a.
  a->BringToFront();
  EXPECT_EQ(root.Children(2), a);
  c->SendToBack();
  EXPECT_EQ(root.Children(0), c);
  EXPECT_EQ(root.Children(1), b);
  // Reparenting takes b out of root's list, so root keeps only c and a.
  b->SetParent(a);
  EXPECT_EQ(root.ChildrenCount(), 2);
  EXPECT_EQ(a->Children(0), b);
  root.RemoveObject(c);  // detached, not freed
  EXPECT_EQ(c->Parent(), nullptr);
  // After RemoveObject, c has no parent, so the test owns it and must delete it itself.
  delete c;
  TTestShape orphan(nullptr);
  orphan.BringToFront();  // without a parent: nothing
  EXPECT_EQ(orphan.Parent(), nullptr);
}

TEST_F(SceneObjects, DestructionFreesChildrenLeavesTheParentAndTellsTheWatchers) {
  TRecordingScene scene;
  TTestShape root(nullptr);
  root.SetScene(&scene);
  TTestShape* watcher = Shape(nullptr);
  TTestShape* bystander = Shape(nullptr);
  TTestShape* child = Shape(&root);
  TTestShape* grandchild = Shape(child);
  watcher->WatchObject(child);
  watcher->WatchObject(grandchild);
  EXPECT_EQ(grandchild->Scene(), &scene);
  // The count is taken after all four shapes exist, so the difference measures only what deleting
  // child frees: child and grandchild.
  const size_t live = LiveObjectCount();
  delete child;
  EXPECT_EQ(root.ChildrenCount(), 0);
  EXPECT_EQ(LiveObjectCount(), live - 2);
  EXPECT_EQ(watcher->LastDestroyed, grandchild);  // the child frees its children after
  EXPECT_EQ(bystander->LastDestroyed, nullptr);   // only watchers hear of it
  // The scene hears of child's destruction first, before child frees its own children.
  EXPECT_EQ(scene.Destroying.front(), child);
  delete watcher;
  delete bystander;
}

TEST_F(SceneObjects, WatchingEndsWithEitherObjectOrWhenUnwatched) {
  TTestShape* watcher = Shape(nullptr);
  TTestShape* target = Shape(nullptr);
  watcher->WatchObject(target);
  // Watches are counted per call. Two watches and one unwatch leave one watch, so the watcher
  // still hears when target is deleted.
  watcher->WatchObject(target);  // two references to one object: two watches
  watcher->UnwatchObject(target);
  delete target;
  EXPECT_EQ(watcher->LastDestroyed, target);

  TTestShape* unwatched = Shape(nullptr);
  watcher->WatchObject(unwatched);
  // A balanced watch and unwatch leaves no watch, so LastDestroyed still holds the earlier target.
  watcher->UnwatchObject(unwatched);
  delete unwatched;
  EXPECT_EQ(watcher->LastDestroyed, target);

  // A watcher that goes first is not told of anything later (ASan sees a stale one).
  TTestShape* second = Shape(nullptr);
  watcher->WatchObject(second);
  // Deleting the watcher first must end its watch, so that deleting second later does not notify
  // freed memory.
  delete watcher;
  delete second;
}

// With no scene, the lookup compares resource names without regard to case and returns the most
// recently created live object. Deleting that object falls back to the older one, and nullptr
// comes back once none are left.
TEST_F(SceneObjects, TheStyleLookupFindsTheNewestLiveObjectOfAName) {
  TTestShape* older = Shape(nullptr, "liststyle");
  TTestShape* newer = Shape(nullptr, "ListStyle");
  TTestShape* other = Shape(nullptr, "panelstyle");
  EXPECT_EQ(FindStyleObject(nullptr, "liststyle", "TlxList"), newer);
  delete newer;
  EXPECT_EQ(FindStyleObject(nullptr, "liststyle", "TlxList"), older);
  delete older;
  delete other;
  EXPECT_EQ(FindStyleObject(nullptr, "liststyle", "TlxList"), nullptr);
}

#ifndef NDEBUG
TEST(SceneObjectsDeathTest, AreMadeOnTheUserInterfaceThreadOnly) {
  // The threadsafe style re-runs this test in a fresh process for the death statement. There,
  // first is again made on the main thread before the worker thread makes another object and trips
  // the debug check.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TlxObject first(nullptr);  // the UI thread is the one that made the first scene object
  EXPECT_DEATH(std::thread([] { TlxObject other(nullptr); }).join(),
               "a scene object used outside the user-interface thread");
}
#endif

TEST_F(SceneObjects, FreeNotificationClearsWeakReferences) {
  struct TReference : IlxFreeNotification {
    TlxObject* Target = nullptr;
    void ObjectFreed(TlxObject* Object) override {
      if (Target == Object) Target = nullptr;
    }
  } reference;
  auto* target = Shape(nullptr);
  reference.Target = target;
  target->AddFreeNotify(&reference);
  // Adding the same listener twice registers it once. On delete, ObjectFreed clears only a pointer
  // that matches the freed object.
  target->AddFreeNotify(&reference);  // added once
  delete target;
  EXPECT_EQ(reference.Target, nullptr);
}

TEST_F(SceneObjects, FindsResourcesAndBindingsDepthFirstIgnoringCase) {
  TTestShape root(nullptr);
  root.SetResourceName("text");  // the object itself is not searched
  TTestShape* a = Shape(&root, "panel");
  TTestShape* deep = Shape(a, "Text");
  TTestShape* later = Shape(&root, "text");
  // The search is depth first, so deep, under "panel", is found before the later sibling also
  // named "text".
  EXPECT_EQ(root.FindResource("TEXT"), deep);
  EXPECT_EQ(root.FindResource("none"), nullptr);
  later->SetBindingName("Size");
  later->SetName("Later");
  // GetBinding matches the binding name without regard to case and returns a value whose text is
  // the bound object's Name. An unknown binding gives an empty value.
  EXPECT_EQ(root.GetBinding("size").AsString(), "Later");
  EXPECT_TRUE(root.GetBinding("missing").IsEmpty());
}

TEST_F(SceneObjects, ContentChildrenStreamAsChildrenOfTheContentsParent) {
  TTestShape root(nullptr);
  auto* content = new TlxContent(nullptr);
  content->SetParent(&root);
  for (float w : {1.0f, 2.0f, 3.0f})
    Shape(content)->SetWidth(w);
  Shape(content)->SetStored(false);
  // The content's three stored children are written as direct children of root, in their order
  // (widths 1, 2 and 3), ahead of the content itself. The content is written with no children, and
  // the unstored fourth shape is left out.
  const std::string text = Text(root);
  EXPECT_EQ(text,
            "object TTestShape\r\n"
            "  Width = 50.0\r\n  Height = 50.0\r\n"
            "  object TTestShape\r\n    Width = 1.0\r\n    Height = 50.0\r\n  end\r\n"
            "  object TTestShape\r\n    Width = 2.0\r\n    Height = 50.0\r\n  end\r\n"
            "  object TTestShape\r\n    Width = 3.0\r\n    Height = 50.0\r\n  end\r\n"
            "  object TlxContent\r\n    Width = 50.0\r\n    Height = 50.0\r\n  end\r\n"
            "end\r\n");
}

TEST_F(SceneObjects, UnstoredObjectsAreLeftOutAndSetStoredReachesDescendants) {
  TTestShape root(nullptr);
  TTestShape* hidden = Shape(&root);
  Shape(hidden);
  // Clearing Stored on hidden also clears it on hidden's child, so the whole branch is missing
  // from the text, which keeps only root's default 50 by 50 size.
  hidden->SetStored(false);
  EXPECT_FALSE(hidden->Children(0)->Stored());
  EXPECT_EQ(Text(root), "object TTestShape\r\n  Width = 50.0\r\n  Height = 50.0\r\nend\r\n");
}

TEST_F(SceneObjects, ClonesCopyTheTreeButNeverNames) {
  TTestShape source(nullptr);
  source.SetName("Named");
  source.SetWidth(12);
  Shape(&source, "part")->SetName("Inner");
  // The clone has no owner, so unique_ptr frees it and its copied children.
  std::unique_ptr<TlxObject> clone(source.CloneObject(nullptr));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->ClassName(), "TTestShape");
  EXPECT_EQ(clone->Name(), "");
  EXPECT_EQ(static_cast<TTestShape*>(clone.get())->Width(), 12);
  ASSERT_EQ(clone->ChildrenCount(), 1);
  EXPECT_EQ(clone->Children(0)->Name(), "");
  EXPECT_EQ(clone->Children(0)->ResourceName(), "part");
  // Names are cleared only on the copy, while resource names and properties such as Width carry
  // over.
  EXPECT_EQ(source.Name(), "Named");  // restored after writing
}

TEST_F(SceneObjects, LoadersSkipWhatTheyCannotAssignAndFailWithNil) {
  // The reader skips the unknown property and the child of unknown class but keeps Width and the
  // known child. The loaded object does not take the streamed name "Root1".
  std::unique_ptr<TlxObject> loaded(
      FromText("object Root1: TTestShape\r\n"
               "  Unknown = 1\r\n"
               "  Width = 7.0\r\n"
               "  object TNoSuchClass\r\n  end\r\n"
               "  object Child1: TTestShape\r\n  end\r\n"
               "end\r\n"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Name(), "");
  EXPECT_EQ(static_cast<TTestShape*>(loaded.get())->Width(), 7);
  EXPECT_EQ(loaded->ChildrenCount(), 1);

  // An unknown root class, a property with no value, damaged binary data and bytes that are not a
  // stream all make the loader return nullptr instead of throwing.
  EXPECT_EQ(FromText("object TNoSuchClass\r\nend\r\n"), nullptr);
  EXPECT_EQ(FromText("object TTestShape\r\n  Width = \r\n"), nullptr);
  // The length is passed explicitly because the literal contains NUL bytes. Without it, the string
  // would stop at the first one.
  TMemoryStream damaged(std::string("TPF0\x0aTTestShape\x00\x05Width\x05\x01", 21));
  EXPECT_EQ(CreateObjectFromBinStream(nullptr, damaged), nullptr);
  TMemoryStream notAStream(std::string("not a stream"));
  EXPECT_EQ(CreateObjectFromBinStream(nullptr, notAStream), nullptr);
}

// SetName copies the name into ResourceName only when ResourceName is still empty. A new brush's
// color text defaults to "#FFFFFFFF".
TEST_F(SceneObjects, BrushObjectTakesItsNameAsResourceNameOnlyWhenItHasNone) {
  TlxBrushObject plain(nullptr), named(nullptr);
  plain.SetName("grad");
  EXPECT_EQ(plain.ResourceName(), "grad");
  named.SetResourceName("Fill");
  named.SetName("grad2");
  EXPECT_EQ(named.ResourceName(), "Fill");
  EXPECT_EQ(plain.Brush()->Color(), "#FFFFFFFF");
}

TEST_F(SceneObjects, ResourcesLoadTheirLinesStreamTheRootNestedAndUpdateTheirHosts) {
  TlxResources resources(nullptr);
  TRecordingScene host;
  resources.AddSceneHost(&host);
  // Setting the resource text loads a root tree and calls UpdateStyle once on every registered
  // host. The loaded style reports DesignHide false even though its text says True.
  resources.Resource()->SetText(
      "object TTestShape\r\n"
      "  DesignHide = True\r\n"
      "  object TTestShape\r\n    ResourceName = 'buttonstyle'\r\n    DesignHide = True\r\n"
      "  end\r\n"
      "end\r\n");
  ASSERT_NE(resources.Root(), nullptr);
  EXPECT_EQ(host.StyleUpdates, 1);
  auto* style = static_cast<TTestShape*>(resources.Root()->FindResource("buttonstyle"));
  ASSERT_NE(style, nullptr);
  EXPECT_FALSE(style->DesignHide());

  // The root travels as a complete binary stream inside the outer one.
  TMemoryStream outer;
  TObjectWriter(outer).WriteRootComponent(resources);
  const std::string bytes = outer.Bytes();
  const size_t nested = bytes.find("ResourcesBin");
  ASSERT_NE(nested, std::string::npos);
  // The nested stream's first four bytes are expected 17 bytes after the start of the property
  // name: the 12 characters of "ResourcesBin" and then 1 and 4 further bytes.
  EXPECT_EQ(bytes.substr(nested + 12 + 1 + 4, 4), "TPF0");
  TlxResources copy(nullptr);
  TRecordingScene copyHost;
  copy.AddSceneHost(&copyHost);
  // The writer left the position at the end, so the stream is rewound before reading.
  outer.SetPosition(0);
  TObjectReader(outer).ReadRootComponent(copy);
  ASSERT_NE(copy.Root(), nullptr);
  // The copy loads the same tree, so a differently cased lookup finds the style, and the copy's
  // own host gets one update.
  EXPECT_NE(copy.Root()->FindResource("ButtonStyle"), nullptr);
  EXPECT_EQ(copyHost.StyleUpdates, 1);

  // Clearing the text frees the root and notifies the hosts again, which brings the count to 2.
  resources.Resource()->Clear();
  EXPECT_EQ(resources.Root(), nullptr);
  EXPECT_EQ(host.StyleUpdates, 2);
}

TEST_F(SceneObjects, StyleLookupOrderPrefersTheSceneStyleThenDefaultThenNewestLiveObject) {
  // The default style is only registered here as a named resource. It is not parsed until a lookup
  // reaches it.
  AddNamedResource(DefaultStyleResourceName, DefaultStyleResourceType,
                   "object TTestShape\r\n"
                   "  object TTestShape\r\n    ResourceName = 'panelstyle'\r\n  end\r\n"
                   "  object TTestShape\r\n    ResourceName = 'Buttonstyle'\r\n  end\r\n"
                   "  object TlxBrushObject\r\n    ResourceName = 'grad'\r\n  end\r\n"
                   "end\r\n");
  TlxResources sceneStyle(nullptr);
  sceneStyle.Resource()->SetText(
      "object TTestShape\r\n  object TTestShape\r\n    ResourceName = 'panelstyle'\r\n  end\r\n"
      "end\r\n");
  TRecordingScene scene;
  scene.Style = &sceneStyle;

  // Not loaded yet: the default style loads on the first lookup that needs it.
  EXPECT_EQ(FindStyleObject(&scene, "panelstyle", "TlxPanel"),
            sceneStyle.Root()->FindResource("panelstyle"));
  // The scene's own style answered the lookup, so the default style was never needed and is still
  // unloaded.
  EXPECT_FALSE(DefaultStyleLoaded());
  // An empty resource name makes the lookup use the class: "TlxButton" finds the default style's
  // "Buttonstyle" entry, and loading happens at this point.
  TlxObject* derived = FindStyleObject(&scene, "", "TlxButton");
  ASSERT_TRUE(DefaultStyleLoaded());
  EXPECT_EQ(derived, DefaultStyle()->FindResource("buttonstyle"));
  EXPECT_EQ(FindStyleObject(nullptr, "panelstyle", "TlxPanel"),
            DefaultStyle()->FindResource("panelstyle"));
  // Non-visual hits never serve as styles.
  EXPECT_EQ(FindStyleObject(nullptr, "grad", "TlxLabel"), nullptr);

  // Lookups that neither style answers fall to live objects, newest first. An unstored object is
  // passed over, so older wins once newer is unstored.
  std::unique_ptr<TTestShape> older(Shape(nullptr, "own")), newer(Shape(nullptr, "OWN"));
  EXPECT_EQ(FindStyleObject(nullptr, "own", "TlxPanel"), newer.get());
  newer->SetStored(false);
  EXPECT_EQ(FindStyleObject(nullptr, "own", "TlxPanel"), older.get());

  // The copy of a style object has no resource name. Its owner is nullptr, so unique_ptr frees it.
  std::unique_ptr<TlxObject> copy(CloneStyleObject(*derived, nullptr));
  EXPECT_EQ(copy->ResourceName(), "");
}

}  // namespace
