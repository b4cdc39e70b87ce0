/*
 * Steps one shared state and scales it to floats; equal seeds and call orders repeat the same
 * numbers.
 */
#include "platform/scene2d/CCRandom.h"

namespace cocos2d {
namespace {
uint32_t g_state = 2463534242u;

uint32_t Next() {
  uint32_t x = g_state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  g_state = x;
  return x;
}
}  // namespace

void ccSeedRandom(uint32_t seed) { g_state = seed != 0 ? seed : 1; }

// Keeps 24 bits, which a float holds exactly, so rounding cannot reach 1.
float ccRandom0_1() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

float ccRandomMinus1_1() { return ccRandom0_1() * 2.0f - 1.0f; }

}  // namespace cocos2d
