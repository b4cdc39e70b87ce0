#include "base/containers/CYArray.h"

#include <cstdint>

#include "base/core/Memory.h"
#include "base/containers/YNodePool.h"

YIMPLEMENT_CLASS(CYArray, CYObject)

namespace {

// Keeps the block size well inside what size_t and the int counters describe.
constexpr size_t kMaxBytes = size_t{1} << 30;
constexpr size_t kMaxItems = size_t{1} << 28;

}  // namespace

CYArray::CYArray(int itemSize, int growStep)
    : m_growStep(growStep < 5 ? 4 : growStep), m_itemSize(YRoundItemSize(itemSize)) {}

CYArray::~CYArray() { RemoveAll(nullptr, nullptr); }

void* CYArray::GetAt(int i) const {
  if (i < 0 || i >= m_count) return nullptr;
  return ItemAt(i);
}

int CYArray::IndexOf(const void* item) const {
  if (!m_items || m_itemSize == 0) return -1;
  auto p = reinterpret_cast<uintptr_t>(item);
  auto base = reinterpret_cast<uintptr_t>(m_items);
  if (p < base) return -1;
  uintptr_t offset = p - base;
  if (offset % m_itemSize != 0) return -1;
  uintptr_t index = offset / m_itemSize;
  return index < static_cast<uintptr_t>(m_count) ? static_cast<int>(index) : -1;
}

int CYArray::SetCapacity(int n) {
  if (n <= m_capacity) return 1;
  size_t step = static_cast<size_t>(m_growStep);
  size_t rounded = (static_cast<size_t>(n) + step - 1) / step * step;
  if (rounded > kMaxItems || (m_itemSize != 0 && rounded > kMaxBytes / m_itemSize)) return 0;
  size_t bytes = rounded * m_itemSize;
  void* block = m_items ? MemRealloc(m_items, bytes ? bytes : 1) : MemAlloc(bytes ? bytes : 1);
  if (!block) return 0;
  m_items = static_cast<unsigned char*>(block);
  m_capacity = static_cast<int>(rounded);
  return 1;
}

void* CYArray::InsertAt(int i) {
  if (i < 0 || i > m_count) i = m_count;
  if (!SetCapacity(m_count + 1)) return nullptr;
  unsigned char* slot = ItemAt(i);
  MemMove(slot + m_itemSize, slot, static_cast<size_t>(m_count - i) * m_itemSize);
  MemZero(slot, m_itemSize);
  ++m_count;
  return slot;
}

int CYArray::RemoveAt(int i, YItemCallback callback, void* user) {
  if (i < 0 || i >= m_count) return 0;
  unsigned char* slot = ItemAt(i);
  if (callback) callback(slot, user);
  MemMove(slot, slot + m_itemSize, static_cast<size_t>(m_count - i - 1) * m_itemSize);
  --m_count;
  return 1;
}

void CYArray::RemoveAll(YItemCallback callback, void* user) {
  if (callback) {
    for (int i = 0; i < m_count; ++i) callback(ItemAt(i), user);
  }
  MemFree(m_items);
  m_items = nullptr;
  m_capacity = 0;
  m_count = 0;
}
