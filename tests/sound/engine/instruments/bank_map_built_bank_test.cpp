// Every instrument of the bank the build makes loads through a bank map for every note, from the
// built-in resource (waves used in place) and from the AppRes folder's file (waves copied).
#include <map>

#include "base/files/AppResource.h"
#include "sound/engine/framework/MeResDir.h"
#include "tests/sound/engine/instruments/InstrumentTestSupport.h"

using instrument_test::EngineTest;

namespace {

// Loads every instrument a bank's directory lists with a full note mask, checks that each is
// complete, then compares the wave cache's counts with the regions walked. Both tests add their
// bank first and then run the same steps, so they differ only in where the bank's stream comes
// from. The keys are read from the bank itself, so the checks follow whatever it holds. Freeing
// the map at the end must leave no collection and no cached wave, which shows that nothing but the
// map held a use.
class BuiltBankMap : public EngineTest {
 protected:
  std::vector<uint32_t> Keys() {
    std::vector<uint32_t> keys;
    // Reads the engine's first bank, so a bank must have been added before this is called.
    MeResDir* dir = me_restree_node(engine_->resources, engine_->firstBank->collection)->dir;
    MeResDirInfo info{};
    for (int32_t i = 0; me_resdir_find_index(dir, &info, ME_KIND_INSTRUMENT, i) == ME_OK; ++i) {
      keys.push_back(uint32_t(info.id));
    }
    return keys;
  }

  void LoadEverything() {
    const uint32_t all[4] = {~0u, ~0u, ~0u, ~0u};
    const std::vector<uint32_t> keys = Keys();
    // The program is the key's low 7 bits, so one bank number has 128 programs at most and 129
    // different keys need a second bank.
    ASSERT_GE(keys.size(), 129u);
    std::map<const MeWaveSample*, int> uses;
    for (uint32_t key : keys) {
      const auto bank = uint16_t(me_instrument_id_bank(key));
      const auto program = uint8_t(key & 0x7F);
      ASSERT_EQ(me_bank_map_load(Map(), bank, program, all), ME_OK) << std::hex << key;
      MeInstrument* ins = me_bank_map_find(Map(), bank, program);
      ASSERT_EQ(ins->key, key);
      ASSERT_GT(ins->regionCount, 0u);
      ASSERT_TRUE(me_collection_instrument_ready(ins)) << std::hex << key;
      for (uint32_t r = 0; r < ins->regionCount; ++r) {
        const MeRegion* region = ins->regions[r];
        ASSERT_GT(region->wave->frameCount, 0);
        EXPECT_TRUE(me_sample_loop_fits(&region->sample, region->wave->frameCount));
        ++uses[region->wave];
      }
    }
    // One cached copy per wave, counted once per region that plays it.
    const std::vector<const MeWaveNode*> cached = CachedWaves();
    EXPECT_EQ(cached.size(), uses.size());
    for (const MeWaveNode* n : cached) EXPECT_EQ(n->count, uses[n->wave]) << n->poolIndex;
    const int32_t poolWaves = me_resource_count(engine_->resources, engine_->firstBank->collection, ME_KIND_WAVE);
    EXPECT_LE(int32_t(cached.size()), poolWaves);

    me_bank_map_free(map_);
    // TearDown frees map_ again, so the pointer must not stay set after the free above.
    map_ = nullptr;
    EXPECT_EQ(set_->collections, nullptr);
    EXPECT_EQ(cache_->entries, nullptr);
  }
};

TEST_F(BuiltBankMap, EveryInstrumentOfTheBuiltInBank) {
  RegisterBuiltInResources();
  const YAppResEntry* entry = FindAppResource("mgres");
  ASSERT_NE(entry, nullptr);
  int status = -1;
  // The 0 leaves the bytes with the resource table. AddBank for a string passes 1 there, because
  // its copy is freed with the stream.
  MeStream* s = me_stream_open_memory(entry->begin, int32_t(entry->end - entry->begin), ME_LITTLE_ENDIAN, 0, &status);
  ASSERT_EQ(AddBank(s), ME_OK);
  LoadEverything();
  AppResRegisterTable(nullptr, 0);
}

TEST_F(BuiltBankMap, EveryInstrumentOfTheBankFile) {
  int status = -1;
  std::u16string path = testing_support::Wide(std::string(TINKLA_APPRES_DIR) + "/MidiBank.dls");
  MeStream* s = me_file_stream_open(reinterpret_cast<const YWCHAR*>(path.c_str()), ME_LITTLE_ENDIAN,
                                    ME_STREAM_MODE_READ, &status);
  ASSERT_NE(s, nullptr) << status;
  ASSERT_EQ(AddBank(s), ME_OK);
  LoadEverything();
}

}  // namespace
