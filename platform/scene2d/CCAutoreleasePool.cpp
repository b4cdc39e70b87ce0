#include "platform/scene2d/CCAutoreleasePool.h"

namespace cocos2d {
namespace {
CCPoolManager* g_manager = nullptr;
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
  if (g_manager == nullptr) g_manager = new CCPoolManager();
  return g_manager;
}

void CCPoolManager::purgePoolManager() {
  if (g_manager == nullptr) return;
  g_manager->pop();
  delete g_manager;
  g_manager = nullptr;
}

void CCPoolManager::pop() {
  // A destructor may autorelease more objects; take batches until nothing is left.
  while (!m_objects.empty()) {
    std::vector<CCObject*> batch;
    batch.swap(m_objects);
    for (CCObject* object : batch) object->release();
  }
}

}  // namespace cocos2d
