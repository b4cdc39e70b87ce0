// An engine with sound banks added from the test fixtures (or any bytes), and the engine's
// instrument collections and wave cache as the tests look into them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/instruments/MeInstrumentStatus.h"
#include "sound/engine/instruments/MeWaveCache.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveSample.h"
#include "tests/support/TestSupport.h"

namespace instrument_test {

inline std::string Fixture(const std::string& name) {
  return testing_support::ReadFileBytes(testing_support::SourcePath("tests/sound/engine/fixtures/dls/" + name));
}

// A mask of the given notes.
struct Notes {
  uint32_t words[4] = {};
  Notes(std::initializer_list<int> notes) {
    for (int n : notes) words[n >> 5] |= 1u << (n & 31);
  }
  operator const uint32_t*() const { return words; }
};

constexpr uint16_t kMelodic = ME_BANK_GM2_MELODIC;  // 121/0
constexpr uint16_t kDrums = ME_BANK_GM2_DRUMS;      // 120/0
inline uint16_t Bank(int msb, int lsb) { return static_cast<uint16_t>(msb << 7 | lsb); }

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    engine_ = me_engine_create(nullptr, &status);
    ASSERT_NE(engine_, nullptr);
    set_ = engine_->collections;
    cache_ = engine_->waves;
    ASSERT_NE(set_, nullptr);
    ASSERT_NE(cache_, nullptr);
  }
  void TearDown() override {
    me_bank_map_free(map_);
    me_engine_destroy(engine_, nullptr);
  }

  // Adds a bank held in memory (a copy of the bytes the engine frees with the stream) at the end.
  int AddBank(const std::string& bytes) {
    int status = -1;
    auto* copy = static_cast<char*>(me_alloc(bytes.size() + 1, 1));
    memcpy(copy, bytes.data(), bytes.size());
    MeStream* s = me_stream_open_memory(copy, int32_t(bytes.size()), ME_LITTLE_ENDIAN, 1, &status);
    if (!s) return status;
    return AddBank(s);
  }
  // Adds the bank of the stream (which then belongs to the engine) at the end.
  int AddBank(MeStream* s) {
    me_stream_addref(s);
    MeResource* file = nullptr;
    int status = me_resource_open(engine_->resources, &file, s, ME_TYPE_DLS);
    if (status == ME_OK) status = me_engine_add_bank(engine_, file, 0xFFFF);
    if (file) me_resource_release(engine_->resources, file);
    me_stream_release(s);
    return status;
  }

  // A bank map over the engine's banks.
  MeBankMap* Map() {
    if (!map_) {
      map_ = me_bank_map_new(engine_);
      EXPECT_NE(map_, nullptr);
      MeBankSource sources[8];
      int32_t n = me_bank_sources_of_engine(engine_, sources, 8);
      EXPECT_EQ(me_bank_map_set_sources(map_, sources, n), ME_OK);
    }
    return map_;
  }

  MeBankSource Source(int32_t position = 0) {
    MeBankSource sources[8];
    EXPECT_GT(me_bank_sources_of_engine(engine_, sources, 8), position);
    return sources[position];
  }

  // Instrument `id` of the bank at `position` through the collection set.
  int Get(uint32_t id, MeInstrument** out, const uint32_t* mask = nullptr, int32_t position = 0) {
    MeBankSource s = Source(position);
    return me_collection_get_instrument(set_, &s.collection, s.source, id, mask, out);
  }

  // The real node of an instrument, or null.
  MeInstrumentNode* NodeOf(const MeInstrument* instrument) {
    for (MeCollection* c = set_->collections; c; c = c->next) {
      for (MeInstrumentNode* n = c->nodes; n; n = n->next) {
        if (n->count != ME_NODE_ALIAS && n->instrument == instrument) return n;
      }
    }
    return nullptr;
  }
  int Uses(const MeInstrument* instrument) {
    MeInstrumentNode* n = NodeOf(instrument);
    return n ? n->count : 0;
  }

  // The cached waves, over every collection.
  std::vector<const MeWaveNode*> CachedWaves() {
    std::vector<const MeWaveNode*> waves;
    for (MeWaveEntry* e = cache_->entries; e; e = e->next) {
      for (MeWaveNode* n = e->waves; n; n = n->next) waves.push_back(n);
    }
    return waves;
  }
  const MeWaveNode* CachedWave(int16_t poolIndex) {
    for (const MeWaveNode* n : CachedWaves()) {
      if (n->poolIndex == poolIndex) return n;
    }
    return nullptr;
  }

  MeEngine* engine_ = nullptr;
  MeCollectionSet* set_ = nullptr;
  MeWaveCache* cache_ = nullptr;
  MeBankMap* map_ = nullptr;
};

}  // namespace instrument_test
