// The mixer's pull in 10 ms quanta, the audio sink over a stand-in host player, me_render, and
// the engine's sink adapter.
#include <cstring>
#include <vector>

#include "sound/engine/output/MeAudioSink.h"
#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/util/MeEvent.h"
#include "tests/sound/engine/synth/SynthFixture.h"

namespace {

using synth_fixture::Stereo16;

// A host player with the audio callbacks the engine's port layer calls.
struct FakeHost {
  // The address of the whole FakeHost is passed as the host, so the pointer to the callbacks has
  // to be its first member to be found there.
  MePortAudioHost base{&kOps};
  MePortAudioFormat format{2, 16, 2, 44100};
  bool offersOutput = true;
  void* sink = nullptr;
  int attaches = 0, detaches = 0, opens = 0, closes = 0;

  // The callbacks capture nothing, so they get back to their counters through the host pointer
  // they are given.
  static FakeHost* Of(void* h) { return static_cast<FakeHost*>(h); }
  // Matched to the table's fields by position: attach, detach, open, close, is open, read the
  // format, and accept a format. An attach that returns null means that the host has no output.
  static constexpr MePortAudioHostOps kOps = {
      [](void* h) -> void* {
        Of(h)->attaches++;
        return Of(h)->offersOutput ? h : nullptr;
      },
      [](void* h) { return Of(h)->detaches++, 0; },
      [](void* h, void*, void* sink) {
        Of(h)->opens++;
        // The stored sink doubles as the mark of an open stream, which close clears again.
        Of(h)->sink = sink;
        return 0;
      },
      [](void* h) {
        Of(h)->closes++;
        Of(h)->sink = nullptr;
        return 0;
      },
      [](void* h) { return Of(h)->sink ? 1 : 0; },
      [](void* h, MePortAudioFormat* out) { return *out = Of(h)->format, 0; },
      [](void*, const MePortAudioFormat* f) {
        // Only 16-bit stereo at these four rates is accepted, so the sink test can have its mono
        // format refused and 22050 Hz taken.
        const bool rate = f->rate == 16000 || f->rate == 22050 || f->rate == 32000 || f->rate == 44100;
        return f->bits == 16 && f->channels == 2 && rate ? 1 : 0;
      },
  };
};

class Pulls : public synth_fixture::SynthTest {};

TEST_F(Pulls, FiveHundredFramesAre441And59AndTheRestComesWithoutRendering) {
  Program(0, synth_fixture::kMelodic, 16);
  NoteOn(0, 69);
  std::vector<int16_t> whole = Pull(441 * 2);  // two quanta
  EXPECT_EQ(port_.steps, 2);
  // The clock counts microseconds, 10000 for each quantum, and starts at 10000. After two quanta
  // the last step ran at 20000 and the next one is due at 30000.
  EXPECT_EQ(port_.lastClock, 20000u);
  EXPECT_EQ(manager_->clock, 30000u);
  Pull(500);
  EXPECT_EQ(port_.steps, 4);  // 441 + 59: a quantum and the start of the next
  // The number of frames already handed out from the quantum rendered last: 500 - 441 = 59.
  EXPECT_EQ(mixer_->delivered, 59);
  // 441 - 59 = 382 frames are left, so this pull ends exactly on the quantum's edge and the count
  // goes back to 0. A single frame more then needs a new step.
  Pull(382);
  EXPECT_EQ(port_.steps, 4);  // the rest of that quantum
  EXPECT_EQ(mixer_->delivered, 0);
  Pull(1);
  EXPECT_EQ(port_.steps, 5);
  int peak = 0;
  for (int16_t s : whole) peak = std::max(peak, std::abs(int(s)));
  // Makes sure that the counts above were not taken on silence.
  EXPECT_GT(peak, 100);
}

TEST_F(Pulls, PiecesGiveTheSameSoundAsWholeQuanta) {
  Program(0, synth_fixture::kMelodic, 0);
  NoteOn(0, 60);
  std::vector<int16_t> whole = Pull(441 * 4);
  // The first note is ended and three passes are run, so that nothing of it sounds in the pieces.
  me_synth_kill_all(manager_, Port());
  Passes(3);
  NoteOn(0, 60);
  std::vector<int16_t> pieces;
  // The sizes add up to 1764 = 4 x 441 and cross the quantum edges at odd places: 1 + 500 ends 60
  // frames into the second quantum.
  for (int n : {1, 500, 7, 382, 441, 433}) {
    std::vector<int16_t> p = Pull(n);
    pieces.insert(pieces.end(), p.begin(), p.end());
  }
  ASSERT_EQ(pieces.size(), whole.size());
  EXPECT_EQ(pieces, whole);
}

TEST_F(Pulls, ANewRateKeepsSoundingNotesAtTheirPitch) {
  Program(0, synth_fixture::kMelodic, 16);
  NoteOn(0, 69);
  Passes(1);
  // How far a voice moves through its wave for each output frame. At half the output rate it has
  // to double for the pitch to stay the same.
  const uint32_t step = synth_->channels[0].voices->sample.step;
  const MeSampleFormat half = Stereo16(22050);
  int32_t frames = 0;
  ASSERT_EQ(me_mixer_configure(mixer_, &half, 1, &frames), 0);
  // 22050 / 100 = 220.5, cut down to whole frames.
  EXPECT_EQ(frames, 220);
  std::vector<int16_t> out(220 * 2);
  void* b[1] = {out.data()};
  MeMixBuffers request{&half, 1, 220, b};
  // The sounding voice gets its new step during this pull, so the step is compared afterwards.
  ASSERT_EQ(me_mixer_pull(mixer_, &request), 0);
  EXPECT_NEAR(double(synth_->channels[0].voices->sample.step) / step, 2.0, 0.001);
}

TEST_F(Pulls, ListenerAndTick) {
  struct Seen {
    int ticks = 0;
    int32_t frames = 0;
    const void* buffer = nullptr;
  } seen;
  me_mixer_set_listener(
      mixer_,
      [](void* u, const void* b, const MeSampleFormat* f, int32_t n) {
        static_cast<Seen*>(u)->frames += n;
        static_cast<Seen*>(u)->buffer = b;
        EXPECT_EQ(f->bits, 16);
      },
      &seen);
  // With a last argument of 0 the tick runs within the pull; with 1 it is posted to the engine's
  // events.
  me_mixer_set_tick(
      mixer_, [](void* u) { static_cast<Seen*>(u)->ticks++; }, &seen, 0);
  Pull(300);
  Pull(300);
  EXPECT_EQ(seen.ticks, 2);
  EXPECT_EQ(seen.frames, 600);
  me_mixer_set_tick(
      mixer_, [](void* u) { static_cast<Seen*>(u)->ticks++; }, &seen, 1);
  // 600 frames leave 282 of the second quantum, so these 10 need no rendering, and still a tick is
  // posted: ticks follow pulls, not quanta.
  Pull(10);
  EXPECT_EQ(seen.ticks, 2);  // posted: waits for the host's dispatch
  me_event_dispatch(engine_->events);
  EXPECT_EQ(seen.ticks, 3);
}

TEST(Mixer, NotReadyWithoutVoiceManagerOrConverter) {
  int status = -1;
  MeMixer* m = me_output_mixer_new(nullptr, &status);
  ASSERT_NE(m, nullptr);
  // A new mixer's master dynamics are already on and set as a limiter: ratio 10, threshold 0 dB,
  // and attack 3277, which is 0.05 s in 16.16.
  EXPECT_EQ(m->master->on, 1);
  EXPECT_EQ(m->master->ratio, 10 << 16);
  EXPECT_EQ(m->master->threshold, 0);
  EXPECT_EQ(m->master->attack, 3277);
  const MeSampleFormat f = Stereo16();
  int32_t frames = 256;
  // Without a voice manager the call succeeds and keeps the 256 frames asked for, but the mixer is
  // not ready. With one attached, the same format gives 10 ms, 441 frames, written back to the
  // caller.
  EXPECT_EQ(me_mixer_configure(m, &f, 1, &frames), 0);
  EXPECT_EQ(m->quantum, 256);
  EXPECT_EQ(m->ready, 0);
  int16_t out[8];
  void* b[1] = {out};
  MeMixBuffers request{&f, 1, 4, b};
  EXPECT_EQ(me_mixer_pull(m, &request), ME_E_NOT_READY);

  MeVoiceManager* vm = me_voice_manager_new(nullptr, &status);
  me_mixer_set_voice_manager(m, vm);
  for (uint8_t bits : {24, 32}) {
    const MeSampleFormat wide{ME_ENCODING_SIGNED, bits, 2, 44100u << 16};
    EXPECT_EQ(me_mixer_configure(m, &wide, 1, &frames), ME_E_FORMAT);
    EXPECT_EQ(m->ready, 0);
  }
  const MeSampleFormat slow{ME_ENCODING_SIGNED, 16, 2, 3000u << 16};  // 30 frames a pass
  EXPECT_EQ(me_mixer_configure(m, &slow, 1, &frames), ME_E_FORMAT);
  EXPECT_EQ(me_mixer_configure(m, &f, 1, &frames), 0);
  EXPECT_EQ(frames, 441);
  EXPECT_EQ(m->ready, 1);
  // The caller names the manager to remove, and one that is not attached is refused.
  EXPECT_EQ(me_mixer_clear_voice_manager(m, nullptr), ME_E_NOT_ATTACHED);
  EXPECT_EQ(me_mixer_clear_voice_manager(m, vm), 0);
  me_voice_manager_free(vm);
  me_output_mixer_free(m);
}

TEST(Sink, AttachesFormatsStartsAndStops) {
  FakeHost host;
  int status = -1;
  MeEngine* engine = me_engine_create(&host, &status);
  ASSERT_NE(engine, nullptr);
  MeAudioSink* sink = engine->sink;
  ASSERT_NE(sink, nullptr);
  // Creating the engine also makes its sink and attaches it to the host.
  EXPECT_EQ(host.attaches, 1);
  EXPECT_EQ(sink->host, &host);
  MeSampleFormat f{};
  ASSERT_EQ(me_sink_get_format(sink, 0, &f), 0);
  EXPECT_EQ(f.rate, 44100u << 16);
  EXPECT_EQ(f.encoding, ME_ENCODING_SIGNED);
  // Index 0 is the one output here; another index and a null result pointer have different errors.
  EXPECT_EQ(me_sink_get_format(sink, 1, &f), 4);
  EXPECT_EQ(me_sink_get_format(sink, 0, nullptr), 3);

  EXPECT_EQ(me_sink_start(sink), ME_E_NOT_READY);  // no mixer
  MeMixer* mixer = me_output_mixer_new(engine, &status);
  MeVoiceManager* vm = me_voice_manager_new(engine, &status);
  me_voice_manager_create_voices(vm, 8);
  me_mixer_set_voice_manager(mixer, vm);
  // Attaching also configures the mixer for the sink's format. It becomes ready at once because
  // its voice manager was set before.
  ASSERT_EQ(me_sink_attach_mixer(sink, mixer), 0);
  EXPECT_EQ(mixer->ready, 1);
  ASSERT_EQ(me_sink_start(sink), 0);
  EXPECT_EQ(host.sink, sink);
  EXPECT_EQ(me_sink_start(sink), ME_E_ALREADY_OPEN);
  // The mixer cannot be attached while the stream runs, not even the same one again.
  EXPECT_EQ(me_sink_attach_mixer(sink, mixer), ME_E_BUSY);

  // The host's buffer fill.
  std::vector<int16_t> buffer(882 * 2, 0x5555);
  EXPECT_EQ(me_render(sink, buffer.data(), 882), 0);
  // The buffer was filled with 0x5555, so zeros show that silence was written.
  for (int16_t s : buffer) ASSERT_EQ(s, 0);
  EXPECT_EQ(vm->clock, 30000u);

  // A format the host refuses; a new rate reopens the stream and reconfigures the mixer.
  const MeSampleFormat mono{ME_ENCODING_SIGNED, 16, 1, 44100u << 16};
  EXPECT_EQ(me_sink_set_formats(sink, &mono, 1, nullptr), ME_E_FORMAT);
  const MeSampleFormat rate22{ME_ENCODING_SIGNED, 16, 2, 22050u << 16};
  int32_t frames = 0;
  EXPECT_EQ(me_sink_set_formats(sink, &rate22, 1, &frames), 0);
  EXPECT_EQ(frames, 220);
  // One close and two opens in all: the refused mono format did not touch the running stream.
  EXPECT_EQ(host.closes, 1);
  EXPECT_EQ(host.opens, 2);
  EXPECT_EQ(mixer->quantum, 220);

  EXPECT_EQ(me_sink_stop(sink), 0);
  EXPECT_EQ(host.sink, nullptr);
  // The sink lets go of the mixer before it is freed, and the mixer goes before the voice manager
  // it still refers to.
  me_sink_detach_mixer(sink);
  me_output_mixer_free(mixer);
  me_voice_manager_free(vm);
  me_engine_destroy(engine, &host);
  EXPECT_EQ(host.detaches, 1);
}

TEST(Sink, RenderWithoutAReadyMixerWritesSilence) {
  FakeHost host;
  int status = -1;
  MeEngine* engine = me_engine_create(&host, &status);
  ASSERT_NE(engine, nullptr);
  std::vector<int16_t> buffer(100 * 2, 0x5555);
  // The error comes back, yet the buffer is cleared, so the host does not play what was in it.
  EXPECT_EQ(me_render(engine->sink, buffer.data(), 100), ME_E_NOT_READY);
  for (int16_t s : buffer) ASSERT_EQ(s, 0);
  me_engine_destroy(engine, &host);
}

TEST(Sink, HostWithoutOutput) {
  FakeHost host;
  host.offersOutput = false;
  int status = -1;
  MeEngine* engine = me_engine_create(&host, &status);
  ASSERT_NE(engine, nullptr);  // the engine still works; the output cannot start
  EXPECT_EQ(me_sink_attach(engine->sink), ME_E_NO_HOST);
  EXPECT_EQ(me_sink_start(engine->sink), ME_E_NOT_READY);
  me_engine_destroy(engine, &host);
  // The host was asked but gave no output, so there is nothing to detach.
  EXPECT_EQ(host.detaches, 0);
}

}  // namespace
