/*
 * Checks CYTree, which hands out zeroed item memory of a fixed size, and CYTreeT, its typed form.
 * Most tests build the same seven-entry Sample, walk or remove part of it with the Visit callback,
 * and compare the recorded names with the expected pre-order. Insert and the item navigation take
 * item pointers, while Walk and RemoveNode take nodes, so NodeOf has to convert between the two.
 */
#include "base/containers/CYTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tree is created with sizeof(Entry), so an item has room for seven characters and the closing
// zero.
struct Entry {
  char name[8];
};

struct Visits {
  std::vector<std::string> names;
  size_t stopAfter = 0;  // 0: never stop
};

// A result of 1 lets a walk go on and 0 ends it. The name is recorded before the check, so a
// stopAfter of 2 leaves two names, the second being the one that stopped the walk.
int Visit(void* item, void* user) {
  auto* v = static_cast<Visits*>(user);
  v->names.push_back(static_cast<Entry*>(item)->name);
  return v->stopAfter && v->names.size() >= v->stopAfter ? 0 : 1;
}

Entry* Add(CYTree* tree, Entry* parent, const char* name) {
  auto* e = static_cast<Entry*>(tree->Insert(parent));
  std::snprintf(e->name, sizeof e->name, "%s", name);
  return e;
}

// A(A1(A1a), A2), B(B1), C
struct Sample {
  // Members are initialised in the order they are declared, so the tree must come first and a
  // parent before its children. A1a and A2 are inserted after B on purpose: insertion order then
  // differs from pre-order, and a walk that merely followed insertion would fail.
  CYTree tree{sizeof(Entry), 0};
  Entry* a = Add(&tree, nullptr, "A");
  Entry* a1 = Add(&tree, a, "A1");
  Entry* b = Add(&tree, nullptr, "B");
  Entry* a1a = Add(&tree, a1, "A1a");
  Entry* a2 = Add(&tree, a, "A2");
  Entry* b1 = Add(&tree, b, "B1");
  Entry* c = Add(&tree, nullptr, "C");

  CYTree::Node* NodeOf(Entry* e) { return CYTree::NodeOf(e); }
  std::vector<std::string> All() {
    Visits v;
    tree.Walk(nullptr, &Visit, &v);
    return v.names;
  }
};

using Names = std::vector<std::string>;

TEST(CYTreeTest, WalksArePreOrderAndStayInsideTheirStart) {
  Sample s;
  struct Case {
    Entry* start;
    Names visited;
  } const cases[] = {
      {nullptr, {"A", "A1", "A1a", "A2", "B", "B1", "C"}},
      {s.a, {"A", "A1", "A1a", "A2"}},
      {s.a1, {"A1", "A1a"}},
      {s.a2, {"A2"}},  // no children: only itself, not its sibling
      {s.a1a, {"A1a"}},
      {s.b, {"B", "B1"}},
      {s.c, {"C"}},
  };
  for (const Case& c : cases) {
    Visits v;
    // A null start covers the whole tree. The result 1 says that the walk reached its end without
    // being stopped.
    EXPECT_EQ(1, s.tree.Walk(c.start ? s.NodeOf(c.start) : nullptr, &Visit, &v));
    EXPECT_EQ(c.visited, v.names);
  }
}

TEST(CYTreeTest, AWalkStopsWhenTheCallbackSaysSo) {
  Sample s;
  for (size_t stop : {1u, 2u, 5u}) {
    Visits v;
    v.stopAfter = stop;
    EXPECT_EQ(0, s.tree.Walk(nullptr, &Visit, &v));
    EXPECT_EQ(stop, v.names.size());
  }
}

