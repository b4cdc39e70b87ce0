// The engine's own random numbers (particles): one xorshift generator, seedable for repeatable
// runs.
#pragma once

#include <cstdint>

namespace cocos2d {

// A seed of 0 is taken as 1 (xorshift has no zero state).
void ccSeedRandom(uint32_t seed);
// Uniform in [0, 1) and in [-1, 1).
float ccRandom0_1();
float ccRandomMinus1_1();

}  // namespace cocos2d
