// Array of pointers with its own storage, grown in whole grow steps.
#pragma once

#include <cstddef>

#include "base/core/CYObject.h"
#include "base/core/Memory.h"

template <class T>
class CYArrayT : public CYObject {
 public:
  // Receives the address of a slot.
  using Callback = int (*)(T* slot, void* user);

  explicit CYArrayT(int growStep) : m_growStep(growStep < 5 ? 4 : growStep) {}
  ~CYArrayT() override {
    RemoveAll(nullptr, nullptr);
    MemFree(m_slots);
  }
  CYArrayT(const CYArrayT&) = delete;
  CYArrayT& operator=(const CYArrayT&) = delete;

  int GetCount() const { return m_count; }
  // Address of slot i; i must be in range.
  T* GetAt(int i) const { return m_slots + i; }

  // Stores value at index i (below 0 or above the count: at the end); the index, or -1 when the
  // storage cannot grow (the array is then unchanged).
  int InsertAt(int i, T value) {
    if (i < 0 || i > m_count) i = m_count;
    if (m_count == m_capacity && !Grow()) return -1;
    for (int k = m_count; k > i; --k) m_slots[k] = m_slots[k - 1];
    m_slots[i] = value;
    ++m_count;
    return i;
  }
  int Add(T value) { return InsertAt(-1, value); }

  // 0 when i is out of range; otherwise calls the callback on slot i and closes the gap.
  int RemoveAt(int i, Callback callback, void* user) {
    if (i < 0 || i >= m_count) return 0;
    if (callback) callback(m_slots + i, user);
    for (int k = i + 1; k < m_count; ++k) m_slots[k - 1] = m_slots[k];
    --m_count;
    return 1;
  }
  // Callback on every slot from the last to the first; the storage stays.
  void RemoveAll(Callback callback, void* user) {
    if (callback) {
      for (int i = m_count - 1; i >= 0; --i) callback(m_slots + i, user);
    }
    m_count = 0;
  }

 private:
  // New storage one grow step larger, the slots copied over, the old storage freed.
  int Grow() {
    constexpr int kMaxSlots = 1 << 26;
    if (m_capacity > kMaxSlots - m_growStep) return 0;
    int capacity = m_capacity + m_growStep;
    auto* slots = static_cast<T*>(MemAlloc(sizeof(T) * static_cast<size_t>(capacity)));
    if (!slots) return 0;
    for (int k = 0; k < m_count; ++k) slots[k] = m_slots[k];
    MemFree(m_slots);
    m_slots = slots;
    m_capacity = capacity;
    return 1;
  }

  T* m_slots = nullptr;
  int m_capacity = 0;
  int m_count = 0;
  int m_growStep;
};
