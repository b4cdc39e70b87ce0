/*
 * Keeps receivers sorted by priority and walks that list for each touch of a set. A began phase
 * asks receivers until a swallowing one claims the touch; later phases reach only receivers whose
 * claimed list holds that touch. While m_dispatching is set the handler list must not change size,
 * so additions collect in m_toAdd and removals only set a flag. applyPending carries both out when
 * the outermost dispatch ends.
 */
#include "platform/scene2d/CCTouchDispatcher.h"

#include <algorithm>

#include "platform/scene2d/CCSet.h"
#include "platform/scene2d/CCTouch.h"
#include "platform/scene2d/CCTouchDelegate.h"

namespace cocos2d {
namespace {
CCTouchDispatcher* g_dispatcher = nullptr;
}

CCTouchDispatcher* CCTouchDispatcher::sharedDispatcher() {
  if (g_dispatcher == nullptr) g_dispatcher = new CCTouchDispatcher();
  return g_dispatcher;
}

void CCTouchDispatcher::purgeSharedDispatcher() {
  if (g_dispatcher == nullptr) return;
  CCTouchDispatcher* dispatcher = g_dispatcher;
  g_dispatcher = nullptr;
  dispatcher->removeAllDelegates();
  delete dispatcher;
}

bool CCTouchDispatcher::hasDelegate(CCTouchDelegate* delegate) const {
  for (const Handler& h : m_handlers)
    if (h.delegate == delegate && !h.removed) return true;
  for (const Handler& h : m_toAdd)
    if (h.delegate == delegate) return true;
  return false;
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority,
                                            bool swallowsTouches) {
  if (delegate == nullptr || hasDelegate(delegate)) return;
  // A receiver that is no CCObject gives null here and is not retained, so it must remove itself
  // before it dies.
  CCObject* object = dynamic_cast<CCObject*>(delegate);
  CC_SAFE_RETAIN(object);
  Handler handler{delegate, object, priority, swallowsTouches, false, {}};
  if (m_dispatching) m_toAdd.push_back(handler);
  else insertHandler(handler);
}

void CCTouchDispatcher::insertHandler(Handler handler) {
  // Looks for the first strictly higher priority, so equals keep their order: adding 1 to 0, 1, 5
  // puts it just before the 5.
  auto at = std::find_if(m_handlers.begin(), m_handlers.end(),
                         [&](const Handler& h) { return h.priority > handler.priority; });
  m_handlers.insert(at, std::move(handler));
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
  if (delegate == nullptr) return;
  // A waiting addition can be erased at once, even during a dispatch, because dispatch never walks
  // m_toAdd.
  for (auto it = m_toAdd.begin(); it != m_toAdd.end(); ++it) {
    if (it->delegate == delegate) {
      CCObject* object = it->object;
      m_toAdd.erase(it);
      if (object) object->release();
      return;
    }
  }
  for (Handler& h : m_handlers)
    if (h.delegate == delegate) h.removed = true;
  if (!m_dispatching) applyPending();
}

void CCTouchDispatcher::removeAllDelegates() {
  std::vector<Handler> pending;
  pending.swap(m_toAdd);
  for (Handler& h : m_handlers) h.removed = true;
  if (!m_dispatching) applyPending();
  for (Handler& h : pending)
    if (h.object) h.object->release();
}

void CCTouchDispatcher::applyPending() {
  // References are dropped last: a release can destroy a receiver whose destructor calls
  // removeDelegate, which would change the list under the loop.
  std::vector<CCObject*> released;
  for (auto it = m_handlers.begin(); it != m_handlers.end();) {
    if (it->removed) {
      if (it->object) released.push_back(it->object);
      it = m_handlers.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<Handler> added;
  added.swap(m_toAdd);
  for (Handler& h : added) insertHandler(std::move(h));
  for (CCObject* object : released) object->release();
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) {
  dispatch(touches, event, Phase::kBegan);
}
void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) {
  dispatch(touches, event, Phase::kMoved);
}
void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) {
  dispatch(touches, event, Phase::kEnded);
}
void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
  dispatch(touches, event, Phase::kCancelled);
}

void CCTouchDispatcher::dispatch(CCSet* touches, CCEvent* event, Phase phase) {
  if (touches == nullptr) return;
  // A receiver may start another dispatch from its callback. The inner one finds the flag set and
  // leaves it, so the list stays fixed until the outer loop is finished too.
  bool outer = !m_dispatching;
  m_dispatching = true;
  touches->retain();
  // The handler list keeps its size during a dispatch (additions wait, removals are marked), so
  // indices stay valid across the calls.
  size_t count = m_handlers.size();
  for (CCObject* item : *touches) {
    CCTouch* touch = dynamic_cast<CCTouch*>(item);
    if (touch == nullptr) continue;
    for (size_t i = 0; i < count; ++i) {
      if (m_handlers[i].removed) continue;
      CCTouchDelegate* delegate = m_handlers[i].delegate;
      CCObject* object = m_handlers[i].object;
      CC_SAFE_RETAIN(object);
      bool claimed = false;
      if (phase == Phase::kBegan) {
        claimed = delegate->ccTouchBegan(touch, event);
        // Claims are kept by pointer, so the later phases must bring the same CCTouch object that
        // was used for the began phase.
        std::vector<CCTouch*>& held = m_handlers[i].claimed;
        if (claimed && std::find(held.begin(), held.end(), touch) == held.end())
          held.push_back(touch);
      } else {
        std::vector<CCTouch*>& held = m_handlers[i].claimed;
        claimed = std::find(held.begin(), held.end(), touch) != held.end();
        if (claimed) {
          // The claim is dropped before the end or cancel call, so a nested dispatch from that
          // call cannot deliver the touch to this receiver again.
          if (phase != Phase::kMoved) std::erase(held, touch);
          if (phase == Phase::kMoved) delegate->ccTouchMoved(touch, event);
          else if (phase == Phase::kEnded) delegate->ccTouchEnded(touch, event);
          else delegate->ccTouchCancelled(touch, event);
        }
      }
      bool swallows = m_handlers[i].swallows;
      if (object) object->release();
      // Ends the walk for this touch only; the next touch of the set starts again at the first
      // receiver.
      if (claimed && swallows) break;
    }
  }
  touches->release();
  if (outer) {
    m_dispatching = false;
    applyPending();
  }
}

}  // namespace cocos2d
