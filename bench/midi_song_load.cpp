// Load time of a large song: about 1 MB over 16 tracks of notes, controllers, program changes,
// running status and lyric texts, loaded from memory. Reports events per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/players/YMidiSong.h"
#include "tests/support/MidiBytes.h"

namespace {

using midi_bytes::Append;
using midi_bytes::Bytes;

// Builds a format 1 file in memory from a fixed seed, so every run loads the same bytes. Each
// track fills its body with random events up to 64 KiB before the end mark; 16 of them make about
// 1 MiB.
Bytes MakeLargeSong() {
  const int tracks = 16;
  const size_t trackBytes = 64 * 1024;
  Bytes file = midi_bytes::Header(1, tracks, 0x01E0);
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int t = 0; t < tracks; ++t) {
    Bytes body;
    uint8_t channel = uint8_t(t);
    body.insert(body.end(), {0x00, uint8_t(0xC0 | channel), uint8_t(t * 7)});
    if (t == 0) body.insert(body.end(), {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    uint8_t last = 0;
    while (body.size() < trackBytes) {
      // The low bits of such a generator repeat quickly, so they are dropped.
      uint32_t r = next() >> 8;
      Append(body, midi_bytes::VarLen(r % 240));
      uint8_t key = uint8_t(36 + (r >> 8) % 60);
      if (r % 97 == 0) {
        const std::string word = "la-la";
        body.insert(body.end(), {0xFF, 0x05, uint8_t(word.size())});
        body.insert(body.end(), word.begin(), word.end());
        last = 0;  // meta events end running status
        continue;
      }
      // About one event in eleven is a controller, with key (36 to 95) as its number and 64 as its
      // value; the rest are note-ons, where a velocity of 0 ends the note.
      uint8_t status = uint8_t((r % 11 == 0 ? 0xB0 : 0x90) | channel);
      // Running status: a repeated status byte is left out. No status equals 0, so the first event
      // writes its own.
      if (status != last) body.push_back(status);
      body.insert(body.end(), {key, uint8_t(r % 11 == 0 ? 64 : (r >> 16) % 128)});
      last = status;
    }
    Append(body, midi_bytes::kEndOfTrack);
    Append(file, midi_bytes::Track(body));
  }
  return file;
}

void BM_LoadLargeSong(benchmark::State& state) {
  Bytes file = MakeLargeSong();
  YMidiSong song;
  uint64_t events = 0;
  for (auto _ : state) {
    if (!song.Load(file.data(), file.size(), 1)) {
      state.SkipWithError("the generated song did not load");
      return;
    }
    // Summed over all loads, because the item rate is taken over the time of all iterations.
    events += song.eventCount;
  }
  state.SetItemsProcessed(int64_t(events));
  state.SetBytesProcessed(int64_t(file.size()) * state.iterations());
  state.counters["events"] = song.eventCount;
}
BENCHMARK(BM_LoadLargeSong)->Unit(benchmark::kMillisecond);

}  // namespace
