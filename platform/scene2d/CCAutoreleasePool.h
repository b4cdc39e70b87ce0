// The objects handed over by autorelease during one frame; the director drains the pool after each
// frame, releasing each entry once (an object autoreleased twice is released twice).
#pragma once

#include <vector>

#include "platform/scene2d/CCObject.h"

namespace cocos2d {

class CCPoolManager {
 public:
  static CCPoolManager* sharedPoolManager();
  // Drains the pool and frees the manager's storage.
  static void purgePoolManager();

  void addObject(CCObject* object) { m_objects.push_back(object); }
  // Releases everything added so far, including objects that releasing adds.
  void pop();
  size_t count() const { return m_objects.size(); }

 private:
  std::vector<CCObject*> m_objects;
};

}  // namespace cocos2d
