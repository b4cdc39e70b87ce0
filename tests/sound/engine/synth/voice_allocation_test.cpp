// Voice allocation over the built bank: the free list, stealing in the priority walk, the
// note-on budget of a pass, channel voice limits, cuts, and the range checks of note messages.
#include <algorithm>
#include <memory>
#include <set>

#include "tests/sound/engine/VoiceFixture.h"
#include "tests/sound/engine/synth/SynthFixture.h"

namespace {

using synth_fixture::kMelodic;

constexpr int kOrgan = 16;  // one looping region per note

class Allocation : public synth_fixture::SynthTest {
 protected:
  void SetUp() override {
    SynthTest::SetUp();
    for (int c = 0; c < 16; ++c) Program(c, kMelodic, kOrgan);  // channel 9 melodic too: it can release
  }
  // `count` held notes on the channel from `first` up, one pass between notes so that each is
  // older than the next.
  void Hold(int channel, int first, int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(NoteOn(channel, first + i), ME_OK);
      Passes(1);
    }
  }
  std::set<int> Keys(int channel) const {
    std::set<int> keys;
    for (const MeVoice* v = synth_->channels[channel].voices; v; v = v->next) keys.insert(v->key & 0x7F);
    return keys;
  }
};

TEST_F(Allocation, OneVoicePerOrganNoteFromTheFreeList) {
  ASSERT_EQ(NoteOn(0, 60), ME_OK);
  EXPECT_EQ(Voices(0), 1);
  EXPECT_EQ(manager_->inUse, 1);
  EXPECT_EQ(synth_->channels[0].voices->state, ME_VOICE_SOUNDING);
  EXPECT_EQ(synth_->channels[0].voices->startTime, manager_->clock);
}

// 64 voices: 4 on channel 9, 30 on channel 0 and 30 on channel 1, in that order; the two oldest
// of channel 9 let go at the end (without a pass, so they are still releasing).
class Full : public Allocation {
 protected:
  void SetUp() override {
    Allocation::SetUp();
    Hold(9, 40, 4);
    Hold(0, 50, 30);
    Hold(1, 20, 30);
    NoteOff(9, 40);
    NoteOff(9, 41);
    ASSERT_EQ(manager_->inUse, 64);
  }
};

TEST_F(Full, OldestSoundingVoiceOfTheLowestChannelSparesChannel9) {
  // Channel 9 has releasing voices, but a request from channel 2 never takes them; channel 1 is
  // the lowest-priority channel with sounding voices and gives its oldest.
  ASSERT_EQ(NoteOn(2, 90), ME_OK);
  EXPECT_EQ(Voices(9), 4);
  EXPECT_EQ(Voices(0), 30);
  EXPECT_EQ(Voices(1), 29);
  EXPECT_EQ(Keys(1).count(20), 0u);
  EXPECT_EQ(Voices(2), 1);
  EXPECT_EQ(synth_->channels[2].voices->state, ME_VOICE_STARTED);  // stolen here: starts next pass
  EXPECT_EQ(manager_->inUse, 64);
  Passes(1);
  EXPECT_EQ(synth_->channels[2].voices->state, ME_VOICE_SOUNDING);
}

TEST_F(Full, ANoteOnChannel9TakesItsOldestReleasingVoice) {
  ASSERT_EQ(NoteOn(9, 90), ME_OK);
  EXPECT_EQ(Keys(9), (std::set<int>{41, 42, 43, 90}));
  EXPECT_EQ(Voices(1), 30);
}

TEST_F(Full, ReleasingVoicesOfTheLowestChannelGoFirst) {
  NoteOff(0, 55);
  NoteOff(1, 25);
  NoteOff(1, 26);
  ASSERT_EQ(NoteOn(3, 90), ME_OK);
  EXPECT_EQ(Keys(1).count(25), 0u);  // channel 1 is below channel 0; 25 is its oldest released
  EXPECT_EQ(Keys(1).count(26), 1u);
  EXPECT_EQ(Keys(0).count(55), 1u);
}

