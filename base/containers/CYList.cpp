#include "base/containers/CYList.h"

YIMPLEMENT_CLASS(CYList, CYObject)

CYList::CYList(int itemSize, int growStep) {
  m_pool.Init(sizeof(Node), itemSize, growStep < 5 ? 4 : growStep);
}

CYList::~CYList() { RemoveAll(nullptr, nullptr); }

void* CYList::AddTail() {
  auto* node = static_cast<Node*>(m_pool.Take());
  if (!node) return nullptr;
  node->prev = m_tail;
  if (m_tail) m_tail->next = node;
  else m_head = node;
  m_tail = node;
  return ItemOf(node);
}

void* CYList::GetNext(void* item) const {
  Node* next = NodeOf(item)->next;
  return next ? ItemOf(next) : nullptr;
}

int CYList::RemoveHead(YItemCallback callback, void* user) {
  Node* node = m_head;
  if (!node) return 0;
  if (callback) callback(ItemOf(node), user);
  m_head = node->next;
  if (m_head) m_head->prev = nullptr;
  else m_tail = nullptr;
  m_pool.Give(node);
  return 1;
}

int CYList::RemoveTail(YItemCallback callback, void* user) {
  Node* node = m_tail;
  if (!node) return 0;
  if (callback) callback(ItemOf(node), user);
  m_tail = node->prev;
  if (m_tail) m_tail->next = nullptr;
  else m_head = nullptr;
  m_pool.Give(node);
  return 1;
}

int CYList::RemoveNode(Node* node, YItemCallback callback, void* user) {
  if (!node) return 0;
  if (node == m_head) return RemoveHead(callback, user);
  if (node == m_tail) return RemoveTail(callback, user);
  if (callback) callback(ItemOf(node), user);
  node->prev->next = node->next;
  node->next->prev = node->prev;
  m_pool.Give(node);
  return 1;
}

void CYList::RemoveAll(YItemCallback callback, void* user) {
  if (callback) {
    for (Node* node = m_head; node; node = node->next) callback(ItemOf(node), user);
  }
  m_pool.FreeAll();
  m_head = nullptr;
  m_tail = nullptr;
}
