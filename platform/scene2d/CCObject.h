// Root of every engine object: a reference count, autorelease into the frame's pool, and
// class-level allocation through the engine's allocator. A new object holds one reference, its
// maker's.
#pragma once

#include <cstddef>

namespace cocos2d {

using ccTime = float;

class CCNode;
class CCEvent;

class CCObject {
 public:
  CCObject() = default;
  virtual ~CCObject();
  CCObject(const CCObject&) = delete;
  CCObject& operator=(const CCObject&) = delete;

  // No-throw: a failed allocation gives a null pointer and the constructor does not run.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  void retain() { ++m_refCount; }
  // Deletes the object when the last reference goes.
  void release();
  // Hands the maker's reference to the current pool; it is released when the frame ends.
  CCObject* autorelease();
  unsigned int retainCount() const { return m_refCount; }
  bool isSingleReference() const { return m_refCount == 1; }

 private:
  unsigned int m_refCount = 1;
};

// Callbacks are member functions of CCObject subclasses, cast to these types with the macros below.
using SEL_SCHEDULE = void (CCObject::*)(ccTime dt);
using SEL_MenuHandler = void (CCObject::*)(CCObject* sender);
using SEL_CallFuncN = void (CCObject::*)(CCNode* node);

#define schedule_selector(fn) static_cast<cocos2d::SEL_SCHEDULE>(&fn)
#define menu_selector(fn) static_cast<cocos2d::SEL_MenuHandler>(&fn)
#define callfuncN_selector(fn) static_cast<cocos2d::SEL_CallFuncN>(&fn)

// Releases and clears a held pointer, if any.
#define CC_SAFE_RELEASE_NULL(p) \
  do {                          \
    if (p) {                    \
      (p)->release();           \
      (p) = nullptr;            \
    }                           \
  } while (0)
#define CC_SAFE_RETAIN(p) \
  do {                    \
    if (p) (p)->retain(); \
  } while (0)

}  // namespace cocos2d

namespace cocos2d {

// The usual tail of a class's creator: null when allocation or initialisation failed, else the new
// object handed to the frame's pool.
template <typename T>
T* ccAutoreleased(T* object, bool initialised) {
  if (object == nullptr) return nullptr;
  if (!initialised) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace cocos2d
