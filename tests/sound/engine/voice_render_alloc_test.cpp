// The render path allocates nothing and takes no lock: the test is linked with malloc, calloc,
// realloc, free and pthread_mutex_lock routed through counters (tests/sound/CMakeLists.txt), and
// global operator new counts too. Counting is on only while voices update.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/voice/MeVoice.h"
#include "tests/sound/engine/VoiceFixture.h"

namespace {
// Counting is off except inside Counted, so allocations made by the test framework and the setup
// do not show up.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
std::atomic<int> frees{0};
std::atomic<int> locks{0};
// Relaxed order is enough, because the counters guard no other data.
void Note(std::atomic<int>& counter) {
  if (counting.load(std::memory_order_relaxed)) counter.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
// With the linker's wrap option a call to malloc lands in __wrap_malloc, while the __real_ names
// reach the library's own functions. The wrappers must call those names, or they would call
// themselves without end.
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void __real_free(void* block);
int __real_pthread_mutex_lock(pthread_mutex_t* mutex);

void* __wrap_malloc(size_t size) {
  Note(allocations);
  return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
  Note(allocations);
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
  Note(allocations);
  return __real_realloc(block, size);
}
void __wrap_free(void* block) {
  // Freeing null releases nothing, so it does not count.
  if (block) Note(frees);
  __real_free(block);
}
int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex) {
  Note(locks);
  return __real_pthread_mutex_lock(mutex);
}
}

void* operator new(size_t size) {
  Note(allocations);
  // Calling the real malloc directly counts one new as one allocation, not two. A size of zero
  // asks for one byte, since operator new may not return null.
  void* p = __real_malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept {
  if (p) Note(frees);
  __real_free(p);
}
// Compilers may pick the sized form of delete, so it has to count in the same way as the plain
// one.
void operator delete(void* p, size_t) noexcept {
  if (p) Note(frees);
  __real_free(p);
}

namespace {

using voice_fixture::Instrument;
using voice_fixture::MakeWave16;
using voice_fixture::MakeWave8;
using voice_fixture::Output;
using voice_fixture::StartVoice;

struct Counts {
  int allocations, frees, locks;
};

// The counters are cleared before counting starts and read after it stops, so the result covers
// just the run of f. Calls must not be nested: an inner one would clear the outer counts and
// switch counting off.
template <typename F>
Counts Counted(F f) {
  allocations = 0;
  frees = 0;
  locks = 0;
  counting = true;
  f();
  counting = false;
  return {allocations.load(), frees.load(), locks.load()};
}

// Proves that the wrappers are really linked in; without this, the zeros expected by the next test
// could come from counters that never move.
TEST(VoiceRenderPath, CountersSeeTheEnginesAllocatorAndLocks) {
  Counts c = Counted([] {
    me_free(me_alloc(64, 1));
    MeMutexHandle m = me_mutex_create();
    me_mutex_lock(m);
    me_mutex_unlock(m);
    me_mutex_destroy(m);
  });
  // One allocation for the block and one for the mutex are the least to expect. The lock count is
  // exact, as the code locks once and unlocking is not counted.
  EXPECT_GE(c.allocations, 2);
  EXPECT_GE(c.frees, 2);
  EXPECT_EQ(c.locks, 1);
}

TEST(VoiceRenderPath, UpdatesAllocateNothingAndTakeNoLock) {
  // Waves, instruments and the mix buffer are built before counting starts, since all of this
  // allocates.
  std::vector<int16_t> s16(5000);
  std::vector<uint8_t> u8(5000);
  for (int i = 0; i < 5000; ++i) {
    s16[i] = static_cast<int16_t>((i * 7919) % 50000 - 25000);
    u8[i] = static_cast<uint8_t>(i * 13);
  }
  Instrument looped(MakeWave16(s16));
  looped.Loop(100, 2999);  // streamed through the window
  Instrument filtered(MakeWave8(u8));
  filtered.Loop(10, 300);
  filtered.articulation()->filterCutoff = 80 << 16;
  filtered.articulation()->filterResonance = 12 << 16;
  Instrument once(MakeWave16(s16));
  once.articulation()->volume.release = 200;

  MeChannelSnapshot snap;
  me_channel_snapshot_init(&snap);
  MeVoice voices[6];
  ASSERT_EQ(StartVoice(&voices[0], looped, snap, Output(2)), 0);
  ASSERT_EQ(StartVoice(&voices[1], filtered, snap, Output(2)), 0);
  ASSERT_EQ(StartVoice(&voices[2], once, snap, Output(2)), 0);
  ASSERT_EQ(StartVoice(&voices[3], looped, snap, Output(1)), 0);
  ASSERT_EQ(StartVoice(&voices[4], filtered, snap, Output(1)), 0);
  ASSERT_EQ(StartVoice(&voices[5], once, snap, Output(1), 90), 0);
  std::vector<int32_t> mix(2 * 441, 0);

  Counts c = Counted([&] {
    for (int b = 0; b < 300; ++b) {
      // The counted run goes through the ends of the voices as well: release at block 100 and a
      // cut of the first voice at 150. The instruments outlive the run and keep their own
      // references, so a voice that ends and drops its reference frees nothing.
      if (b == 100) {
        for (MeVoice& v : voices) me_voice_release(&v);
      }
      if (b == 150) me_voice_cut(&voices[0]);
      // The bend changes from block to block and the mask keeps it within 14 bits, so the pitch is
      // recomputed on the counted path.
      snap.pitchBend = static_cast<uint16_t>((b * 331) & 0x3FFF);
      for (MeVoice& v : voices) {
        MeVoiceBlock block{441, mix.data()};
        me_voice_update(&v, &snap, &block);
      }
    }
  });
  EXPECT_EQ(c.allocations, 0);
  EXPECT_EQ(c.frees, 0);
  EXPECT_EQ(c.locks, 0);
  // Confirms that the counted blocks really included the end of every voice.
  for (MeVoice& v : voices) EXPECT_EQ(v.state, ME_VOICE_FINISHED);
}

}  // namespace
