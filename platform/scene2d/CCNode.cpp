/*
 * Keeps a tree of nodes in drawing order, sends life-cycle calls and drawing down it, and turns
 * each node's placement into matrices. A parent holds a reference on each child through its array,
 * while a child's parent pointer holds none. Walks that make life-cycle calls go over a retained
 * copy of the children, since such a call may change the tree; visit reads the live array. The
 * running flag decides whether an added child is entered at once and whether new actions and
 * callbacks start paused.
 */
#include "platform/scene2d/CCNode.h"

#include <cmath>
#include <numbers>

#include "platform/scene2d/CCActionManager.h"
#include "platform/scene2d/CCDirector.h"
#include "platform/scene2d/CCScheduler.h"
#include "platform/scene2d/CCTouch.h"

namespace cocos2d {

CCNode::CCNode() = default;

CCNode::~CCNode() {
  if (m_pChildren != nullptr) {
    // A child that someone else still holds outlives this node, so its pointer back is cleared
    // before the array lets go.
    for (CCNode* child : *m_pChildren) child->m_pParent = nullptr;
    m_pChildren->release();
  }
}

CCNode* CCNode::node() {
  CCNode* n = new CCNode();
  return ccAutoreleased(n, n != nullptr && n->init());
}

// --- tree ---

void CCNode::addChild(CCNode* child) { addChild(child, child ? child->m_nZOrder : 0); }

void CCNode::addChild(CCNode* child, int zOrder) {
  addChild(child, zOrder, child ? child->m_nTag : kCCNodeTagInvalid);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
  // A node sits in one parent's array at most, so m_pParent alone can tell the other methods whose
  // child it is.
  if (child == nullptr || child->m_pParent != nullptr || child == this) return;
  if (m_pChildren == nullptr) {
    m_pChildren = new CCMutableArray<CCNode*>();
    // CCObject's operator new does not throw, so a failed allocation shows up here as null.
    if (m_pChildren == nullptr) return;
  }
  insertChild(child, zOrder);
  child->m_nTag = tag;
  child->m_pParent = this;
  // Comes after the child is linked, so its onEnter already sees its parent, tag and z. Under a
  // node that is not running, the child waits for this node's own onEnter.
  if (m_bIsRunning) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void CCNode::insertChild(CCNode* child, int zOrder) {
  unsigned int index = 0;
  // Stepping past equal z keeps arrival order: among children at z 0, 0 and 5, a new one at 0 gets
  // index 2.
  while (index < m_pChildren->count() && m_pChildren->getObjectAtIndex(index)->m_nZOrder <= zOrder)
    ++index;
  m_pChildren->insertObjectAtIndex(child, index);
  child->m_nZOrder = zOrder;
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
  if (child == nullptr || m_pChildren == nullptr || child->m_pParent != this) return;
  detachChild(child, cleanup);
}

void CCNode::detachChild(CCNode* child, bool cleanup) {
  child->retain();  // kept until it has heard everything it is told on the way out
  // The child hears this while m_pParent is still set, so onExit and cleanup can still reach the
  // parent.
  if (m_bIsRunning) child->onExit();
  if (cleanup) child->cleanup();
  child->m_pParent = nullptr;
  m_pChildren->removeObject(child);
  child->release();
}

// An unknown tag gives null, which removeChild ignores.
void CCNode::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
  for (CCNode* child : retainedChildren()) {
    // A callback of an earlier child may have moved this one elsewhere; it is then left alone and
    // only the copy's reference is dropped.
    if (child->m_pParent == this) detachChild(child, cleanup);
    child->release();
  }
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
  // The parent may hold the last reference, so this node can be gone when the call returns.
  if (m_pParent != nullptr) m_pParent->removeChild(this, cleanup);
}

CCNode* CCNode::getChildByTag(int tag) const {
  if (m_pChildren == nullptr) return nullptr;
  for (CCNode* child : *m_pChildren)
    if (child->m_nTag == tag) return child;
  return nullptr;
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
  if (child == nullptr || child->m_pParent != this) return;
  // The array's reference may be the only one, and taking the child out would then delete it
  // before it is put back.
  child->retain();
  m_pChildren->removeObject(child);
  insertChild(child, zOrder);
  child->release();
}

// The caller must release every entry, including those it decides to skip.
std::vector<CCNode*> CCNode::retainedChildren() const {
  std::vector<CCNode*> children;
  if (m_pChildren == nullptr) return children;
  children.assign(m_pChildren->begin(), m_pChildren->end());
  for (CCNode* child : children) child->retain();
  return children;
}

// --- life cycle ---

void CCNode::onEnter() {
  // Children enter before this node's own flag is set, so during their onEnter this node still
  // counts as not running.
  for (CCNode* child : retainedChildren()) {
    if (child->m_pParent == this) child->onEnter();
    child->release();
  }
  resumeSchedulerAndActions();
  m_bIsRunning = true;
}

void CCNode::onEnterTransitionDidFinish() {
  for (CCNode* child : retainedChildren()) {
    if (child->m_pParent == this) child->onEnterTransitionDidFinish();
    child->release();
  }
}

void CCNode::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children exit, so a child added here from one of their onExit calls is not
  // entered.
  m_bIsRunning = false;
  for (CCNode* child : retainedChildren()) {
    if (child->m_pParent == this) child->onExit();
    child->release();
  }
}

void CCNode::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  for (CCNode* child : retainedChildren()) {
    child->cleanup();
    child->release();
  }
}

// --- placement ---

