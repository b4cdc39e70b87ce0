#include "base/containers/CYArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/containers/CYArrayT.h"

namespace {

int RecordInt(void* item, void* user) {
  static_cast<std::vector<int>*>(user)->push_back(*static_cast<int*>(item));
  return 1;
}

std::vector<int> Values(const CYArray& a) {
  std::vector<int> v;
  for (int i = 0; i < a.GetCount(); ++i) v.push_back(*static_cast<int*>(a.GetAt(i)));
  return v;
}

void Put(CYArray* a, int index, int value) { *static_cast<int*>(a->InsertAt(index)) = value; }

TEST(CYArrayTest, ItemSizeIsRoundedToFourBytes) {
  CYArray a(6, 4);
  auto* first = static_cast<unsigned char*>(a.Add());
  auto* second = static_cast<unsigned char*>(a.Add());
  EXPECT_EQ(8, second - first);
  EXPECT_EQ(0, a.IndexOf(first));
  EXPECT_EQ(1, a.IndexOf(second));
  EXPECT_EQ(-1, a.IndexOf(first + 4));
  EXPECT_EQ(-1, a.IndexOf(second + 8));  // past the live items
  EXPECT_EQ(-1, a.IndexOf(first - 8));
  EXPECT_EQ(nullptr, a.GetAt(2));
  EXPECT_EQ(nullptr, a.GetAt(-1));
}

TEST(CYArrayTest, InsertAtPlacesItemsAndOutOfRangeAppends) {
  struct Case {
    int index;
    std::vector<int> after;
  } const cases[] = {
      {0, {9, 1, 2, 3}},   {1, {1, 9, 2, 3}},  {3, {1, 2, 3, 9}},
      {100, {1, 2, 3, 9}}, {-1, {1, 2, 3, 9}}, {-7, {1, 2, 3, 9}},
  };
  for (const Case& c : cases) {
    CYArray a(sizeof(int), 4);
    for (int v : {1, 2, 3}) Put(&a, -1, v);
    void* item = a.InsertAt(c.index);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(0, *static_cast<int*>(item));  // new items are zero-filled
    *static_cast<int*>(item) = 9;
    EXPECT_EQ(c.after, Values(a)) << c.index;
  }
}

TEST(CYArrayTest, CapacityGrowsInWholeSteps) {
  struct Case {
    int growStep, adds, capacity;
  } const cases[] = {
      {0, 1, 4}, {3, 5, 8}, {4, 4, 4}, {4, 5, 8}, {10, 11, 20}, {32, 1, 32},
  };
  for (const Case& c : cases) {
    CYArray a(sizeof(int), c.growStep);
    for (int i = 0; i < c.adds; ++i) Put(&a, -1, i);
    EXPECT_EQ(c.capacity, a.GetCapacity()) << c.growStep << " " << c.adds;
  }
  CYArray a(sizeof(int), 10);
  EXPECT_EQ(1, a.SetCapacity(15));
  EXPECT_EQ(20, a.GetCapacity());
  EXPECT_EQ(1, a.SetCapacity(3));  // never shrinks
  EXPECT_EQ(20, a.GetCapacity());
}

TEST(CYArrayTest, AnImpossibleCapacityFailsAndKeepsTheItems) {
  CYArray a(1 << 20, 4);
  Put(&a, -1, 5);
  EXPECT_EQ(0, a.SetCapacity(1 << 20));
  EXPECT_EQ(4, a.GetCapacity());
  EXPECT_EQ(std::vector<int>{5}, Values(a));
}

TEST(CYArrayTest, RemoveAtCallsBackAndClosesTheGap) {
  CYArray a(sizeof(int), 4);
  for (int v : {1, 2, 3, 4, 5}) Put(&a, -1, v);
  std::vector<int> seen;
  EXPECT_EQ(0, a.RemoveAt(5, &RecordInt, &seen));
  EXPECT_EQ(0, a.RemoveAt(-1, &RecordInt, &seen));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(1, a.RemoveAt(1, &RecordInt, &seen));
  EXPECT_EQ(1, a.RemoveAt(3, &RecordInt, &seen));
  EXPECT_EQ((std::vector<int>{2, 5}), seen);
  EXPECT_EQ((std::vector<int>{1, 3, 4}), Values(a));
}

TEST(CYArrayTest, RemoveAllCallsBackFromTheFirstAndFreesTheStorage) {
  CYArray a(sizeof(int), 4);
  for (int v : {1, 2, 3, 4, 5}) Put(&a, -1, v);
  std::vector<int> seen;
  a.RemoveAll(&RecordInt, &seen);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), seen);
  EXPECT_EQ(0, a.GetCount());
  EXPECT_EQ(0, a.GetCapacity());
  Put(&a, -1, 7);
  EXPECT_EQ(std::vector<int>{7}, Values(a));
  EXPECT_TRUE(a.IsKindOf(YRUNTIME_CLASS(CYArray)));
}

// Pointer array.

struct View {
  int id;
};

int RecordView(View** slot, void* user) {
  static_cast<std::vector<int>*>(user)->push_back((*slot)->id);
  return 1;
}

std::vector<int> ViewIds(const CYArrayT<View*>& a) {
  std::vector<int> ids;
  for (int i = 0; i < a.GetCount(); ++i) ids.push_back((*a.GetAt(i))->id);
  return ids;
}

TEST(CYArrayTTest, InsertAtReturnsTheIndexAndOutOfRangeAppends) {
  View v[5] = {{1}, {2}, {3}, {4}, {5}};
  CYArrayT<View*> a(32);
  EXPECT_EQ(0, a.Add(&v[0]));
  EXPECT_EQ(1, a.Add(&v[1]));
  EXPECT_EQ(0, a.InsertAt(0, &v[2]));
  EXPECT_EQ(3, a.InsertAt(50, &v[3]));
  EXPECT_EQ(4, a.InsertAt(-2, &v[4]));
  EXPECT_EQ((std::vector<int>{3, 1, 2, 4, 5}), ViewIds(a));
}

TEST(CYArrayTTest, GrowsAcrossStepsKeepingThePointers) {
  std::vector<View> views(23);
  CYArrayT<View*> a(0);  // grow step 4
  for (int i = 0; i < 23; ++i) {
    views[i].id = i;
    ASSERT_EQ(i, a.Add(&views[i]));
  }
  for (int i = 0; i < 23; ++i) EXPECT_EQ(&views[i], *a.GetAt(i));
}

TEST(CYArrayTTest, RemovalsCallBackAndRemoveAllStartsAtTheLastSlot) {
  View v[4] = {{1}, {2}, {3}, {4}};
  CYArrayT<View*> a(4);
  for (View& x : v) a.Add(&x);
  std::vector<int> seen;
  EXPECT_EQ(0, a.RemoveAt(4, &RecordView, &seen));
  EXPECT_EQ(1, a.RemoveAt(1, &RecordView, &seen));
  EXPECT_EQ((std::vector<int>{1, 3, 4}), ViewIds(a));
  a.RemoveAll(&RecordView, &seen);
  EXPECT_EQ((std::vector<int>{2, 4, 3, 1}), seen);
  EXPECT_EQ(0, a.GetCount());
  EXPECT_EQ(0, a.Add(&v[0]));  // the storage stays usable
}

}  // namespace
