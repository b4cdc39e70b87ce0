/*
 * Keeps a list of key receivers in registration order and passes each Back or Menu key to all that
 * are still registered when their turn comes. Handlers may add or remove receivers during a
 * dispatch, so dispatching works on a retained copy of the list. Elsewhere, entries leave the list
 * before their objects are released, because a release may run a destructor that calls back in
 * here.
 */
#include "platform/scene2d/CCKeypadDispatcher.h"

#include <algorithm>

#include "platform/scene2d/CCObject.h"
#include "platform/scene2d/CCTouchDelegate.h"

namespace cocos2d {
namespace {
CCKeypadDispatcher* g_dispatcher = nullptr;
}

CCKeypadDispatcher* CCKeypadDispatcher::sharedDispatcher() {
  if (g_dispatcher == nullptr) g_dispatcher = new CCKeypadDispatcher();
  return g_dispatcher;
}

void CCKeypadDispatcher::purgeSharedDispatcher() {
  if (g_dispatcher == nullptr) return;
  CCKeypadDispatcher* dispatcher = g_dispatcher;
  g_dispatcher = nullptr;
  dispatcher->removeAllDelegates();
  delete dispatcher;
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
  if (delegate == nullptr) return;
  // A repeated registration is ignored, so a receiver is retained once and hears each key once.
  for (const Entry& e : m_entries)
    if (e.delegate == delegate) return;
  // Null for a receiver that is not an engine object. Such a receiver is not kept alive by the
  // list and must be removed before it is destroyed.
  CCObject* object = dynamic_cast<CCObject*>(delegate);
  CC_SAFE_RETAIN(object);
  m_entries.push_back({delegate, object});
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [&](const Entry& e) { return e.delegate == delegate; });
  if (it == m_entries.end()) return;
  // Copied out because erase invalidates the iterator.
  CCObject* object = it->object;
  m_entries.erase(it);
  if (object) object->release();
}

void CCKeypadDispatcher::removeAllDelegates() {
  std::vector<Entry> entries;
  entries.swap(m_entries);
  for (const Entry& e : entries)
    if (e.object) e.object->release();
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType type) {
  // A snapshot: receivers may come and go while the key is handed round.
  std::vector<Entry> entries = m_entries;
  // Keeps engine objects alive until the loop ends, even if a handler removes one whose last
  // reference was the list's.
  for (const Entry& e : entries) CC_SAFE_RETAIN(e.object);
  bool taken = false;
  for (const Entry& e : entries) {
    // Checked against the live list: a receiver removed by an earlier handler is skipped, and one
    // added meanwhile first hears the next key.
    bool registered = std::any_of(m_entries.begin(), m_entries.end(),
                                  [&](const Entry& x) { return x.delegate == e.delegate; });
    if (!registered) continue;
    taken = true;
    if (type == kTypeBackClicked) e.delegate->keyBackClicked();
    else if (type == kTypeMenuClicked) e.delegate->keyMenuClicked();
  }
  for (const Entry& e : entries)
    if (e.object) e.object->release();
  return taken;
}

}  // namespace cocos2d
