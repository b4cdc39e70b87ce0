// Contiguous array of fixed-size items in one block whose capacity grows in whole grow steps.
#pragma once

#include <cstddef>

#include "base/core/CYObject.h"
#include "base/core/YItemCallback.h"

class CYArray : public CYObject {
  YDECLARE_CLASS(CYArray)

 public:
  // itemSize is rounded up to 4 bytes; growStep is 4 when below 5.
  CYArray(int itemSize, int growStep);
  ~CYArray() override;
  CYArray(const CYArray&) = delete;
  CYArray& operator=(const CYArray&) = delete;

  int GetCount() const { return m_count; }
  int GetCapacity() const { return m_capacity; }
  // Item i, or null when i is outside 0..count-1.
  void* GetAt(int i) const;
  // Index of an item pointer; -1 when it is not the start of a live item.
  int IndexOf(const void* item) const;

  // Makes room for n items (rounded up to the grow step); 0 when the storage cannot grow.
  int SetCapacity(int n);
  // A zero-filled item at index i (below 0 or above the count: at the end); null when the storage
  // cannot grow, with the array unchanged.
  void* InsertAt(int i);
  void* Add() { return InsertAt(-1); }
  // 0 when i is out of range; otherwise calls the callback on item i and closes the gap.
  int RemoveAt(int i, YItemCallback callback, void* user);
  // Callback on every item from index 0 up, then the storage is freed.
  void RemoveAll(YItemCallback callback, void* user);

 private:
  unsigned char* ItemAt(int i) const { return m_items + static_cast<size_t>(i) * m_itemSize; }

  unsigned char* m_items = nullptr;
  int m_capacity = 0;
  int m_count = 0;
  int m_growStep;
  size_t m_itemSize;
};
