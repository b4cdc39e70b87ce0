// The host's wave thread renders through me_render while another thread sends notes under the
// engine lock, as the public entry points do: the two are serialised by the one engine lock.
#include <atomic>
#include <thread>
#include <vector>

#include "sound/engine/output/MeAudioSink.h"
#include "tests/sound/engine/synth/SynthFixture.h"

namespace {

struct Host {
  MePortAudioHost base{&kOps};
  static constexpr MePortAudioHostOps kOps = {
      [](void* h) -> void* { return h; },
      [](void*) { return 0; },
      [](void*, void*, void*) { return 0; },
      [](void*) { return 0; },
      [](void*) { return 0; },
      [](void*, MePortAudioFormat* out) {
        return *out = MePortAudioFormat{2, 16, 2, 44100}, 0;
      },
      [](void*, const MePortAudioFormat*) { return 1; },
  };
};

class Threads : public synth_fixture::SynthTest {};

TEST_F(Threads, RenderWhileNotesArrive) {
  Host host;
  MeAudioSink* sink = me_sink_new(engine_, &host);
  ASSERT_EQ(me_sink_attach(sink), 0);
  ASSERT_EQ(me_sink_attach_mixer(sink, mixer_), 0);
  Program(0, synth_fixture::kMelodic, 0);
  std::atomic<bool> done{false};
  std::thread wave([&] {
    std::vector<int16_t> buffer(882 * 2);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(me_render(sink, buffer.data(), 882), 0);
    done = true;
  });
  int sent = 0;
  // At least one note goes in, however fast the wave thread finishes its buffers.
  do {
    me_engine_lock(engine_);
    NoteOn(0, 40 + sent % 40);
    if (sent % 3 == 0) NoteOff(0, 40 + (sent + 20) % 40);
    me_engine_unlock(engine_);
    ++sent;
  } while (!done);
  wave.join();
  EXPECT_GT(sent, 0);
  EXPECT_EQ(manager_->clock, 10000u + 400 * 10000u);
  me_sink_free(sink);
}

}  // namespace
