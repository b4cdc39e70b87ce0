// The engine's singly linked lists. Items belong to the caller; the lists only hold pointers.
// Failures: 5 when a node cannot be allocated, 13 when an item or key to remove is absent.
#pragma once

#include <cstdint>

struct MeListNode {
  void* item;
  MeListNode* next;
};

// Appending and positional insertion.
struct MeList {
  MeListNode* head;
  MeListNode* tail;
};

struct MeKeyedNode {
  void* item;
  uint32_t key;
  MeKeyedNode* next;
};

// Newest entries first, so a lookup finds the newest entry of a key.
struct MeKeyedList {
  MeKeyedNode* head;
};

struct MeStack {
  MeListNode* head;
};

MeList* me_list_new();
int me_list_append(MeList* list, void* item);
// Before the node at `index`; 0 or an empty list puts it at the head, an index at or past the
// end at the tail.
int me_list_insert(MeList* list, void* item, int32_t index);
void* me_list_at(const MeList* list, int32_t index);
int32_t me_list_count(const MeList* list);
int me_list_remove(MeList* list, void* item);
void me_list_free(MeList* list);

MeKeyedList* me_keyed_new();
int me_keyed_push(MeKeyedList* list, void* item, uint32_t key);
void* me_keyed_find(const MeKeyedList* list, uint32_t key);
int me_keyed_remove(MeKeyedList* list, uint32_t key);
void me_keyed_free(MeKeyedList* list);

MeStack* me_stack_new();
int me_stack_push(MeStack* stack, void* item);
int me_stack_remove(MeStack* stack, void* item);
void me_stack_free(MeStack* stack);
