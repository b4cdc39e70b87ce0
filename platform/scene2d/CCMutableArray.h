// An ordered array of engine objects that holds a reference on each item while it is stored.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene2d/CCObject.h"

namespace cocos2d {

template <typename T>
class CCMutableArray : public CCObject {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  CCMutableArray() = default;
  ~CCMutableArray() override { removeAllObjects(); }

  // Null items are not stored.
  void addObject(T item) {
    if (item == nullptr) return;
    item->retain();
    m_items.push_back(item);
  }
  // An index past the end appends.
  void insertObjectAtIndex(T item, unsigned int index) {
    if (item == nullptr) return;
    item->retain();
    if (index > m_items.size()) index = static_cast<unsigned int>(m_items.size());
    m_items.insert(m_items.begin() + index, item);
  }
  // Removes the first occurrence; `releaseItem` false hands the array's reference to the caller.
  void removeObject(T item, bool releaseItem = true) {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return;
    m_items.erase(it);
    if (releaseItem) item->release();
  }
  void removeObjectAtIndex(unsigned int index, bool releaseItem = true) {
    if (index >= m_items.size()) return;
    T item = m_items[index];
    m_items.erase(m_items.begin() + index);
    if (releaseItem) item->release();
  }
  void removeAllObjects(bool releaseItems = true) {
    std::vector<T> items;
    items.swap(m_items);
    if (releaseItems)
      for (T item : items) item->release();
  }

  unsigned int count() const { return static_cast<unsigned int>(m_items.size()); }
  // Null for an index past the end.
  T getObjectAtIndex(unsigned int index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
  }
  T getLastObject() const { return m_items.empty() ? nullptr : m_items.back(); }
  bool containsObject(T item) const {
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
  }
  // -1 when absent.
  int getIndexOfObject(T item) const {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
  }

  iterator begin() { return m_items.begin(); }
  iterator end() { return m_items.end(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }

 private:
  std::vector<T> m_items;
};

}  // namespace cocos2d
