#include "base/containers/CYTree.h"

YIMPLEMENT_CLASS(CYTree, CYObject)

namespace {

// Removals hand every item to the callback whatever it returns; only Walk's own callers may stop
// a walk, so a release callback that happens to return 0 cannot leave items unreleased.
struct YRemovalCallback {
  YItemCallback callback;
  void* user;
};

int CallIgnoringResult(void* item, void* self) {
  auto* c = static_cast<YRemovalCallback*>(self);
  c->callback(item, c->user);
  return 1;
}

}  // namespace

CYTree::CYTree(int itemSize, int nodesPerBlock) {
  m_pool.Init(sizeof(Node), itemSize, nodesPerBlock <= 8 ? 8 : nodesPerBlock);
}

CYTree::~CYTree() { FreeAll(nullptr, nullptr); }

CYTree::Node* CYTree::GetLastChildNode(Node* node) const {
  Node* child = node ? node->firstChild : m_root;
  while (child && child->next) child = child->next;
  return child;
}

void* CYTree::Insert(void* parentItem) {
  auto* node = static_cast<Node*>(m_pool.Take());
  if (!node) return nullptr;
  Node* parent = NodeOrNull(parentItem);
  Node* last = GetLastChildNode(parent);
  node->parent = parent;
  node->prev = last;
  if (last) last->next = node;
  else if (parent) parent->firstChild = node;
  else m_root = node;
  return ItemOf(node);
}

int CYTree::Walk(Node* start, YItemCallback callback, void* user) const {
  if (!callback) return 1;
  Node* node = start ? start : m_root;
  while (node) {
    if (!callback(ItemOf(node), user)) return 0;
    if (node->firstChild) {
      node = node->firstChild;
      continue;
    }
    // No children: the next sibling, or climb until an ancestor has one, never past the start.
    for (;;) {
      if (node == start) return 1;
      if (node->next) {
        node = node->next;
        break;
      }
      node = node->parent;
      if (!node) return 1;
    }
  }
  return 1;
}

int CYTree::RemoveNode(Node* node, YItemCallback callback, void* user) {
  if (!node) return 0;
  if (callback) {
    YRemovalCallback c{callback, user};
    Walk(node, &CallIgnoringResult, &c);
  }
  if (node->prev) node->prev->next = node->next;
  else if (node->parent) node->parent->firstChild = node->next;
  else m_root = node->next;
  if (node->next) node->next->prev = node->prev;
  ReleaseSubtree(node);
  return 1;
}

// Children go back to the free list before their parent, depth-first. Iterative, so a deep tree
// cannot exhaust the stack.
void CYTree::ReleaseSubtree(Node* top) {
  Node* node = top;
  for (;;) {
    if (Node* child = node->firstChild) {
      node->firstChild =
          child->next;  // detach as we descend, so the parent moves on when we return
      node = child;
      continue;
    }
    Node* parent = node->parent;
    bool done = node == top;
    node->parent = nullptr;
    node->prev = nullptr;
    m_pool.Give(node);
    if (done) return;
    node = parent;
  }
}

void CYTree::FreeAll(YItemCallback callback, void* user) {
  if (callback) {
    YRemovalCallback c{callback, user};
    Walk(nullptr, &CallIgnoringResult, &c);
  }
  m_pool.FreeAll();
  m_root = nullptr;
}
