// Doubly linked list of fixed-size items whose nodes come from pooled blocks.
#pragma once

#include "base/core/CYObject.h"
#include "base/core/YItemCallback.h"
#include "base/containers/YNodePool.h"

class CYList : public CYObject {
  YDECLARE_CLASS(CYList)

 public:
  struct Node {
    Node* next;
    Node* prev;
    // the item bytes follow
  };

  // growStep: nodes per pooled block (4 when below 5).
  CYList(int itemSize, int growStep);
  ~CYList() override;
  CYList(const CYList&) = delete;
  CYList& operator=(const CYList&) = delete;

  // Appends a zero-filled item; null when no node could be allocated.
  void* AddTail();
  void* GetHead() const { return m_head ? ItemOf(m_head) : nullptr; }
  void* GetNext(void* item) const;
  Node* GetHeadNode() const { return m_head; }
  Node* GetTailNode() const { return m_tail; }
  int GetCount() const { return m_pool.liveNodes; }
  // Nodes held in pooled blocks, live or free.
  int GetAllocatedNodes() const { return m_pool.totalNodes; }

  // 0 when the list is empty; otherwise calls the callback on the item, unlinks it and returns 1.
  int RemoveHead(YItemCallback callback, void* user);
  int RemoveTail(YItemCallback callback, void* user);
  int RemoveNode(Node* node, YItemCallback callback, void* user);
  // Callback on every item from head to tail, then every block goes back to the heap.
  void RemoveAll(YItemCallback callback, void* user);

  static void* ItemOf(Node* node) { return node + 1; }
  static Node* NodeOf(void* item) { return static_cast<Node*>(item) - 1; }

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  YNodePool m_pool;
};

// A list of T: the same list with the item type filled in.
template <class T>
class CYListT : public CYList {
 public:
  using Callback = int (*)(T* item, void* user);

  explicit CYListT(int growStep) : CYList(static_cast<int>(sizeof(T)), growStep) {}

  T* AddTail() { return static_cast<T*>(CYList::AddTail()); }
  T* GetHead() const { return static_cast<T*>(CYList::GetHead()); }
  T* GetNext(T* item) const { return static_cast<T*>(CYList::GetNext(item)); }

  int Remove(T* item, Callback callback, void* user) {
    YTypedCallback<T> c{callback, user};
    return RemoveNode(item ? NodeOf(item) : nullptr, c.Untyped(), c.Self());
  }
  int RemoveHead(Callback callback, void* user) {
    YTypedCallback<T> c{callback, user};
    return CYList::RemoveHead(c.Untyped(), c.Self());
  }
  int RemoveTail(Callback callback, void* user) {
    YTypedCallback<T> c{callback, user};
    return CYList::RemoveTail(c.Untyped(), c.Self());
  }
  void RemoveAll(Callback callback, void* user) {
    YTypedCallback<T> c{callback, user};
    CYList::RemoveAll(c.Untyped(), c.Self());
  }
};
