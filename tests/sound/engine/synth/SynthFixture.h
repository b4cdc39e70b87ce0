// A synthesizer over the bank the build makes: an engine with the built-in bank, a stand-in for
// the song port (its channel state, its bank map and a count of its steps), a voice manager with
// 64 voices and a mixer configured for 16-bit stereo at 44100 Hz.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/files/AppResource.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/output/MeMixer.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthPort.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "sound/engine/util/MeStatus.h"

namespace synth_fixture {

constexpr uint16_t kMelodic = ME_BANK_GM2_MELODIC;
constexpr uint16_t kDrums = ME_BANK_GM2_DRUMS;
constexpr int kRate = 44100;

// The song port as the synthesizer sees it: controller values per channel.
struct FakePort {
  // Has to stay the first member: Of() casts the MeSynthPort pointer it gets straight back to
  // FakePort, which works only while the two share an address.
  MeSynthPort base;
  MeChannelSnapshot channels[16];
  // Borrowed, not owned: the fixture frees the map in TearDown, and a second port in a test may
  // point at the same one.
  MeBankMap* map = nullptr;
  // Goes up and down with the first two operations; it must be back at 0 once the voice manager is
  // gone.
  int refs = 0;
  int steps = 0;
  uint32_t lastClock = 0;

  FakePort() : base{&kOps} {
    for (MeChannelSnapshot& c : channels) me_channel_snapshot_init(&c);
  }
  MeSynthPort* port() { return &base; }

  static FakePort* Of(MeSynthPort* p) { return reinterpret_cast<FakePort*>(p); }
  // Filled by position, so the lambdas have to follow the member order of MeSynthPortOps. They
  // capture nothing and reach their state through Of(p).
  static constexpr MeSynthPortOps kOps = {
      [](MeSynthPort* p) { Of(p)->refs++; },
      [](MeSynthPort* p) { Of(p)->refs--; },
      [](MeSynthPort* p, int channel, MeChannelSnapshot* s) {
        // Copies field by field, so whatever else the caller keeps in the snapshot stays as it
        // was. Tests write to channels[] directly in place of sending these controllers.
        const MeChannelSnapshot& c = Of(p)->channels[channel];
        s->volume = c.volume;
        s->pan = c.pan;
        s->expression = c.expression;
        s->modWheel = c.modWheel;
        s->foot = c.foot;
        s->sustain = c.sustain;
        s->bendRange = c.bendRange;
        s->fineTuning = c.fineTuning;
        s->coarseTuning = c.coarseTuning;
        s->pressure = c.pressure;
        s->pitchBend = c.pitchBend;
      },
      [](MeSynthPort* p) { return Of(p)->map; },
      [](MeSynthPort* p, uint32_t clock) {
        Of(p)->steps++;
        Of(p)->lastClock = clock;
      },
  };
};

// The rate is 16.16 fixed point. The cast comes before the shift because 44100 << 16 is
// 2890137600, which fits uint32_t but not a signed 32-bit int.
inline MeSampleFormat Stereo16(int rate = kRate, int channels = 2) {
  return MeSampleFormat{ME_ENCODING_SIGNED, 16, uint8_t(channels), uint32_t(rate) << 16};
}

class SynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fills the table that FindAppResource searches below, so it has to run first.
    RegisterBuiltInResources();
    int status = -1;
    engine_ = me_engine_create(nullptr, &status);
    ASSERT_NE(engine_, nullptr);
    const YAppResEntry* entry = FindAppResource("mgres");
    ASSERT_NE(entry, nullptr);
    MeStream* s = me_stream_open_memory(entry->begin, int32_t(entry->end - entry->begin), ME_LITTLE_ENDIAN, 0, &status);
    ASSERT_NE(s, nullptr);
    // The fixture holds its own reference while the bank is opened and added, and drops it below
    // together with the one on the file.
    me_stream_addref(s);
    MeResource* file = nullptr;
    ASSERT_EQ(me_resource_open(engine_->resources, &file, s, ME_TYPE_DLS), ME_OK);
    ASSERT_EQ(me_engine_add_bank(engine_, file, 0xFFFF), ME_OK);
    me_resource_release(engine_->resources, file);
    me_stream_release(s);
    port_.map = me_bank_map_new(engine_);
    MeBankSource sources[4];
    const int32_t n = me_bank_sources_of_engine(engine_, sources, 4);
    ASSERT_EQ(me_bank_map_set_sources(port_.map, sources, n), ME_OK);

