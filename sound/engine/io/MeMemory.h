// The engine's own wrappers over the port's memory and lock functions; engine code calls these,
// never the port directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/engine/io/MePort.h"

// Pool kinds 1 to 5 name what a block is for; any other value counts as 1.
void* me_alloc(size_t size, int poolKind);
void me_free(void* block);
void me_mem_move(void* destination, const void* source, size_t count);
// Short copies (under 8 bytes) are done here without a port call.
void me_mem_copy(void* destination, const void* source, size_t count);
int me_mem_compare(const void* a, const void* b, size_t count);
void me_mem_fill(void* destination, int byte, size_t count);

// 0 means no lock could be made (callers report 5).
MeMutexHandle me_mutex_create();
void me_mutex_lock(MeMutexHandle mutex);
MeMutexHandle me_mutex_unlock(MeMutexHandle mutex);
void me_mutex_destroy(MeMutexHandle mutex);
