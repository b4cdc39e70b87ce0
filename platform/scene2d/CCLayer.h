// Layers: window-sized nodes placed by their origin (a full-screen layer at (0, screen height) is
// just out of sight above the screen) that can take touches and the keypad's keys while running.
#pragma once

#include "platform/scene2d/CCNode.h"
#include "platform/scene2d/CCTouchDelegate.h"

namespace cocos2d {

class CCLayer : public CCNode, public CCTouchDelegate, public CCKeypadDelegate {
 public:
  static CCLayer* node();
  bool init() override;

  void onEnter() override;
  void onExit() override;

  // Touches: while enabled and running the layer is registered with the touch dispatcher through
  // registerWithTouchDispatcher (by default a targeted receiver at priority 0 that swallows
  // nothing and claims nothing).
  virtual void registerWithTouchDispatcher();
  bool getIsTouchEnabled() const { return m_bIsTouchEnabled; }
  virtual void setIsTouchEnabled(bool enabled);

  // Keypad: while enabled and running the layer receives Back and Menu; the handlers do nothing
  // unless overridden.
  bool getIsKeypadEnabled() const { return m_bIsKeypadEnabled; }
  virtual void setIsKeypadEnabled(bool enabled);

 protected:
  bool m_bIsTouchEnabled = false;
  bool m_bIsKeypadEnabled = false;
};

// A layer filled with one colour (drawn by the drawing side); its opacity is the colour's alpha.
class CCLayerColor : public CCLayer {
 public:
  static CCLayerColor* layerWithColor(const ccColor4B& color);
  static CCLayerColor* layerWithColorWidthHeight(const ccColor4B& color, float width, float height);
  virtual bool initWithColor(const ccColor4B& color);
  virtual bool initWithColorWidthHeight(const ccColor4B& color, float width, float height);

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  void draw() override;
};

}  // namespace cocos2d