TEST(CYTreeTest, NavigationFollowsInsertionOrder) {
  Sample s;
  EXPECT_EQ(s.a, s.tree.GetFirst());
  EXPECT_EQ(s.a, s.tree.GetFirstChild(nullptr));
  EXPECT_EQ(s.c, s.tree.GetLastChild(nullptr));
  EXPECT_EQ(s.a1, s.tree.GetFirstChild(s.a));
  EXPECT_EQ(s.a2, s.tree.GetLastChild(s.a));
  // B and A1a were inserted between these two, yet they are neighbours because only entries with
  // the same parent are linked as siblings.
  EXPECT_EQ(s.a2, s.tree.GetNext(s.a1));
  EXPECT_EQ(s.a1, s.tree.GetPrev(s.a2));
  EXPECT_EQ(nullptr, s.tree.GetPrev(s.a1));
  EXPECT_EQ(nullptr, s.tree.GetNext(s.c));
  EXPECT_EQ(s.a1, s.tree.GetParent(s.a1a));
  EXPECT_EQ(nullptr, s.tree.GetParent(s.a));
  EXPECT_EQ(nullptr, s.tree.GetFirstChild(s.c));
  // A null node stands for the top level.
  EXPECT_EQ(s.NodeOf(s.a), s.tree.GetNextNode(nullptr));
  EXPECT_EQ(s.NodeOf(s.c), s.tree.GetLastChildNode(nullptr));
  EXPECT_EQ(7, s.tree.GetCount());
}

