// A growable run of elements (not terminated), grown in whole grow steps; and the wide-text form.
#pragma once

#include <cstddef>

#include "base/core/CYObject.h"
#include "base/core/Memory.h"
#include "base/core/YTypes.h"

template <class T>
class CYGrowBufferT : public CYObject {
 public:
  // Allocates one grow step of storage at once.
  explicit CYGrowBufferT(int growStep) : m_growStep(growStep > 0 ? growStep : 1) {
    m_data = static_cast<T*>(MemAlloc(sizeof(T) * static_cast<size_t>(m_growStep)));
    if (m_data) m_capacity = m_growStep;
  }
  ~CYGrowBufferT() override { MemFree(m_data); }
  CYGrowBufferT(const CYGrowBufferT&) = delete;
  CYGrowBufferT& operator=(const CYGrowBufferT&) = delete;

  T* GetData() const { return m_data; }
  int GetCount() const { return m_count; }
  int GetCapacity() const { return m_capacity; }

  // Room for n elements (rounded up to the grow step); 0 when the storage cannot grow.
  int Reserve(int n) {
    if (n <= m_capacity) return 1;
    size_t step = static_cast<size_t>(m_growStep);
    size_t rounded = (static_cast<size_t>(n) + step - 1) / step * step;
    if (rounded > kMaxBytes / sizeof(T)) return 0;
    void* block = MemRealloc(m_data, rounded * sizeof(T));
    if (!block) return 0;
    m_data = static_cast<T*>(block);
    m_capacity = static_cast<int>(rounded);
    return 1;
  }
  // Appends n elements; 0 when the buffer cannot grow (it is then unchanged).
  int Append(const T* elements, int n) {
    if (n < 0 || m_count > kMaxCount - n) return 0;
    if (!Reserve(m_count + n)) return 0;
    for (int i = 0; i < n; ++i) m_data[m_count + i] = elements[i];
    m_count += n;
    return 1;
  }
  // Count 0; the storage is kept.
  void Reset() { m_count = 0; }

 private:
  static constexpr size_t kMaxBytes = size_t{1} << 30;
  static constexpr int kMaxCount = 1 << 29;

  T* m_data = nullptr;
  int m_growStep;
  int m_capacity = 0;
  int m_count = 0;
};

class CYTextBufferW : public CYGrowBufferT<YWCHAR> {
 public:
  explicit CYTextBufferW(int growStep) : CYGrowBufferT<YWCHAR>(growStep) {}

  // length below 0: up to the terminator.
  int Append(const YWCHAR* text, int length) {
    if (length < 0) {
      length = 0;
      while (text[length]) ++length;
    }
    return CYGrowBufferT<YWCHAR>::Append(text, length);
  }
};
