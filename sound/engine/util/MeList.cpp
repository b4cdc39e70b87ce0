#include "sound/engine/util/MeList.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

constexpr int kListPool = 5;
constexpr int kKeyedPool = 4;

MeListNode* NewNode(void* item) {
  auto* node = static_cast<MeListNode*>(me_alloc(sizeof(MeListNode), kListPool));
  if (node) *node = MeListNode{item, nullptr};
  return node;
}

void FreeNodes(MeListNode* node) {
  while (node) {
    MeListNode* next = node->next;
    me_free(node);
    node = next;
  }
}

}  // namespace

MeList* me_list_new() {
  auto* list = static_cast<MeList*>(me_alloc(sizeof(MeList), kListPool));
  if (list) *list = MeList{nullptr, nullptr};
  return list;
}

int me_list_append(MeList* list, void* item) {
  MeListNode* node = NewNode(item);
  if (!node) return ME_E_NO_MEMORY;
  if (list->tail) list->tail->next = node;
  else list->head = node;
  list->tail = node;
  return ME_OK;
}

int me_list_insert(MeList* list, void* item, int32_t index) {
  if (!list->head || index <= 0) {
    MeListNode* node = NewNode(item);
    if (!node) return ME_E_NO_MEMORY;
    node->next = list->head;
    list->head = node;
    if (!list->tail) list->tail = node;
    return ME_OK;
  }
  MeListNode* before = list->head;
  for (int32_t i = 1; i < index && before->next; ++i) before = before->next;
  if (!before->next) return me_list_append(list, item);
  MeListNode* node = NewNode(item);
  if (!node) return ME_E_NO_MEMORY;
  node->next = before->next;
  before->next = node;
  return ME_OK;
}

void* me_list_at(const MeList* list, int32_t index) {
  if (index < 0) return nullptr;
  MeListNode* node = list->head;
  while (node && index-- > 0) node = node->next;
  return node ? node->item : nullptr;
}

int32_t me_list_count(const MeList* list) {
  int32_t n = 0;
  for (MeListNode* node = list->head; node; node = node->next) ++n;
  return n;
}

int me_list_remove(MeList* list, void* item) {
  MeListNode* previous = nullptr;
  for (MeListNode* node = list->head; node; previous = node, node = node->next) {
    if (node->item != item) continue;
    if (previous) previous->next = node->next;
    else list->head = node->next;
    if (list->tail == node) list->tail = previous;
    me_free(node);
    return ME_OK;
  }
  return ME_E_NOT_FOUND;
}

void me_list_free(MeList* list) {
  if (!list) return;
  FreeNodes(list->head);
  me_free(list);
}

MeKeyedList* me_keyed_new() {
  auto* list = static_cast<MeKeyedList*>(me_alloc(sizeof(MeKeyedList), kKeyedPool));
  if (list) list->head = nullptr;
  return list;
}

int me_keyed_push(MeKeyedList* list, void* item, uint32_t key) {
  auto* node = static_cast<MeKeyedNode*>(me_alloc(sizeof(MeKeyedNode), kKeyedPool));
  if (!node) return ME_E_NO_MEMORY;
  *node = MeKeyedNode{item, key, list->head};
  list->head = node;
  return ME_OK;
}

void* me_keyed_find(const MeKeyedList* list, uint32_t key) {
  for (MeKeyedNode* node = list->head; node; node = node->next) {
    if (node->key == key) return node->item;
  }
  return nullptr;
}

int me_keyed_remove(MeKeyedList* list, uint32_t key) {
  for (MeKeyedNode** link = &list->head; *link; link = &(*link)->next) {
    if ((*link)->key != key) continue;
    MeKeyedNode* node = *link;
    *link = node->next;
    me_free(node);
    return ME_OK;
  }
  return ME_E_NOT_FOUND;
}

void me_keyed_free(MeKeyedList* list) {
  if (!list) return;
  MeKeyedNode* node = list->head;
  while (node) {
    MeKeyedNode* next = node->next;
    me_free(node);
    node = next;
  }
  me_free(list);
}

MeStack* me_stack_new() {
  auto* stack = static_cast<MeStack*>(me_alloc(sizeof(MeStack), kListPool));
  if (stack) stack->head = nullptr;
  return stack;
}

int me_stack_push(MeStack* stack, void* item) {
  MeListNode* node = NewNode(item);
  if (!node) return ME_E_NO_MEMORY;
  node->next = stack->head;
  stack->head = node;
  return ME_OK;
}

int me_stack_remove(MeStack* stack, void* item) {
  for (MeListNode** link = &stack->head; *link; link = &(*link)->next) {
    if ((*link)->item != item) continue;
    MeListNode* node = *link;
    *link = node->next;
    me_free(node);
    return ME_OK;
  }
  return ME_E_NOT_FOUND;
}

void me_stack_free(MeStack* stack) {
  if (!stack) return;
  FreeNodes(stack->head);
  me_free(stack);
}
