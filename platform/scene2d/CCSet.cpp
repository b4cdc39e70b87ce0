/*
 * Stores retained objects in a vector and finds them by linear search on the pointer.
 */
#include "platform/scene2d/CCSet.h"

#include <algorithm>

namespace cocos2d {

void CCSet::addObject(CCObject* object) {
  if (object == nullptr || containsObject(object)) return;
  object->retain();
  m_objects.push_back(object);
}

void CCSet::removeObject(CCObject* object) {
  auto it = std::find(m_objects.begin(), m_objects.end(), object);
  if (it == m_objects.end()) return;
  // Erased before the release, so a destructor that looks at the set no longer finds the object.
  m_objects.erase(it);
  object->release();
}

void CCSet::removeAllObjects() {
  std::vector<CCObject*> objects;
  // Emptied first, so releases can reach the set without disturbing this loop.
  objects.swap(m_objects);
  for (CCObject* object : objects) object->release();
}

bool CCSet::containsObject(CCObject* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace cocos2d
