// The game player's work per 20 ms buffer before rendering, on a dense song: the accompaniment's
// scheduler alone (the data player) and with the feed walking the player's part a lead-in ahead
// (the game's player). The difference is the feed's share. Sending an event is queueing it in the
// engine; the render that routes it is not measured. The engine is real (the built bank,
// events sent to its port); the device is the fake, which never asks for a buffer here.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/files/AppResource.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "scene/game/CMgMidiNotePool.h"
#include "scene/game/CMgMidiPlayer.h"
#include "sound/players/YMidiSong.h"
#include "tests/support/MidiBytes.h"

namespace {

// Eight channels, a note on each every eighth note at 120 beats a minute, for ten minutes.
midi_bytes::Bytes DenseSong() {
  midi_bytes::Bytes track;
  auto event = [&](uint32_t delta, std::initializer_list<uint8_t> bytes) {
    midi_bytes::Append(track, midi_bytes::VarLen(delta));
    track.insert(track.end(), bytes);
  };
  for (int ch = 0; ch < 8; ++ch) event(0, {uint8_t(0xC0 | ch), uint8_t(ch * 8)});
  for (int step = 0; step < 10 * 60 * 4; ++step) {
    for (int ch = 0; ch < 8; ++ch)
      event(0, {uint8_t(0x90 | ch), uint8_t(48 + (step + ch) % 24), 90});
    for (int ch = 0; ch < 8; ++ch)
      event(ch == 0 ? 240 : 0, {uint8_t(0x80 | ch), uint8_t(48 + (step + ch) % 24), 0});
  }
  midi_bytes::Append(track, midi_bytes::kEndOfTrack);
  return midi_bytes::File(0, 480, {track});
}

class BenchPlayer : public CMgMidiPlayer {
 public:
  // As the buffer fill does it: under the player's lock.
  void Buffer(int64_t ms, bool feed) {
    HeldLock hold(this);
    if (feed) {
      Advance(ms);
    } else {
      CYMidiDataPlayer::Advance(ms);
    }
  }
  // Nothing renders here: the engine's queue is emptied now and then, as rendering would.
  void Drain() { FlushNotes(); }
};

void Run(benchmark::State& state, bool feed) {
  RegisterBuiltInResources();
  plat::SetWaveOutSetting("fake");
  plat::FakeWaveOut fake;
  std::vector<uint8_t> bytes = DenseSong();
  YMidiSong song;
  if (!song.Load(bytes.data(), bytes.size(), 1)) {
    state.SkipWithError("song");
    return;
  }
  for (uint32_t i = 0; i < song.listCount; ++i)
    song.lists[i].playMark = song.lists[i].channel == 0 ? 1 : 0;
  auto* ring = new CMgMidiNotePool;
  ring->EnableRefCount();
  {
    BenchPlayer player;
    player.SetNotePool(ring);
    if (!player.OpenSynth() || !player.SetSong(&song)) {
      state.SkipWithError("open");
      return;
    }
    player.SetLeadIn(1000);
    player.Play();
    int64_t ms = 0;
    MidiNoteEvent out;
    for (auto _ : state) {
      player.Buffer(ms, feed);
      ms += 20;
      state.PauseTiming();
      while (ring->Pop(&out)) {
      }
      if (ms % 1000 == 0) player.Drain();
      if (ms > 9 * 60 * 1000) {
        player.SetSong(&song);
        player.SetLeadIn(1000);
        player.Play();
        ms = 0;
      }
      state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
  }
  plat::SetWaveOutSetting(nullptr);
}

void BM_SchedulerPerBuffer(benchmark::State& state) { Run(state, false); }
void BM_SchedulerAndFeedPerBuffer(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_SchedulerPerBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchedulerAndFeedPerBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
