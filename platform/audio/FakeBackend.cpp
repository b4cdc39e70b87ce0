// The fake backend for tests: plays through the installed FakeWaveOut, which completes buffers
// only when the test says so.
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutBackend.h"

namespace plat {

namespace {

// Not owned: the constructor stores the pointer and the destructor takes it back.
std::atomic<FakeWaveOut*> g_installed{nullptr};

// Gives an absolute time on the monotonic clock, the clock m_changed is set up with; the two must
// stay the same. For 1500 ms from a clock at 10 s and 700000000 ns, the sum of 11 s and 1200000000
// ns is carried to 12 s and 200000000 ns.
timespec DeadlineAfter(int ms) {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  ts.tv_sec += ms / 1000;
  ts.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  // pthread_cond_timedwait rejects a nanosecond part of a full second or more. Both parts added
  // are below a second, so one carry is enough.
  if (ts.tv_nsec >= 1000000000L) {
    ts.tv_sec += 1;
    ts.tv_nsec -= 1000000000L;
  }
  return ts;
}

// The state handed to the backend is the fake itself, so closing the device frees nothing.
void* FakeOpen(const char*, const WaveFormat& format) {
  FakeWaveOut* fake = FakeWaveOut::Installed();
  return fake && fake->DeviceOpen(format) ? fake : nullptr;
}

long FakePlay(void* state, const uint8_t* data, size_t bytes) {
  return static_cast<FakeWaveOut*>(state)->DevicePlay(data, bytes);
}

void FakeInterrupt(void* state) { static_cast<FakeWaveOut*>(state)->DeviceInterrupt(); }
void FakeFlush(void* state) { static_cast<FakeWaveOut*>(state)->DeviceFlush(); }
void FakeClose(void* state) { static_cast<FakeWaveOut*>(state)->DeviceClose(); }

bool FakeInit(WaveOutBackend* impl) {
  impl->open = FakeOpen;
  impl->play = FakePlay;
  impl->interrupt = FakeInterrupt;
  impl->flush = FakeFlush;
  impl->close = FakeClose;
  impl->chunkMs = 0;
  return true;
}

}  // namespace

const WaveOutBootstrap kFakeWaveOut = {"fake", "Test device that finishes buffers on command",
                                       FakeInit};

FakeWaveOut::FakeWaveOut() {
  pthread_mutex_init(&m_lock, nullptr);
  pthread_condattr_t attr;
  pthread_condattr_init(&attr);
  pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
  pthread_cond_init(&m_changed, &attr);
  pthread_condattr_destroy(&attr);
  // Published last, when the lock and the condition are ready for a thread that finds the fake
  // through Installed.
  g_installed.store(this, std::memory_order_release);
}

FakeWaveOut::~FakeWaveOut() {
  FakeWaveOut* self = this;
  // Clears the pointer only if it still names this fake, so a fake constructed later stays
  // installed.
  g_installed.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
  std::free(m_played);
  pthread_cond_destroy(&m_changed);
  pthread_mutex_destroy(&m_lock);
}

FakeWaveOut* FakeWaveOut::Installed() { return g_installed.load(std::memory_order_acquire); }

// The caller must hold m_lock, which the wait releases while it sleeps. The deadline is fixed
// once, so spurious wakeups do not lengthen the wait. After a timeout the condition is tested a
// last time, since it may have come true before the lock was regained.
bool FakeWaveOut::WaitFor(bool (*ready)(const FakeWaveOut&), int timeoutMs) const {
  timespec deadline = DeadlineAfter(timeoutMs);
  while (!ready(*this)) {
    if (pthread_cond_timedwait(&m_changed, &m_lock, &deadline) != 0) return ready(*this);
  }
  return true;
}

// Works in two steps, each with its own deadline, so a call can take up to about twice
// `timeoutMs`. It first waits for a buffer at the device, then grants one completion and waits for
// DevicePlay to use it.
bool FakeWaveOut::CompleteNext(int timeoutMs) {
  pthread_mutex_lock(&m_lock);
  bool ok =
      WaitFor([](const FakeWaveOut& f) { return f.m_atDevice && f.m_grants == 0; }, timeoutMs);
  if (ok) {
    size_t target = m_completed + 1;
    ++m_grants;
    pthread_cond_broadcast(&m_changed);
    timespec deadline = DeadlineAfter(timeoutMs);
    // DevicePlay uses the grant and raises m_completed under one hold of the lock, so with 3
    // completed before, success shows as 4. A reopen that clears the grants also ends the loop.
    while (m_completed < target && m_grants > 0) {
      if (pthread_cond_timedwait(&m_changed, &m_lock, &deadline) != 0) break;
    }
    ok = m_completed >= target;
    // Withdraws a grant nobody used; otherwise a later buffer would finish without the test
    // asking.
    m_grants = 0;
  }
  pthread_mutex_unlock(&m_lock);
  return ok;
}

bool FakeWaveOut::WaitAtDevice(int timeoutMs) {
  pthread_mutex_lock(&m_lock);
  bool ok = WaitFor([](const FakeWaveOut& f) { return f.m_atDevice; }, timeoutMs);
  pthread_mutex_unlock(&m_lock);
  return ok;
}

// The value is copied while the lock is held, so a getter never returns a half-updated format or
// count.
#define FAKE_GETTER(type, name, expr) \
  type FakeWaveOut::name() const {    \
    pthread_mutex_lock(&m_lock);      \
    type value = (expr);              \
    pthread_mutex_unlock(&m_lock);    \
    return value;                     \
  }

FAKE_GETTER(bool, AtDevice, m_atDevice)
FAKE_GETTER(bool, IsOpen, m_open)
FAKE_GETTER(WaveFormat, Format, m_format)
FAKE_GETTER(size_t, OpenCount, m_opens)
FAKE_GETTER(size_t, CloseCount, m_closes)
FAKE_GETTER(size_t, FlushCount, m_flushes)
FAKE_GETTER(size_t, CompletedCount, m_completed)
FAKE_GETTER(size_t, PlayedSize, m_playedSize)

#undef FAKE_GETTER

void FakeWaveOut::SetFailOpen(bool fail) {
  pthread_mutex_lock(&m_lock);
  m_failOpen = fail;
  pthread_mutex_unlock(&m_lock);
}

void FakeWaveOut::SetFailPlay(bool fail) {
  pthread_mutex_lock(&m_lock);
  m_failPlay = fail;
  m_interrupted = true;  // a buffer at the device meets the failure now
  pthread_cond_broadcast(&m_changed);
  pthread_mutex_unlock(&m_lock);
}

size_t FakeWaveOut::CopyPlayed(size_t offset, uint8_t* out, size_t size) const {
  pthread_mutex_lock(&m_lock);
  // An offset at or past the end yields 0 instead of wrapping the unsigned subtraction. With 100
  // bytes played, offset 96 and size 10, 4 bytes are copied.
  size_t n = offset < m_playedSize ? m_playedSize - offset : 0;
  if (n > size) n = size;
  if (n) std::memcpy(out, m_played + offset, n);
  pthread_mutex_unlock(&m_lock);
  return n;
}

void FakeWaveOut::ClearPlayed() {
  pthread_mutex_lock(&m_lock);
  // The allocation and its capacity are kept for the next buffers.
  m_playedSize = 0;
  pthread_mutex_unlock(&m_lock);
}

bool FakeWaveOut::DeviceOpen(const WaveFormat& format) {
  pthread_mutex_lock(&m_lock);
  bool ok = !m_failOpen && !m_open;
  if (ok) {
    m_open = true;
    m_format = format;
    // An interrupt or grant left from the previous device must not end the first play of this one.
    m_interrupted = false;
    m_grants = 0;
    ++m_opens;
  }
  pthread_mutex_unlock(&m_lock);
  return ok;
}

// Holds the calling thread until a failure, an interrupt or a grant arrives, and looks at them in
// that order. Returns -1, 0 or the full byte count respectively; a grant that arrives together
// with an interrupt stays for the next call.
long FakeWaveOut::DevicePlay(const uint8_t* data, size_t bytes) {
  pthread_mutex_lock(&m_lock);
  long result = 0;
  m_atDevice = true;
  // Wakes a test that is waiting for a buffer to arrive.
  pthread_cond_broadcast(&m_changed);
  while (!m_failPlay && !m_interrupted && m_grants == 0) pthread_cond_wait(&m_changed, &m_lock);
  if (m_failPlay) {
    result = -1;
  } else if (m_interrupted) {
    // A spurious early return only makes the device call again.
    m_interrupted = false;
  } else {
    --m_grants;
    // Capacity doubles from 4096: 3000 bytes held plus 6000 new ones need 9000, so it goes to
    // 16384. If realloc fails, the old block stays valid and the check below skips the copy.
    if (m_playedSize + bytes > m_playedCapacity) {
      size_t capacity = m_playedCapacity ? m_playedCapacity : 4096;
      while (capacity < m_playedSize + bytes) capacity *= 2;
      if (auto* grown = static_cast<uint8_t*>(std::realloc(m_played, capacity))) {
        m_played = grown;
        m_playedCapacity = capacity;
      }
    }
    if (m_playedSize + bytes <= m_playedCapacity) {
      std::memcpy(m_played + m_playedSize, data, bytes);
      m_playedSize += bytes;
    }
    ++m_completed;
    result = static_cast<long>(bytes);
  }
  // Cleared under the same hold of the lock that used the grant, so CompleteNext cannot take one
  // buffer for two.
  m_atDevice = false;
  pthread_cond_broadcast(&m_changed);
  pthread_mutex_unlock(&m_lock);
  return result;
}

void FakeWaveOut::DeviceInterrupt() {
  pthread_mutex_lock(&m_lock);
  // The flag stays set when no play is waiting, and the next play then returns 0 at once.
  m_interrupted = true;
  pthread_cond_broadcast(&m_changed);
  pthread_mutex_unlock(&m_lock);
}

void FakeWaveOut::DeviceFlush() {
  pthread_mutex_lock(&m_lock);
  ++m_flushes;
  pthread_mutex_unlock(&m_lock);
}

void FakeWaveOut::DeviceClose() {
  pthread_mutex_lock(&m_lock);
  m_open = false;
  ++m_closes;
  pthread_cond_broadcast(&m_changed);
  pthread_mutex_unlock(&m_lock);
}

}  // namespace plat