TEST_F(Full, VoicesHeldOnlyByThePedalGoNextOldestFirstOnAnyChannel) {
  port_.channels[9].sustain = 127;
  port_.channels[0].sustain = 127;
  NoteOff(0, 52);
  NoteOff(9, 42);
  Passes(1);  // the voices see the pedal: 40, 41, 42 and 52 are held by it alone
  const int order[] = {40, 41, 42};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(NoteOn(4, 90 + i), ME_OK);
    EXPECT_EQ(Keys(9).count(order[i]), 0u) << i;
  }
  EXPECT_EQ(Keys(0).count(52), 1u);
  ASSERT_EQ(NoteOn(4, 93), ME_OK);
  EXPECT_EQ(Keys(0).count(52), 0u);
  EXPECT_EQ(Voices(1), 30);
}

// Two layers of one note in exclusive class 2, over a looping wave.
class Layers : public synth_fixture::SynthTest {
 protected:
  void SetUp() override {
    SynthTest::SetUp();
    std::vector<int16_t> samples(1000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i % 100 * 300 - 15000);
    inst_ = std::make_unique<voice_fixture::Instrument>(voice_fixture::MakeWave16(samples));
    inst_->Loop(0, 999);
    MeInstrument* ins = inst_->get();
    MeRegion* first = inst_->region();
    first->keyHigh = 127;
    first->velocityHigh = 127;
    first->flags |= 2;
    MeRegion* second = me_region_new();
    *second = *first;
    second->flags = static_cast<uint8_t>(second->flags & ~ME_REGION_OWN_ARTICULATION);  // shares the first's
    auto** table = static_cast<MeRegion**>(me_alloc(sizeof(MeRegion*) * 2, 4));
    table[0] = first;
    table[1] = second;
    me_free(ins->regions);
    ins->regions = table;
    ins->regionCount = 2;
    me_instrument_addref(ins);
    synth_->channels[0].instrument = ins;
  }
  std::unique_ptr<voice_fixture::Instrument> inst_;
};

TEST_F(Layers, ExclusiveClassCutsEarlierNotesButNotTheLayersOfTheSameNote) {
  ASSERT_EQ(NoteOn(0, 42), ME_OK);
  ASSERT_EQ(Voices(0), 2);
  for (const MeVoice* v = synth_->channels[0].voices; v; v = v->next) EXPECT_EQ(v->state, ME_VOICE_SOUNDING);
  Passes(1);
  ASSERT_EQ(NoteOn(0, 46), ME_OK);
  int cut = 0, sounding = 0;
  for (const MeVoice* v = synth_->channels[0].voices; v; v = v->next) {
    cut += v->state == ME_VOICE_CUT && (v->key & 0x7F) == 42;
    sounding += v->state == ME_VOICE_SOUNDING && (v->key & 0x7F) == 46;
  }
  EXPECT_EQ(cut, 2);
  EXPECT_EQ(sounding, 2);
}

TEST_F(Allocation, OldestAcrossTheClockWrap) {
  manager_->clock = 0xFFFFFFFFu - 25000;  // wraps during the third pass
  ASSERT_EQ(me_synth_set_polyphony(manager_, Port(), 5), ME_OK);
  Hold(0, 60, 5);
  EXPECT_LT(manager_->clock, 100000u);
  ASSERT_EQ(NoteOn(0, 90), ME_OK);
  EXPECT_EQ(Keys(0), (std::set<int>{61, 62, 63, 64, 90}));  // 60 started before the wrap
  ASSERT_EQ(NoteOn(0, 91), ME_OK);
  EXPECT_EQ(Keys(0).count(61), 0u);
}

TEST_F(Allocation, NoteOnBudgetOfAPassDropsTheExcess) {
  ASSERT_EQ(me_synth_set_polyphony(manager_, Port(), 4), ME_OK);
  // Budget 2 x 4 + 1: ten note-ons fit in one pass, the eleventh and twelfth are dropped.
  for (int k = 60; k < 72; ++k) ASSERT_EQ(NoteOn(0, k), ME_OK);
  EXPECT_EQ(synth_->noteOnsTaken, 10);
  EXPECT_EQ(Keys(0), (std::set<int>{66, 67, 68, 69}));
  Passes(1);
  EXPECT_EQ(synth_->noteOnsTaken, 0);
  ASSERT_EQ(NoteOn(0, 80), ME_OK);
  EXPECT_EQ(Keys(0).count(80), 1u);
}

