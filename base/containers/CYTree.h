// N-ary tree of fixed-size items whose nodes come from pooled blocks. Children keep the order in
// which they were inserted; walks are depth-first, pre-order.
#pragma once

#include "base/core/CYObject.h"
#include "base/core/YItemCallback.h"
#include "base/containers/YNodePool.h"

class CYTree : public CYObject {
  YDECLARE_CLASS(CYTree)

 public:
  struct Node {
    Node* next;  // next sibling; also the free-list link
    Node* prev;
    Node* parent;
    Node* firstChild;
    // the item bytes follow
  };

  // nodesPerBlock: 8 when it is 8 or less.
  CYTree(int itemSize, int nodesPerBlock);
  ~CYTree() override;
  CYTree(const CYTree&) = delete;
  CYTree& operator=(const CYTree&) = delete;

  // A zero-filled item appended as the last child of parent (null: the last top-level item);
  // null when no node could be allocated.
  void* Insert(void* parent);

  // Item forms; a null item stands for the top level where it is accepted.
  void* GetFirst() const { return ItemOrNull(m_root); }
  void* GetFirstChild(void* item) const { return ItemOrNull(GetFirstChildNode(NodeOrNull(item))); }
  void* GetLastChild(void* item) const { return ItemOrNull(GetLastChildNode(NodeOrNull(item))); }
  // The item must not be null.
  void* GetNext(void* item) const { return ItemOrNull(NodeOf(item)->next); }
  void* GetPrev(void* item) const { return ItemOrNull(NodeOf(item)->prev); }
  void* GetParent(void* item) const { return ItemOrNull(NodeOf(item)->parent); }

  // Node forms; for a null node each gives the first top-level node (GetLastChildNode the last).
  Node* GetRootNode() const { return m_root; }
  Node* GetFirstChildNode(Node* node) const { return node ? node->firstChild : m_root; }
  Node* GetLastChildNode(Node* node) const;
  Node* GetNextNode(Node* node) const { return node ? node->next : m_root; }
  Node* GetPrevNode(Node* node) const { return node ? node->prev : m_root; }
  Node* GetParentNode(Node* node) const { return node ? node->parent : m_root; }

  int GetCount() const { return m_pool.liveNodes; }
  int GetAllocatedNodes() const { return m_pool.totalNodes; }

  // Visits start and its descendants (null start: the whole tree) in pre-order; a callback result
  // of 0 ends the walk at once. Returns 0 when the callback stopped it, else 1.
  int Walk(Node* start, YItemCallback callback, void* user) const;
  // Calls the callback on the node's subtree (pre-order, the node first), then unlinks the node and
  // returns it and its descendants to the free list. 0 for a null node.
  int RemoveNode(Node* node, YItemCallback callback, void* user);
  // Walks the whole tree with the callback, then every block goes back to the heap.
  void FreeAll(YItemCallback callback, void* user);
  void RemoveAll(YItemCallback callback, void* user) { FreeAll(callback, user); }

  static void* ItemOf(Node* node) { return node + 1; }
  static Node* NodeOf(void* item) { return static_cast<Node*>(item) - 1; }

 private:
  static void* ItemOrNull(Node* node) { return node ? ItemOf(node) : nullptr; }
  static Node* NodeOrNull(void* item) { return item ? NodeOf(item) : nullptr; }
  void ReleaseSubtree(Node* node);

  Node* m_root = nullptr;  // first top-level node
  YNodePool m_pool;
};

// A tree of T: the same tree with the item type filled in.
template <class T>
class CYTreeT : public CYTree {
 public:
  using Callback = int (*)(T* item, void* user);

  explicit CYTreeT(int nodesPerBlock) : CYTree(static_cast<int>(sizeof(T)), nodesPerBlock) {}

  T* Insert(T* parent) { return static_cast<T*>(CYTree::Insert(parent)); }
  // Insert, then store the value in the new item.
  T* InsertValue(T* parent, const T& value) {
    T* item = Insert(parent);
    if (item) *item = value;
    return item;
  }
  T* GetFirst() const { return static_cast<T*>(CYTree::GetFirst()); }
  T* GetFirstChild(T* item) const { return static_cast<T*>(CYTree::GetFirstChild(item)); }
  T* GetLastChild(T* item) const { return static_cast<T*>(CYTree::GetLastChild(item)); }
  T* GetNext(T* item) const { return static_cast<T*>(CYTree::GetNext(item)); }
  T* GetPrev(T* item) const { return static_cast<T*>(CYTree::GetPrev(item)); }
  T* GetParent(T* item) const { return static_cast<T*>(CYTree::GetParent(item)); }

  // start null: the whole tree.
  int Walk(T* start, Callback callback, void* user) const {
    YTypedCallback<T> c{callback, user};
    return CYTree::Walk(start ? NodeOf(start) : nullptr, c.Untyped(), c.Self());
  }
  int Remove(T* item, Callback callback, void* user) {
    YTypedCallback<T> c{callback, user};
    return RemoveNode(item ? NodeOf(item) : nullptr, c.Untyped(), c.Self());
  }
  void RemoveAll(Callback callback, void* user) {
    YTypedCallback<T> c{callback, user};
    FreeAll(c.Untyped(), c.Self());
  }
};
