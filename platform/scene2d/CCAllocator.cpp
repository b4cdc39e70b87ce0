/*
 * Routes object memory through one replaceable pair of functions and counts the live blocks.
 */
#include "platform/scene2d/CCAllocator.h"

#include <atomic>
#include <cstdlib>

namespace cocos2d {
namespace {

CCAllocFn g_alloc = &std::malloc;
CCFreeFn g_free = &std::free;
bool g_used = false;
std::atomic<size_t> g_live{0};

}  // namespace

bool CCSetAllocator(CCAllocFn alloc, CCFreeFn release) {
  if (g_used || alloc == nullptr || release == nullptr) return false;
  g_alloc = alloc;
  g_free = release;
  return true;
}

void* CCAllocObject(size_t size) {
  // Set even if the allocation fails.
  g_used = true;
  // malloc(0) may return null, which would look like a failure.
  void* block = g_alloc(size == 0 ? 1 : size);
  // Relaxed order is enough: the counter guards no other data.
  if (block != nullptr) g_live.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void CCFreeObject(void* block) {
  if (block == nullptr) return;
  g_live.fetch_sub(1, std::memory_order_relaxed);
  g_free(block);
}

size_t CCLiveObjectCount() { return g_live.load(std::memory_order_relaxed); }

}  // namespace cocos2d
