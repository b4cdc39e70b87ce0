/*
 * Checks how system exclusive messages are classified and set the port's GM mode, and how the
 * loudness of overlapping notes becomes a normalisation count. For the count, a song is loaded
 * with measuring switched on: note levels are summed with their decay, the highest sum becomes the
 * port's peak, and the peak gives the synthesizer's normCount. The tracker test feeds events by
 * hand to follow single notes through decay, pedal and release.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/engine/receivers/MeNoteTracker.h"
#include "sound/engine/receivers/MeReceiver.h"
#include "sound/engine/synth/MeSynthManufacturer.h"
#include "tests/sound/engine/sequencer/SongFixture.h"

namespace {

using namespace song_fixture;

TEST(SysexClassify, Classes) {
  const uint8_t m0 = kMeManufacturerId[0], m1 = kMeManufacturerId[1], m2 = kMeManufacturerId[2];
  struct Case {
    std::vector<uint8_t> data;
    int kind;
  } cases[] = {
      {{0x7E, 0x7F, 0x09, 0x01, 0xF7}, ME_SYSEX_GM1_ON},
      {{0x7E, 0x10, 0x09, 0x01, 0xF7}, ME_SYSEX_GM1_ON},  // any device id
      {{0x7E, 0x7F, 0x09, 0x02, 0xF7}, ME_SYSEX_GM_OFF},
      {{0x7E, 0x7F, 0x09, 0x03, 0xF7}, ME_SYSEX_GM2_ON},
      {{0x7E, 0x7F, 0x09, 0xF7}, ME_SYSEX_OTHER},  // three bytes
      {{0x7F, 0x7F, 0x0B, 0x01, 0x00, 0x04, 0xF7}, ME_SYSEX_SP_MIDI},
      {{m0, m1, m2, 0x01, 0x00, 0xF7}, ME_SYSEX_MANUFACTURER},
      {{0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, ME_SYSEX_XG},
      {{0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x01, 0xF7}, ME_SYSEX_XG},
      {{0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, ME_SYSEX_GS},
      {{0x41, 0x10, 0x42, 0x12, 0xF7}, ME_SYSEX_GS},
      {{0x7F, 0x7F, 0x04, 0x01, 0x00, 0x40, 0xF7}, ME_SYSEX_OTHER},
  };
  for (const Case& c : cases) {
    // With a null receiver there is no port to change, so only the returned kind counts. The first
    // data byte is printed to tell which case failed.
    EXPECT_EQ(me_sysex_classify(nullptr, c.data.data(), int32_t(c.data.size())), c.kind) << int(c.data[0]);
  }
}

class Receivers : public SongTest {};

TEST_F(Receivers, ModeMessagesSetTheGmModeOnlyWhenExact) {
  MeReceiver r{me_receiver_silent_ops(), port_};
  const uint8_t xg[] = {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
  const uint8_t xgOther[] = {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x01, 0xF7};
  const uint8_t gs[] = {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
  const uint8_t gmOff[] = {0x7E, 0x7F, 0x09, 0x02, 0xF7};
  // Both XG messages classify as ME_SYSEX_XG, but only the one whose last data byte is 0 changes
  // the mode. The other goes first, while the mode is still ME_GM_NONE, so a wrong change would
  // show.
  me_sysex_classify(&r, xgOther, sizeof(xgOther));
  EXPECT_EQ(port_->channels.gmMode, ME_GM_NONE);
  me_sysex_classify(&r, xg, sizeof(xg));
  EXPECT_EQ(port_->channels.gmMode, ME_GM_XG);
  me_sysex_classify(&r, gs, sizeof(gs));
  EXPECT_EQ(port_->channels.gmMode, ME_GM_GS);
  me_sysex_classify(&r, gmOff, sizeof(gmOff));
  EXPECT_EQ(port_->channels.gmMode, ME_GM_NONE);
}

// Controllers 11 and 43 are the high and low halves of expression: 127 * 128 + 127 = 16383. Volume
// gets its high half only, 127 * 128 = 16256. Only the first event carries the delta; the others
// share its tick.
Bytes Loudest(uint32_t delta, int channel) {
  return Join({Ev(delta, {uint8_t(0xB0 | channel), 11, 127}), Ev(0, {uint8_t(0xB0 | channel), 43, 127}),
               Ev(0, {uint8_t(0xB0 | channel), 7, 127})});
}

TEST_F(Receivers, FourFullNotesGiveANormalisationCountOfFour) {
  // This has to come before Load, because the peak is measured while the song is prepared.
  me_port_set_measure_polyphony(port_, 1);
  Bytes track = Loudest(0, 0);
  for (int key : {60, 64, 67, 72}) midi_bytes::Append(track, Ev(0, {0x90, uint8_t(key), 127}));
  // Only the first note-off waits 96 ticks, so all four notes sound together until then.
  for (int key : {60, 64, 67, 72}) midi_bytes::Append(track, Ev(key == 60 ? 96 : 0, {0x80, uint8_t(key), 0}));
  midi_bytes::Append(track, End());
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  // Velocity 127 is level 100; the channel's level with expression 16383 and volume 16256 is 101.
  EXPECT_EQ(port_->peak, 4 * 101);
  EXPECT_EQ(me_voice_manager_find(manager_, &port_->synthPort)->normCount, 4);
}

TEST_F(Receivers, NotesThatNeverOverlapAreNotAttenuated) {
  me_port_set_measure_polyphony(port_, 1);
  Bytes track;
  for (int i = 0; i < 8; ++i) midi_bytes::Append(track, Join({Ev(i ? 10 : 0, {0x90, 60, 127}), Ev(30, {0x80, 60, 0})}));
  // A stray note-off does not stop the scan.
  midi_bytes::Append(track, Join({Ev(10, {0x80, 70, 0}), Ev(10, {0x90, 62, 127}), Ev(30, {0x80, 62, 0}), End()}));
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  EXPECT_LT(port_->peak, 150);
  EXPECT_EQ(port_->peak, 61);  // one note at the default volume
  EXPECT_EQ(me_voice_manager_find(manager_, &port_->synthPort)->normCount, 1);
  // The first note ends at tick 30, the seven others add 10 + 30 each, and the stray note-off and
  // last note add 10 + 10 + 30, which makes 360.
  EXPECT_EQ(seq_->tickLength, 30 + 7 * 40 + 50u);
}

TEST_F(Receivers, NoteTimesOutlastSixtyFiveSeconds) {
  // A note held from the start has decayed away when another starts 66 s later.
  me_port_set_measure_polyphony(port_, 1);
  // At the default tempo 96 * 132 ticks are 132 quarters of 500 ms, or 66000 ms. A 16-bit time
  // would wrap to 464 ms, and the first note would still add 3 to the peak.
  Bytes track = Join({Ev(0, {0xC0, 0}), Ev(0, {0x90, 60, 127}), Ev(96 * 132, {0x90, 64, 127}), Ev(96, {0x80, 64, 0}),
                      Ev(0, {0x80, 60, 0}), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  EXPECT_EQ(port_->peak, 61);
}

TEST_F(Receivers, TrackerDecayAndPedal) {
  MeReceiver* prescan = me_receiver_new(port_, me_receiver_prescan_ops());
  MeNoteTracker* t = me_note_tracker_new(port_, prescan);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(me_note_tracker_set_limit(t, 0), ME_E_BAD_ARG);
  // Events go in through the ops of the receiver embedded in the tracker.
  MeReceiver* r = &t->base;
  ASSERT_EQ(me_port_set_sink_mode(port_, ME_SINK_PRESCAN), ME_OK);  // records for the prescan
  ASSERT_EQ(r->ops->note_on(r, 0, 0, 60, 127), ME_OK);
  EXPECT_EQ(me_note_tracker_sum(t, 0), 61);
  EXPECT_EQ(me_note_tracker_sum(t, 200), 61);
  // The percentage is quartered in whole numbers after each full 200 ms: 100, 25, 6, 1, 0. The
  // level of 61 thus falls to 15, then to 3, and is 0 by 1000 ms, while the pedal keeps the note
  // in the active count.
  EXPECT_EQ(me_note_tracker_sum(t, 201), 25 * 61 / 100);  // a quarter after 200 ms
  EXPECT_EQ(me_note_tracker_sum(t, 401), 6 * 61 / 100);   // times are the song's: 0 without one
  // Released: gone after 15 ms unless the pedal holds it.
  ASSERT_EQ(r->ops->controller(r, 0, 0, 64, 127), ME_OK);
  ASSERT_EQ(r->ops->note_off(r, 0, 0, 60, 0), ME_OK);
  EXPECT_EQ(me_note_tracker_sum(t, 1000), 0);  // decayed, but still there
  EXPECT_EQ(t->active, 1);
  ASSERT_EQ(r->ops->controller(r, 0, 0, 64, 0), ME_OK);
  EXPECT_EQ(me_note_tracker_sum(t, 1016), 0);
  EXPECT_EQ(t->active, 0);
  EXPECT_EQ(r->ops->note_off(r, 0, 0, 61, 0), ME_E_NOT_FOUND);
  // Drum channel notes are short: /8 every 100 ms.
  ASSERT_EQ(r->ops->note_on(r, 0, 9, 38, 127), ME_OK);
  // One step leaves 100 / 8 = 12 per cent, and 12 * 61 / 100 = 7.
  EXPECT_EQ(me_note_tracker_sum(t, 101), 100 / 8 * 61 / 100);
  me_receiver_free(r);
}

// Program numbers count from 0, so 40 is the violin, which sustains and has no decay.
TEST(DecayKinds, ByProgram) {
  EXPECT_EQ(me_decay_kind_of_program(0), ME_DECAY_MELODIC);
  EXPECT_EQ(me_decay_kind_of_program(12), ME_DECAY_SHORT);
  EXPECT_EQ(me_decay_kind_of_program(40), ME_DECAY_NONE);
  EXPECT_EQ(me_decay_kind_of_program(107), ME_DECAY_MELODIC);
  EXPECT_EQ(me_decay_kind_of_program(127), ME_DECAY_SHORT);
  EXPECT_EQ(me_norm_count_for_peak(-1), 1);
  // These cases fit rounding to the nearest hundred with a minimum of 1: 149 gives 1, 150 gives 2
  // and 412 gives 4.
  EXPECT_EQ(me_norm_count_for_peak(149), 1);
  EXPECT_EQ(me_norm_count_for_peak(150), 2);
  EXPECT_EQ(me_norm_count_for_peak(412), 4);
}

}  // namespace