TEST(CYTreeTest, RemovingANodeReleasesItsSubtreeAndKeepsTheSiblings) {
  struct Case {
    const char* remove;
    // The callback sees a parent before its children, in the same order as a walk from the removed
    // node.
    Names callbackOrder;
    Names left;
  } const cases[] = {
      {"A", {"A", "A1", "A1a", "A2"}, {"B", "B1", "C"}},  {"A1", {"A1", "A1a"}, {"A", "A2", "B", "B1", "C"}},
      {"A2", {"A2"}, {"A", "A1", "A1a", "B", "B1", "C"}}, {"B", {"B", "B1"}, {"A", "A1", "A1a", "A2", "C"}},
      {"C", {"C"}, {"A", "A1", "A1a", "A2", "B", "B1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    // A removal changes the tree, so each case needs a new one.
    Sample s;
    Entry* target = nullptr;
    // Only these five can be looked up. A case naming A1a or B1 would leave target null.
    for (Entry* e : {s.a, s.a1, s.a2, s.b, s.c}) {
      if (std::string(e->name) == c.remove) target = e;
    }
    Visits v;
    EXPECT_EQ(1, s.tree.RemoveNode(s.NodeOf(target), &Visit, &v));
    EXPECT_EQ(c.callbackOrder, v.names);
    EXPECT_EQ(c.left, s.All());
    EXPECT_EQ(static_cast<int>(c.left.size()), s.tree.GetCount());
    // Released nodes are reused, zeroed and unlinked.
    int allocated = s.tree.GetAllocatedNodes();
    // Inserts as many entries as were released. Seven entries leave one spare place in a block of
    // eight, so after removing A the four inserts fit without a new block only if released nodes
    // are used again.
    for (size_t i = 0; i < c.callbackOrder.size(); ++i) {
      auto* e = static_cast<Entry*>(s.tree.Insert(nullptr));
      EXPECT_EQ('\0', e->name[0]);
      EXPECT_EQ(nullptr, s.tree.GetFirstChild(e));
    }
    EXPECT_EQ(allocated, s.tree.GetAllocatedNodes());
  }
}

TEST(CYTreeTest, RemoveNodeOfNullFailsAndANullCallbackIsAllowed) {
  Sample s;
  EXPECT_EQ(0, s.tree.RemoveNode(nullptr, &Visit, nullptr));
  EXPECT_EQ(1, s.tree.RemoveNode(s.NodeOf(s.b), nullptr, nullptr));
  EXPECT_EQ((Names{"A", "A1", "A1a", "A2", "C"}), s.All());
}

// With stopAfter at 1, a Walk would end after A. A removal must still report each item it
// releases, because the callback is the last chance to look at the item before its node can be
// reused.
TEST(CYTreeTest, RemovalsIgnoreTheCallbackResult) {
  using Remover = void (*)(Sample & s, Visits * v);
  struct Case {
    const char* what;
    Remover remove;
    Names seen;
  } const cases[] = {
      {"RemoveNode",
       [](Sample& s, Visits* v) { s.tree.RemoveNode(s.NodeOf(s.a), &Visit, v); },
       {"A", "A1", "A1a", "A2"}},
      {"FreeAll", [](Sample& s, Visits* v) { s.tree.FreeAll(&Visit, v); }, {"A", "A1", "A1a", "A2", "B", "B1", "C"}},
      {"RemoveAll",
       [](Sample& s, Visits* v) { s.tree.RemoveAll(&Visit, v); },
       {"A", "A1", "A1a", "A2", "B", "B1", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample s;
    Visits v;
    v.stopAfter = 1;  // the callback returns 0 from the first item on
    c.remove(s, &v);
    EXPECT_EQ(c.seen, v.names);
  }
}

TEST(CYTreeTest, FreeAllWalksEverythingAndEmptiesTheTree) {
  Sample s;
  Visits v;
  s.tree.FreeAll(&Visit, &v);
  EXPECT_EQ((Names{"A", "A1", "A1a", "A2", "B", "B1", "C"}), v.names);
  EXPECT_EQ(nullptr, s.tree.GetFirst());
  EXPECT_EQ(0, s.tree.GetCount());
  // Unlike RemoveNode, which keeps released nodes for later inserts, FreeAll gives up the blocks
  // too. The insert that follows shows that the tree can still grow again from nothing.
  EXPECT_EQ(0, s.tree.GetAllocatedNodes());
  Add(&s.tree, nullptr, "X");
  EXPECT_EQ(Names{"X"}, s.All());
}

TEST(CYTreeTest, BlocksHoldAtLeastEightNodes) {
  struct Case {
    // The allocated count grows by whole blocks, and a size of 0 becomes 8. Nine inserts at 8 per
    // block need two blocks, so 16 nodes, and 13 inserts at 12 per block need 24.
    int perBlock, inserts, allocated;
  } const cases[] = {{0, 8, 8}, {8, 9, 16}, {9, 9, 9}, {12, 13, 24}};
  for (const Case& c : cases) {
    CYTree tree(sizeof(Entry), c.perBlock);
    for (int i = 0; i < c.inserts; ++i) tree.Insert(nullptr);
    EXPECT_EQ(c.allocated, tree.GetAllocatedNodes()) << c.perBlock;
  }
}

TEST(CYTreeTest, ADeepChainIsWalkedAndReleasedWithoutRecursion) {
  CYTree tree(sizeof(int), 64);
  void* parent = nullptr;
  void* top = nullptr;
  // Each item becomes the parent of the next, which makes a tree 200000 levels deep. One call
  // frame per level could exhaust the stack.
  for (int i = 0; i < 200000; ++i) {
    parent = tree.Insert(parent);
    if (!top) top = parent;
  }
  int count = 0;
  tree.Walk(
      nullptr, [](void*, void* user) { return ++*static_cast<int*>(user), 1; }, &count);
  EXPECT_EQ(200000, count);
  EXPECT_EQ(1, tree.RemoveNode(CYTree::NodeOf(top), nullptr, nullptr));
  EXPECT_EQ(0, tree.GetCount());
}

struct Song {
  int id;
};

// The item is itself a Song pointer, so the callback gets a pointer to that pointer and has to
// follow both.
int RecordSong(Song** item, void* user) {
  static_cast<std::vector<int>*>(user)->push_back((*item)->id);
  return 1;
}

TEST(CYTreeTTest, StoresPointerValuesAndForwardsItsItemType) {
  // The tree holds only the addresses of these songs, so they must outlive the callbacks that read
  // them.
  Song folder{1}, first{2}, second{3};
  CYTreeT<Song*> tree(16);
  Song** f = tree.InsertValue(nullptr, &folder);
  tree.InsertValue(f, &first);
  Song** s2 = tree.InsertValue(f, &second);
  EXPECT_EQ(&first, *tree.GetFirstChild(f));
  EXPECT_EQ(s2, tree.GetNext(tree.GetFirstChild(f)));
  EXPECT_EQ(f, tree.GetParent(s2));
  std::vector<int> seen;
  EXPECT_EQ(1, tree.Walk(nullptr, &RecordSong, &seen));
  EXPECT_EQ((std::vector<int>{1, 2, 3}), seen);
  seen.clear();
  EXPECT_EQ(1, tree.Remove(f, &RecordSong, &seen));
  EXPECT_EQ((std::vector<int>{1, 2, 3}), seen);
  EXPECT_EQ(nullptr, tree.GetFirst());
  // The typed tree still identifies itself as a CYTree in the run-time class check.
  EXPECT_TRUE(tree.IsKindOf(YRUNTIME_CLASS(CYTree)));
}

}  // namespace