TEST_F(Allocation, NrpnVoiceLimitStealsInsideTheChannel) {
  ASSERT_EQ(me_synth_nrpn(manager_, Port(), 5, ME_SYNTH_NRPN_VOICE_LIMIT, 2), ME_OK);
  Hold(5, 60, 3);
  EXPECT_EQ(Keys(5), (std::set<int>{61, 62}));
  EXPECT_EQ(manager_->inUse, 2);
  // Reset all controllers clears the limit.
  ASSERT_EQ(me_synth_controller(manager_, Port(), 5, 121, 127), ME_OK);
  Hold(5, 70, 1);
  EXPECT_EQ(Voices(5), 3);
  EXPECT_EQ(me_synth_nrpn(manager_, Port(), 5, ME_SYNTH_NRPN_VOICE_LIMIT, -1), ME_E_BAD_ARG);
}

TEST_F(Allocation, FinishedVoicesReturnToTheFreeList) {
  Hold(0, 60, 3);
  me_synth_kill_all(manager_, Port());
  Passes(2);
  EXPECT_EQ(Voices(0), 0);
  EXPECT_EQ(manager_->inUse, 0);
  int free = 0;
  for (MeVoice* v = manager_->freeList; v; v = v->next) ++free;
  EXPECT_EQ(free, 64);
}

TEST_F(Allocation, NoteMessagesCheckTheirRanges) {
  EXPECT_EQ(NoteOn(0, 128), ME_E_BAD_ARG);
  EXPECT_EQ(NoteOn(0, 60, 128), ME_E_BAD_ARG);
  EXPECT_EQ(NoteOn(16, 60), ME_E_BAD_ARG);
  EXPECT_EQ(NoteOff(0, 200), ME_E_BAD_ARG);
  EXPECT_EQ(me_synth_program_change(manager_, Port(), 0, 128), ME_E_BAD_ARG);
  synth_fixture::FakePort other;
  EXPECT_EQ(me_synth_note_on(manager_, other.port(), 1, 0, 60, 100), 70);
  EXPECT_EQ(me_voice_manager_add(manager_, Port()), 71);
  EXPECT_EQ(manager_->inUse, 0);
}

TEST_F(Allocation, NoteOffMatchesKeyAndTag) {
  NoteOn(0, 60, 100, 1);
  NoteOn(0, 61, 100, 2);
  NoteOff(0, 61, 1);  // another tag
  NoteOff(0, 60, 1);
  for (const MeVoice* v = synth_->channels[0].voices; v; v = v->next) {
    EXPECT_EQ((v->key & ME_VOICE_KEY_HELD) != 0, (v->key & 0x7F) == 61) << int(v->key & 0x7F);
  }
}

TEST_F(Allocation, AVictimOfAnotherSynthesizerOfLowerPriority) {
  synth_fixture::FakePort second;
  second.map = port_.map;
  ASSERT_EQ(me_voice_manager_add(manager_, second.port()), ME_OK);
  MeSynth* low = me_voice_manager_find(manager_, second.port());
  ASSERT_EQ(me_synth_set_steal_priority(manager_, second.port(), 1), ME_OK);
  ASSERT_EQ(me_synth_controller(manager_, second.port(), 0, ME_SYNTH_CTRL_BANK, kMelodic), ME_OK);
  ASSERT_EQ(me_synth_program_change(manager_, second.port(), 0, kOrgan), ME_OK);
  for (int k = 0; k < 40; ++k) ASSERT_EQ(me_synth_note_on(manager_, second.port(), 1, 0, 30 + k, 100), ME_OK);
  Hold(0, 60, 24);
  ASSERT_EQ(manager_->inUse, 64);
  ASSERT_EQ(NoteOn(0, 100), ME_OK);
  EXPECT_EQ(low->activeVoices, 39);
  EXPECT_EQ(synth_->activeVoices, 25);
  EXPECT_EQ(synth_->channels[0].voices->state, ME_VOICE_SOUNDING);  // started at once
  ASSERT_EQ(me_voice_manager_remove(manager_, second.port()), ME_OK);
  EXPECT_EQ(second.refs, 0);
  EXPECT_EQ(manager_->inUse, 25);
}

}  // namespace
