/*
 * Keeps one entry per target with the actions running on it, and steps them on update. The remove
 * methods just mark slots; sweep then erases the marked slots and the entries left empty, and
 * gives back their retains. While an update runs the sweep is put off until the outermost update
 * ends, so callbacks may add and remove actions while the loops hold indices. A removed action is
 * not told to stop here; stop is called for one that finishes by itself.
 */
#include "platform/scene2d/CCActionManager.h"

#include "platform/scene2d/CCAction.h"
#include "platform/scene2d/CCNode.h"

namespace cocos2d {
namespace {
CCActionManager* g_manager = nullptr;
}

CCActionManager* CCActionManager::sharedManager() {
  if (g_manager == nullptr) g_manager = new CCActionManager();
  return g_manager;
}

void CCActionManager::purgeSharedManager() {
  if (g_manager == nullptr) return;
  CCActionManager* manager = g_manager;
  // Cleared before the releases below, so a destructor that asks for the shared manager gets a new
  // one and not the one about to be deleted.
  g_manager = nullptr;
  manager->removeAllActions();
  delete manager;
}

// Matches by pointer and gives -1 when the target has no entry. A sweep can shift entries, so the
// index must not be kept across one.
int CCActionManager::findEntry(CCObject* target) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].target == target) return static_cast<int>(i);
  return -1;
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
  if (action == nullptr || target == nullptr) return;
  int index = findEntry(target);
  if (index < 0) {
    // One retain per entry, however many actions it holds; sweep gives it back when the entry is
    // empty.
    target->retain();
    m_entries.push_back({target, {}, paused});
    index = static_cast<int>(m_entries.size() - 1);
  }
  // Slots marked as removed do not count, so an action removed earlier in the same update can be
  // added again and gets a new slot with its own retain.
  for (const Slot& slot : m_entries[index].actions)
    if (slot.action == action && !slot.removed) return;
  action->retain();
  m_entries[index].actions.push_back({action, false});
  action->startWithTarget(target);
}

void CCActionManager::removeAllActions() {
  for (Entry& entry : m_entries)
    for (Slot& slot : entry.actions) slot.removed = true;
  if (!m_inUpdate) sweep();
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
  int index = findEntry(target);
  if (index < 0) return;
  for (Slot& slot : m_entries[index].actions) slot.removed = true;
  if (!m_inUpdate) sweep();
}

void CCActionManager::removeAction(CCAction* action) {
  if (action == nullptr) return;
  int index = findEntry(action->getOriginalTarget());
  if (index < 0) return;
  for (Slot& slot : m_entries[index].actions)
    if (slot.action == action) slot.removed = true;
  if (!m_inUpdate) sweep();
}

void CCActionManager::removeActionByTag(int tag, CCObject* target) {
  int index = findEntry(target);
  if (index < 0) return;
  for (Slot& slot : m_entries[index].actions) {
    // Skipping marked slots lets a second call in the same update reach the next action with this
    // tag.
    if (!slot.removed && slot.action->getTag() == tag) {
      slot.removed = true;
      break;
    }
  }
  if (!m_inUpdate) sweep();
}

CCAction* CCActionManager::getActionByTag(int tag, CCObject* target) const {
  int index = findEntry(target);
  if (index < 0) return nullptr;
  for (const Slot& slot : m_entries[index].actions)
    if (!slot.removed && slot.action->getTag() == tag) return slot.action;
  return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) const {
  int index = findEntry(target);
  if (index < 0) return 0;
  unsigned int n = 0;
  for (const Slot& slot : m_entries[index].actions) n += slot.removed ? 0 : 1;
  return n;
}

// A target without actions has no entry, so the pause is not remembered for actions added later.
void CCActionManager::pauseTarget(CCObject* target) {
  int index = findEntry(target);
  if (index >= 0) m_entries[index].paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
  int index = findEntry(target);
  if (index >= 0) m_entries[index].paused = false;
}

bool CCActionManager::isTargetPaused(CCObject* target) const {
  int index = findEntry(target);
  return index >= 0 && m_entries[index].paused;
}

void CCActionManager::update(ccTime dt) {
  // A nested update must not sweep or clear the flag, since the outer loops still rely on their
  // indices.
  bool outer = !m_inUpdate;
  m_inUpdate = true;
  // Entries and slots are only appended while updating, so indices stay valid across steps.
  size_t entryCount = m_entries.size();
  for (size_t i = 0; i < entryCount; ++i) {
    size_t actionCount = m_entries[i].actions.size();
    for (size_t j = 0; j < actionCount; ++j) {
      // Tested before each action, so a callback that pauses its target also holds back the
      // target's remaining actions in this tick.
      if (m_entries[i].paused) break;
      if (m_entries[i].actions[j].removed) continue;
      // Copied out because step may append and so move the vectors' storage; the slots are indexed
      // afresh afterwards. The slot's retain keeps the action alive until the sweep.
      CCAction* action = m_entries[i].actions[j].action;
      action->step(dt);
      // An action removed during its own step is not asked whether it is done and not stopped.
      if (!m_entries[i].actions[j].removed && action->isDone()) {
        action->stop();
        m_entries[i].actions[j].removed = true;
      }
    }
  }
  if (outer) {
    m_inUpdate = false;
    sweep();
  }
}

void CCActionManager::sweep() {
  std::vector<CCObject*> released;
  for (size_t i = 0; i < m_entries.size();) {
    std::vector<Slot>& actions = m_entries[i].actions;
    for (size_t j = 0; j < actions.size();) {
      if (actions[j].removed) {
        released.push_back(actions[j].action);
        // j stays where it is, because the next slot has moved into its place.
        actions.erase(actions.begin() + static_cast<long>(j));
      } else {
        ++j;
      }
    }
    if (actions.empty()) {
      released.push_back(m_entries[i].target);
      m_entries.erase(m_entries.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Last: a release may free a node whose destructor reaches the manager again.
  for (CCObject* object : released) object->release();
}

}  // namespace cocos2d
