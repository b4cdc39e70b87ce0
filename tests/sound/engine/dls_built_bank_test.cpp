// The bank that the build makes from the Debian SoundFont, read the way the program reads it:
// from the built-in resource "mgres" (in place) and from the AppRes folder's file (through reads).
#include <gtest/gtest.h>

#include <set>

#include "base/files/AppResource.h"
#include "tests/sound/engine/DlsTestSupport.h"

using dls_test::BankTest;
using dls_test::Instrument;
using dls_test::Resource;
using dls_test::Sample;

namespace {

// Each test opens the bank by its own route and hands the collection to the same CheckAll, so both
// forms of the bank meet identical demands.
class BuiltBank : public BankTest {
 protected:
  // Checks the directory and loads every instrument and wave of the collection.
  void CheckAll(MeResource* c) {
    // CheckAll returns void, so a failed ASSERT leaves only this function; the calling test
    // carries on after the call.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->type, ME_TYPE_DLS);
    std::vector<int32_t> keys = Keys(c);
    std::set<int32_t> unique(keys.begin(), keys.end());
    // The low bits of a key hold the program number: program 127 is looked up as 0x79007F.
    for (int32_t program = 0; program < 128; ++program) EXPECT_TRUE(unique.count(0x790000 + program)) << program;
    EXPECT_TRUE(unique.count(0x780000));  // the standard kit
    EXPECT_EQ(Count(c, ME_KIND_ALIAS_TABLE), 0);
    const int32_t waves = Count(c, ME_KIND_WAVE);
    // With no waves the second loop would check nothing and still pass, so an empty bank stops
    // here.
    ASSERT_GT(waves, 0);

    for (int32_t i = 0; i < int32_t(keys.size()); ++i) {
      Instrument ins;
      ASSERT_EQ(ReadInstrument(c, i, &ins), ME_OK) << std::hex << keys[i];
      EXPECT_GT(ins->regionCount, 0u);
      EXPECT_TRUE(me_instrument_has_all_regions(ins));
      for (uint32_t n = 0; n < ins->regionCount; ++n) {
        // Wave indices count from 0: with 10 waves, 9 is the last one a region may name.
        EXPECT_LT(ins->regions[n]->waveIndex, uint32_t(waves));
        EXPECT_GE(ins->regions[n]->articulation->connectionCount, 7u);
      }
    }
    for (int32_t i = 0; i < waves; ++i) {
      Sample s;
      ASSERT_EQ(LoadWave(c, i, &s), ME_OK) << i;
      EXPECT_GT(s->frameCount, 0);
      EXPECT_TRUE(me_sample_loop_fits(&s->params, s->frameCount));
    }
  }
};

TEST_F(BuiltBank, BuiltInResourceOpensAndLoads) {
  RegisterBuiltInResources();
  const YAppResEntry* entry = FindAppResource("mgres");
  ASSERT_NE(entry, nullptr);
  int status = -1;
  MeStream* s = me_stream_open_memory(entry->begin, int32_t(entry->end - entry->begin), ME_LITTLE_ENDIAN, 0, &status);
  me_stream_addref(s);
  streams_.push_back(s);
  Resource c = OpenCollection(s, ME_TYPE_DLS, &status);
  ASSERT_EQ(status, ME_OK);
  CheckAll(c);
  // The collection is let go while its resource is still registered; the empty table replaces the
  // registration only afterwards.
  c.reset();
  AppResRegisterTable(nullptr, 0);
}

TEST_F(BuiltBank, FileOpensAndLoads) {
  int status = -1;
  std::u16string path = testing_support::Wide(std::string(TINKLA_APPRES_DIR) + "/MidiBank.dls");
  MeStream* s = me_file_stream_open(reinterpret_cast<const YWCHAR*>(path.c_str()), ME_LITTLE_ENDIAN,
                                    ME_STREAM_MODE_READ, &status);
  // The pointer is checked before a reference is taken on it, and the printed status tells why the
  // open failed.
  ASSERT_NE(s, nullptr) << status;
  me_stream_addref(s);
  streams_.push_back(s);
  Resource c = OpenCollection(s, ME_TYPE_DLS, &status);
  ASSERT_EQ(status, ME_OK);
  CheckAll(c);
}

}  // namespace
