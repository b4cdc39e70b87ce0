/*
 * Calls a member function of a retained object with the action's node as argument, doing nothing
 * when the object or the function is null.
 */
#include "platform/scene2d/CCActionInstant.h"

namespace cocos2d {

CCCallFuncN* CCCallFuncN::actionWithTarget(CCObject* selectorTarget, SEL_CallFuncN selector) {
  CCCallFuncN* a = new CCCallFuncN();
  if (a != nullptr) {
    // Balanced by the release in the destructor.
    CC_SAFE_RETAIN(selectorTarget);
    a->m_pSelectorTarget = selectorTarget;
    a->m_pCallFuncN = selector;
  }
  return ccAutoreleased(a, a != nullptr);
}

CCCallFuncN::~CCCallFuncN() { CC_SAFE_RELEASE_NULL(m_pSelectorTarget); }

void CCCallFuncN::update(ccTime) {
  if (m_pSelectorTarget != nullptr && m_pCallFuncN != nullptr)
    (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
}

}  // namespace cocos2d