    manager_ = me_voice_manager_new(engine_, &status);
    ASSERT_NE(manager_, nullptr);
    ASSERT_EQ(me_voice_manager_create_voices(manager_, Voices()), ME_OK);
    // The port has to be added before the lookup on the next line can return its synthesizer.
    // synth_ is a view for the tests and is not freed by the fixture.
    ASSERT_EQ(me_voice_manager_add(manager_, port_.port()), ME_OK);
    synth_ = me_voice_manager_find(manager_, port_.port());
    mixer_ = me_output_mixer_new(engine_, &status);
    ASSERT_NE(mixer_, nullptr);
    me_mixer_set_voice_manager(mixer_, manager_);
    const MeSampleFormat f = Stereo16(kRate, Channels());
    int32_t frames = 0;
    ASSERT_EQ(me_mixer_configure(mixer_, &f, 1, &frames), ME_OK);
    // One pass is 44100 / 100 = 441 frames, or 10 ms. Passes() and the tests' timing count on this
    // number.
    ASSERT_EQ(frames, 441);
  }
  // Users go before what they use: the mixer before the manager it was given, the manager before
  // the check that the port's references are all returned, then the map, and the engine last.
  void TearDown() override {
    me_output_mixer_free(mixer_);
    me_voice_manager_free(manager_);
    EXPECT_EQ(port_.refs, 0);
    me_bank_map_free(port_.map);
    me_engine_destroy(engine_, nullptr);
    AppResRegisterTable(nullptr, 0);
  }
  // Overriding this in a derived class hides Voices(int channel) there unless a using declaration
  // brings it back.
  virtual int32_t Voices() const { return 64; }
  virtual int Channels() const { return 2; }

  MeSynthPort* Port() { return port_.port(); }
  // Loads (bank, program) and selects it on the channel.
  void Program(int channel, uint16_t bank, int program) {
    // Bank before program, as in MIDI, where a program change picks from the bank already
    // selected. A failed ASSERT here leaves only this helper, not the calling test.
    ASSERT_EQ(me_bank_map_load(port_.map, bank, uint8_t(program), nullptr), ME_OK);
    ASSERT_EQ(me_synth_controller(manager_, Port(), channel, ME_SYNTH_CTRL_BANK, bank), ME_OK);
    ASSERT_EQ(me_synth_program_change(manager_, Port(), channel, program), ME_OK);
  }
  // Hands back the status unchecked, so tests can also provoke refusals. The default tag equals
  // that of NoteOff, which has to match both key and tag.
  int NoteOn(int channel, int note, int velocity = 100, int16_t tag = 1) {
    return me_synth_note_on(manager_, Port(), tag, channel, note, velocity);
  }
  int NoteOff(int channel, int note, int16_t tag = 1) {
    return me_synth_note_off(manager_, Port(), tag, channel, note);
  }
  // Pulls `frames` frames of 16-bit samples.
  std::vector<int16_t> Pull(int32_t frames) {
    // Samples are interleaved: 441 stereo frames need 882 values, all in the single buffer of the
    // request.
    std::vector<int16_t> out(size_t(frames) * Channels());
    void* buffers[1] = {out.data()};
    const MeSampleFormat f = Stereo16(kRate, Channels());
    MeMixBuffers request{&f, 1, frames, buffers};
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this function
    // returns one.
    EXPECT_EQ(me_mixer_pull(mixer_, &request), ME_OK);
    return out;
  }
  void Passes(int n) { Pull(441 * n); }
  int Voices(int channel) const { return synth_->channels[channel].voiceCount; }
  // Walks the voice lists and leaves out finished voices and those in state ME_VOICE_KILLED or
  // above, which may still be linked until a later pass.
  int Sounding() const {
    int n = 0;
    for (const MeSynthChannel& c : synth_->channels) {
      for (const MeVoice* v = c.voices; v; v = v->next)
        n += v->state != ME_VOICE_FINISHED && v->state < ME_VOICE_KILLED;
    }
    return n;
  }

  MeEngine* engine_ = nullptr;
  FakePort port_;
  MeVoiceManager* manager_ = nullptr;
  MeSynth* synth_ = nullptr;
  MeMixer* mixer_ = nullptr;
};

}  // namespace synth_fixture
