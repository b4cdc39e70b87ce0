/*
 * Feeds controller changes into a bare channel state, without an engine or a song, and reads the
 * result back through the query functions, a snapshot or the fields. Order matters throughout: a
 * parameter must be selected before data entry reaches it, and a coarse byte must come before its
 * fine byte.
 */
#include <gtest/gtest.h>

#include "sound/engine/songport/MeChannel.h"
#include "sound/engine/voice/MeChannelSnapshot.h"

namespace {

class ChannelState : public ::testing::Test {
 protected:
  // Puts every test in the same mode to begin with. Setting a mode also resets channel values, as
  // ResetsAndModes shows for volume and program.
  void SetUp() override { me_channel_set_gm_mode(&state_, ME_GM_NONE); }
  void Cc(int channel, int number, int value) { me_channel_controller(&state_, channel, number, value); }
  MeChannelState state_;
};

TEST_F(ChannelState, Rpn0DataEntrySetsTheBendRange) {
  Cc(0, 100, 0);
  Cc(0, 101, 0);
  Cc(0, 6, 12);
  // Data entry on controller 6 fills the upper seven bits: 12 << 7 = 1536. Controller 38 then
  // fills the lower seven.
  EXPECT_EQ(me_channel_rpn(&state_, 0, 0), 1536);
  Cc(0, 38, 50);
  EXPECT_EQ(me_channel_rpn(&state_, 0, 0), 1536 + 50);
  Cc(0, 96, 3);
  EXPECT_EQ(me_channel_rpn(&state_, 0, 0), 1536 + 53);
  Cc(0, 97, 127);
  // Controllers 96 and 97 step by their value, and the step borrows across the two bytes: 1589 -
  // 127 = 1462, which is 11 << 7 plus 54.
  EXPECT_EQ(me_channel_rpn(&state_, 0, 0), 1536 + 53 - 127);
  // The null parameter ends data entry.
  Cc(0, 101, 127);
  Cc(0, 6, 2);
  EXPECT_EQ(me_channel_rpn(&state_, 0, 0), 1536 + 53 - 127);
}

TEST_F(ChannelState, DataEntryGoesToTheSelectedParameter) {
  Cc(1, 101, 0);
  Cc(1, 100, 2);  // coarse tuning
  Cc(1, 6, 66);
  EXPECT_EQ(me_channel_rpn(&state_, 1, 2), 66 << 7);
  // The bend range keeps its default, 2 << 7, since parameter 2 was selected.
  EXPECT_EQ(me_channel_rpn(&state_, 1, 0), 256);
  Cc(1, 99, 1);  // NRPN 128
  Cc(1, 98, 0);
  Cc(1, 6, 2);
  EXPECT_EQ(state_.channels[1].nrpn128, 2 << 7);
  // Selecting an NRPN takes data entry away from the RPN chosen earlier, so the coarse tuning is
  // unchanged.
  EXPECT_EQ(me_channel_rpn(&state_, 1, 2), 66 << 7);
  Cc(1, 99, 5);  // another NRPN: not kept
  Cc(1, 6, 9);
  EXPECT_EQ(state_.channels[1].nrpn128, 2 << 7);
}

TEST_F(ChannelState, FourteenBitControllers) {
  Cc(2, 39, 5);
  Cc(2, 7, 90);  // the MSB zeroes the LSB
  EXPECT_EQ(state_.channels[2].volume, 90 << 7);
  Cc(2, 39, 5);
  EXPECT_EQ(state_.channels[2].volume, (90 << 7) | 5);
  EXPECT_EQ(me_channel_controller_value(&state_, 2, 7), 90);
  EXPECT_EQ(me_channel_controller_value(&state_, 2, 39), 5);
  MeChannelSnapshot s;
  me_channel_snapshot_init(&s);
  me_channel_read_snapshot(&state_, 2, &s);
  EXPECT_EQ(s.volume, (90 << 7) | 5);
  EXPECT_EQ(s.expression, 127 << 7);
  EXPECT_EQ(s.pan, 64 << 7);
  EXPECT_EQ(s.bendRange, 256);
  EXPECT_EQ(s.pitchBend, 8192);
}

TEST_F(ChannelState, ResetsAndModes) {
  Cc(3, 1, 100);
  Cc(3, 7, 20);
  Cc(3, 64, 127);
  me_channel_reset_controllers(&state_.channels[3]);
  EXPECT_EQ(state_.channels[3].modulation, 0);
  EXPECT_EQ(state_.channels[3].sustain, 0);
  EXPECT_EQ(state_.channels[3].volume, 20 << 7);  // not part of a controller reset
  state_.channels[3].program = 40;
  me_channel_set_gm_mode(&state_, ME_GM2);
  EXPECT_EQ(state_.channels[3].volume, 100 << 7);
  EXPECT_EQ(state_.channels[3].program, 0);
  EXPECT_EQ(state_.channels[3].reverb, 40);
  EXPECT_EQ(me_channel_bank(&state_, 3), 121 << 7);
  EXPECT_EQ(me_channel_bank(&state_, 9), 120 << 7);
  me_channel_set_gm_mode(&state_, ME_GM_XG);
  EXPECT_EQ(state_.channels[9].bankMsb, 127);
  EXPECT_EQ(state_.channels[0].bankMsb, 0);
}

// Each row gives mode, channel, bank bytes and expected bank. With ME_GM_NONE, 8/0 moves the 8
// into the low byte, while 8/1 falls back to 121 << 7. GM2 takes 8/1 as it stands, 1025. In XG the
// high byte decides even on channel 9, and GM1 and GS ignore both bytes. An unknown mode gives 0.
TEST_F(ChannelState, BankOfAChannelByMode) {
  struct Case {
    uint8_t mode;
    int channel;
    int msb;
    int lsb;
    int bank;
  } cases[] = {
      {ME_GM_NONE, 0, 0, 0, 121 << 7},       {ME_GM_NONE, 9, 0, 0, 120 << 7},
      {ME_GM_NONE, 0, 121, 3, 121 << 7 | 3}, {ME_GM_NONE, 9, 120, 0, 120 << 7},
      {ME_GM_NONE, 0, 0, 5, 121 << 7 | 5},   {ME_GM_NONE, 0, 8, 0, 121 << 7 | 8},
      {ME_GM_NONE, 0, 8, 1, 121 << 7},       {ME_GM2, 0, 8, 1, 8 << 7 | 1},
      {ME_GM_XG, 0, 127, 0, 120 << 7},       {ME_GM_XG, 0, 126, 3, 120 << 7},
      {ME_GM_XG, 9, 0, 0, 121 << 7},         {ME_GM1, 9, 5, 5, 120 << 7},
      {ME_GM_GS, 2, 5, 5, 121 << 7},         {7, 2, 5, 5, 0},
  };
  for (const Case& c : cases) {
    // Written directly, so no channel reset takes place. Both bank bytes are sent for each row, so
    // nothing carries over from the row before.
    state_.gmMode = c.mode;
    Cc(c.channel, 0, c.msb);
    Cc(c.channel, 32, c.lsb);
    EXPECT_EQ(me_channel_bank(&state_, c.channel), c.bank) << int(c.mode) << " " << c.msb << "/" << c.lsb;
  }
}

TEST_F(ChannelState, OverrideNeedsBothBytesAndBankSelectClearsIt) {
  Cc(0, ME_CTRL_OVERRIDE_MSB, 120);
  EXPECT_EQ(me_channel_bank(&state_, 0), 121 << 7);
  Cc(0, ME_CTRL_OVERRIDE_LSB, 1);
  EXPECT_EQ(me_channel_bank(&state_, 0), 120 << 7 | 1);
  // A bank select clears the override even with the value 0, and the mode's own rule applies
  // again.
  Cc(0, 32, 0);
  EXPECT_EQ(me_channel_bank(&state_, 0), 121 << 7);
}

}  // namespace
