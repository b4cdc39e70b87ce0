// The engine's wave cache: one decoded copy of each wave of a collection, counted per user.
#include "tests/sound/engine/instruments/InstrumentTestSupport.h"

using instrument_test::EngineTest;
using instrument_test::Fixture;
using instrument_test::kMelodic;

namespace {

// Fixture that finds a collection through the engine's bank list and asks the wave cache for one
// of its waves by pool index.
class WaveCacheTest : public EngineTest {
 protected:
  // Walks the bank list from its head, so position 0 is the head item. A position past the end
  // gives null.
  MeResource* Collection(int32_t position = 0) {
    MeBankItem* item = engine_->firstBank;
    while (item && position-- > 0) item = item->next;
    return item ? item->collection : nullptr;
  }
  int Get(int32_t index, MeWaveSample** out, MeResource* collection = nullptr) {
    // The index is only read as a pool index because of the kind given here. A request by node
    // carries the wave's resource in the last field instead.
    MeWaveRequest request{collection ? collection : Collection(), ME_WAVE_BY_POOL_INDEX, index, nullptr};
    return me_wave_cache_get(cache_, out, &request);
  }
};

TEST_F(WaveCacheTest, OneCopyPerWaveCountedPerUse) {
  ASSERT_EQ(AddBank(Fixture("mapped.dls")), ME_OK);
  MeWaveSample* a = nullptr;
  MeWaveSample* b = nullptr;
  ASSERT_EQ(Get(1, &a), ME_OK);
  ASSERT_EQ(Get(1, &b), ME_OK);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->frameCount, 49);  // used in place: the last of 50 frames is the guard frame
  ASSERT_EQ(CachedWaves().size(), 1u);
  EXPECT_EQ(CachedWave(1)->count, 2);

  // By the wave's own resource: the same node.
  MeWaveSample* c = nullptr;
  // The index field is 0 although the wave has pool index 1, so getting the same node back shows
  // that the lookup went by the resource.
  MeWaveRequest byNode{Collection(), ME_WAVE_BY_NODE, 0, CachedWave(1)->resource};
  ASSERT_EQ(me_wave_cache_get(cache_, &c, &byNode), ME_OK);
  EXPECT_EQ(c, a);
  EXPECT_EQ(CachedWave(1)->count, 3);

  // Three gets need three releases. The last one removes the entry, after which the pointer
  // matches nothing and one release more is answered with an error.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(me_wave_cache_release(cache_, a), ME_OK);
  EXPECT_EQ(cache_->entries, nullptr);
  EXPECT_EQ(me_wave_cache_release(cache_, a), ME_E_WAVE_NOT_CACHED);
}

TEST_F(WaveCacheTest, WaveSharedByTwoInstrumentsIsLoadedOnce) {
  ASSERT_EQ(AddBank(Fixture("mapped.dls")), ME_OK);
  ASSERT_EQ(me_bank_map_load(Map(), kMelodic, 0, nullptr), ME_OK);
  ASSERT_EQ(me_bank_map_load(Map(), kMelodic, 5, nullptr), ME_OK);
  MeInstrument* zero = me_bank_map_find(Map(), kMelodic, 0);
  MeInstrument* five = me_bank_map_find(Map(), kMelodic, 5);
  ASSERT_NE(zero, five);
  // Checked first, because two null waves would also compare equal below.
  ASSERT_NE(zero->regions[0]->wave, nullptr);
  EXPECT_EQ(zero->regions[0]->wave, five->regions[0]->wave);
  ASSERT_EQ(CachedWaves().size(), 1u);
  // Each instrument holds one use of the wave: the second load raised the count and added no
  // entry.
  EXPECT_EQ(CachedWave(0)->count, 2);
  // Freeing the map drops both uses, which empties the cache. The member is cleared because it
  // would otherwise point at freed memory.
  me_bank_map_free(map_);
  map_ = nullptr;
  EXPECT_EQ(cache_->entries, nullptr);
}

TEST_F(WaveCacheTest, EachCollectionHasItsOwnWaves) {
  ASSERT_EQ(AddBank(Fixture("mapped.dls")), ME_OK);
  ASSERT_EQ(AddBank(Fixture("four.dls")), ME_OK);
  MeWaveSample* mine = nullptr;
  MeWaveSample* theirs = nullptr;
  ASSERT_EQ(Get(0, &mine, Collection(0)), ME_OK);
  // Both requests use index 0, so only the collection tells the two waves apart.
  ASSERT_EQ(Get(0, &theirs, Collection(1)), ME_OK);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine->identity.hash, Collection(0)->identity.hash);
  EXPECT_EQ(theirs->identity.hash, Collection(1)->identity.hash);
  EXPECT_EQ(CachedWaves().size(), 2u);
  me_wave_cache_release(cache_, mine);
  me_wave_cache_release(cache_, theirs);
  EXPECT_EQ(cache_->entries, nullptr);
}

TEST_F(WaveCacheTest, FailuresLeaveNothingBehind) {
  // The second wave's format chunk says 0 channels.
  std::string bytes = Fixture("mapped.dls");
  size_t fmt = bytes.find("fmt ");
  // The first match belongs to the first wave, so the search starts again one byte past it.
  fmt = bytes.find("fmt ", fmt + 1);
  ASSERT_NE(fmt, std::string::npos);
  // A RIFF chunk starts with a four-byte id and a four-byte size, and the format tag takes two
  // more bytes, so the channel count begins at 8 + 2 = 10.
  bytes[fmt + 10] = 0;
  // The bank is still accepted: the wave's format is only looked at when the wave is asked for.
  ASSERT_EQ(AddBank(bytes), ME_OK);
  MeWaveSample* w = nullptr;
  EXPECT_EQ(Get(1, &w), ME_E_MALFORMED);
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(cache_->entries, nullptr);
  for (int32_t index : {5, -1, 40000}) {
    EXPECT_EQ(Get(index, &w), ME_E_CANNOT_OPEN_SUB) << index;
    EXPECT_EQ(cache_->entries, nullptr);
  }
  // The collection is valid here, so the refusal comes from the kind alone.
  MeWaveRequest unknownKind{Collection(), 3, 0, nullptr};
  EXPECT_EQ(me_wave_cache_get(cache_, &w, &unknownKind), ME_E_BAD_ARG);
  // An instrument whose wave fails is not loaded.
  MeInstrument* four = nullptr;
  MeBankSource s = Source();
  // The wave's error reaches the caller unchanged. The collection opened on the way must be gone
  // too, not only the cache entry.
  EXPECT_EQ(me_collection_get_instrument(set_, &s.collection, s.source, 0x790004, nullptr, &four), ME_E_MALFORMED);
  EXPECT_EQ(set_->collections, nullptr);
  EXPECT_EQ(cache_->entries, nullptr);
}

}  // namespace
