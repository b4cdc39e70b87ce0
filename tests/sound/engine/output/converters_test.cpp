// Converters from the 24-bit mix to the output formats.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sound/engine/output/MeConverters.h"
#include "sound/engine/output/MeOutputStatus.h"

namespace {

// The rate is 16.16 fixed point. The constant is unsigned because 44100 << 16 does not fit in a
// signed 32-bit int.
MeSampleFormat Format(uint8_t encoding, uint8_t bits, uint8_t channels) {
  return MeSampleFormat{encoding, bits, channels, 44100u << 16};
}

// A mix value and the result expected from each converter: the top 16 or 8 of its 24 bits without
// rounding, and for unsigned output the top byte plus 128. So 256 gives 256 >> 8 = 1 but 256 >> 16
// = 0, and -1 stays -1 in both signed formats, hence 127 unsigned.
struct Case {
  int32_t mix;
  int16_t s16;
  int8_t s8;
  uint8_t u8;
};

TEST(Converters, ValuesOfEachOutput) {
  const Case cases[] = {
      {0x7FFFFF, 32767, 127, 255},
      {-0x800000, -32768, -128, 0},
      {0, 0, 0, 128},
      {255, 0, 0, 128},
      {256, 1, 0, 128},
      {-1, -1, -1, 127},
      {0x10000, 256, 1, 129},
      {-0x10000, -256, -1, 127},
  };
  std::vector<int32_t> in;
  for (const Case& c : cases) in.push_back(c.mix);
  const int n = int(in.size());  // 8: one unrolled group and a tail of the odd sizes below
  for (int count : {n, n - 1, 3}) {
    std::vector<uint8_t> s16(size_t(count) * 2);
    std::vector<uint8_t> s8(static_cast<size_t>(count));
    std::vector<uint8_t> u8(static_cast<size_t>(count));
    // Each converter returns the position just past the last byte it wrote, so a caller can go on
    // writing from there.
    EXPECT_EQ(me_convert_s16(in.data(), s16.data(), count), s16.data() + s16.size());
    EXPECT_EQ(me_convert_s8(in.data(), s8.data(), count), s8.data() + s8.size());
    EXPECT_EQ(me_convert_u8(in.data(), u8.data(), count), u8.data() + u8.size());
    for (int i = 0; i < count; ++i) {
      int16_t v;
      // The output is a byte buffer, so the value is copied out rather than read through a cast
      // pointer.
      std::memcpy(&v, &s16[size_t(i) * 2], 2);
      EXPECT_EQ(v, cases[i].s16) << i;
      EXPECT_EQ(int8_t(s8[size_t(i)]), cases[i].s8) << i;
      EXPECT_EQ(u8[size_t(i)], cases[i].u8) << i;
    }
  }
}

TEST(Converters, Selection) {
  const MeSampleFormat mixStereo = Format(ME_ENCODING_SIGNED, 24, 2);
  MeConverter c = nullptr;
  const MeSampleFormat outs[] = {Format(ME_ENCODING_SIGNED, 16, 2), Format(ME_ENCODING_SIGNED, 8, 2),
                                 Format(ME_ENCODING_UNSIGNED, 8, 2)};
  // Matched to the formats above by position.
  const MeConverter expected[] = {me_convert_s16, me_convert_s8, me_convert_u8};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(me_converter_select(&mixStereo, &outs[i], &c), 0);
    EXPECT_EQ(c, expected[i]);
  }
  const MeSampleFormat refused[] = {Format(ME_ENCODING_SIGNED, 24, 2), Format(ME_ENCODING_SIGNED, 32, 2),
                                    Format(ME_ENCODING_SIGNED, 16, 1), Format(ME_ENCODING_UNSIGNED, 16, 2)};
  for (const MeSampleFormat& f : refused) EXPECT_EQ(me_converter_select(&mixStereo, &f, &c), ME_E_NO_CONVERTER);
  // The mix side is checked as well: an output accepted above is refused once the mix is unsigned.
  const MeSampleFormat unsignedMix = Format(ME_ENCODING_UNSIGNED, 24, 2);
  EXPECT_EQ(me_converter_select(&unsignedMix, &outs[0], &c), ME_E_NO_CONVERTER);
}

}  // namespace
