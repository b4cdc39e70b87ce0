// Plays a MIDI file from the input through the engine's song player: a song port and its
// sequencer load and prepare it (prescan, note tracker, tick-0 state), then play it with seeks,
// mute and solo changes and a loop, stepped as the synthesizer would step it.
#include <cstddef>
#include <cstdint>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/framework/MeResource.h"
#include "sound/engine/sequencer/MeSequencer.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

MeEngine* Engine() {
  static MeEngine* engine = [] {
    int status = 0;
    return me_engine_create(nullptr, &status);
  }();
  return engine;
}

void Play(MeSequencer* seq, MeSongPort* port) {
  uint32_t clock = 0xFFFF0000u;  // crosses the clock's wrap
  me_seq_set_loop(seq, 1, 2);
  me_seq_set_play_rate(seq, 0x400000);  // 64 times as fast
  me_seq_start(seq);
  for (int i = 0; i < 600; ++i) {
    clock += 10000;
    me_port_step(port, clock);
    if (i == 100) me_seq_solo(seq, 0, 1);
    if (i == 150) me_seq_mute(seq, 1, 1);
    if (i == 200) me_seq_solo(seq, 0, 0);
    if (i == 300) me_seq_seek_tick(seq, seq->tickLength / 2);
    if (i == 400) me_seq_seek_ms(seq, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  MeEngine* engine = Engine();
  int status = 0;
  MeStream* s = me_stream_open_memory(data, int32_t(size), ME_BIG_ENDIAN, 0, &status);
  if (!s) return 0;
  me_stream_addref(s);
  MeResource* song = nullptr;
  MeSongPort* port = me_port_new(engine, nullptr, &status);
  MeSequencer* seq = me_seq_new(engine, &status);
  if (port && seq && me_resource_open(engine->resources, &song, s, me_fourcc("MThd")) == ME_OK &&
      me_seq_load(seq, song, port) == ME_OK && me_seq_prepare(seq, nullptr, nullptr) == ME_OK) {
    Play(seq, port);
  }
  me_seq_free(seq);
  me_port_close(port);
  if (song) me_resource_release(engine->resources, song);
  me_stream_release(s);
  return 0;
}
