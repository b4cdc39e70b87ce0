// The result table, the media-type table and the time conversions of the public interface.
#include <cstddef>

#include "sound/engine/api/MeApi.h"
#include "sound/engine/framework/MeComponent.h"

namespace {

// Pairs an internal status with its public result. Several statuses may share one result, so the
// mapping cannot be reversed.
struct Translation {
  int status;
  int result;
};
// Internal statuses that have a public code of their own; every other one is 1.
constexpr Translation kTranslations[] = {
    {0, 0},   {1, 2},   {9, 3},   {10, 3},  {56, 3},  {3, 6},   {4, 7},   {13, 8},  {39, 8},  {40, 8},  {41, 8},
    {6, 9},   {7, 10},  {5, 11},  {75, 11}, {83, 12}, {31, 13}, {82, 14}, {11, 15}, {21, 15}, {12, 16}, {24, 16},
    {26, 16}, {29, 16}, {30, 16}, {38, 16}, {51, 16}, {22, 17}, {17, 18}, {19, 19}, {18, 20}, {20, 21}, {8, 22},
    {58, 22}, {59, 22}, {44, 23}, {60, 24}, {63, 24}, {61, 25}, {80, 27}, {81, 28}, {23, 30}, {62, 31}, {68, 31},
    {64, 33}, {65, 33}, {66, 33}, {67, 34}, {57, 36}, {85, 36}, {15, 37}, {16, 40},
};

// An entry's index plus kFirstMediaType is its media type, so the order must match the ME_MEDIA_
// values. Case matters: "AIFF" and "aiff" are separate types.
constexpr const char* kMediaCodes[] = {"AAC ", "AIFF", ".snd", "BBI_", "BSB_", "DLS ", "DLSM", "BEGI", "JTS ",
                                       "MPG4", "MPG3", "IREZ", "RTX ", "MMMD", "MThd", "SMS ", "aiff", "XMF_"};
constexpr int kFirstMediaType = ME_MEDIA_AAC;

// Packs four characters with the first in the top byte, so "MThd" becomes 0x4D546864. The uint8_t
// casts keep a negative char from spreading its sign over the other bytes.
uint32_t Code(const char* text) {
  return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
         uint8_t(text[3]);
}

}  // namespace

uint32_t me_code(const char (&text)[5]) { return me_fourcc(text); }

// Status 60 gives 24, for example. A status missing from the table becomes ME_R_FAILED, so a new
// one needs an entry to be told apart.
int me_result_of_status(int status) {
  for (const Translation& t : kTranslations) {
    if (t.status == status) return t.result;
  }
  return ME_R_FAILED;
}

int me_media_type_of_code(uint32_t code) {
  for (size_t i = 0; i < sizeof kMediaCodes / sizeof kMediaCodes[0]; ++i) {
    if (Code(kMediaCodes[i]) == code) return kFirstMediaType + int(i);
  }
  return 0;
}

uint32_t me_media_code_of_type(int type) {
  const int i = type - kFirstMediaType;
  // Returns 0 outside the table, which LoadStream takes as "no particular type".
  if (i < 0 || i >= int(sizeof kMediaCodes / sizeof kMediaCodes[0])) return 0;
  return Code(kMediaCodes[i]);
}

// 1/1000 in 16.16 is 65.536: 65 plus 35128/65536 for the low 16 bits, 4294967.296 rounded up for
// each 65536 ms of the high bits.
int32_t me_ms_to_fixed_seconds(uint32_t ms) {
  const uint32_t low = ms & 0xFFFF;
  // The product low * 35128 can reach 2302113480, which fits only in unsigned 32 bits. For 1000 ms
  // the sum is 65000 + 536 = 65536.
  return int32_t((ms >> 16) * 4294968u + low * 65u + ((low * 35128u) >> 16));
}

int32_t me_signed_ms_to_fixed_seconds(int32_t ms) {
  const int64_t high = int64_t(ms) >> 16;  // floor
  const int64_t low = ms & 0xFFFF;
  // The floored parts land one too low for negatives. For -1000, high is -1 and low is 64536,
  // giving -4294968 + 4194840 + 34591 = -65537, and the added 1 makes it -65536.
  const int64_t v = high * 4294968 + low * 65 + ((low * 35128) >> 16) + (ms < 0 ? 1 : 0);
  return int32_t(v);
}

uint32_t me_fixed_seconds_to_ms(int32_t seconds) {
  // 32 is about half a millisecond in 16.16 and rounds the result. 1 ms is stored as 65, which
  // would come back as 0 without it.
  const int64_t v = int64_t(seconds) + 32;
  return uint32_t((v >> 16) * 1000 + (((v & 0xFFFF) * 1000) >> 16));
}

int me_smpte_from_ms(uint32_t ms, char rateCode, MeSmpteTime* out) {
  if (!out) return ME_R_NULL;
  uint32_t frame;  // the frame length in ms, 16.16
  switch (rateCode) {
    case ME_SMPTE_24: frame = 2730667; break;  // 41.667 ms
    case ME_SMPTE_25: frame = 40u << 16; break;
    case ME_SMPTE_30: frame = 2184533; break;  // 33.333 ms
    default: return ME_R_RANGE;
  }
  // At 25 frames, 3723500 ms splits into 1 h, 2 min, 3 s and 500 ms. 500 / 40 is 12.5, so frames
  // is 12 and hundredths 50.
  out->hours = ms / 3600000;
  ms %= 3600000;
  out->minutes = uint8_t(ms / 60000);
  ms %= 60000;
  out->seconds = uint8_t(ms / 1000);
  const uint64_t rest = uint64_t(ms % 1000) << 16;
  out->frames = uint8_t(rest / frame);
  out->hundredths = uint8_t((rest % frame) * 100 / frame);
  return ME_R_OK;
}
