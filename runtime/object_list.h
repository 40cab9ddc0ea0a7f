#pragma once
// TlxObjectList: the scene library's growable list of object pointers, e.g. the children of a
// scene object. It does not own its items: freeing the list never frees them.

#include <vector>

namespace lx::detail {
[[noreturn]] void ThrowListIndexError();
}

template <class T>
class TlxObjectList {
 public:
  // The capacity grows by this many entries whenever an append or insert finds the list full.
  static constexpr int GrowthStep = 16;

  int Count() const { return static_cast<int>(Items.size()); }
  int Capacity() const { return Reserved; }
  // Every positional access is checked: an invalid index raises EListError ("List index error").
  T* operator[](int Index) const {
    Check(Index, Count());
    return Items[Index];
  }
  // Appends Item and returns its index.
  int Add(T* Item) {
    Insert(Count(), Item);
    return Count() - 1;
  }
  // Inserts before Index (0..Count), shifting the tail up.
  void Insert(int Index, T* Item) {
    Check(Index, Count() + 1);
    if (Count() == Reserved) {
      Reserved += GrowthStep;
      Items.reserve(Reserved);
    }
    Items.insert(Items.begin() + Index, Item);
  }
  // Removes the entry at Index, shifting the tail down.
  void Delete(int Index) {
    Check(Index, Count());
    Items.erase(Items.begin() + Index);
  }
  // Index of the first entry that is Item (by identity), -1 when absent.
  int IndexOf(const T* Item) const {
    for (int i = 0; i < Count(); ++i)
      if (Items[i] == Item) return i;
    return -1;
  }
  // Removes the first entry that is Item and returns its former index; -1 (and no change)
  // when Item is not in the list.
  int Remove(const T* Item) {
    const int index = IndexOf(Item);
    if (index >= 0) Delete(index);
    return index;
  }
  // Empties the list and releases its storage.
  void Clear() {
    std::vector<T*>().swap(Items);
    Reserved = 0;
  }

  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

 private:
  static void Check(int Index, int Limit) {
    if (Index < 0 || Index >= Limit) lx::detail::ThrowListIndexError();
  }

  std::vector<T*> Items;
  int Reserved = 0;
};
