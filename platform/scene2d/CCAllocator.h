// Where every engine object's memory comes from. The host may install its own pair once, before the
// first object is made; until then objects come from malloc and free.
#pragma once

#include <cstddef>

namespace cocos2d {

using CCAllocFn = void* (*)(size_t size);
using CCFreeFn = void (*)(void* block);

// Installs the pair. Refused (false) once any object has been allocated, or for a null function:
// an object must be freed by the allocator that made it.
bool CCSetAllocator(CCAllocFn alloc, CCFreeFn release);

// Used by CCObject's class-level new and delete.
void* CCAllocObject(size_t size);
void CCFreeObject(void* block);

// Objects allocated and not yet freed (for leak checks in tests).
size_t CCLiveObjectCount();

}  // namespace cocos2d
