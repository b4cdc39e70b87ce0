/*
 * Checks the conversion between ticks and milliseconds across tempo changes, and two helpers that
 * bring raw tempo and division values into range. The fixture hands its tests a map with 96 ticks
 * per quarter note and no changes, so 500000 microseconds per quarter note hold until a test adds
 * its own. One test walks the linked list to see the order of the entries; the others compare
 * results.
 */
#include <gtest/gtest.h>

#include "sound/engine/sequencer/MeTempoMap.h"
#include "sound/engine/util/MeStatus.h"

namespace {

class TempoMap : public ::testing::Test {
 protected:
  void SetUp() override { me_tempo_map_init(&map_, 96); }
  void TearDown() override { me_tempo_map_clear(&map_); }
  MeTempoMap map_;
};

TEST_F(TempoMap, DefaultTempoAtDivision96) {
  EXPECT_EQ(me_tempo_tick_to_time(&map_, 96), 500u);
  EXPECT_EQ(me_tempo_tick_to_time(&map_, 0), 0u);
  EXPECT_EQ(me_tempo_time_to_tick(&map_, 500), 96u);
  EXPECT_EQ(me_tempo_time_to_tick(&map_, 250), 48u);
}

TEST_F(TempoMap, ChangeAtTick96) {
  // From tick 96 a quarter note takes 250 ms, so tick 192 is at 500 + 250 = 750 ms. 625 ms is 125
  // ms past the change, which is 48 ticks, hence 144.
  ASSERT_EQ(me_tempo_add(&map_, 96, 250000), ME_OK);
  EXPECT_EQ(me_tempo_tick_to_time(&map_, 96), 500u);
  EXPECT_EQ(me_tempo_tick_to_time(&map_, 192), 750u);
  EXPECT_EQ(me_tempo_time_to_tick(&map_, 750), 192u);
  EXPECT_EQ(me_tempo_time_to_tick(&map_, 625), 144u);
  EXPECT_EQ(me_tempo_time_to_tick(&map_, 400), 76u);  // 76.8 before the change
}

TEST_F(TempoMap, ChangesAtOneTickKeepTheirOrderAndTheLastHolds) {
  ASSERT_EQ(me_tempo_add(&map_, 96, 1000000), ME_OK);
  ASSERT_EQ(me_tempo_add(&map_, 0, 250000), ME_OK);
  ASSERT_EQ(me_tempo_add(&map_, 96, 250000), ME_OK);
  // The entry for tick 0 was added second but comes first, and the default tempo has no entry of
  // its own.
  ASSERT_EQ(map_.first->tempo, 250000u);
  ASSERT_EQ(map_.first->next->tempo, 1000000u);
  EXPECT_EQ(map_.first->next->next->tempo, 250000u);
  // 250 ms up to tick 96 and 250 ms after it; if the 1000000 held instead, this would be 1250.
  EXPECT_EQ(me_tempo_tick_to_time(&map_, 192), 500u);
}

TEST_F(TempoMap, ConversionsRoundTripOverLongSongs) {
  ASSERT_EQ(me_tempo_add(&map_, 1000, 612345), ME_OK);
  ASSERT_EQ(me_tempo_add(&map_, 50000, 333333), ME_OK);
  for (uint32_t tick : {0u, 1u, 999u, 1000u, 1001u, 49999u, 50000u, 1000000u, 50000000u}) {
    uint32_t ms = me_tempo_tick_to_time(&map_, tick);
    uint32_t back = me_tempo_time_to_tick(&map_, ms);
    // Milliseconds are whole: the tick comes back within the ticks of one ms (at most 1 here).
    EXPECT_LE(back, tick) << tick;
    // Adding to back avoids tick - 1, which would wrap at tick 0. Tick 1 lies at 5.2 ms, is
    // reported as 5 and comes back as 0.
    EXPECT_GE(back + 1, tick) << tick;
  }
}

TEST_F(TempoMap, TimeSaturates) {
  me_tempo_map_clear(&map_);
  me_tempo_map_init(&map_, 1);
  // One tick now lasts 15000 ms, so the last tick is far beyond 32 bits and the result has to stop
  // at the maximum.
  ASSERT_EQ(me_tempo_add(&map_, 0, 15000000), ME_OK);
  EXPECT_EQ(me_tempo_tick_to_time(&map_, 0xFFFFFFFFu), 0xFFFFFFFFu);
}

TEST(TempoClamp, Limits) {
  EXPECT_EQ(me_tempo_clamp(0), 29296u);
  EXPECT_EQ(me_tempo_clamp(29295), 29296u);
  EXPECT_EQ(me_tempo_clamp(500000), 500000u);
  EXPECT_EQ(me_tempo_clamp(15000001), 15000000u);
}

// With the top bit set, the high byte is a negative frame rate and the low byte the ticks per
// frame. The result is the ticks in half a second, fraction dropped: 30 x 10 / 2 = 150.
TEST(DivisionToPpq, TimeCodeAndFallbacks) {
  struct Case {
    uint16_t division;
    uint16_t ppq;
  } cases[] = {
      {96, 96},       {480, 480},   {0x7FFF, 0x7FFF}, {0xE20A, 150},  // -30 frames, 10 ticks per frame
      {0xE729, 512},                                                  // -25, 41 ticks per frame (512.5)
      {0xE728, 500},                                                  // -25, 40 ticks per frame
      {0xE528, 500},                                                  // -27: no such rate
      {0, 500},       {0xE800, 12},                                   // -24, 0 ticks per frame counts as 1
      {0xE350, 1198},                                                 // -29, 80 ticks per frame: 80 x 14.985
      {0xE301, 14},
  };
  for (const Case& c : cases) EXPECT_EQ(me_seq_division_to_ppq(c.division), c.ppq) << std::hex << c.division;
}

}  // namespace
