/*
 * Holds a list of frames with one common delay and plays it on a sprite. The action turns its
 * progress into a frame index, so a slow tick skips frames instead of stretching the animation. On
 * a target that is not a sprite it just takes up time.
 */
#include "platform/scene2d/CCAnimation.h"

#include <algorithm>

#include "platform/scene2d/CCSprite.h"

namespace cocos2d {

CCAnimation::~CCAnimation() { CC_SAFE_RELEASE_NULL(m_pFrames); }

bool CCAnimation::init() {
  m_pFrames = new CCMutableArray<CCSpriteFrame*>();
  return m_pFrames != nullptr;
}

CCAnimation* CCAnimation::animation() {
  CCAnimation* a = new CCAnimation();
  return ccAutoreleased(a, a != nullptr && a->init());
}

CCAnimation* CCAnimation::animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay) {
  CCAnimation* a = animation();
  if (a == nullptr) return nullptr;
  a->m_fDelay = delay;
  if (frames != nullptr)
    for (CCSpriteFrame* f : *frames) a->addFrame(f);
  return a;
}

void CCAnimation::addFrame(CCSpriteFrame* frame) { m_pFrames->addObject(frame); }

// --- CCAnimate ---

CCAnimate::~CCAnimate() {
  CC_SAFE_RELEASE_NULL(m_pAnimation);
  CC_SAFE_RELEASE_NULL(m_pOrigFrame);
}

CCAnimate* CCAnimate::actionWithAnimation(CCAnimation* animation, bool restoreOriginalFrame) {
  CCAnimate* a = new CCAnimate();
  return ccAutoreleased(a, a != nullptr && a->initWithAnimation(animation, restoreOriginalFrame));
}

bool CCAnimate::initWithAnimation(CCAnimation* animation, bool restoreOriginalFrame) {
  if (animation == nullptr) return false;
  animation->retain();
  m_pAnimation = animation;
  m_bRestoreOriginalFrame = restoreOriginalFrame;
  // Fixed at this point: 5 frames at 0.1 give 0.5 seconds. Frames added later share that same
  // time, because update reads the count afresh.
  return CCActionInterval::initWithDuration(animation->getFrames()->count() *
                                            animation->getDelay());
}

void CCAnimate::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // The action can be started more than once, so the frame kept from an earlier start is dropped
  // first.
  CC_SAFE_RELEASE_NULL(m_pOrigFrame);
  CCSprite* sprite = dynamic_cast<CCSprite*>(target);
  if (m_bRestoreOriginalFrame && sprite != nullptr && sprite->getTexture() != nullptr)
    m_pOrigFrame = CCSpriteFrame::frameWithTexture(sprite->getTexture(), sprite->getTextureRect());
  CC_SAFE_RETAIN(m_pOrigFrame);
}

void CCAnimate::stop() {
  // The frame is put back before the base stop, while m_pTarget is still at hand.
  CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
  if (m_bRestoreOriginalFrame && sprite != nullptr && m_pOrigFrame != nullptr)
    sprite->setDisplayFrame(m_pOrigFrame);
  CCActionInterval::stop();
}

void CCAnimate::update(ccTime t) {
  CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
  unsigned int count = m_pAnimation->getFrames()->count();
  if (sprite == nullptr || count == 0) return;
  // With 4 frames, t = 0.5 shows index 2; t = 1 would give 4 and is held at 3.
  unsigned int index =
      std::min(count - 1, static_cast<unsigned int>(t * static_cast<float>(count)));
  CCSpriteFrame* frame = m_pAnimation->getFrames()->getObjectAtIndex(index);
  // Several updates usually fall within one frame, so the sprite is changed just when the frame
  // differs.
  if (!sprite->isFrameDisplayed(frame)) sprite->setDisplayFrame(frame);
}

}  // namespace cocos2d
