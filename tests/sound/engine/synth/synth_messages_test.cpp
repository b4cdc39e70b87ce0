// Controllers, program changes and system exclusive messages of the synthesizer, and a golden
// checksum of one rendered sequence.
#include <cmath>
#include <vector>

#include "sound/engine/synth/MeSynthManufacturer.h"
#include "tests/sound/engine/synth/SynthFixture.h"

namespace {

using synth_fixture::kDrums;
using synth_fixture::kMelodic;

class Messages : public synth_fixture::SynthTest {
 protected:
  // The bytes start after the F0 status byte. The result is ME_OK for ignored messages too, so
  // tests must look at the state to see whether one took effect.
  int Sysex(std::vector<uint8_t> bytes) {
    return me_synth_sysex(manager_, Port(), bytes.data(), int32_t(bytes.size()));
  }
  // New voices go to the head of the list, so this is the note started last. It is null on a
  // channel without voices.
  const MeVoice* Newest(int channel) const { return synth_->channels[channel].voices; }
};

TEST_F(Messages, ResetState) {
  EXPECT_EQ(synth_->mode & ME_SYNTH_GM_MASK, ME_SYNTH_GM2);
  EXPECT_EQ(synth_->masterVolume, 0x3FFF);
  // Channel 9 comes first, then the others in ascending order; voice stealing starts from the far
  // end of this list.
  const uint8_t order[16] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(synth_->priority[i], order[i]);
  EXPECT_EQ(synth_->channels[9].flags & ME_SYNTH_CHANNEL_DRUM, ME_SYNTH_CHANNEL_DRUM);
  EXPECT_EQ(synth_->channels[9].bank, kDrums);
  EXPECT_EQ(synth_->normCount, 64);
  EXPECT_EQ(synth_->normGain, 0x2000u);  // 1/8
  EXPECT_EQ(NoteOn(0, 60), 13);          // no instrument yet
}

TEST_F(Messages, Gm2OnSilencesEveryVoiceAndLeavesChannel9TheOnlyDrumChannel) {
  Program(0, kMelodic, 0);
  Program(3, kDrums, 0);
  Program(9, kDrums, 0);
  // Makes sure channel 3 really is a drum channel beforehand; otherwise the last check would prove
  // nothing about it.
  EXPECT_TRUE(synth_->channels[3].flags & ME_SYNTH_CHANNEL_DRUM);
  for (int k = 60; k < 64; ++k) NoteOn(0, k);
  NoteOn(3, 38);
  NoteOn(9, 36);
  Passes(1);
  ASSERT_EQ(Sysex({0x7E, 0x7F, 0x09, 0x03, 0xF7}), ME_OK);
  // The message marks the voices at once but leaves them linked. They return to the free list only
  // in the next pass, hence the inUse check after it.
  for (const MeSynthChannel& c : synth_->channels) {
    for (const MeVoice* v = c.voices; v; v = v->next) EXPECT_GE(v->state, ME_VOICE_KILLED);
  }
  Passes(1);
  EXPECT_EQ(manager_->inUse, 0);
  for (int c = 0; c < 16; ++c) EXPECT_EQ((synth_->channels[c].flags & ME_SYNTH_CHANNEL_DRUM) != 0, c == 9) << c;
}

TEST_F(Messages, MasterCoarseTuningRaisesNewAndSoundingNotes) {
  Program(0, kMelodic, 16);
  NoteOn(0, 60);
  Passes(1);
  const uint32_t before = Newest(0)->sample.step;
  NoteOn(0, 62);
  Passes(1);
  const uint32_t twoUp = Newest(0)->sample.step;
  // Checks the yardstick first: keys 60 and 62 must differ in step by 2^(2/12) = 1.1225, or the
  // comparisons below would mean nothing.
  ASSERT_NEAR(double(twoUp) / before, std::pow(2.0, 2.0 / 12), 0.002);
  me_synth_kill_all(manager_, Port());
  Passes(2);

  NoteOn(0, 60);
  Passes(1);
  // Kept across the message, so that the check below looks at the voice already sounding and not
  // at a new one.
  const MeVoice* sounding = Newest(0);
  ASSERT_EQ(Sysex({0x7F, 0x7F, 0x04, 0x04, 0x00, 66, 0xF7}), ME_OK);  // MSB 66: +2 semitones
  Passes(1);
  EXPECT_NEAR(double(sounding->sample.step) / before, std::pow(2.0, 2.0 / 12), 0.002);
  NoteOn(0, 60);
  Passes(1);
  EXPECT_NEAR(double(Newest(0)->sample.step) / twoUp, 1.0, 0.002);  // 60 + 2 plays as 62
}

TEST_F(Messages, MasterVolumeAndFineTuning) {
  ASSERT_EQ(Sysex({0x7F, 0x7F, 0x04, 0x01, 0x00, 0x20, 0xF7}), ME_OK);
  // Data bytes come low part first: 0x00, 0x20 gives 0x20 << 7 = 4096 of 16383.
  EXPECT_EQ(synth_->masterVolume, 0x20 << 7);
  ASSERT_EQ(Sysex({0x7F, 0x7F, 0x04, 0x03, 0x00, 0x50, 0xF7}), ME_OK);
  // No pass has run since the messages, so the snapshot is filled by hand before its derived
  // values are read.
  me_synth_fill_snapshot(synth_, 0);
  // 0x50 << 7 is 10240, which is 2048 above the centre 8192; times 8 that is 16384, a quarter of
  // the 65536 that a full 8192 would give.
  EXPECT_EQ(synth_->snapshot.masterFine, ((0x50 << 7) - 8192) * 8);
  // v^2 x 1/8 with v = 0x1000 / 0x3FFF.
  EXPECT_NEAR(synth_->snapshot.masterGain / 65536.0, std::pow(4096.0 / 16383, 2) / 8, 0.0005);
  // Cut short, another device id: nothing is read or changed.
  EXPECT_EQ(Sysex({0x7F, 0x7F, 0x04, 0x01}), ME_OK);
  // Had this been accepted, the volume would be far above the 4096 that the last line expects.
  EXPECT_EQ(Sysex({0x7F, 0x10, 0x04, 0x01, 0x7F, 0x7F}), ME_OK);
  EXPECT_EQ(Sysex({0x7F}), ME_OK);
  EXPECT_EQ(synth_->masterVolume, 0x20 << 7);
}

TEST_F(Messages, ScalablePolyphonyPriorityList) {
  // Channel 3, then 20 (keeps position 1's old entry, channel 0), 3 again (skipped), then 5.
  ASSERT_EQ(Sysex({0x7F, 0x7F, 0x0B, 0x01, 3, 2, 20, 4, 3, 6, 5, 8, 0xF7}), ME_OK);
  EXPECT_TRUE(synth_->mode & ME_SYNTH_SP_MIDI);
  // Channels the message does not name follow in ascending order, so channel 9 loses the first
  // place it has after a reset.
  const uint8_t expected[16] = {3, 0, 5, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(synth_->priority[i], expected[i]) << i;
  // The engine's reset message turns it off again.
  ASSERT_EQ(Sysex({kMeManufacturerId[0], kMeManufacturerId[1], kMeManufacturerId[2], 0x01, 0x00, 0xF7}), ME_OK);
  EXPECT_FALSE(synth_->mode & ME_SYNTH_SP_MIDI);
  EXPECT_EQ(synth_->priority[0], 9);
  EXPECT_EQ(synth_->priority[1], 0);
}

TEST_F(Messages, ControllersOnChannelVoices) {
  Program(0, kMelodic, 16);
  Program(9, kDrums, 0);
  for (int k = 60; k < 63; ++k) NoteOn(0, k);
  NoteOn(9, 38);
  Passes(1);
  // Omni and mono messages leave a drum channel alone.
  me_synth_controller(manager_, Port(), 9, 126, 0);
  // The mono message kills channel 0's voices below, so a voice still sounding here shows that the
  // drum channel ignored it.
  EXPECT_EQ(Newest(9)->state, ME_VOICE_SOUNDING);
  me_synth_controller(manager_, Port(), 0, 126, 0);
  EXPECT_EQ(synth_->channels[0].flags & ME_SYNTH_CHANNEL_MONO, ME_SYNTH_CHANNEL_MONO);
  EXPECT_EQ(Newest(0)->state, ME_VOICE_KILLED);
  Passes(1);
  // All notes off releases even pedal-held voices.
  port_.channels[0].sustain = 127;
  NoteOn(0, 70);
  Passes(1);
  me_synth_controller(manager_, Port(), 0, 123, 0);
  // Key 70 never got a note-off and the pedal is still down; the message overrides both and clears
  // the pedal flag.
  EXPECT_EQ(Newest(0)->state, ME_VOICE_RELEASED);
  EXPECT_EQ(Newest(0)->channel & ME_VOICE_PEDAL, 0);
  // All sound off kills.
  me_synth_controller(manager_, Port(), 9, 120, 0);
  EXPECT_EQ(Newest(9)->state, ME_VOICE_KILLED);
}

TEST_F(Messages, DrumProgramChangeMapsKitNotesAndIgnoresNoteOff) {
  Program(9, kDrums, 0);
  ASSERT_NE(synth_->channels[9].instrument, nullptr);
  // The upper half of the key holds the bank's high byte, 120 for drum kits; the program is in the
  // lower half.
  EXPECT_EQ(synth_->channels[9].instrument->key >> 16, 120u);
  NoteOn(9, 38);
  NoteOff(9, 38);
  // The held flag shares this field with the key number, so it is tested as a bit. A note-off that
  // took effect would have cleared it.
  EXPECT_TRUE(Newest(9)->key & ME_VOICE_KEY_HELD);
}

TEST_F(Messages, SettingsRanges) {
  // Gains are 16.16 fixed point: 5.0 plus the smallest step is refused, while 3.0 is taken and
  // stored unchanged.
  EXPECT_EQ(me_synth_set_gain(manager_, Port(), (5 << 16) + 1), ME_E_BAD_ARG);
  EXPECT_EQ(me_synth_set_gain(manager_, Port(), 3 << 16), ME_OK);
  EXPECT_EQ(synth_->dynamics->outputGain, 3u << 16);
  EXPECT_EQ(me_synth_set_polyphony(manager_, Port(), -1), ME_E_BAD_ARG);
  // The gain follows 1 / sqrt(count), which has no finite value for 0. A count of 4 gives 1/2, or
  // 0x8000, just as 64 gives 1/8.
  EXPECT_EQ(me_synth_set_norm_count(manager_, Port(), 0), ME_E_BAD_ARG);
  EXPECT_EQ(me_synth_set_norm_count(manager_, Port(), 4), ME_OK);
  EXPECT_EQ(synth_->normGain, 0x8000u);
  int32_t poly = 0;
  EXPECT_EQ(me_synth_get_polyphony(manager_, Port(), &poly), ME_OK);
  // Still the 64 voices of the fixture: the refused -1 changed nothing.
  EXPECT_EQ(poly, 64);
}

// FNV-1a over the 16-bit output.
uint64_t Checksum(const std::vector<int16_t>& samples) {
  uint64_t h = 1469598103934665603ull;
  for (int16_t s : samples) {
    // The cast stops sign extension: -1 enters as 0xFFFF and not as 64 set bits. One round takes a
    // whole sample, not a byte.
    h ^= uint16_t(s);
    h *= 1099511628211ull;
  }
  return h;
}

TEST_F(Messages, GoldenChecksumOfOneSequence) {
  // Piano chord, a bend and a drum pattern over one second; the pass count fixes the timing.
  Program(0, kMelodic, 0);
  Program(1, kMelodic, 40);
  Program(9, kDrums, 0);
  port_.channels[1].pan = 2000;
  std::vector<int16_t> all;
  auto pass = [&](int n) {
    std::vector<int16_t> p = Pull(441 * n);
    all.insert(all.end(), p.begin(), p.end());
  };
  NoteOn(0, 60);
  NoteOn(0, 64);
  NoteOn(0, 67);
  NoteOn(9, 36);
  pass(10);
  NoteOn(1, 72, 90);
  NoteOn(9, 42);
  pass(10);
  // 3808 above the centre 8192: with the default range of two semitones, about 0.93 of a semitone
  // up, while the note is sounding.
  port_.channels[1].pitchBend = 12000;
  NoteOn(9, 38);
  pass(20);
  NoteOff(0, 60);
  NoteOff(0, 64);
  NoteOff(0, 67);
  NoteOff(1, 72);
  pass(60);
  // 10 + 10 + 20 + 60 = 100 passes of 441 frames, with two values per frame.
  ASSERT_EQ(all.size(), 44100u * 2);
  int peak = 0;
  for (int16_t s : all) peak = std::max(peak, std::abs(int(s)));
  // Silence has a stable checksum as well, so the level is checked separately. Widening to int
  // first keeps the magnitude of -32768 representable.
  EXPECT_GT(peak, 1000);
  // Integer arithmetic only: the same on every build of the same bank.
  EXPECT_EQ(Checksum(all), 500940071084894225ull);
}

}  // namespace
