// A host player for the public engine interface: the audio callbacks the port layer calls, a
// 44100 Hz 16-bit stereo output, and the sink it is given to render from.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/engine/api/MeApi.h"
#include "sound/engine/io/MePort.h"

namespace api_host {

struct Host {
  MePortAudioHost base{&kOps};
  MePortAudioFormat format{2, 16, 2, 44100};
  MeAudioSink* sink = nullptr;

  static Host* Of(void* h) { return static_cast<Host*>(h); }
  static constexpr MePortAudioHostOps kOps = {
      [](void* h) -> void* { return h; },
      [](void*) { return 0; },
      [](void* h, void*, void* sink) {
        Of(h)->sink = static_cast<MeAudioSink*>(sink);
        return 0;
      },
      [](void* h) {
        Of(h)->sink = nullptr;
        return 0;
      },
      [](void* h) { return Of(h)->sink ? 1 : 0; },
      [](void* h, MePortAudioFormat* out) { return *out = Of(h)->format, 0; },
      [](void*, const MePortAudioFormat* f) { return f->bits == 16 && f->channels == 2 ? 1 : 0; },
  };

  // `frames` stereo frames pulled through the sink, as the wave thread's buffer fill does.
  std::vector<int16_t> Render(int32_t frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    if (sink) me_render(sink, out.data(), frames);
    return out;
  }
};

}  // namespace api_host
