// Lookup tables of the voices, made by tools/voicetables/gen_voice_tables.py: the equal-power pan
// law, the sustain levels of the volume envelope and the low-pass filter's coefficient tables.
#pragma once

#include <cstdint>

constexpr int ME_PAN_TABLE_SIZE = 500;
constexpr int ME_SUSTAIN_TABLE_SIZE = 512;
constexpr int ME_FILTER_ROWS = 16;     // resonance steps over 0 .. 22.5 dB
constexpr int ME_FILTER_COLUMNS = 65;  // cutoff steps in equal pitch from rate/240 towards rate/6

extern const uint16_t kMePanTable[ME_PAN_TABLE_SIZE];
extern const uint16_t kMeSustainTable[ME_SUSTAIN_TABLE_SIZE];
extern const uint32_t kMeFilterGain[ME_FILTER_ROWS];                   // 16.16 DC gain per resonance row
extern const int32_t kMeFilterB1[ME_FILTER_ROWS][ME_FILTER_COLUMNS];   // 16.16
extern const uint16_t kMeFilterB2[ME_FILTER_ROWS][ME_FILTER_COLUMNS];  // 0.16
