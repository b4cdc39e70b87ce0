// Opens a MIDI file in the engine's feeder and drains every track, then rewinds and drains again.
#include <cstddef>
#include <cstdint>

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/midi/MeSmfFeeder.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Created on the first call and kept for the whole process, so the inputs share one engine and its
// registry.
MeEngine* Engine() {
  static MeEngine* engine = [] {
    int status = 0;
    return me_engine_create(nullptr, &status);
  }();
  return engine;
}

void Drain(MeInterface* feeder) {
  const MeFeederOps* ops = me_feeder_ops(feeder);
  uint16_t tracks = ops->track_count(feeder);
  MeMidiEvent e;
  for (uint16_t t = 0; t < tracks; ++t) {
    int guard = 0;
    // The guard starts anew for each track and counts only delivered events, so a track that never
    // ends stops at the millionth.
    while (ops->next_event(feeder, t, 0xFFFFFFFF, &e) == ME_OK && ++guard < 1000000) {
      // Touch what the event points at, as the sequencer will.
      if (e.status == 0xFF) {
        uint32_t length = 0;
        // A meta event's data begins with its type byte, so the length starts one byte on. The end
        // pointer leaves five bytes, one more than a MIDI variable-length number can take.
        me_smf_read_varnum(e.data + 1, e.data + 6, &length);
      }
    }
    ops->track_time(feeder, t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  MeInterface* feeder = nullptr;
  if (me_registry_create_for_type(Engine()->registry, &feeder, ME_IID_FEED, me_fourcc("MThd"), ME_IID_FEEDER) !=
      ME_OK) {
    return 0;
  }
  int status = 0;
  MeStream* s = me_stream_open_memory(data, int32_t(size), ME_BIG_ENDIAN, 0, &status);
  if (s) {
    me_stream_addref(s);
    if (me_feeder_ops(feeder)->open(feeder, s) == ME_OK) {
      Drain(feeder);
      // The second drain starts from the state that rewind leaves, not the one that open made.
      if (me_feeder_ops(feeder)->rewind(feeder) == ME_OK) Drain(feeder);
    }
    me_stream_release(s);
  }
  me_interface_release(feeder);
  return 0;
}
