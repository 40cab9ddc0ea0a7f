/*
 * Items and their collection stay in step. An item's Owner is set and cleared only by InsertItem
 * and RemoveItem, which the item reaches through SetCollection from its constructor and
 * destructor. The collection deletes its items, and deleting an item is what removes it. Changes
 * call Update with the item or nullptr, unless an update count is open.
 */
#include "runtime/collection.h"

#include <algorithm>

#include "runtime/exceptions.h"

const TClassInfo& TCollectionItem::StaticClass() {
  static const TClassInfo info("TCollectionItem", &TPersistent::StaticClass(), nullptr, {}, {});
  return info;
}

TCollectionItem::TCollectionItem(TCollection* Collection) {
  SetCollection(Collection);
}

TCollectionItem::~TCollectionItem() {
  SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == Owner) return;
  if (Owner) Owner->RemoveItem(this);
  // Appends at the end of the new collection; RemoveItem has already cleared the old Owner.
  if (Value) Value->InsertItem(this, Value->Count());
}

int TCollectionItem::Index() const {
  return Owner ? Owner->IndexOf(this) : -1;
}

void TCollectionItem::SetIndex(int Value) {
  if (!Owner) return;
  auto& items = Owner->Items;
  const int current = Index();
  // Out-of-range targets are clamped: with 3 items, SetIndex(7) moves the item to index 2 and
  // SetIndex(-1) moves it to 0.
  Value = std::clamp(Value, 0, Owner->Count() - 1);
  if (Value == current) return;
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  Owner->Changed();
}

TPersistent* TCollectionItem::GetOwner() const {
  return Owner;
}

void TCollectionItem::Changed() {
  if (Owner) Owner->ItemChanged(this);
}

const TClassInfo& TCollection::StaticClass() {
  static const TClassInfo info("TCollection", &TPersistent::StaticClass(), nullptr, {}, {});
  return info;
}

TCollection::TCollection(const TClassInfo& ItemClass, TPersistent* Owner)
    : ItemClassInfo(ItemClass), OwnerObject(Owner) {}

TCollection::~TCollection() {
  UpdateCount = 1;  // no change reports while tearing down
  Clear();
}

TCollectionItem* TCollection::Item(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return Items[Index];
}

TCollectionItem* TCollection::Add() {
  return Insert(Count());
}

TCollectionItem* TCollection::Insert(int Index) {
  if (Index < 0 || Index > Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  // Create gets nullptr, and InsertItem attaches the item afterwards. A created object that is not
  // a TCollectionItem is deleted and reported instead.
  TPersistent* created = ItemClassInfo.Create ? ItemClassInfo.Create(nullptr) : nullptr;
  auto* item = dynamic_cast<TCollectionItem*>(created);
  if (!item) {
    delete created;
    throw EInvalidOperation("Cannot create an item of class " + std::string(ItemClassInfo.Name));
  }
  InsertItem(item, Index);
  return item;
}

void TCollection::Delete(int Index) {
  // The item's destructor removes it from Items through SetCollection(nullptr).
  delete Item(Index);
}

void TCollection::Clear() {
  if (Items.empty()) return;
  BeginUpdate();
  while (!Items.empty())
    delete Items.back();
  EndUpdate();
}

int TCollection::IndexOf(const TCollectionItem* Item) const {
  auto it = std::find(Items.begin(), Items.end(), Item);
  return it == Items.end() ? -1 : static_cast<int>(it - Items.begin());
}

void TCollection::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TCollection*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  if (source == this) return;
  BeginUpdate();
  Clear();
  // Each copy is added first, then fills itself from the source item through its own Assign.
  for (const TCollectionItem* item : source->Items)
    Add()->Assign(*item);
  EndUpdate();
}

void TCollection::EndUpdate() {
  if (--UpdateCount == 0) Changed();
}

void TCollection::Changed() {
  if (UpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item, int Index) {
  Items.insert(Items.begin() + Index, Item);
  Item->Owner = this;
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  auto it = std::find(Items.begin(), Items.end(), Item);
  if (it == Items.end()) return;
  Items.erase(it);
  Item->Owner = nullptr;
  Changed();
}

void TCollection::ItemChanged(TCollectionItem* Item) {
  if (UpdateCount == 0) Update(Item);
}
