/*
 * Tests TlxObjectList, a list of TObject pointers. Covered are adding, inserting and deleting by
 * index, lookup and removal by pointer identity, capacity growth, and index checks. The fixture
 * owns the four objects, so the list only holds their addresses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/object_list.h"
#include "runtime/persistent.h"

namespace {

class ObjectList : public testing::Test {
 protected:
  std::vector<TObject*> Contents() const { return {List.begin(), List.end()}; }

  TObject A, B, C, D;
  TlxObjectList<TObject> List;
};

TEST_F(ObjectList, AddsInsertsAndDeletesShiftingTheTail) {
  // Add returns the index the item lands at.
  EXPECT_EQ(List.Add(&A), 0);
  EXPECT_EQ(List.Add(&C), 1);
  List.Insert(1, &B);
  // Insert at Count appends, so index 3 of a three-item list is allowed.
  List.Insert(3, &D);
  List.Insert(0, &D);
  EXPECT_EQ(Contents(), (std::vector<TObject*>{&D, &A, &B, &C, &D}));
  // After deleting index 0 the list is A, B, C, D, so deleting index 1 removes B.
  List.Delete(0);
  List.Delete(1);
  EXPECT_EQ(Contents(), (std::vector<TObject*>{&A, &C, &D}));
  EXPECT_EQ(List[1], &C);
}

TEST_F(ObjectList, FindsAndRemovesByIdentity) {
  for (TObject* item : {&A, &B, &A})
    List.Add(item);
  EXPECT_EQ(List.IndexOf(&A), 0);
  EXPECT_EQ(List.IndexOf(&C), -1);
  // Only the first match is removed, and its former index is returned.
  EXPECT_EQ(List.Remove(&A), 0);
  EXPECT_EQ(Contents(), (std::vector<TObject*>{&B, &A}));
  EXPECT_EQ(List.Remove(&C), -1);
  EXPECT_EQ(List.Count(), 2);
}

TEST_F(ObjectList, GrowsItsCapacityInStepsOfSixteen) {
  EXPECT_EQ(List.Capacity(), 0);
  const struct {
    int Count;
    int Capacity;
  } steps[] = {{1, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}};
  for (const auto& step : steps) {
    while (List.Count() < step.Count)
      List.Insert(List.Count() / 2, &A);
    EXPECT_EQ(List.Capacity(), step.Capacity) << step.Count;
  }
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  // Clear gives back the capacity as well as the items.
  EXPECT_EQ(List.Capacity(), 0);
}

TEST_F(ObjectList, RejectsInvalidPositions) {
  List.Add(&A);
  List.Add(&B);
  // Valid indexes are 0 to Count-1 for access and Delete, and 0 to Count for Insert; each case
  // goes one step past either end.
  const std::function<void()> cases[] = {
      [&] { (void)List[-1]; },     [&] { (void)List[2]; },  [&] { List.Insert(-1, &C); },
      [&] { List.Insert(3, &C); }, [&] { List.Delete(2); }, [&] { List.Delete(-1); },
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    try {
      cases[i]();
      ADD_FAILURE() << "case " << i << ": no error";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), "List index error") << i;
    }
  }
  // None of the rejected calls changed the list.
  EXPECT_EQ(Contents(), (std::vector<TObject*>{&A, &B}));
}

}  // namespace
