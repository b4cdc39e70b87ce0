/*
 * Checks the song port, which takes events from a song or the host, keeps the state of 16 channels
 * and passes on what its masks and sink mode let through. Tests send events straight in with Route
 * and RouteSysex, or queue them and advance the clock with Step, then look at the recorded events,
 * the port's fields or the synthesizer's voices. A note sounds only if its instrument was loaded
 * first, by LoadProgram, a prescan or the loading of a song.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/sequencer/MeSeqStatus.h"
#include "tests/sound/engine/sequencer/SongFixture.h"

namespace {

using namespace song_fixture;

class SongPort : public SongTest {
 protected:
  // Data bytes left out of the list stay 0 from the cleared event. The list must hold at least the
  // status byte, which is read without a check.
  int Route(std::initializer_list<uint8_t> bytes) {
    MeMidiEvent e = {};
    e.track = ME_TAG_HOST;
    auto it = bytes.begin();
    e.status = *it++;
    if (it != bytes.end()) e.bytes.data1 = *it++;
    if (it != bytes.end()) e.bytes.data2 = *it++;
    return me_route_event(port_, &e);
  }
  int RouteSysex(const std::vector<uint8_t>& body) {
    // The event only points at its bytes, so a member keeps them alive after the call, until the
    // next message replaces them.
    sysex_ = body;
    MeMidiEvent e = {};
    e.track = ME_TAG_HOST;
    e.status = 0xF0;
    e.data = sysex_.data();
    return me_route_event(port_, &e);
  }
  void LoadProgram(int program) {
    ASSERT_EQ(me_bank_map_load(port_->bankMap, ME_BANK_GM2_MELODIC, uint8_t(program), nullptr), ME_OK);
  }
  MeSynth* Synth() { return me_voice_manager_find(manager_, &port_->synthPort); }
  std::vector<uint8_t> sysex_;
};

TEST_F(SongPort, RoutingThroughTheChannelState) {
  Record();
  ASSERT_EQ(Route({0x93, 60, 0}), ME_OK);  // velocity 0: a note-off
  ASSERT_EQ(Route({0x93, 61, 80}), ME_OK);
  ASSERT_EQ(Route({0xE3, 0x00, 0x40}), ME_OK);
  ASSERT_EQ(Route({0xC3, 17}), ME_OK);
  ASSERT_EQ(Route({0xD3, 33}), ME_OK);
  ASSERT_EQ(Route({0xA3, 61, 5}), ME_OK);  // key pressure: ignored
  ASSERT_EQ(Route({0xB3, 7, 99}), ME_OK);
  // The fields are kind, tag, channel, two values and clock; the clock is 0 because no step has
  // run. The bend bytes 0x00 and 0x40 join to 0x40 * 128 = 8192, the centre. Seven events go in
  // and six come out, as key pressure is dropped.
  std::vector<Received> expected = {{2, ME_TAG_HOST, 3, 60, 0, 0},   {1, ME_TAG_HOST, 3, 61, 80, 0},
                                    {5, ME_TAG_HOST, 3, 8192, 0, 0}, {4, ME_TAG_HOST, 3, 17, 0, 0},
                                    {6, ME_TAG_HOST, 3, 33, 0, 0},   {3, ME_TAG_HOST, 3, 7, 99, 0}};
  EXPECT_EQ(recorder_.events, expected);
  EXPECT_EQ(port_->channels.channels[3].bend, 8192);
  EXPECT_EQ(me_port_controller_value(port_, 3, 7), 99);
  EXPECT_EQ(port_->channels.channels[3].program, 17);
  EXPECT_EQ(port_->channels.channels[3].pressure, 33);
}

TEST_F(SongPort, MuteSoloAndScalablePolyphonyMasks) {
  Record();
  port_->muteMask = 1 << 1;
  // Channel 1 is in both masks and stays silent, so mute wins over solo. Channels 0 and 3 are
  // silent because others are soloed, which leaves channel 2.
  port_->soloMask = 1 << 2 | 1 << 1;
  for (int channel = 0; channel < 4; ++channel) Route({uint8_t(0x90 | channel), 60, 100});
  ASSERT_EQ(recorder_.events.size(), 1u);
  EXPECT_EQ(recorder_.events[0].channel, 2);
  port_->muteMask = port_->soloMask = 0;

  // Pairs {channel, cumulative voices} against the 64-voice synthesizer.
  const uint8_t table[] = {0, 4, 1, 60, 2, 70};
  // The counts are running totals: channels 0 and 1 fit at 4 and 60 voices, while channel 2 would
  // need 70 of 64. Channels missing from the table are shut out too, so only bits 0 and 1 remain.
  ASSERT_EQ(me_port_apply_sp_midi_table(port_, table, sizeof(table)), ME_OK);
  EXPECT_EQ(port_->playable, 0x0003);
  // Switching the limit off opens every channel but keeps the table, so switching it on again
  // brings back the same mask.
  ASSERT_EQ(me_port_set_sp_midi(port_, 0), ME_OK);
  EXPECT_EQ(port_->playable, 0xFFFF);
  ASSERT_EQ(me_port_set_sp_midi(port_, 1), ME_OK);
  EXPECT_EQ(port_->playable, 0x0003);
  // A running total cannot fall. A refused table does not leave the earlier mask in force: all
  // channels become playable.
  const uint8_t falling[] = {0, 8, 1, 4};
  EXPECT_EQ(me_port_apply_sp_midi_table(port_, falling, sizeof(falling)), ME_E_MALFORMED);
  EXPECT_EQ(port_->playable, 0xFFFF);
  const uint8_t badChannel[] = {16, 1};
  EXPECT_EQ(me_port_apply_sp_midi_table(port_, badChannel, sizeof(badChannel)), ME_E_MALFORMED);
  // 34 bytes make 17 pairs, one more than there are channels.
  uint8_t tooLong[34] = {};
  EXPECT_EQ(me_port_apply_sp_midi_table(port_, tooLong, sizeof(tooLong)), ME_E_MALFORMED);
}

TEST_F(SongPort, SinkModes) {
  EXPECT_EQ(me_port_set_sink_mode(port_, 4), ME_E_BAD_ARG);
  EXPECT_EQ(me_port_set_sink_mode(port_, 0), ME_E_BAD_ARG);
  ASSERT_EQ(me_port_set_sink_mode(port_, ME_SINK_PRESCAN), ME_OK);
  EXPECT_FALSE(port_->active);
  // The prescan hears every channel and records programs and notes.
  port_->muteMask = 0xFFFF;
  Route({0xC0, 40});
  Route({0x90, 64, 1});
  Route({0x99, 38, 100});
  MeProgramRecord* violin = me_port_find_record(port_, ME_BANK_GM2_MELODIC, 40, 0);
  ASSERT_NE(violin, nullptr);
  // The notes field has one bit per key, 32 keys to a word: key 64 is word 2, bit 0, and key 38 is
  // word 1, bit 6. Channel 9 is filed under the drum bank with program 0, as no program was sent
  // there.
  EXPECT_EQ(violin->notes[2], 1u << 0);
  MeProgramRecord* kit = me_port_find_record(port_, ME_BANK_GM2_DRUMS, 0, 0);
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->notes[1], 1u << 6);
  ASSERT_EQ(me_port_set_sink_mode(port_, ME_SINK_SILENT), ME_OK);
  EXPECT_EQ(port_->records, nullptr);
  EXPECT_FALSE(port_->active);
  ASSERT_EQ(me_port_set_sink_mode(port_, ME_SINK_SOUNDING), ME_OK);
  EXPECT_TRUE(port_->active);
  port_->muteMask = 0;
  // The instruments found were loaded for the notes played.
  Route({0xC0, 40});
  EXPECT_NE(Synth()->channels[0].instrument, nullptr);
  EXPECT_EQ(Route({0x90, 64, 100}), ME_OK);
  EXPECT_EQ(Held(), 1);
}

TEST_F(SongPort, GmOneOnResetsThePortWithoutReachingTheSynthesizer) {
  LoadProgram(40);
  Route({0xC0, 40});
  Route({0xB0, 7, 20});
  Route({0x90, 60, 100});
  EXPECT_EQ(Synth()->channels[0].program, 40);
  ASSERT_EQ(Held(), 1);
  // The port handles this message itself: volume returns from 20 to the default 100, held in the
  // upper seven of 14 bits, and the synthesizer's channel goes back to program 0 with its voice
  // untouched.
  ASSERT_EQ(RouteSysex({0x7E, 0x7F, 0x09, 0x01, 0xF7}), ME_OK);
  EXPECT_EQ(port_->channels.gmMode, ME_GM1);
  EXPECT_EQ(port_->channels.channels[0].volume, 100 << 7);
  EXPECT_EQ(Synth()->channels[0].program, 0);
  EXPECT_EQ(Held(), 1);  // the synthesizer's GM2 on would have killed it
  ASSERT_EQ(RouteSysex({0x7E, 0x7F, 0x09, 0x03, 0xF7}), ME_OK);
  EXPECT_EQ(port_->channels.gmMode, ME_GM2);
  EXPECT_EQ(Sounding(), 0);
}

TEST_F(SongPort, ControllerListenerAndChannelSilencing) {
  std::vector<int> seen;
  // The cast hides the callback's type from the compiler, so the lambda's parameters must match
  // what ME_EVENT_CHANNEL listeners are called with. It captures nothing and reaches the vector
  // through the user pointer.
  ASSERT_EQ(
      me_port_set_controller_listener(
          port_, 7,
          me_listener_new(
              ME_EVENT_CHANNEL, reinterpret_cast<MeEventFn>(+[](void* u, uint8_t ch, uint16_t, uint8_t cc, uint8_t v) {
                static_cast<std::vector<int>*>(u)->insert(static_cast<std::vector<int>*>(u)->end(), {ch, cc, v});
              }),
              &seen, 0, nullptr)),
      ME_OK);
  Route({0xB2, 7, 55});
  Route({0xB2, 10, 55});
  EXPECT_EQ(seen, (std::vector<int>{2, 7, 55}));
  LoadProgram(0);
  Route({0xC2, 0});
  Route({0x92, 60, 100});
  Route({0x92, 64, 100});
  EXPECT_EQ(Held(), 2);
  Route({0xB2, 123, 0});  // all notes off: released
  // Held leaves out released voices, while Sounding still counts them as they die away.
  EXPECT_EQ(Held(), 0);
  EXPECT_EQ(Sounding(), 2);
  Route({0xB2, 120, 0});  // all sound off: gone
  EXPECT_EQ(Sounding(), 0);
}

TEST_F(SongPort, FadeLimits) {
  // Rates are clamped to 10.0 per second.
  ASSERT_EQ(me_port_set_fade(port_, 5 << 16, 0x1999, 0), ME_OK);  // 0.1 s
  // Levels, rates and durations are 16.16 fixed point. Going from 1.0 to 5.0 in 0.1 s would take a
  // rate of 40.0, which is cut to 10.0, or 0xA0000.
  EXPECT_EQ(port_->rate, 0xA0000);
  ASSERT_EQ(me_port_set_fade(port_, 0, 0x1999, 0), ME_OK);
  EXPECT_EQ(port_->rate, -0xA0000);
  // A fade from 1.0 to 0.5 over one second moves 0.005 a step and stops at its target.
  ASSERT_EQ(me_port_set_fade(port_, 0x8000, 0x10000, 0), ME_OK);
  EXPECT_EQ(port_->rate, -0x8000);
  Step(10);
  // A step is 10000 us, and 0x8000 * 10000 / 1000000 is cut to 327, so ten steps take off 3270.
  // The whole fade needs 101 steps, which the next 200 more than cover.
  EXPECT_EQ(port_->level, 0x10000 - 10 * (0x8000 * 10000 / 1000000));
  Step(200);
  EXPECT_EQ(port_->level, 0x8000);
  EXPECT_EQ(port_->rate, 0);
  EXPECT_EQ(Synth()->gain, 0x8000u);
  // Below 0.01 s the level is set at once.
  ASSERT_EQ(me_port_set_fade(port_, 0x4000, 655, 0), ME_OK);
  EXPECT_EQ(port_->level, 0x4000);
  // A long gap between steps moves no more than one step's worth (signed 16-bit us).
  ASSERT_EQ(me_port_set_fade(port_, 0x10000, 0x10000, 0), ME_OK);
  clock_ += 200000;
  me_port_step(port_, clock_);
  // The gap of 200000 us counts as 32767 us. At a rate of 0xC000 that adds 1610 to the level.
  EXPECT_EQ(port_->level, 0x4000 + int32_t(int64_t(0x7FFF) * port_->rate / 1000000));
}

TEST_F(SongPort, AStopFadeStopsTheSongAndRestoresTheLevel) {
  Bytes track = Join({Ev(0, {0x90, 60, 100}), Ev(960, {0x80, 60, 0}), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  me_seq_start(seq_);
  Step(10);
  // At 1310 a step the level reaches 0 on the 51st moving step. The 20 paused steps do not count,
  // so the song still plays after 30 and has stopped after 55.
  ASSERT_EQ(me_song_stop(song_, 0x8000), ME_OK);  // fade out over 0.5 s
  EXPECT_EQ(me_port_set_fade(port_, 0x10000, 0x10000, 0), ME_E_FADE_RUNNING);
  me_port_pause_fade(port_);
  Step(20);
  EXPECT_EQ(port_->level, 0x10000);
  me_port_resume_fade(port_);
  Step(30);
  EXPECT_GT(port_->level, 0);
  EXPECT_EQ(seq_->state, ME_SEQ_PLAYING);
  Step(25);
  EXPECT_EQ(seq_->state, ME_SEQ_STOPPED);
  // The level comes back once the song has stopped, so that the next start is not silent.
  EXPECT_EQ(port_->level, 0x10000);
  EXPECT_FALSE(port_->stopAfterFade);
  // An immediate stop passes a running stop fade.
  me_seq_start(seq_);
  Step(5);
  ASSERT_EQ(me_song_stop(song_, 0x8000), ME_OK);
  ASSERT_EQ(me_port_set_fade(port_, 0, 0, 1), ME_OK);
  // A fade of zero length acts within the call, so no step is needed before this check.
  EXPECT_EQ(seq_->state, ME_SEQ_STOPPED);
}

TEST_F(SongPort, QueuedEventsAreRoutedAtTheirClock) {
  Record();
  MeMidiEvent e = {};
  e.track = ME_TAG_HOST;
  e.status = 0x90;
  e.bytes.data1 = 60;
  e.bytes.data2 = 100;
  e.time = 35000;
  ASSERT_EQ(me_port_queue_event(port_, &e), ME_OK);
  // The same event is changed and queued again, which works because the queue keeps its own copy.
  e.time = 0;
  e.bytes.data1 = 61;
  ASSERT_EQ(me_port_queue_event(port_, &e), ME_OK);
  Step(4);
  // Events leave only at steps: the one without a time at the first, 10000, and the one due at
  // 35000 at the first step to reach it, 40000.
  std::vector<Received> expected = {{1, ME_TAG_HOST, 0, 61, 100, 10000}, {1, ME_TAG_HOST, 0, 60, 100, 40000}};
  EXPECT_EQ(recorder_.events, expected);
}

}  // namespace