void CCNode::setPosition(const CCPoint& position) { m_tPosition = position; }
void CCNode::setAnchorPoint(const CCPoint& anchor) { m_tAnchorPoint = anchor; }
void CCNode::setContentSize(const CCSize& size) { m_tContentSize = size; }
void CCNode::setIsRelativeAnchorPoint(bool relative) { m_bIsRelativeAnchorPoint = relative; }
void CCNode::setScale(float scale) { m_fScaleX = m_fScaleY = scale; }
void CCNode::setScaleX(float scale) { m_fScaleX = scale; }
void CCNode::setScaleY(float scale) { m_fScaleY = scale; }
void CCNode::setSkewX(float degrees) { m_fSkewX = degrees; }
void CCNode::setSkewY(float degrees) { m_fSkewY = degrees; }

// An anchor of (0.5, 0.5) on a 100 x 40 node gives (50, 20).
CCPoint CCNode::getAnchorPointInPoints() const {
  return {m_tAnchorPoint.x * m_tContentSize.width, m_tAnchorPoint.y * m_tContentSize.height};
}

CCAffineTransform CCNode::nodeToParentTransform() {
  constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180.0f;
  float tanX = m_fSkewX != 0 ? std::tan(m_fSkewX * kRadPerDeg) : 0.0f;
  float tanY = m_fSkewY != 0 ? std::tan(m_fSkewY * kRadPerDeg) : 0.0f;
  CCPoint anchor = getAnchorPointInPoints();
  // Scale, then skew, about the anchor point.
  CCAffineTransform t;
  t.a = m_fScaleX;
  t.b = tanY * m_fScaleX;
  t.c = tanX * m_fScaleY;
  t.d = m_fScaleY;
  // A node placed by its origin keeps the anchor point where it would be unscaled.
  float baseX = m_tPosition.x + (m_bIsRelativeAnchorPoint ? 0 : anchor.x);
  float baseY = m_tPosition.y + (m_bIsRelativeAnchorPoint ? 0 : anchor.y);
  // Picks the translation that lands the anchor point on the base point. With anchor point (50,
  // 20), scale 2, no skew and base (200, 100), tx is 200 - 100 = 100 and ty is 100 - 40 = 60; the
  // anchor then maps to 2 * 50 + 100 = 200 and 2 * 20 + 60 = 100.
  t.tx = baseX - (t.a * anchor.x + t.c * anchor.y);
  t.ty = baseY - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

CCAffineTransform CCNode::parentToNodeTransform() { return nodeToParentTransform().invert(); }

CCAffineTransform CCNode::nodeToWorldTransform() {
  CCAffineTransform t = nodeToParentTransform();
  // Walks up to the root, putting each ancestor's matrix outside the ones below it. It is worked
  // out afresh from current placements, so unlike m_tVisitTransform it does not depend on a visit.
  for (CCNode* p = m_pParent; p != nullptr; p = p->m_pParent)
    t = p->nodeToParentTransform().concat(t);
  return t;
}

CCAffineTransform CCNode::worldToNodeTransform() { return nodeToWorldTransform().invert(); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
  return worldToNodeTransform().apply(worldPoint);
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
  return nodeToWorldTransform().apply(nodePoint);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
  CCPoint gl = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  return convertToNodeSpace(gl);
}

CCRect CCNode::boundingBox() {
  return nodeToParentTransform().applyToRect({0, 0, m_tContentSize.width, m_tContentSize.height});
}

// --- drawing ---

void CCNode::visit() {
  // A hidden node returns before its transform is refreshed, and its whole subtree is skipped with
  // it.
  if (!m_bIsVisible) return;
  CCAffineTransform local = nodeToParentTransform();
  m_tVisitTransform = m_pParent ? m_pParent->m_tVisitTransform.concat(local) : local;
  // Read once for both loops, so nothing called during the visit may remove this node's children:
  // getObjectAtIndex gives null past the end. The count is 0 while there is no array.
  unsigned int count = getChildrenCount();
  unsigned int i = 0;
  for (; i < count; ++i) {
    CCNode* child = m_pChildren->getObjectAtIndex(i);
    // The array is sorted by z, so the first child at 0 or above ends the part drawn behind this
    // node. With z -1, 0 and 3, one child comes before draw() and two after, the second loop
    // carrying on from the same i.
    if (child->m_nZOrder >= 0) break;
    child->visit();
  }
  draw();
  for (; i < count; ++i) m_pChildren->getObjectAtIndex(i)->visit();
}

// --- actions ---

CCAction* CCNode::runAction(CCAction* action) {
  if (action == nullptr) return nullptr;
  // An action started before the node enters a running tree is added paused; onEnter resumes it.
  CCActionManager::sharedManager()->addAction(action, this, !m_bIsRunning);
  return action;
}

void CCNode::stopAllActions() {
  CCActionManager::sharedManager()->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action) {
  CCActionManager::sharedManager()->removeAction(action);
}

void CCNode::stopActionByTag(int tag) {
  CCActionManager::sharedManager()->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag) {
  return CCActionManager::sharedManager()->getActionByTag(tag, this);
}

unsigned int CCNode::numberOfRunningActions() {
  return CCActionManager::sharedManager()->numberOfRunningActionsInTarget(this);
}

// --- timed callbacks ---

void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0); }

void CCNode::schedule(SEL_SCHEDULE selector, ccTime interval) {
  // The last argument follows the same rule as in runAction, so a callback may be scheduled before
  // the node is running.
  CCScheduler::sharedScheduler()->scheduleSelector(selector, this, interval, !m_bIsRunning);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
  CCScheduler::sharedScheduler()->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
  CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
  CCScheduler::sharedScheduler()->pauseTarget(this);
  CCActionManager::sharedManager()->pauseTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
  CCScheduler::sharedScheduler()->resumeTarget(this);
  CCActionManager::sharedManager()->resumeTarget(this);
}

}  // namespace cocos2d
