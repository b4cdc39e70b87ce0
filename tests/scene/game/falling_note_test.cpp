/*
 * Checks the lane for each key from 0 to 127 and the colour at sampled keys, mostly octave edges.
 */
#include <gtest/gtest.h>

#include "scene/game/FallingNote.h"

namespace {

TEST(FallingNoteTables, KeysToLanes) {
  // Indexed by key % 12: key 71 gives 11, so it shares lane 1 with key 72.
  const int lanes[12] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 1};
  for (int key = 0; key < 128; ++key) EXPECT_EQ(LaneForKey(key), lanes[key % 12]) << key;
}

TEST(FallingNoteTables, ColoursByOctaveWhiteFromKey108) {
  auto is = [](int key, int r, int g, int b) {
    cocos2d::ccColor3B c = NoteColorForKey(key);
    return c.r == r && c.g == g && c.b == b;
  };
  EXPECT_TRUE(is(12, 0, 0, 255));
  EXPECT_TRUE(is(23, 0, 0, 255));
  EXPECT_TRUE(is(24, 255, 0, 0));
  EXPECT_TRUE(is(36, 255, 0, 255));
  EXPECT_TRUE(is(48, 0, 255, 0));
  EXPECT_TRUE(is(60, 0, 255, 255));
  EXPECT_TRUE(is(72, 255, 255, 0));
  EXPECT_TRUE(is(84, 255, 255, 255));
  EXPECT_TRUE(is(107, 255, 255, 255));
  EXPECT_TRUE(is(108, 255, 255, 255));  // past the table
  EXPECT_TRUE(is(127, 255, 255, 255));
  // Below key 12 is white too, like the keys past the table.
  EXPECT_TRUE(is(5, 255, 255, 255));
}

}  // namespace
