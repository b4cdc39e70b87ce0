// A song player over the bank the build makes: an engine with the built-in bank, a voice manager
// with 64 voices behind a 44100 Hz stereo mixer, and a song bound to them. Songs are built with
// the shared MIDI builder. A recording receiver can stand in for the port's sink, and the port
// can be stepped with a clock of the test's own instead of the synthesizer's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/files/AppResource.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/output/MeMixer.h"
#include "sound/engine/receivers/MeReceiver.h"
#include "sound/engine/sequencer/MeSong.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/support/MidiBytes.h"

namespace song_fixture {

using midi_bytes::Bytes;

// One event after `delta` ticks.
inline Bytes Ev(uint32_t delta, std::initializer_list<uint8_t> bytes) {
  Bytes out = midi_bytes::VarLen(delta);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) midi_bytes::Append(out, p);
  return out;
}
inline Bytes End(uint32_t delta = 0) { return Ev(delta, {0xFF, 0x2F, 0x00}); }
inline Bytes Tempo(uint32_t delta, uint32_t tempo) {
  return Ev(delta, {0xFF, 0x51, 0x03, uint8_t(tempo >> 16), uint8_t(tempo >> 8), uint8_t(tempo)});
}

// What reached the sink: kind 1 note on, 2 note off, 3 controller, 4 program, 5 bend,
// 6 pressure, 7 system exclusive; the port's clock at the time.
struct Received {
  int kind;
  uint16_t tag;
  int channel;
  int a;
  int b;
  uint32_t clock;
  bool operator==(const Received&) const = default;
};

struct Recorder {
  MeReceiver base;
  std::vector<Received> events;

  static Recorder* Of(MeReceiver* r) { return reinterpret_cast<Recorder*>(r); }
  static int Add(MeReceiver* r, int kind, uint16_t tag, int channel, int a, int b) {
    Of(r)->events.push_back({kind, tag, channel, a, b, r->port->clock});
    return ME_OK;
  }
  static constexpr MeReceiverOps kOps = {
      [](MeReceiver*) {},  // the test owns it
      [](MeReceiver* r, uint16_t t, int c, int n, int v) { return Add(r, 1, t, c, n, v); },
      [](MeReceiver* r, uint16_t t, int c, int n, int) { return Add(r, 2, t, c, n, 0); },
      [](MeReceiver* r, uint16_t t, int c, int n, int v) { return Add(r, 3, t, c, n, v); },
      [](MeReceiver* r, uint16_t t, int c, int p) { return Add(r, 4, t, c, p, 0); },
      [](MeReceiver* r, uint16_t t, int c, int v) { return Add(r, 5, t, c, v, 0); },
      [](MeReceiver* r, uint16_t t, int c, int v) { return Add(r, 6, t, c, v, 0); },
      [](MeReceiver* r, uint16_t t, const uint8_t* d, int32_t n) { return Add(r, 7, t, 0, d[0], n); },
  };
  Recorder() : base{&kOps, nullptr} {}

  std::vector<Received> Notes() const {
    std::vector<Received> out;
    for (const Received& e : events) {
      if (e.kind <= 2) out.push_back(e);
    }
    return out;
  }
};

class SongTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInResources();
    int status = -1;
    engine_ = me_engine_create(nullptr, &status);
    ASSERT_NE(engine_, nullptr);
    const YAppResEntry* entry = FindAppResource("mgres");
    ASSERT_NE(entry, nullptr);
    MeStream* s = me_stream_open_memory(entry->begin, int32_t(entry->end - entry->begin), ME_LITTLE_ENDIAN, 0, &status);
    ASSERT_NE(s, nullptr);
    me_stream_addref(s);
    MeResource* file = nullptr;
    ASSERT_EQ(me_resource_open(engine_->resources, &file, s, ME_TYPE_DLS), ME_OK);
    ASSERT_EQ(me_engine_add_bank(engine_, file, 0xFFFF), ME_OK);
    me_resource_release(engine_->resources, file);
    me_stream_release(s);

    manager_ = me_voice_manager_new(engine_, &status);
    ASSERT_NE(manager_, nullptr);
    ASSERT_EQ(me_voice_manager_create_voices(manager_, 64), ME_OK);
    mixer_ = me_output_mixer_new(engine_, &status);
    ASSERT_NE(mixer_, nullptr);
    me_mixer_set_voice_manager(mixer_, manager_);
    const MeSampleFormat f = Format();
    int32_t frames = 0;
    ASSERT_EQ(me_mixer_configure(mixer_, &f, 1, &frames), ME_OK);
    song_ = me_song_new();
    ASSERT_NE(song_, nullptr);
    ASSERT_EQ(me_song_bind(song_, engine_, manager_, nullptr), ME_OK);
    port_ = me_song_port(song_, 0);
    seq_ = song_->sequencer;
    recorder_.base.port = port_;
  }
  void TearDown() override {
    if (port_ && port_->sink == &recorder_.base) port_->sink = nullptr;
    me_song_destroy(song_);
    me_output_mixer_free(mixer_);
    me_voice_manager_free(manager_);
    me_engine_destroy(engine_, nullptr);
    AppResRegisterTable(nullptr, 0);
  }

  static MeSampleFormat Format() { return MeSampleFormat{ME_ENCODING_SIGNED, 16, 2, uint32_t(44100) << 16}; }

  // Loads and prepares a song; the song's status.
  int Load(const Bytes& file, MeSongCallback callback = nullptr, void* user = nullptr) {
    bytes_ = file;
    int status = -1;
    MeStream* s = me_stream_open_memory(bytes_.data(), int32_t(bytes_.size()), ME_BIG_ENDIAN, 0, &status);
    if (!s) return status;
    me_stream_addref(s);
    MeResource* res = nullptr;
    status = me_resource_open(engine_->resources, &res, s, me_fourcc("MThd"));
    if (status == ME_OK) status = me_song_load(song_, res, callback, user);
    if (res) me_resource_release(engine_->resources, res);
    me_stream_release(s);
    return status;
  }
  // The recorder takes the place of the port's sounding receiver.
  void Record() {
    me_receiver_free(port_->sink);
    port_->sink = &recorder_.base;
  }
  // Steps the port as the synthesizer would after each 10 ms pass.
  void Step(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
      clock_ += ME_SYNTH_PASS_US;
      me_port_step(port_, clock_);
    }
  }
  // Real passes through the mixer: the synthesizer renders, then steps the port.
  std::vector<int16_t> Render(int passes) {
    std::vector<int16_t> out(size_t(passes) * 441 * 2);
    void* buffers[1] = {out.data()};
    const MeSampleFormat f = Format();
    MeMixBuffers request{&f, 1, int32_t(passes * 441), buffers};
    EXPECT_EQ(me_mixer_pull(mixer_, &request), ME_OK);
    return out;
  }
  // Voices started or held (not released).
  int Held() const {
    MeSynth* synth = me_voice_manager_find(manager_, &port_->synthPort);
    int n = 0;
    for (const MeSynthChannel& c : synth->channels) {
      for (const MeVoice* v = c.voices; v; v = v->next)
        n += v->state == ME_VOICE_STARTED || v->state == ME_VOICE_SOUNDING;
    }
    return n;
  }
  int Sounding() const {
    MeSynth* synth = me_voice_manager_find(manager_, &port_->synthPort);
    int n = 0;
    for (const MeSynthChannel& c : synth->channels) {
      for (const MeVoice* v = c.voices; v; v = v->next)
        n += v->state != ME_VOICE_FINISHED && v->state < ME_VOICE_KILLED;
    }
    return n;
  }

  MeEngine* engine_ = nullptr;
  MeVoiceManager* manager_ = nullptr;
  MeMixer* mixer_ = nullptr;
  MeSong* song_ = nullptr;
  MeSongPort* port_ = nullptr;
  MeSequencer* seq_ = nullptr;
  Recorder recorder_;
  uint32_t clock_ = 0;
  Bytes bytes_;
};

}  // namespace song_fixture
