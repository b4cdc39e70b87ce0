// The game player's buffer work allocates nothing: the test is linked with malloc, calloc, realloc
// and free routed through counters (tests/scene/CMakeLists.txt), and global operator new counts
// too. Counting is on only on the test's thread while Advance runs, over whole songs from
// tests/scene/game/feed_fixtures.py: tempo changes, time signatures, texts pushed, notes pushed,
// the part's other events and the accompaniment sent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "base/files/AppResource.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "scene/game/CMgMidiNotePool.h"
#include "scene/game/CMgMidiPlayer.h"
#include "scene/game/SongPart.h"
#include "songs/SongInfo.h"
#include "sound/players/YMidiSong.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {
thread_local bool counting = false;
int allocations = 0;
void Note() {
  if (counting) ++allocations;
}
}  // namespace

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void __real_free(void* block);

void* __wrap_malloc(size_t size) {
  Note();
  return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
  Note();
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
  Note();
  return __real_realloc(block, size);
}
void __wrap_free(void* block) { __real_free(block); }
}

// Every form of new and delete goes through the counted malloc and free, so that a block never
// meets a sanitizer's delete after this new, nor the other way round.
namespace {
void* Allocate(size_t size) {
  Note();
  return __real_malloc(size ? size : 1);
}
}  // namespace
void* operator new(size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { __real_free(p); }
void operator delete[](void* p) noexcept { __real_free(p); }
void operator delete(void* p, size_t) noexcept { __real_free(p); }
void operator delete[](void* p, size_t) noexcept { __real_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __real_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __real_free(p); }

namespace {

// The buffer fill as the wave thread runs it (under the player's lock: the feed and scheduler,
// then the render, which takes the events queued in the engine), with Advance counted.
class CountedPlayer : public CMgMidiPlayer {
 public:
  int Advance(int64_t ms) override {
    counting = armed;
    const int result = CMgMidiPlayer::Advance(ms);
    counting = false;
    return result;
  }
  void Buffer(bool counted) {
    HeldLock hold(this);
    armed = counted;
    FillBuffer(samples, kFrames);
    armed = false;
  }

 private:
  bool armed = false;
  int16_t samples[kFrames * 2] = {};
};

class FeedAllocations : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    RegisterBuiltInResources();
    plat::SetWaveOutSetting("fake");
  }
  void TearDown() override { plat::SetWaveOutSetting(nullptr); }

  ui_loop::VirtualLoop loop;
  plat::FakeWaveOut fake;
  testing_support::TempDir dir;
};

TEST_P(FeedAllocations, AdvanceAllocatesNothing) {
  const std::string path = dir.File("song.mid");
  ASSERT_TRUE(testing_support::RunOk(
      {testing_support::kPython, testing_support::SourcePath("tests/scene/game/feed_fixtures.py"), GetParam(), path}));
  YMidiSong song;
  ASSERT_EQ(song.LoadFile(testing_support::Wide(path).c_str()), 1);
  auto* ring = new CMgMidiNotePool;
  ring->EnableRefCount();  // the player's reference is the only one
  {
    CountedPlayer player;
    player.SetNotePool(ring);
    ASSERT_EQ(player.OpenSynth(), 1);
    SongInfo info;
    info.chn = 1;  // channel 0's list
    int pushed = 0;
    // The first pass lets the engine's event queue grow to what this song needs at once (it keeps
    // its nodes); the second, from the start again, is counted. Play fills the first three
    // buffers; the device never asks for more, the test runs the rest.
    for (bool counted : {false, true}) {
      ASSERT_EQ(player.SetSong(&song), 1);
      player.SetLeadIn(1063);
      ChooseSongPart(&info, &song);
      // Up to the buffer that takes the accompaniment to the song's end; the one after it posts
      // the end notice to the UI thread, which is not the buffer work.
      const int64_t endFrames = (player.GetDurationMs() + player.GetLeadIn()) * CMgMidiPlayer::kRate / 1000;
      ASSERT_EQ(player.Play(), 1);
      allocations = 0;
      pushed = 0;
      while (player.GetRenderedFrames() <= endFrames) {
        player.Buffer(counted);
        for (MidiNoteEvent e; ring->Pop(&e);) ++pushed;
      }
    }
    const int allocated = allocations;
    for (int i = 0; i < 5; ++i) player.Buffer(false);
    EXPECT_EQ(allocated, 0);
    EXPECT_GT(pushed, 10);
    EXPECT_TRUE(player.HasSongEnded());
  }
}

INSTANTIATE_TEST_SUITE_P(Songs, FeedAllocations, ::testing::Values("tempo", "signatures"));

}  // namespace
