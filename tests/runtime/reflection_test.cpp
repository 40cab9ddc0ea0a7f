/*
 * Tests the run-time class descriptions of the sample classes: the order, kind, default and stored
 * flag of each property, ancestry, and creating objects from a class description. Properties are
 * read and set by case-insensitive name and by dotted paths into owned sub-objects, and events
 * bind to published methods by name. IsPropertyWritten decides what streaming writes. The file
 * also covers component ownership and clearing of references when a component is freed, collection
 * copy and index errors, and lookups in the class registry.
 */
#include <gtest/gtest.h>

#include "runtime/class_registry.h"
#include "runtime/collection.h"
#include "runtime/component.h"
#include "runtime/exceptions.h"
#include "runtime/properties.h"
#include "runtime/sample_classes.h"

namespace {

TEST(ClassInfo, ListsInheritedThenOwnPropertiesWithKindsDefaultsAndStoredFlags) {
  TWidget w(nullptr);
  struct Expected {
    const char* Name;
    TTypeKind Kind;
    bool HasDefault;
    bool Stored;
  };
  // Name and Tag come from the ancestor and list first. Name has no default and is not stored as a
  // property, and Opacity is not stored at its starting value.
  const Expected expected[] = {
      {"Name", tkString, false, false},       {"Tag", tkInteger, true, true},
      {"Count", tkInteger, true, true},       {"Visible", tkBoolean, true, true},
      {"Shade", tkEnumeration, true, true},   {"Flags", tkSet, false, true},
      {"Caption", tkString, false, true},     {"Hint", tkWString, false, true},
      {"Opacity", tkFloat, false, false},     {"Offset", tkClass, false, true},
      {"Entries", tkCollection, false, true}, {"Buddy", tkComponent, false, true},
      {"OnClick", tkMethod, false, true},     {"OnMove", tkMethod, false, true},
  };
  const auto& props = TWidget::StaticClass().Properties();
  ASSERT_EQ(props.size(), std::size(expected));
  for (size_t i = 0; i < props.size(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(props[i]->Name, expected[i].Name);
    EXPECT_EQ(props[i]->Kind, expected[i].Kind);
    EXPECT_EQ(props[i]->HasDefault, expected[i].HasDefault);
    EXPECT_EQ(props[i]->IsStored(w), expected[i].Stored);
  }
  // Default holds the enum's ordinal value.
  EXPECT_EQ(TWidget::StaticClass().FindProperty("shade")->Default, shDark);
  w.SetOpacity(0.5);
  // Opacity becomes stored once it differs from its starting value.
  EXPECT_TRUE(TWidget::StaticClass().FindProperty("Opacity")->IsStored(w));
}

TEST(ClassInfo, KnowsItsAncestryAndCreatesInstancesWithTheirOwner) {
  EXPECT_TRUE(TWidget::StaticClass().InheritsFrom(TComponent::StaticClass()));
  EXPECT_TRUE(TWidget::StaticClass().InheritsFrom(TPersistent::StaticClass()));
  EXPECT_FALSE(TComponent::StaticClass().InheritsFrom(TWidget::StaticClass()));
  TWidget owner(nullptr);
  // Creating with an owner adds the object to the owner's components.
  TPersistent* created = TWidget::StaticClass().Create(&owner);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->ClassName(), "TWidget");
  EXPECT_EQ(static_cast<TComponent*>(created)->Owner(), &owner);
  EXPECT_EQ(owner.ComponentCount(), 1);  // freed by the owner
}

TEST(PropertyAccess, GetsAndSetsEveryKindByCaseInsensitiveName) {
  TWidget w(nullptr);
  SetOrdProp(w, "count", 42);
  SetEnumProp(w, "SHADE", "shDeep");
  // Booleans are set by name as enums, case ignored; reading gives "False".
  SetEnumProp(w, "Visible", "false");
  SetSetProp(w, "Flags", "[flBold, flTall]");
  SetStrProp(w, "Caption", "Load...");
  // Hint is a wide string: it is set from UTF-8 and GetStrProp gives UTF-8 back.
  SetStrProp(w, "Hint",
             "Gr\xC3\xBC\xC3\x9F"
             "e");
  SetFloatProp(w, "Opacity", 0.25L);
  EXPECT_EQ(w.Count(), 42);
  EXPECT_EQ(w.Shade(), shDeep);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(w.Flags(), (TSet<TFlag>{flBold, flTall}));
  EXPECT_EQ(GetSetProp(w, "flags"), "[flBold, flTall]");
  EXPECT_EQ(w.Caption(), "Load...");
  EXPECT_EQ(w.Hint(), u"Grüße");
  EXPECT_EQ(GetStrProp(w, "Hint"),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  EXPECT_EQ(w.Opacity(), 0.25);
  EXPECT_EQ(GetEnumProp(w, "Shade"), "shDeep");
  EXPECT_EQ(GetEnumProp(w, "Visible"), "False");
}

TEST(PropertyAccess, WalksDottedPathsIntoOwnedSubObjects) {
  TWidget w(nullptr);
  SetFloatProp(w, "Offset.X", 4.5L);
  EXPECT_EQ(w.Offset()->X(), 4.5f);
  EXPECT_EQ(GetPropValue(w, "offset.x").AsFloat(), 4.5);
  // A string variant is converted to the float the property needs.
  SetPropValue(w, "Offset.X", TVariant("2.5"));
  EXPECT_EQ(w.Offset()->X(), 2.5f);
  // Fails both for an unknown last name and for a path through a property that is not an object.
  EXPECT_FALSE(FindPropertyPath(w, "Offset.Y"));
  EXPECT_FALSE(FindPropertyPath(w, "Count.X"));
}

TEST(PropertyAccess, AssigningAnOwnedSubObjectCopiesIntoIt) {
  TWidget w(nullptr);
  TSample* owned = w.Offset();
  TSample source;
  source.SetX(7);
  // The owned sub-object keeps its address and takes on the source's values.
  SetObjectProp(w, "Offset", &source);
  EXPECT_EQ(w.Offset(), owned);
  EXPECT_EQ(owned->X(), 7);
}

TEST(PropertyAccess, RejectsUnknownNamesWrongKindsAndBadValues) {
  TWidget w(nullptr);
  EXPECT_THROW(SetOrdProp(w, "Missing", 1), EPropertyError);
  EXPECT_THROW(SetOrdProp(w, "Caption", 1), EPropertyError);
  EXPECT_THROW(SetEnumProp(w, "Shade", "shPurple"), EPropertyError);
  EXPECT_THROW(SetSetProp(w, "Flags", "[flBold, flNone]"), EPropertyError);
  EXPECT_THROW(SetSetProp(w, "Flags", "flBold"), EPropertyError);
  // Buddy accepts only components, and Offset holds a TSample.
  EXPECT_THROW(SetObjectProp(w, "Buddy", w.Offset()), EPropertyError);
  // The rejected calls left the values as they were, including the set with one bad member.
  EXPECT_EQ(w.Shade(), shDark);
  EXPECT_TRUE(w.Flags().Empty());
}

TEST(PropertyAccess, BindsEventsToPublishedMethodsByName) {
  TWidget form(nullptr);
  TWidget button(&form);
  // The method name is matched ignoring case; reading it back gives the published spelling.
  EXPECT_TRUE(BindMethodProp(button, "OnClick", &form, "buttonclick"));
  EXPECT_EQ(GetMethodProp(button, "OnClick"), "ButtonClick");
  button.OnClick()(&button);
  EXPECT_EQ(form.Clicks, 1);
  // A method of another signature or an unknown name does not bind.
  EXPECT_FALSE(BindMethodProp(button, "OnMove", &form, "ButtonClick"));
  EXPECT_FALSE(BindMethodProp(button, "OnClick", &form, "NoSuchHandler"));
  // An empty name clears the event and still counts as success.
  EXPECT_TRUE(BindMethodProp(button, "OnClick", &form, ""));
  EXPECT_FALSE(button.OnClick());
}

TEST(PropertyAccess, WrittenOnlyWhenStoredAndDifferentFromTheDefault) {
  TWidget w(nullptr);
  const TClassInfo& c = TWidget::StaticClass();
  EXPECT_FALSE(IsPropertyWritten(w, *c.FindProperty("Count")));
  EXPECT_FALSE(IsPropertyWritten(w, *c.FindProperty("Shade")));
  EXPECT_FALSE(IsPropertyWritten(w, *c.FindProperty("Caption")));
  EXPECT_FALSE(IsPropertyWritten(w, *c.FindProperty("Opacity")));
  // Offset is written even when its values are untouched.
  EXPECT_TRUE(IsPropertyWritten(w, *c.FindProperty("Offset")));
  w.SetCount(3);
  w.SetShade(shLight);
  w.SetCaption("x");
  EXPECT_TRUE(IsPropertyWritten(w, *c.FindProperty("Count")));
  EXPECT_TRUE(IsPropertyWritten(w, *c.FindProperty("Shade")));
  EXPECT_TRUE(IsPropertyWritten(w, *c.FindProperty("Caption")));
}

// A widget that starts light and says so in its description.
class TLightWidget : public TWidget {
 public:
  // Starts at shLight so that a new instance matches the new default.
  explicit TLightWidget(TComponent* Owner) : TWidget(Owner) { SetShade(shLight); }
  static const TClassInfo& StaticClass() {
    static const TClassInfo info = DescribeClass<TLightWidget, TWidget>(
        "TLightWidget",
        {Published<&TWidget::Shade, &TWidget::SetShade>("shade").DefaultValue(shLight)});
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
};

TEST(ClassInfo, PublishingAnInheritedPropertyAgainReplacesItInPlaceWithItsNewDefault) {
  const auto& inherited = TWidget::StaticClass().Properties();
  const auto& props = TLightWidget::StaticClass().Properties();
  ASSERT_EQ(props.size(), inherited.size());
  for (size_t i = 0; i < props.size(); ++i)
    EXPECT_EQ(props[i]->Name == "shade", inherited[i]->Name == "Shade");
  TLightWidget w(nullptr);
  const TPropInfo& shade = *TLightWidget::StaticClass().FindProperty("Shade");
  EXPECT_FALSE(IsPropertyWritten(w, shade));
  // The ancestor's default is now a value the stream must keep.
  w.SetShade(shDark);
  EXPECT_TRUE(IsPropertyWritten(w, shade));
}

TEST(Component, OwnerFreesOwnedComponentsAndFreeNotificationClearsWeakReferences) {
  auto* owner = new TWidget(nullptr);
  auto* a = new TWidget(owner);
  auto* b = new TWidget(owner);
  a->SetName("First");
  EXPECT_EQ(owner->FindComponent("first"), a);
  // Names are unique among an owner's components, ignoring case, and must be valid identifiers.
  EXPECT_THROW(b->SetName("FIRST"), EComponentError);
  EXPECT_THROW(b->SetName("1st"), EComponentError);
  a->SetBuddy(b);
  // Freeing b clears a's Buddy and takes b off the owner's list.
  delete b;
  EXPECT_EQ(a->Buddy(), nullptr);
  EXPECT_EQ(owner->ComponentCount(), 1);
  delete owner;  // frees a; nothing leaks under the sanitizer build
}

TEST(Collection, AssignCopiesItemsAndIndexErrorsRaise) {
  TTypedCollection<TEntry> a, b;
  a.Add()->SetValue(1);
  a.Add()->SetValue(2);
  b.Add()->SetValue(9);
  b.Assign(a);
  ASSERT_EQ(b.Count(), 2);
  EXPECT_EQ(b[0]->Value(), 1);
  EXPECT_EQ(b[1]->Value(), 2);
  // Moving the second item to index 0 puts value 2 first.
  b[1]->SetIndex(0);
  EXPECT_EQ(b[0]->Value(), 2);
  EXPECT_THROW(b.Item(2), EListError);
  // Deleting an item takes it out of its collection.
  delete b[0];
  EXPECT_EQ(b.Count(), 1);
  TSample notACollection;
  // Assigning from something that is not a collection raises EConvertError.
  EXPECT_THROW(b.Assign(notACollection), EConvertError);
}

TEST(ClassRegistry, FindsRegisteredClassesByNameIgnoringCase) {
  RegisterClasses({&TWidget::StaticClass(), &TSample::StaticClass()});
  // Registering a class a second time is accepted.
  RegisterClass(TWidget::StaticClass());
  EXPECT_EQ(FindClass("twidget"), &TWidget::StaticClass());
  EXPECT_EQ(FindClass("TNothing"), nullptr);
  // GetClass raises where FindClass returns null.
  EXPECT_THROW(GetClass("TNothing"), EClassNotFound);
}

}  // namespace
