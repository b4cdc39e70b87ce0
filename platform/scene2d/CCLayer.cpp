/*
 * Provides window-sized nodes that receive touches and keys, and a variant that fills its area
 * with one colour. The enabled flags record what a layer wants, while the dispatchers hold it only
 * while it runs: the setters register at once on a running layer, and otherwise onEnter does it
 * later. onExit undoes the registration but leaves the flags, so a layer that enters again is
 * registered again.
 */
#include "platform/scene2d/CCLayer.h"

#include "platform/scene2d/CCDirector.h"
#include "platform/scene2d/CCKeypadDispatcher.h"
#include "platform/scene2d/CCRenderer.h"
#include "platform/scene2d/CCTouchDispatcher.h"

namespace cocos2d {

CCLayer* CCLayer::node() {
  CCLayer* l = new CCLayer();
  return ccAutoreleased(l, l != nullptr && l->init());
}

bool CCLayer::init() {
  // The position then places the layer's origin and not its anchor, so the centre anchor set next
  // does not shift the layer.
  setIsRelativeAnchorPoint(false);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(CCDirector::sharedDirector()->getWinSize());
  return true;
}

void CCLayer::registerWithTouchDispatcher() {
  CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, 0, false);
}

void CCLayer::setIsTouchEnabled(bool enabled) {
  // Stops a repeated call from registering the layer twice.
  if (m_bIsTouchEnabled == enabled) return;
  m_bIsTouchEnabled = enabled;
  if (!m_bIsRunning) return;
  // A virtual call, so a subclass such as CCMenu registers with its own priority and swallowing.
  if (enabled) registerWithTouchDispatcher();
  else CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

void CCLayer::setIsKeypadEnabled(bool enabled) {
  if (m_bIsKeypadEnabled == enabled) return;
  m_bIsKeypadEnabled = enabled;
  if (!m_bIsRunning) return;
  if (enabled) CCKeypadDispatcher::sharedDispatcher()->addDelegate(this);
  else CCKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
}

void CCLayer::onEnter() {
  if (m_bIsTouchEnabled) registerWithTouchDispatcher();
  if (m_bIsKeypadEnabled) CCKeypadDispatcher::sharedDispatcher()->addDelegate(this);
  CCNode::onEnter();
}

void CCLayer::onExit() {
  // Tests the same flags as onEnter, so each registration made there or in a setter is matched by
  // a removal.
  if (m_bIsTouchEnabled) CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
  if (m_bIsKeypadEnabled) CCKeypadDispatcher::sharedDispatcher()->removeDelegate(this);
  CCNode::onExit();
}

// --- CCLayerColor ---

CCLayerColor* CCLayerColor::layerWithColor(const ccColor4B& color) {
  CCLayerColor* l = new CCLayerColor();
  return ccAutoreleased(l, l != nullptr && l->initWithColor(color));
}

CCLayerColor* CCLayerColor::layerWithColorWidthHeight(const ccColor4B& color, float width,
                                                      float height) {
  CCLayerColor* l = new CCLayerColor();
  return ccAutoreleased(l, l != nullptr && l->initWithColorWidthHeight(color, width, height));
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
  CCSize size = CCDirector::sharedDirector()->getWinSize();
  return initWithColorWidthHeight(color, size.width, size.height);
}

bool CCLayerColor::initWithColorWidthHeight(const ccColor4B& color, float width, float height) {
  // Runs first because it sets the window size, which the given width and height then replace.
  if (!CCLayer::init()) return false;
  // The colour is split between two node properties: {255, 0, 0, 128} becomes red with opacity
  // 128. draw reads both, so later setColor and setOpacity calls take effect.
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize({width, height});
  return true;
}

void CCLayerColor::changeWidth(float width) { setContentSize({width, m_tContentSize.height}); }
void CCLayerColor::changeHeight(float height) { setContentSize({m_tContentSize.width, height}); }
void CCLayerColor::changeWidthAndHeight(float width, float height) {
  setContentSize({width, height});
}

void CCLayerColor::draw() {
  CCRenderer* renderer = CCRenderer::active();
  if (renderer == nullptr) return;
  const CCAffineTransform& m = m_tVisitTransform;
  float w = m_tContentSize.width, h = m_tContentSize.height;
  // Corners in the order bottom-left, bottom-right, top-left, top-right. The quad goes out with
  // texture name 0, so the texture coordinates are all 0.
  const ccV2F_C4B_T2F quad[4] = {
      ccVertex(m.apply({0, 0}), m_tColor, m_nOpacity, false, 0, 0),
      ccVertex(m.apply({w, 0}), m_tColor, m_nOpacity, false, 0, 0),
      ccVertex(m.apply({0, h}), m_tColor, m_nOpacity, false, 0, 0),
      ccVertex(m.apply({w, h}), m_tColor, m_nOpacity, false, 0, 0),
  };
  renderer->addQuad(quad, 0, m_tBlendFunc);
}

}  // namespace cocos2d
