// The bank maker's SoundFont reading and conversion on damaged input: every failure is an error
// message, never a crash, and whatever converts is a bank whose references all hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/mkbank/Convert.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Fixture() {
  std::string s = testing_support::ReadFileBytes(testing_support::SourcePath("tests/tools/fixtures/tiny.sf2"));
  return Bytes(s.begin(), s.end());
}

size_t FindTag(const Bytes& b, const char* tag) {
  for (size_t i = 0; i + 4 <= b.size(); i++)
    if (std::memcmp(&b[i], tag, 4) == 0) return i;
  ADD_FAILURE() << "no " << tag;
  return 0;
}

void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Every reference of a converted bank stays inside it.
void ExpectSound(const mkbank::DlsBank& bank) {
  for (const mkbank::DlsWave& w : bank.waves) EXPECT_GE(w.frames.size(), 2u);
  for (const mkbank::DlsInstrument& ins : bank.instruments) {
    EXPECT_FALSE(ins.regions.empty());
    for (const mkbank::DlsRegion& r : ins.regions) {
      ASSERT_LT(r.waveIndex, bank.waves.size());
      EXPECT_LE(r.keyLow, r.keyHigh);
      EXPECT_LE(r.keyHigh, 127);
      EXPECT_LE(r.keyGroup, 15);
      if (r.sample.looped) {
        EXPECT_GE(r.sample.loopLength, 2u);
        EXPECT_LE(uint64_t{r.sample.loopStart} + r.sample.loopLength, bank.waves[r.waveIndex].frames.size());
      }
    }
  }
}

// Runs the whole conversion; returns whether it succeeded, with the error text non-empty otherwise.
bool Convert(const Bytes& b, mkbank::DlsBank& bank) {
  mkbank::SoundFont font;
  std::string error;
  std::vector<std::string> warnings;
  bool ok =
      mkbank::ReadSoundFont(b.data(), b.size(), font, error) && mkbank::ConvertSoundFont(font, bank, error, warnings);
  if (!ok) {
    EXPECT_FALSE(error.empty());
    return false;
  }
  ExpectSound(bank);
  std::vector<uint8_t> engine = mkbank::WriteDls(bank, mkbank::DlsFlavour::Engine);
  std::vector<uint8_t> standard = mkbank::WriteDls(bank, mkbank::DlsFlavour::Standard);
  EXPECT_EQ(engine.size(), standard.size());
  return true;
}

TEST(MkbankTest, ConvertsTheFixture) {
  mkbank::DlsBank bank;
  ASSERT_TRUE(Convert(Fixture(), bank));
  EXPECT_EQ(bank.instruments.size(), 4u);
  EXPECT_EQ(bank.waves.size(), 5u);
}

TEST(MkbankTest, TruncatedFilesFailAtEveryLength) {
  Bytes full = Fixture();
  for (size_t n = 0; n < full.size(); n++) {
    Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
    mkbank::DlsBank bank;
    EXPECT_FALSE(Convert(cut, bank)) << "length " << n;
    // With the outer size made to agree, the walk goes on into the cut chunk and must stop there.
    if (n >= 8) {
      Put32(cut, 4, static_cast<uint32_t>(n - 8));
      Convert(cut, bank);
    }
  }
}

TEST(MkbankTest, EveryDamagedWordOfTheTablesIsHandled) {
  Bytes full = Fixture();
  size_t first = FindTag(full, "pdta");
  for (size_t at = first; at + 2 <= full.size(); at += 2) {
    for (uint16_t value : {uint16_t{0xFFFF}, uint16_t{0x7FFF}, uint16_t{0}}) {
      Bytes b = full;
      Put16(b, at, value);
      mkbank::DlsBank bank;
      Convert(b, bank);
    }
  }
}

TEST(MkbankTest, BadReferencesAreErrors) {
  struct Case {
    const char* table;
    size_t offset;  // of the 16-bit field inside the table's data
    uint16_t value;
    const char* message;
  };
  const Case cases[] = {
      {"pgen", 2, 900, "instrument"},      // the first preset zone's instrument number
      {"igen", 2 + 4 * 9, 900, "sample"},  // the sample of the first instrument's first zone
      {"pbag", 4, 0xFFFF, "generator index"},
      {"phdr", 24, 200, "bag index"},
  };
  for (const Case& c : cases) {
    Bytes b = Fixture();
    size_t data = FindTag(b, c.table) + 8;
    Put16(b, data + c.offset, c.value);
    mkbank::SoundFont font;
    mkbank::DlsBank bank;
    std::string error;
    std::vector<std::string> warnings;
    bool ok =
        mkbank::ReadSoundFont(b.data(), b.size(), font, error) && mkbank::ConvertSoundFont(font, bank, error, warnings);
    EXPECT_FALSE(ok) << c.table;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.table << ": " << error;
  }
}

TEST(MkbankTest, SampleBoundsBeyondTheDataAreClamped) {
  Bytes b = Fixture();
  size_t shdr = FindTag(b, "shdr") + 8;
  Put32(b, shdr + 24, 0xFFFFFFFFu);  // end of the first sample
  Put32(b, shdr + 32, 0xFFFFFFF0u);  // end of its loop
  mkbank::DlsBank bank;
  EXPECT_TRUE(Convert(b, bank));
}

}  // namespace
