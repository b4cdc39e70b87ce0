#include "ui/graphics/CanvasStatePool.h"

#include "base/core/Memory.h"

namespace {

constexpr int kItemsPerBlock = 63;

union Slot {
  YUnitItem_ item;
  Slot* nextFree;
};

struct Block {
  Block* next;
  Slot slots[kItemsPerBlock];
};

Block* g_blocks = nullptr;
Slot* g_free = nullptr;

}  // namespace

YUnitItem_* TakeCanvasState() {
  if (!g_free) {
    auto* block = static_cast<Block*>(MemAlloc(sizeof(Block)));
    if (!block) return nullptr;
    block->next = g_blocks;
    g_blocks = block;
    for (int i = 0; i < kItemsPerBlock; ++i) {
      block->slots[i].nextFree = g_free;
      g_free = &block->slots[i];
    }
  }
  Slot* slot = g_free;
  g_free = slot->nextFree;
  slot->item = YUnitItem_{};
  return &slot->item;
}

void ReturnCanvasState(YUnitItem_* item) {
  if (!item) return;
  auto* slot = reinterpret_cast<Slot*>(item);
  slot->nextFree = g_free;
  g_free = slot;
}

void FreeCanvasStatePool() {
  while (g_blocks) {
    Block* next = g_blocks->next;
    MemFree(g_blocks);
    g_blocks = next;
  }
  g_free = nullptr;
}
