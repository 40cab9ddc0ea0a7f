#pragma once
// TCollection: an owned, ordered list of items of one class, streamed as a collection value.

#include <memory>
#include <vector>

#include "runtime/persistent.h"

class TCollection;

class TCollectionItem : public TPersistent {
 public:
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;
  TCollectionItem(const TCollectionItem&) = delete;
  TCollectionItem& operator=(const TCollectionItem&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TCollection* Collection() const { return Owner; }
  // Moves the item into another collection (or out of any with nullptr).
  void SetCollection(TCollection* Value);
  int Index() const;
  void SetIndex(int Value);
  TPersistent* GetOwner() const override;

 protected:
  // Tells the collection that this item changed.
  void Changed();

 private:
  friend class TCollection;
  TCollection* Owner = nullptr;
};

class TCollection : public TPersistent {
 public:
  TCollection(const TClassInfo& ItemClass, TPersistent* Owner = nullptr);
  ~TCollection() override;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const TClassInfo& ItemClass() const { return ItemClassInfo; }
  int Count() const { return static_cast<int>(Items.size()); }
  // Raises EListError for an index outside 0..Count-1.
  TCollectionItem* Item(int Index) const;
  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int IndexOf(const TCollectionItem* Item) const;

  // Replaces the items by copies of Source's items.
  void Assign(const TPersistent& Source) override;
  TPersistent* GetOwner() const override { return OwnerObject; }

  // Changes made between BeginUpdate and EndUpdate are reported once, at the end.
  void BeginUpdate() { ++UpdateCount; }
  void EndUpdate();

 protected:
  // Called after a change; Item is the changed item or nullptr for the whole collection.
  virtual void Update(TCollectionItem* Item) { (void)Item; }
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item, int Index);
  void RemoveItem(TCollectionItem* Item);
  void ItemChanged(TCollectionItem* Item);

  const TClassInfo& ItemClassInfo;
  TPersistent* OwnerObject;
  std::vector<TCollectionItem*> Items;
  int UpdateCount = 0;
};

// Indexed access with the item type of a collection subclass.
template <class T>
class TTypedCollection : public TCollection {
 public:
  explicit TTypedCollection(TPersistent* Owner = nullptr) : TCollection(T::StaticClass(), Owner) {}
  T* operator[](int Index) const { return static_cast<T*>(TCollection::Item(Index)); }
  T* Add() { return static_cast<T*>(TCollection::Add()); }
};
