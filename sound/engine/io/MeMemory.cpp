/*
 * Forwards the engine's memory and lock calls to the port, adding a few checks on the way.
 */
#include "sound/engine/io/MeMemory.h"

void* me_alloc(size_t size, int poolKind) {
  if (poolKind < 1 || poolKind > 5) poolKind = 1;
  return me_port_alloc(size, poolKind);
}

void me_free(void* block) {
  // Null is accepted, so cleanup code can free what it may not have allocated.
  if (block) me_port_free(block);
}

void me_mem_move(void* destination, const void* source, size_t count) { me_port_mem_move(destination, source, count); }

void me_mem_copy(void* destination, const void* source, size_t count) {
  // Seven bytes are copied here, eight go to the port. The ranges must not overlap; me_mem_move is
  // for those that do.
  if (count < 8) {
    auto* d = static_cast<unsigned char*>(destination);
    auto* s = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < count; ++i) d[i] = s[i];
    return;
  }
  me_port_mem_copy(destination, source, count);
}

int me_mem_compare(const void* a, const void* b, size_t count) { return me_port_mem_compare(a, b, count); }

void me_mem_fill(void* destination, int byte, size_t count) { me_port_mem_fill(destination, byte, count); }

MeMutexHandle me_mutex_create() { return me_port_mutex_create(); }
void me_mutex_lock(MeMutexHandle mutex) { me_port_mutex_lock(mutex); }
MeMutexHandle me_mutex_unlock(MeMutexHandle mutex) {
  me_port_mutex_unlock(mutex);
  return mutex;
}
void me_mutex_destroy(MeMutexHandle mutex) {
  // A handle of 0, from a failed create, is ignored.
  if (mutex) me_port_mutex_destroy(mutex);
}
