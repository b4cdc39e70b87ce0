// A node of the scene tree: placement (position, anchor, content size, scale, skew; no rotation),
// children ordered by z and then by arrival, its actions and timed callbacks, and the colour,
// opacity and blending its drawing uses.
//
// Placement: a node's own point (0, 0) is its bottom-left corner. With the anchor relative to the
// position (sprites, labels, menu items) the anchor point (anchor x content size) sits at the
// position; scenes, layers and menus ignore the anchor and put their origin at the position.
// Scale and skew turn about the anchor point.
#pragma once

#include <vector>

#include "platform/scene2d/CCGeometry.h"
#include "platform/scene2d/CCMutableArray.h"
#include "platform/scene2d/CCObject.h"
#include "platform/scene2d/CCTypes.h"

namespace cocos2d {

class CCAction;
class CCTouch;

constexpr int kCCNodeTagInvalid = -1;

class CCNode : public CCObject {
 public:
  CCNode();
  ~CCNode() override;
  static CCNode* node();
  virtual bool init() { return true; }

  // --- tree ---
  // A child that already has a parent is not added again.
  virtual void addChild(CCNode* child);
  virtual void addChild(CCNode* child, int zOrder);
  virtual void addChild(CCNode* child, int zOrder, int tag);
  // Cleanup stops the child's actions and callbacks (and its children's).
  virtual void removeChild(CCNode* child, bool cleanup);
  void removeChildByTag(int tag, bool cleanup);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParentAndCleanup(bool cleanup);
  // The first child with the tag, in child order; null when none has it.
  CCNode* getChildByTag(int tag) const;
  // Moves the child to the new z; among equal z it then comes last.
  virtual void reorderChild(CCNode* child, int zOrder);
  // Children in drawing order (z, then arrival); null until the first child is added.
  CCMutableArray<CCNode*>* getChildren() const { return m_pChildren; }
  unsigned int getChildrenCount() const { return m_pChildren ? m_pChildren->count() : 0; }
  CCNode* getParent() const { return m_pParent; }
  int getZOrder() const { return m_nZOrder; }

  // --- life cycle ---
  // Entering a running tree resumes the node's actions and callbacks; leaving pauses them.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  // Stops actions and callbacks of the node and its children.
  virtual void cleanup();
  bool getIsRunning() const { return m_bIsRunning; }

  // --- placement ---
  virtual void setPosition(const CCPoint& position);
  const CCPoint& getPosition() const { return m_tPosition; }
  virtual void setAnchorPoint(const CCPoint& anchor);
  const CCPoint& getAnchorPoint() const { return m_tAnchorPoint; }
  CCPoint getAnchorPointInPoints() const;
  virtual void setContentSize(const CCSize& size);
  const CCSize& getContentSize() const { return m_tContentSize; }
  virtual void setIsRelativeAnchorPoint(bool relative);
  bool getIsRelativeAnchorPoint() const { return m_bIsRelativeAnchorPoint; }
  // Setting the scale sets both axes; reading it gives the x scale.
  virtual void setScale(float scale);
  float getScale() const { return m_fScaleX; }
  virtual void setScaleX(float scale);
  float getScaleX() const { return m_fScaleX; }
  virtual void setScaleY(float scale);
  float getScaleY() const { return m_fScaleY; }
  // Skews in degrees: x shifts by tan(skewX) * y, y by tan(skewY) * x.
  virtual void setSkewX(float degrees);
  float getSkewX() const { return m_fSkewX; }
  virtual void setSkewY(float degrees);
  float getSkewY() const { return m_fSkewY; }
  virtual void setIsVisible(bool visible) { m_bIsVisible = visible; }
  bool getIsVisible() const { return m_bIsVisible; }
  void setTag(int tag) { m_nTag = tag; }
  int getTag() const { return m_nTag; }
  void setUserData(void* data) { m_pUserData = data; }
  void* getUserData() const { return m_pUserData; }

  // The node's rectangle in its parent's space (axis-aligned around the transformed corners).
  CCRect boundingBox();
  // From the node's space to the parent's, to the world's (the running scene's), and back.
  CCAffineTransform nodeToParentTransform();
  CCAffineTransform parentToNodeTransform();
  CCAffineTransform nodeToWorldTransform();
  CCAffineTransform worldToNodeTransform();
  CCPoint convertToNodeSpace(const CCPoint& worldPoint);
  CCPoint convertToWorldSpace(const CCPoint& nodePoint);
  // A touch (window points, origin top-left) in the node's space.
  CCPoint convertTouchToNodeSpace(CCTouch* touch);

  // --- look: used by the drawing side ---
  virtual void setColor(const ccColor3B& color) { m_tColor = color; }
  virtual const ccColor3B& getColor() const { return m_tColor; }
  virtual void setOpacity(GLubyte opacity) { m_nOpacity = opacity; }
  virtual GLubyte getOpacity() const { return m_nOpacity; }
  virtual void setBlendFunc(const ccBlendFunc& blend) { m_tBlendFunc = blend; }
  virtual const ccBlendFunc& getBlendFunc() const { return m_tBlendFunc; }

  // --- drawing ---
  // Visits visible nodes: children below z 0, the node itself, then the rest. Core nodes draw
  // nothing; drawing nodes override draw().
  virtual void visit();
  virtual void draw() {}
  // The node-to-world transform of the visit in progress: valid inside draw() (visits go from the
  // root down, each taking its parent's).
  const CCAffineTransform& getVisitTransform() const { return m_tVisitTransform; }

  // --- actions ---
  // Starts the action on this node (paused while the node is not running) and returns it.
  CCAction* runAction(CCAction* action);
  void stopAllActions();
  void stopAction(CCAction* action);
  void stopActionByTag(int tag);
  CCAction* getActionByTag(int tag);
  unsigned int numberOfRunningActions();

  // --- timed callbacks ---
  void schedule(SEL_SCHEDULE selector);  // every frame
  void schedule(SEL_SCHEDULE selector, ccTime interval);
  void unschedule(SEL_SCHEDULE selector);
  void unscheduleAllSelectors();
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

 protected:
  void insertChild(CCNode* child, int zOrder);
  void detachChild(CCNode* child, bool cleanup);
  // The children as they stand, each retained, for walks that may change the tree.
  std::vector<CCNode*> retainedChildren() const;

  CCPoint m_tPosition;
  CCPoint m_tAnchorPoint;
  CCSize m_tContentSize;
  float m_fScaleX = 1;
  float m_fScaleY = 1;
  float m_fSkewX = 0;
  float m_fSkewY = 0;
  bool m_bIsRelativeAnchorPoint = true;
  bool m_bIsVisible = true;
  bool m_bIsRunning = false;
  int m_nZOrder = 0;
  int m_nTag = kCCNodeTagInvalid;
  void* m_pUserData = nullptr;
  CCNode* m_pParent = nullptr;
  // Kept in drawing order: a new child goes after every child of lower or equal z.
  CCMutableArray<CCNode*>* m_pChildren = nullptr;

  CCAffineTransform m_tVisitTransform;
  ccColor3B m_tColor;
  GLubyte m_nOpacity = 255;
  ccBlendFunc m_tBlendFunc;
};

}  // namespace cocos2d
