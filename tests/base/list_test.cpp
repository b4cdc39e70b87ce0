/*
 * Checks a linked list that allocates its nodes in blocks and hands out zeroed raw storage for
 * items of a size fixed at construction. Items are added at the tail and filled in by the caller;
 * a removal can call back with the item, which is still readable at that moment, and a user
 * pointer. Several tests number Rec items with Filled, act on the list and compare the order read
 * by Ids. The typed template offers the same operations without casts.
 */
#include "base/containers/CYList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rec {
  int id;
  int extra[2];
};

// Records the ids the callback sees, in order.
int RecordId(void* item, void* user) {
  static_cast<std::vector<int>*>(user)->push_back(static_cast<Rec*>(item)->id);
  return 1;
}

int RecordTyped(Rec* item, void* user) { return RecordId(item, user); }

std::vector<int> Ids(const CYList& list) {
  std::vector<int> ids;
  for (void* item = list.GetHead(); item; item = list.GetNext(item)) {
    ids.push_back(static_cast<Rec*>(item)->id);
  }
  return ids;
}

CYList* Filled(CYList* list, int count) {
  for (int i = 1; i <= count; ++i) static_cast<Rec*>(list->AddTail())->id = i;
  return list;
}

TEST(CYListTest, RemovingFromAnEmptyListDoesNothing) {
  CYList list(sizeof(Rec), 4);
  std::vector<int> seen;
  EXPECT_EQ(0, list.RemoveHead(&RecordId, &seen));
  EXPECT_EQ(0, list.RemoveTail(&RecordId, &seen));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(nullptr, list.GetHead());
}

TEST(CYListTest, RemovingTheOnlyItemLeavesHeadAndTailNull) {
  using Remover = int (*)(CYList&);
  const Remover removers[] = {
      [](CYList& l) { return l.RemoveHead(nullptr, nullptr); },
      [](CYList& l) { return l.RemoveTail(nullptr, nullptr); },
      [](CYList& l) { return l.RemoveNode(l.GetHeadNode(), nullptr, nullptr); },
  };
  for (Remover remove : removers) {
    CYList list(sizeof(Rec), 4);
    Filled(&list, 1);
    EXPECT_EQ(1, remove(list));
    EXPECT_EQ(nullptr, list.GetHeadNode());
    EXPECT_EQ(nullptr, list.GetTailNode());
    EXPECT_EQ(0, list.GetCount());
    // The emptied list still links new items correctly.
    Filled(&list, 2);
    EXPECT_EQ((std::vector<int>{1, 2}), Ids(list));
  }
}

TEST(CYListTest, BlocksHoldTheGrowStepWithAMinimumOfFour) {
  // The block size is the grow step but at least 4, and whole blocks are added: step 2 with 5 adds
  // takes two blocks of 4 = 8 nodes, step 7 with 8 adds takes 14.
  struct Case {
    int growStep, adds, allocated;
  } const cases[] = {
      {2, 4, 4}, {2, 5, 8}, {0, 1, 4}, {4, 9, 12}, {5, 5, 5}, {7, 8, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.growStep << " adds " << c.adds);
    CYList list(sizeof(Rec), c.growStep);
    EXPECT_EQ(0, list.GetAllocatedNodes());
    Filled(&list, c.adds);
    EXPECT_EQ(c.allocated, list.GetAllocatedNodes());
    EXPECT_EQ(c.adds, list.GetCount());
    // Removing everything also gives up the blocks, whereas a single removal keeps its node for
    // reuse.
    list.RemoveAll(nullptr, nullptr);
    EXPECT_EQ(0, list.GetAllocatedNodes());
    EXPECT_EQ(0, list.GetCount());
  }
}

TEST(CYListTest, RemovedNodesAreReusedAndComeBackZeroed) {
  CYList list(sizeof(Rec), 2);
  Filled(&list, 4);
  auto* head = static_cast<Rec*>(list.GetHead());
  // Dirties the item first, so the zeros below must come from clearing the node when it is used
  // again.
  head->extra[0] = 77;
  ASSERT_EQ(1, list.RemoveHead(nullptr, nullptr));
  auto* again = static_cast<Rec*>(list.AddTail());
  EXPECT_EQ(4, list.GetAllocatedNodes());  // no new block
  EXPECT_EQ(0, again->id);
  EXPECT_EQ(0, again->extra[0]);
  EXPECT_EQ(0, again->extra[1]);
}

TEST(CYListTest, RemoveNodeCallsBackAndKeepsTheOrder) {
  struct Case {
    int removeId;
    std::vector<int> left;
  } const cases[] = {
      {1, {2, 3, 4}},
      {2, {1, 3, 4}},
      {3, {1, 2, 4}},
      {4, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    CYList list(sizeof(Rec), 4);
    Filled(&list, 4);
    // The walk has no null check: it relies on removeId being one of the ids 1 to 4 in the list.
    CYList::Node* node = list.GetHeadNode();
    while (static_cast<Rec*>(CYList::ItemOf(node))->id != c.removeId) node = node->next;
    std::vector<int> seen;
    EXPECT_EQ(1, list.RemoveNode(node, &RecordId, &seen));
    EXPECT_EQ(std::vector<int>{c.removeId}, seen);
    EXPECT_EQ(c.left, Ids(list));
    // Removing the last item must move the tail back: without 4, the tail is 3. A stale tail would
    // not show in Ids, which walks forward from the head.
    EXPECT_EQ(c.left.back(), static_cast<Rec*>(CYList::ItemOf(list.GetTailNode()))->id);
  }
}

TEST(CYListTest, RemoveAllCallsBackFromHeadToTail) {
  CYList list(sizeof(Rec), 2);
  Filled(&list, 6);
  std::vector<int> seen;
  list.RemoveAll(&RecordId, &seen);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), seen);
  EXPECT_EQ(nullptr, list.GetHead());
}

TEST(CYListTest, TypedListForwardsItsItemType) {
  CYListT<Rec> list(4);
  for (int i = 1; i <= 3; ++i) list.AddTail()->id = i;
  Rec* second = list.GetNext(list.GetHead());
  std::vector<int> seen;
  EXPECT_EQ(1, list.Remove(second, &RecordTyped, &seen));
  EXPECT_EQ(1, list.RemoveTail(&RecordTyped, &seen));
  list.RemoveAll(&RecordTyped, &seen);
  // Remove reports 2 and RemoveTail 3, so only 1 is left for RemoveAll.
  EXPECT_EQ((std::vector<int>{2, 3, 1}), seen);
  EXPECT_EQ(1, list.AddTail() != nullptr);
  EXPECT_EQ(1, list.RemoveHead(nullptr, nullptr));
}

TEST(CYListTest, ItemsOfAnySizeAreAlignedForPointers) {
  // Sizes such as 1 and 6 are no multiple of a pointer's size, so items cannot simply be packed
  // end to end. Nine adds with step 4 reach a third block.
  for (int size : {1, 4, 6, 12, 20}) {
    CYList list(size, 4);
    for (int i = 0; i < 9; ++i) {
      void* item = list.AddTail();
      EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(item) % alignof(void*)) << size;
      EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(list.GetTailNode()) % alignof(void*)) << size;
    }
  }
}

TEST(CYListTest, HasItsRuntimeClass) {
  CYListT<int> list(4);
  EXPECT_TRUE(list.IsKindOf(YRUNTIME_CLASS(CYList)));
  EXPECT_TRUE(list.IsKindOf(YRUNTIME_CLASS(CYObject)));
  // The template has no class name of its own and reports the one of its base.
  EXPECT_STREQ("CYList", list.GetRuntimeClass()->className);
}

}  // namespace
