// A set of engine objects, kept in the order they were added; holds a reference on each.
#pragma once

#include <vector>

#include "platform/scene2d/CCObject.h"

namespace cocos2d {

class CCSet : public CCObject {
 public:
  using CCSetIterator = std::vector<CCObject*>::const_iterator;

  CCSet() = default;
  ~CCSet() override { removeAllObjects(); }

  // An object already in the set is not added again; null is ignored.
  void addObject(CCObject* object);
  void removeObject(CCObject* object);
  void removeAllObjects();
  bool containsObject(CCObject* object) const;
  int count() const { return static_cast<int>(m_objects.size()); }
  // The first object, or null for an empty set.
  CCObject* anyObject() const { return m_objects.empty() ? nullptr : m_objects.front(); }

  CCSetIterator begin() const { return m_objects.begin(); }
  CCSetIterator end() const { return m_objects.end(); }

 private:
  std::vector<CCObject*> m_objects;
};

}  // namespace cocos2d
