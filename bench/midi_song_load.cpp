// Load time of a large song: about 1 MB over 16 tracks of notes, controllers, program changes,
// running status and lyric texts, loaded from memory. Reports events per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/players/YMidiSong.h"

namespace {

void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t bytes[4];
  int n = 0;
  do {
    bytes[n++] = v & 0x7F;
    v >>= 7;
  } while (v);
  while (n > 1) out.push_back(bytes[--n] | 0x80);
  out.push_back(bytes[0]);
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

std::vector<uint8_t> MakeLargeSong() {
  const int tracks = 16;
  const size_t trackBytes = 64 * 1024;
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, tracks, 0x01, 0xE0};
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int t = 0; t < tracks; ++t) {
    std::vector<uint8_t> body;
    uint8_t channel = uint8_t(t);
    body.insert(body.end(), {0x00, uint8_t(0xC0 | channel), uint8_t(t * 7)});
    if (t == 0) body.insert(body.end(), {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    uint8_t last = 0;
    while (body.size() < trackBytes) {
      uint32_t r = next() >> 8;
      PutVarLen(body, r % 240);
      uint8_t key = uint8_t(36 + (r >> 8) % 60);
      if (r % 97 == 0) {
        const std::string word = "la-la";
        body.insert(body.end(), {0xFF, 0x05, uint8_t(word.size())});
        body.insert(body.end(), word.begin(), word.end());
        last = 0;  // meta events end running status
        continue;
      }
      uint8_t status = uint8_t((r % 11 == 0 ? 0xB0 : 0x90) | channel);
      if (status != last) body.push_back(status);
      body.insert(body.end(), {key, uint8_t(r % 11 == 0 ? 64 : (r >> 16) % 128)});
      last = status;
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBig32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
  }
  return file;
}

void BM_LoadLargeSong(benchmark::State& state) {
  std::vector<uint8_t> file = MakeLargeSong();
  YMidiSong song;
  uint64_t events = 0;
  for (auto _ : state) {
    if (!song.Load(file.data(), file.size(), 1)) {
      state.SkipWithError("the generated song did not load");
      return;
    }
    events += song.eventCount;
  }
  state.SetItemsProcessed(int64_t(events));
  state.SetBytesProcessed(int64_t(file.size()) * state.iterations());
  state.counters["events"] = song.eventCount;
}
BENCHMARK(BM_LoadLargeSong)->Unit(benchmark::kMillisecond);

}  // namespace
