/*
 * Keeps a list of targets, each with its timers, and calls the due ones from tick. While m_inTick
 * is set, removals only mark timers and additions only append; sweep erases the marked ones after
 * the outermost tick, or at once when no tick is running. An entry holds one reference on its
 * target, taken when the entry is made and given back by sweep once its last timer is gone, so a
 * target outlives its own callbacks.
 */
#include "platform/scene2d/CCScheduler.h"

namespace cocos2d {
namespace {
CCScheduler* g_scheduler = nullptr;
}

CCScheduler* CCScheduler::sharedScheduler() {
  if (g_scheduler == nullptr) g_scheduler = new CCScheduler();
  return g_scheduler;
}

void CCScheduler::purgeSharedScheduler() {
  if (g_scheduler == nullptr) return;
  CCScheduler* scheduler = g_scheduler;
  // Cleared before the releases below, so a destructor that asks for the shared scheduler does not
  // get the one being deleted.
  g_scheduler = nullptr;
  scheduler->unscheduleAllSelectors();
  delete scheduler;
}

int CCScheduler::findEntry(CCObject* target) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].target == target) return static_cast<int>(i);
  return -1;
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, ccTime interval,
                                   bool paused) {
  if (target == nullptr || selector == nullptr) return;
  if (interval < 0) interval = 0;
  int index = findEntry(target);
  if (index < 0) {
    target->retain();
    m_entries.push_back({target, {}, paused});
    index = static_cast<int>(m_entries.size() - 1);
  }
  // Marked timers are passed over: a selector unscheduled and scheduled again within one callback
  // gets a fresh timer beside the marked one.
  for (Timer& timer : m_entries[index].timers) {
    if (!timer.removed && timer.selector == selector) {
      timer.interval = interval;
      return;
    }
  }
  m_entries[index].timers.push_back({selector, interval, 0, false});
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
  int index = findEntry(target);
  if (index < 0) return;
  for (Timer& timer : m_entries[index].timers)
    if (timer.selector == selector) timer.removed = true;
  if (!m_inTick) sweep();
}

void CCScheduler::unscheduleAllSelectorsForTarget(CCObject* target) {
  int index = findEntry(target);
  if (index < 0) return;
  for (Timer& timer : m_entries[index].timers) timer.removed = true;
  if (!m_inTick) sweep();
}

void CCScheduler::unscheduleAllSelectors() {
  for (Entry& entry : m_entries)
    for (Timer& timer : entry.timers) timer.removed = true;
  if (!m_inTick) sweep();
}

void CCScheduler::pauseTarget(CCObject* target) {
  int index = findEntry(target);
  if (index >= 0) m_entries[index].paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
  int index = findEntry(target);
  if (index >= 0) m_entries[index].paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* target) const {
  int index = findEntry(target);
  return index >= 0 && m_entries[index].paused;
}

unsigned int CCScheduler::selectorCount(CCObject* target) const {
  int index = findEntry(target);
  if (index < 0) return 0;
  unsigned int n = 0;
  for (const Timer& timer : m_entries[index].timers) n += timer.removed ? 0 : 1;
  return n;
}

void CCScheduler::tick(ccTime dt) {
  // A callback may call tick again. Only the outermost call sweeps, since a nested sweep would
  // shift entries that the outer loops still index.
  bool outer = !m_inTick;
  m_inTick = true;
  // Entries and timers are only appended during the tick, never erased, so indices stay valid;
  // references into the vectors do not survive a callback and are taken again each time.
  size_t entryCount = m_entries.size();
  for (size_t i = 0; i < entryCount; ++i) {
    size_t timerCount = m_entries[i].timers.size();
    for (size_t j = 0; j < timerCount; ++j) {
      if (m_entries[i].paused) break;
      Timer& timer = m_entries[i].timers[j];
      if (timer.removed) continue;
      ccTime fired = dt;
      // With interval 0.5 and ticks of 0.3, the first gathers 0.3 and does not fire; the second
      // reaches 0.6, passes 0.6 on and restarts from 0, so the extra 0.1 is not carried over.
      if (timer.interval > 0) {
        timer.elapsed += dt;
        if (timer.elapsed < timer.interval) continue;
        fired = timer.elapsed;
        // Reset before the call, because a callback that schedules may reallocate the vector and
        // leave timer dangling.
        timer.elapsed = 0;
      }
      SEL_SCHEDULE selector = timer.selector;
      CCObject* target = m_entries[i].target;
      (target->*selector)(fired);
    }
  }
  if (outer) {
    m_inTick = false;
    sweep();
  }
}

void CCScheduler::sweep() {
  std::vector<CCObject*> released;
  for (size_t i = 0; i < m_entries.size();) {
    std::vector<Timer>& timers = m_entries[i].timers;
    std::erase_if(timers, [](const Timer& t) { return t.removed; });
    if (timers.empty()) {
      released.push_back(m_entries[i].target);
      m_entries.erase(m_entries.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Last: a release may free a node whose destructor reaches the scheduler again.
  for (CCObject* target : released) target->release();
}

}  // namespace cocos2d
