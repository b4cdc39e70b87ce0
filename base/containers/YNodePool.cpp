#include "base/containers/YNodePool.h"

#include <cstdint>

#include "base/core/Memory.h"

namespace {

// Block header: next block, node count, node size. Padded so that the first node is aligned like
// any allocation.
struct alignas(alignof(std::max_align_t)) YPoolBlock {
  YPoolBlock* next;
  int nodeCount;
  int nodeSize;
};

constexpr size_t kNodeAlign = alignof(std::max_align_t);
// Keeps one block well inside what a size_t and the int counters can describe.
constexpr size_t kMaxBlockBytes = size_t{1} << 30;

}  // namespace

void YNodePool::Init(size_t headerSize, int itemSize, int perBlock) {
  size_t size = headerSize + YRoundItemSize(itemSize);
  // Nodes follow each other in a block, so each must start aligned for the links and the item.
  nodeSize = (size + kNodeAlign - 1) & ~(kNodeAlign - 1);
  nodesPerBlock = perBlock;
}

void* YNodePool::Take() {
  if (!freeList) {
    if (nodesPerBlock <= 0 || nodeSize > kMaxBlockBytes / static_cast<size_t>(nodesPerBlock)) {
      return nullptr;
    }
    size_t bytes = sizeof(YPoolBlock) + nodeSize * static_cast<size_t>(nodesPerBlock);
    auto* block = static_cast<YPoolBlock*>(MemAlloc(bytes));
    if (!block) return nullptr;
    block->next = static_cast<YPoolBlock*>(blocks);
    block->nodeCount = nodesPerBlock;
    block->nodeSize = static_cast<int>(nodeSize);
    blocks = block;
    auto* first = reinterpret_cast<unsigned char*>(block + 1);
    // Push in reverse so that nodes are handed out in address order.
    for (int i = nodesPerBlock; i > 0; --i) PushFree(first + nodeSize * static_cast<size_t>(i - 1));
    totalNodes += nodesPerBlock;
  }
  void* node = freeList;
  freeList = *static_cast<void**>(node);
  ++liveNodes;
  MemZero(node, nodeSize);
  return node;
}

void YNodePool::PushFree(void* node) {
  *static_cast<void**>(node) = freeList;
  freeList = node;
}

void YNodePool::Give(void* node) {
  PushFree(node);
  --liveNodes;
}

void YNodePool::FreeAll() {
  auto* block = static_cast<YPoolBlock*>(blocks);
  while (block) {
    YPoolBlock* next = block->next;
    MemFree(block);
    block = next;
  }
  blocks = nullptr;
  freeList = nullptr;
  totalNodes = 0;
  liveNodes = 0;
}
