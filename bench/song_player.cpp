// The song player's own cost: preparing a dense 16-track song (prescan with the note tracker,
// tick-0 state twice) and one 10 ms step of playing it, with the synthesizer left out (its
// calls answer at once), so that what is measured is the sequencer, the port and the receivers.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/sequencer/MeSequencer.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/support/MidiBytes.h"

namespace {

using midi_bytes::Append;
using midi_bytes::Bytes;

// 16 tracks, one per channel: a note every 24 ticks (125 ms at 96 per quarter) with a controller
// between, for `quarters` quarter notes.
Bytes DenseSong(int quarters) {
  Bytes file = midi_bytes::Header(1, 16, 96);
  for (int t = 0; t < 16; ++t) {
    Bytes body = {0x00, uint8_t(0xC0 | t), uint8_t(t * 5)};
    for (int i = 0; i < quarters * 4; ++i) {
      uint8_t key = uint8_t(40 + (i * 7 + t) % 48);
      Append(body, {0x00, uint8_t(0x90 | t), key, 100});
      Append(body, {0x0C, uint8_t(0xB0 | t), 11, uint8_t(64 + i % 64)});
      Append(body, {0x0C, uint8_t(0x80 | t), key, 0});
    }
    Append(body, midi_bytes::kEndOfTrack);
    Append(file, midi_bytes::Track(body));
  }
  return file;
}

struct Player {
  MeEngine* engine = nullptr;
  MeStream* stream = nullptr;
  MeResource* song = nullptr;
  MeSongPort* port = nullptr;
  MeSequencer* seq = nullptr;
  Bytes bytes;

  explicit Player(int quarters) : bytes(DenseSong(quarters)) {
    int status = 0;
    engine = me_engine_create(nullptr, &status);
    stream = me_stream_open_memory(bytes.data(), int32_t(bytes.size()), ME_BIG_ENDIAN, 0, &status);
    me_stream_addref(stream);
    me_resource_open(engine->resources, &song, stream, me_fourcc("MThd"));
    port = me_port_new(engine, nullptr, &status);
    seq = me_seq_new(engine, &status);
    me_seq_load(seq, song, port);
  }
  ~Player() {
    me_seq_free(seq);
    me_port_close(port);
    me_resource_release(engine->resources, song);
    me_stream_release(stream);
    me_engine_destroy(engine, nullptr);
  }
};

void BM_Prepare(benchmark::State& state) {
  Player p(256);
  for (auto _ : state) {
    if (me_seq_prepare(p.seq, nullptr, nullptr) != ME_OK) state.SkipWithError("prepare");
  }
  state.SetItemsProcessed(state.iterations() * 16 * 256 * 4 * 3);
  state.SetLabel("items: song events");
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond);

void BM_Step(benchmark::State& state) {
  Player p(4096);  // 34 minutes
  me_seq_prepare(p.seq, nullptr, nullptr);
  me_seq_set_loop(p.seq, 1, 0);  // endless, so that every step plays
  me_seq_start(p.seq);
  uint32_t clock = 0;
  for (auto _ : state) {
    clock += 10000;
    me_port_step(p.port, clock);
  }
  state.SetLabel("one 10 ms step, about 4 events");
}
BENCHMARK(BM_Step);

}  // namespace
