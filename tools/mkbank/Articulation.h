// The DLS Level 2 connections that stand for a flat region's envelopes, LFOs, filter, pan and key
// scaling. Only sources, controls and destinations that the engine's bank reader accepts are used.
#pragma once

#include <vector>

#include "tools/mkbank/DlsBank.h"
#include "tools/mkbank/Flatten.h"

namespace mkbank {

// pan: the region's pan in 0.1 % steps (-500 left .. 500 right), given separately because a mixed
// stereo pair takes the mean of its two sides.
std::vector<DlsConnection> ArticulationFor(const FlatRegion& region, int pan);

}  // namespace mkbank
