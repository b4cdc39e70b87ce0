// Pooled storage for the nodes of lists and trees: nodes come from blocks of a fixed number of
// nodes, go back onto a free list when removed and return to the heap only all at once, so adding
// and removing items costs no allocation once a block exists.
#pragma once

#include <cstddef>

struct YNodePool {
  void* freeList = nullptr;  // linked through the first pointer of each free node
  void* blocks = nullptr;    // chain of blocks, newest first
  int totalNodes = 0;        // nodes in all blocks
  int liveNodes = 0;         // nodes handed out
  int nodesPerBlock = 0;
  size_t nodeSize = 0;  // header + item, rounded so every node is suitably aligned

  // headerSize: the container's link fields in front of the item; itemSize is rounded up to 4.
  void Init(size_t headerSize, int itemSize, int nodesPerBlock);
  // A zero-filled node, or null when no block could be allocated (the pool is then unchanged).
  void* Take();
  // Puts a node back onto the free list.
  void Give(void* node);
  // Returns every block to the heap and forgets all nodes.
  void FreeAll();

 private:
  void PushFree(void* node);
};

// Item sizes are kept in multiples of 4 bytes.
inline size_t YRoundItemSize(int itemSize) {
  size_t n = itemSize > 0 ? static_cast<size_t>(itemSize) : 0;
  return (n + 3) & ~static_cast<size_t>(3);
}
