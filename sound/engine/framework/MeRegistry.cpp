/*
 * Creates components by interface and class, or by interface and media type. Two keyed lists, both
 * keyed by interface, hold the data: one leads to the factories of each class, the other to a map
 * from type to class. Creation by type looks up the class in the second and then goes through the
 * first.
 */
#include "sound/engine/framework/MeRegistry.h"

#include "sound/engine/util/MeList.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

struct FactoryEntry {
  uint32_t cls;
  MeFactory factory;
};

// Null both when the interface has no factories and when the class isn't among them.
const FactoryEntry* FindFactory(const MeRegistry* r, uint32_t iid, uint32_t cls) {
  auto* stack = static_cast<MeStack*>(me_keyed_find(r->factories, iid));
  for (MeListNode* n = stack ? stack->head : nullptr; n; n = n->next) {
    auto* entry = static_cast<const FactoryEntry*>(n->item);
    if (entry->cls == cls) return entry;
  }
  return nullptr;
}

}  // namespace

MeRegistry* me_registry_new(MeEngine* engine, int* status) {
  auto* r = static_cast<MeRegistry*>(me_alloc(sizeof(MeRegistry), 1));
  if (r) {
    r->engine = engine;
    r->factories = me_keyed_new();
    r->typeMap = me_keyed_new();
    // Both lists are assigned before this test, so me_registry_free finds a list or null in each
    // member.
    if (!r->factories || !r->typeMap) {
      me_registry_free(r);
      r = nullptr;
    }
  }
  if (status) *status = r ? ME_OK : ME_E_NO_MEMORY;
  return r;
}

int me_registry_add_factory(MeRegistry* r, uint32_t iid, uint32_t cls, MeFactory factory) {
  // Refusing a second factory for the same pair means the order of the stack never affects which
  // one is found.
  if (FindFactory(r, iid, cls)) return ME_E_DUPLICATE_FACTORY;
  auto* stack = static_cast<MeStack*>(me_keyed_find(r->factories, iid));
  if (!stack) {
    stack = me_stack_new();
    if (!stack) return ME_E_NO_MEMORY;
    // The registry owns the stack only once this push succeeds; until then it has to be freed
    // here. An empty stack left by a later failure stays registered and is reused by the next add.
    if (me_keyed_push(r->factories, stack, iid) != ME_OK) {
      me_stack_free(stack);
      return ME_E_NO_MEMORY;
    }
  }
  auto* entry = static_cast<FactoryEntry*>(me_alloc(sizeof(FactoryEntry), 1));
  if (!entry) return ME_E_NO_MEMORY;
  *entry = FactoryEntry{cls, factory};
  if (me_stack_push(stack, entry) != ME_OK) {
    me_free(entry);
    return ME_E_NO_MEMORY;
  }
  return ME_OK;
}

// The class number itself is stored in the item pointer, with no allocation. A class of 0 would be
// stored as null and looked up as missing, so classes must be nonzero.
int me_registry_map_type(MeRegistry* r, uint32_t type, uint32_t iid, uint32_t cls) {
  auto* map = static_cast<MeKeyedList*>(me_keyed_find(r->typeMap, iid));
  if (!map) {
    map = me_keyed_new();
    if (!map) return ME_E_NO_MEMORY;
    if (me_keyed_push(r->typeMap, map, iid) != ME_OK) {
      me_keyed_free(map);
      return ME_E_NO_MEMORY;
    }
  }
  // Newest first: the later mapping of a type is the one found.
  return me_keyed_push(map, reinterpret_cast<void*>(uintptr_t{cls}), type) == ME_OK ? ME_OK : ME_E_NO_MEMORY;
}

int me_registry_lookup(MeRegistry* r, uint32_t* cls, uint32_t iid, uint32_t type) {
  auto* map = static_cast<MeKeyedList*>(me_keyed_find(r->typeMap, iid));
  // Kept apart from an unknown type: here the interface has no mappings at all.
  // me_registry_create_for_type merges the two cases.
  if (!map) return ME_E_NO_TYPE_MAP;
  void* found = me_keyed_find(map, type);
  if (!found) return ME_E_NO_INTERFACE;
  if (cls) *cls = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(found));
  return ME_OK;
}

int me_registry_create(MeRegistry* r, uint32_t iid, uint32_t cls, MeInterface** out, uint32_t wanted) {
  if (!out) return ME_E_NULL;
  *out = nullptr;
  const FactoryEntry* entry = FindFactory(r, iid, cls);
  if (!entry) return ME_E_NO_FACTORY;
  MeInterface* made = entry->factory(r->engine);
  if (!made) return ME_E_NO_MEMORY;
  // With no interface wanted, the caller gets the factory's own record. New objects start at count
  // 0, so the reference is added here.
  if (!wanted) {
    me_interface_addref(made);
    *out = made;
    return ME_OK;
  }
  int status = me_interface_query(made, wanted, out);
  if (status != ME_OK) {
    // Nobody holds the new object: one reference and its release destroy it.
    me_interface_addref(made);
    me_interface_release(made);
    *out = nullptr;
  }
  return status;
}

int me_registry_create_for_type(MeRegistry* r, MeInterface** out, uint32_t iid, uint32_t type, uint32_t wanted) {
  uint32_t cls = 0;
  int status = me_registry_lookup(r, &cls, iid, type);
  if (status == ME_E_NO_TYPE_MAP) status = ME_E_NO_INTERFACE;
  if (status != ME_OK) {
    if (out) *out = nullptr;
    return status;
  }
  return me_registry_create(r, iid, cls, out, wanted);
}

void me_registry_free(MeRegistry* r) {
  if (!r) return;
  if (r->factories) {
    for (MeKeyedNode* k = r->factories->head; k; k = k->next) {
      auto* stack = static_cast<MeStack*>(k->item);
      // The entries were allocated one by one and are freed before the stack that leads to them.
      // The type maps below hold class numbers, not blocks, so only the maps themselves are freed.
      for (MeListNode* n = stack->head; n; n = n->next) me_free(n->item);
      me_stack_free(stack);
    }
    me_keyed_free(r->factories);
  }
  if (r->typeMap) {
    for (MeKeyedNode* k = r->typeMap->head; k; k = k->next) me_keyed_free(static_cast<MeKeyedList*>(k->item));
    me_keyed_free(r->typeMap);
  }
  me_free(r);
}
