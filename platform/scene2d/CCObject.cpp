#include "platform/scene2d/CCObject.h"

#include "platform/scene2d/CCAllocator.h"
#include "platform/scene2d/CCAutoreleasePool.h"

namespace cocos2d {

CCObject::~CCObject() = default;

void* CCObject::operator new(size_t size) noexcept { return CCAllocObject(size); }

void CCObject::operator delete(void* block) noexcept { CCFreeObject(block); }

void CCObject::release() {
  if (m_refCount == 0) return;  // already going away (a release from inside its own destructor)
  if (--m_refCount == 0) delete this;
}

CCObject* CCObject::autorelease() {
  CCPoolManager::sharedPoolManager()->addObject(this);
  return this;
}

}  // namespace cocos2d
