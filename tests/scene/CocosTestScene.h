// The scene container tests' scene: a teal colour layer, a 5 x 3 corner picture (red, lime, blue
// and yellow corners on grey, made by ImageMagick) as a sprite scaled to 50 x 30 at (40, 20), and
// a half-transparent orange band of 200 x 20 at the bottom.
#pragma once

#include <string>

#include "platform/scene2d/cocos2d.h"
#include "tests/support/RunProgram.h"

namespace scene_test {

// Writes the picture into `appResDir` (the AppRes folder) and returns the scene, or null.
inline cocos2d::CCScene* MakeContainerTestScene(const std::string& appResDir) {
  using namespace cocos2d;
  if (!testing_support::RunOk({"convert",
                               "-size",
                               "5x3",
                               "xc:rgb(128,128,128)",
                               "-fill",
                               "red",
                               "-draw",
                               "point 0,0",
                               "-fill",
                               "lime",
                               "-draw",
                               "point 4,0",
                               "-fill",
                               "blue",
                               "-draw",
                               "point 0,2",
                               "-fill",
                               "yellow",
                               "-draw",
                               "point 4,2",
                               "PNG32:" + appResDir + "/corners.png"}))
    return nullptr;
  CCSprite* sprite = CCSprite::spriteWithFile("corners.png");
  if (!sprite) return nullptr;
  CCScene* scene = CCScene::node();
  scene->addChild(CCLayerColor::layerWithColor(ccc4(0, 128, 128, 255)));
  sprite->getTexture()->setAliasTexParameters();
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition({40, 20});
  sprite->setScale(10);
  scene->addChild(sprite);
  scene->addChild(CCLayerColor::layerWithColorWidthHeight(ccc4(255, 128, 0, 128), 200, 20));
  return scene;
}

}  // namespace scene_test
