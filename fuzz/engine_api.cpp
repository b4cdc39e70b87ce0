// Drives the engine's public interface with the input: a song loaded from it through
// me_load_memory, then its bytes read as a stream of calls (MIDI messages with their lengths,
// system exclusive data, notes, play, stop with fades, seeks) between renders through me_render.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/engine/api/MeApi.h"
#include "sound/engine/io/MePort.h"

namespace {

struct Host {
  MePortAudioHost base;
  MeAudioSink* sink;
};

Host* Of(void* h) { return static_cast<Host*>(h); }

constexpr MePortAudioHostOps kHostOps = {
    [](void* h) -> void* { return h; },
    [](void*) { return 0; },
    [](void* h, void*, void* sink) { return Of(h)->sink = static_cast<MeAudioSink*>(sink), 0; },
    [](void* h) { return Of(h)->sink = nullptr, 0; },
    [](void* h) { return Of(h)->sink ? 1 : 0; },
    [](void*, MePortAudioFormat* out) {
      return *out = MePortAudioFormat{2, 16, 2, 44100}, 0;
    },
    [](void*, const MePortAudioFormat*) { return 1; },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 14) return 0;
  Host host{{&kHostOps}, nullptr};
  int result = 0;
  MeHandle* mixer = me_mixer_new(16, 0, 1, &host, &result);
  if (!mixer) return 0;
  MeHandle* player = me_player_new(mixer, &result);
  MeHandle* port = player ? me_midi_open_port(player, 0, &result) : nullptr;
  if (port && me_output_start(mixer) == 0 && host.sink) {
    me_load_memory(player, data, 0, int32_t(size), 1);
    std::vector<int16_t> buffer(441 * 2);
    size_t at = 0;
    while (at + 4 <= size) {
      const uint8_t op = data[at], a = data[at + 1], b = data[at + 2], c = data[at + 3];
      at += 4;
      switch (op % 8) {
        case 0: me_midi_send(port, a, b, c, nullptr, 0, 0); break;
        case 1: {  // system exclusive: the next `c` bytes, never more than are left
          const int32_t n = int32_t(c < size - at ? c : size - at);
          me_midi_send(port, 0xF0, 0, 0, data + at, n, a % 4 * 10);
          at += size_t(n);
          break;
        }
        case 2: me_note_on(port, a % 17, b, c, 0); break;
        case 3: me_play_start(player); break;
        case 4: me_play_stop(player, (a << 8 | b) % 7000); break;
        case 5: me_play_set_position(player, uint32_t(a) << 8 | b); break;
        case 6: me_all_notes_off(port, a % 2 * 20); break;
        default: me_render(host.sink, buffer.data(), 441); break;
      }
    }
    me_render(host.sink, buffer.data(), 441);
  }
  if (port) me_handle_destroy(port);
  if (player) me_handle_destroy(player);
  me_output_stop(mixer);
  me_handle_destroy(mixer);
  return 0;
}
