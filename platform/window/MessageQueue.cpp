#include "platform/window/MessageQueue.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace plat {

struct MessageQueue::Node {
  Message msg;
  Node* next;
};

namespace {

// Holds the queue's lock for one scope.
class Locked {
 public:
  explicit Locked(pthread_mutex_t& m) : m_m(m) { pthread_mutex_lock(&m_m); }
  ~Locked() { pthread_mutex_unlock(&m_m); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  pthread_mutex_t& m_m;
};

}  // namespace

MessageQueue::MessageQueue(Clock* clock) : m_clock(clock ? clock : &DefaultClock()) {
  pthread_mutex_init(&m_lock, nullptr);
  m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

MessageQueue::~MessageQueue() {
  // Waits for a poster that is still inside Post.
  pthread_mutex_lock(&m_lock);
  pthread_mutex_unlock(&m_lock);
  for (Node* n = m_head; n;) {
    Node* next = n->next;
    std::free(n);
    n = next;
  }
  std::free(m_timers);
  if (m_wakeFd >= 0) close(m_wakeFd);
  pthread_mutex_destroy(&m_lock);
}

bool MessageQueue::Post(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam) {
  if (m_wakeFd < 0) return false;  // nobody could ever be woken for it
  auto* node = static_cast<Node*>(std::malloc(sizeof(Node)));
  if (!node) return false;
  node->msg = {window, id, wparam, lparam, m_clock->NowMs()};
  node->next = nullptr;
  Locked hold(m_lock);
  if (m_tail) {
    m_tail->next = node;
  } else {
    m_head = node;
  }
  m_tail = node;
  ++m_count;
  Wake();
  return true;
}

void MessageQueue::PostQuit(int code) {
  Locked hold(m_lock);
  m_quitPending = true;
  m_quitCode = code;
  Wake();
}

void MessageQueue::Wake() {
  // Under the lock: once the owner has seen the message it may destroy the queue, so a poster
  // must be done with the descriptor by then. The counter only saturates after 2^64 - 2 unread
  // posts, so a failed write leaves the descriptor readable anyway.
  if (m_wakeFd < 0) return;
  uint64_t one = 1;
  ssize_t ignored = write(m_wakeFd, &one, sizeof one);
  (void)ignored;
}

bool MessageQueue::TakeNext(Message* out) {
  if (TakePostedOrQuit(out)) return true;
  // Owner thread only sets the source, so reading it here without the lock is safe.
  if (m_synthetic && m_synthetic(out, m_syntheticUser)) return true;
  return TakeDueTimer(out);
}

bool MessageQueue::TakePostedOrQuit(Message* out) {
  Locked hold(m_lock);
  if (Node* node = m_head) {
    m_head = node->next;
    if (!m_head) m_tail = nullptr;
    --m_count;
    *out = node->msg;
    std::free(node);
    return true;
  }
  if (m_quitPending) {
    uint64_t now = m_clock->NowMs();
    m_quitPending = false;
    *out = {nullptr, kMsgQuit, static_cast<uintptr_t>(static_cast<intptr_t>(m_quitCode)), 0, now};
    return true;
  }
  return false;
}

bool MessageQueue::TakeDueTimer(Message* out) {
  Locked hold(m_lock);
  uint64_t now = m_clock->NowMs();
  // The most overdue timer first; among equals the one started first.
  Timer* due = nullptr;
  for (size_t i = 0; i < m_timerCount; ++i) {
    Timer& t = m_timers[i];
    if (t.due <= now && (!due || t.due < due->due)) due = &t;
  }
  if (!due) return false;
  // Counting the next interval from delivery, not from the missed due time, is what keeps a
  // stalled loop from receiving a burst of catch-up ticks.
  due->due = now + due->interval;
  *out = {nullptr, kMsgTimer, due->id, 0, now};
  return true;
}

int MessageQueue::WaitTimeoutMs() const {
  Locked hold(m_lock);
  if (m_timerCount == 0) return -1;
  uint64_t earliest = UINT64_MAX;
  for (size_t i = 0; i < m_timerCount; ++i) {
    if (m_timers[i].due < earliest) earliest = m_timers[i].due;
  }
  uint64_t now = m_clock->NowMs();
  if (earliest <= now) return 0;
  uint64_t wait = earliest - now;
  return wait > INT_MAX ? INT_MAX : static_cast<int>(wait);
}

void MessageQueue::DrainWake() {
  uint64_t value = 0;
  ssize_t ignored = read(m_wakeFd, &value, sizeof value);
  (void)ignored;
}

bool MessageQueue::Peek(Message* out) {
  if (m_source) m_source->Pump(*this);
  return TakeNext(out);
}

bool MessageQueue::Get(Message* out) {
  for (;;) {
    if (Peek(out)) return out->id != kMsgQuit;
    int timeout = WaitTimeoutMs();
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {-1, POLLIN, 0}};
    nfds_t count = 1;
    if (m_source && m_source->Fd() >= 0) {
      fds[1].fd = m_source->Fd();
      count = 2;
    }
    if (m_wakeFd < 0) {
      // Without a wake descriptor only the clock can move things; look again soon.
      fds[0].fd = -1;
      if (timeout < 0 || timeout > 10) timeout = 10;
    }
    int ready = poll(fds, count, timeout);
    if (ready < 0 && errno != EINTR) {
      // The wait itself broke: end the loop as a quit with a failure code.
      *out = {nullptr, kMsgQuit, static_cast<uintptr_t>(intptr_t{-1}), 0, m_clock->NowMs()};
      return false;
    }
    if (ready > 0 && (fds[0].revents & POLLIN)) DrainWake();
  }
}

intptr_t MessageQueue::Dispatch(const Message& msg) {
  if (msg.window) {
    WindowDispatchFn fn;
    void* user;
    {
      Locked hold(m_lock);
      fn = m_windowDispatch;
      user = m_windowDispatchUser;
    }
    return fn ? fn(msg, user) : 0;
  }
  if (msg.id == kMsgTimer) {
    TimerFn fn = nullptr;
    {
      Locked hold(m_lock);
      // A timer stopped after its message was taken no longer runs.
      if (Timer* t = FindTimer(static_cast<uint32_t>(msg.wparam))) fn = t->fn;
    }
    if (fn) fn(static_cast<uint32_t>(msg.wparam), msg.time);
  }
  return 0;
}

void MessageQueue::SetWindowDispatch(WindowDispatchFn fn, void* user) {
  Locked hold(m_lock);
  m_windowDispatch = fn;
  m_windowDispatchUser = user;
}

void MessageQueue::SetWaitSource(WaitSource* source) { m_source = source; }

void MessageQueue::SetSyntheticSource(SyntheticFn fn, void* user) {
  m_synthetic = fn;
  m_syntheticUser = user;
}

MessageQueue::Timer* MessageQueue::FindTimer(uint32_t timerId) {
  for (size_t i = 0; i < m_timerCount; ++i) {
    if (m_timers[i].id == timerId) return &m_timers[i];
  }
  return nullptr;
}

uint32_t MessageQueue::FreshTimerId() {
  // Ids are not reused while the counter has not wrapped, so a message taken for a timer that
  // was stopped cannot reach a newer timer.
  for (;;) {
    uint32_t id = m_nextTimerId++;
    if (id != 0 && !FindTimer(id)) return id;
  }
}

uint32_t MessageQueue::StartTimer(uint32_t intervalMs, TimerFn fn) {
  Locked hold(m_lock);
  if (m_timerCount >= m_timerLimit) return 0;
  if (m_timerCount == m_timerCapacity) {
    size_t capacity = m_timerCapacity ? m_timerCapacity * 2 : 8;
    auto* grown = static_cast<Timer*>(std::realloc(m_timers, capacity * sizeof(Timer)));
    if (!grown) return 0;
    m_timers = grown;
    m_timerCapacity = capacity;
  }
  uint32_t interval = intervalMs ? intervalMs : 1;
  uint32_t id = FreshTimerId();
  m_timers[m_timerCount++] = {id, interval, m_clock->NowMs() + interval, fn};
  return id;
}

bool MessageQueue::StopTimer(uint32_t timerId) {
  Locked hold(m_lock);
  for (size_t i = 0; i < m_timerCount; ++i) {
    if (m_timers[i].id != timerId) continue;
    // Keep the start order of the rest: it settles ties between timers due at once.
    for (size_t j = i + 1; j < m_timerCount; ++j) m_timers[j - 1] = m_timers[j];
    --m_timerCount;
    return true;
  }
  return false;
}

bool MessageQueue::NextTimerDue(uint64_t* dueMs) const {
  Locked hold(m_lock);
  if (m_timerCount == 0) return false;
  uint64_t earliest = UINT64_MAX;
  for (size_t i = 0; i < m_timerCount; ++i) {
    if (m_timers[i].due < earliest) earliest = m_timers[i].due;
  }
  if (dueMs) *dueMs = earliest;
  return true;
}

size_t MessageQueue::TimerCount() const {
  Locked hold(m_lock);
  return m_timerCount;
}

void MessageQueue::SetTimerLimit(size_t limit) {
  Locked hold(m_lock);
  m_timerLimit = limit;
}

size_t MessageQueue::PendingCount() const {
  Locked hold(m_lock);
  return m_count;
}

size_t MessageQueue::RemovePosted(uint32_t id, void (*fn)(const Message&, void*), void* user) {
  Node* taken = nullptr;
  Node** takenTail = &taken;
  size_t n = 0;
  {
    Locked hold(m_lock);
    Node** link = &m_head;
    m_tail = nullptr;
    while (Node* node = *link) {
      if (node->msg.id == id) {
        *link = node->next;
        node->next = nullptr;
        *takenTail = node;
        takenTail = &node->next;
        --m_count;
        ++n;
      } else {
        m_tail = node;
        link = &node->next;
      }
    }
  }
  while (taken) {
    Node* next = taken->next;
    if (fn) fn(taken->msg, user);
    std::free(taken);
    taken = next;
  }
  return n;
}

}  // namespace plat
