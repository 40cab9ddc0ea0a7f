/*
 * Declares test classes for the streaming runtime: a persistent sub-object, a collection item, and
 * a component with one property of each kind plus defined properties, child components and a
 * published handler. Each class overrides ClassType to return its StaticClass table, which the
 * matching source file defines. The two Assign overrides copy only from their own type and pass
 * any other source to the base. The widget owns its sub-object and its collection for its whole
 * lifetime, and tracks a buddy component through free notifications.
 */
#pragma once
// Small reflected classes covering every property kind, shared by the runtime tests.

#include <memory>

#include "runtime/collection.h"
#include "runtime/component.h"
#include "runtime/stream.h"

enum TShade { shLight, shDark, shDeep };
enum TFlag { flBold, flWide, flTall };

template <>
const TEnumInfo& EnumTypeInfo<TShade>();
template <>
const TEnumInfo& EnumTypeInfo<TFlag>();

// An owned sub-object, reached through dotted paths.
class TSample : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  float X() const { return XValue; }
  void SetX(float V) { XValue = V; }
  void Assign(const TPersistent& Source) override {
    if (auto* s = dynamic_cast<const TSample*>(&Source)) {
      XValue = s->XValue;
      return;
    }
    TPersistent::Assign(Source);
  }

 private:
  float XValue = 0;
};

class TEntry : public TCollectionItem {
 public:
  using TCollectionItem::TCollectionItem;
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  int Value() const { return V; }
  void SetValue(int X) { V = X; }
  void Assign(const TPersistent& Source) override {
    if (auto* s = dynamic_cast<const TEntry*>(&Source)) {
      V = s->V;
      return;
    }
    TCollectionItem::Assign(Source);
  }

 private:
  int V = 0;
};

class TWidget : public TComponent {
 public:
  explicit TWidget(TComponent* Owner) : TComponent(Owner) {}
  // Clearing the buddy unregisters this widget from the buddy's free notifications before it is
  // destroyed.
  ~TWidget() override { SetBuddy(nullptr); }
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int Count() const { return CountValue; }
  void SetCount(int V) { CountValue = V; }
  bool Visible() const { return VisibleValue; }
  void SetVisible(bool V) { VisibleValue = V; }
  TShade Shade() const { return ShadeValue; }
  void SetShade(TShade V) { ShadeValue = V; }
  TSet<TFlag> Flags() const { return FlagsValue; }
  void SetFlags(TSet<TFlag> V) { FlagsValue = V; }
  std::string Caption() const { return CaptionValue; }
  void SetCaption(const std::string& V) { CaptionValue = V; }
  std::u16string Hint() const { return HintValue; }
  void SetHint(const std::u16string& V) { HintValue = V; }
  double Opacity() const { return OpacityValue; }
  void SetOpacity(double V) { OpacityValue = V; }
  TSample* Offset() const { return OffsetValue.get(); }
  TTypedCollection<TEntry>* Entries() const { return EntriesValue.get(); }
  TWidget* Buddy() const { return BuddyValue; }
  // Drops the notification link to the old buddy before replacing it, then registers with the new
  // one, so only the current buddy is linked; passing nullptr just clears the link.
  void SetBuddy(TWidget* V) {
    if (BuddyValue) RemoveFreeNotification(BuddyValue);
    BuddyValue = V;
    if (V) FreeNotification(V);
  }
  TNotifyEvent OnClick() const { return Click; }
  void SetOnClick(TNotifyEvent V) { Click = std::move(V); }
  TEvent<void(TObject*, int)> OnMove() const { return Move; }
  void SetOnMove(TEvent<void(TObject*, int)> V) { Move = std::move(V); }

  // Opacity is written only when it differs from its initial value of 1.
  bool IsOpacityStored() const { return OpacityValue != 1; }

  // Owned components stream as children, as on a form.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    (void)Root;
    // Hands each owned component to Proc in index order; Root is not used.
    for (int i = 0; i < ComponentCount(); ++i)
      Proc(Components(i));
  }
  // A text and a binary property the class streams itself.
  void DefineProperties(TFiler& Filer) override {
    // Note and Blob are written only when non-empty, which the last argument tells the filer. Note
    // goes through the reader and writer as a string, while Blob reads the rest of its binary
    // stream as raw bytes.
    Filer.DefineProperty(
        "Note", [this](TReader& R) { Note = R.ReadString(); },
        [this](TWriter& W) { W.WriteString(Note); }, !Note.empty());
    Filer.DefineBinaryProperty(
        "Blob", [this](TStream& S) { Blob = S.ReadRest(); },
        [this](TStream& S) { S.WriteString(Blob); }, !Blob.empty());
  }
  std::string Note;
  std::string Blob;

  // Published handlers, as a form has them.
  void ButtonClick(TObject*) { ++Clicks; }
  // Incremented by each call of ButtonClick.
  int Clicks = 0;

 protected:
  // The base runs first, then the buddy pointer is cleared when that buddy is removed, so Buddy
  // does not return a component that is being freed.
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    if (Op == opRemove && C == BuddyValue) BuddyValue = nullptr;
  }

 private:
  int CountValue = 0;
  bool VisibleValue = true;
  TShade ShadeValue = shDark;
  TSet<TFlag> FlagsValue;
  std::string CaptionValue;
  std::u16string HintValue;
  double OpacityValue = 1;
  // Created with the widget and never replaced, so Offset is not null and a dotted path such as
  // Offset.X has a target.
  std::unique_ptr<TSample> OffsetValue = std::make_unique<TSample>();
  // The collection receives this widget as its constructor argument.
  std::unique_ptr<TTypedCollection<TEntry>> EntriesValue =
      std::make_unique<TTypedCollection<TEntry>>(this);
  TWidget* BuddyValue = nullptr;
  TNotifyEvent Click;
  TEvent<void(TObject*, int)> Move;
};
