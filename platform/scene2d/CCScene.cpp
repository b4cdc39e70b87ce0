/*
 * Creates the root node, sized from the director's window as it stands when the scene is
 * initialised.
 */
#include "platform/scene2d/CCScene.h"

#include "platform/scene2d/CCDirector.h"

namespace cocos2d {

CCScene* CCScene::node() {
  CCScene* s = new CCScene();
  return ccAutoreleased(s, s != nullptr && s->init());
}

bool CCScene::init() {
  setIsRelativeAnchorPoint(false);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(CCDirector::sharedDirector()->getWinSize());
  return true;
}

}  // namespace cocos2d
