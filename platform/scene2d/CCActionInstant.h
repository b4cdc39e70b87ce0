// Actions that happen at once.
#pragma once

#include "platform/scene2d/CCAction.h"

namespace cocos2d {

// Calls selector(node) on the selector's target; the selector's target is retained meanwhile.
class CCCallFuncN : public CCActionInstant {
 public:
  static CCCallFuncN* actionWithTarget(CCObject* selectorTarget, SEL_CallFuncN selector);
  ~CCCallFuncN() override;
  void update(ccTime t) override;

 private:
  CCObject* m_pSelectorTarget = nullptr;
  SEL_CallFuncN m_pCallFuncN = nullptr;
};

}  // namespace cocos2d
