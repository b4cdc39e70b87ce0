// The engine's instrument collections: finding and loading instruments of a bank, counting their
// users, program aliases and drum key aliases of the bank's alias chunk, and loading a kit only
// for the notes asked for.
#include "tests/sound/engine/instruments/InstrumentTestSupport.h"

using instrument_test::EngineTest;
using instrument_test::Fixture;
using instrument_test::Notes;

namespace {

// Asks the collection set for instruments directly, without a bank map, and checks the nodes,
// regions and cached waves that result. A successful Get adds a use unless the caller passes in
// the instrument it already holds, and each use needs one release. The last release of an
// instrument takes its waves along, and a collection goes with its last instrument. The bank's
// alias chunk comes in twice: program aliases lead to another instrument, and key aliases change
// which drum notes are loaded.
constexpr uint32_t kPiano = 0x790000;    // 121/0 program 0
constexpr uint32_t kFour = 0x790004;     // 121/0 program 4
constexpr uint32_t kFive = 0x790005;     // 121/0 program 5
constexpr uint32_t kKit = 0x780000;      // 120/0 program 0
// A key is the bank's high part, its low part and the program, one byte each: 0x79 is 121, then 01
// and 07.
constexpr uint32_t kAliased = 0x790107;  // 121/1 program 7, an alias of program 4

class Collections : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(AddBank(Fixture("mapped.dls")), ME_OK);
  }
};

TEST_F(Collections, UsersAreCountedAndTheLastReleaseFreesEverything) {
  MeInstrument* a = nullptr;
  ASSERT_EQ(Get(kPiano, &a), ME_OK);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->key, kPiano);
  EXPECT_EQ(Uses(a), 1);
  // b starts as null, so this Get counts as a new user although the instrument is already loaded.
  MeInstrument* b = nullptr;
  ASSERT_EQ(Get(kPiano, &b), ME_OK);
  EXPECT_EQ(b, a);
  EXPECT_EQ(Uses(a), 2);
  // A caller that passes what it holds gets no second use.
  ASSERT_EQ(Get(kPiano, &b), ME_OK);
  EXPECT_EQ(Uses(a), 2);
  EXPECT_EQ(me_collection_add_ref(set_, a), ME_OK);
  EXPECT_EQ(Uses(a), 3);

  ASSERT_TRUE(me_collection_instrument_ready(a));
  EXPECT_EQ(CachedWaves().size(), 1u);
  // Three releases match the two counted Gets and the one added use.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(me_collection_release_instrument(set_, a), ME_OK);
  EXPECT_EQ(set_->collections, nullptr);
  EXPECT_EQ(cache_->entries, nullptr);
  EXPECT_EQ(me_collection_release_instrument(set_, a), ME_E_NO_INSTRUMENT);
}

TEST_F(Collections, MissingInstrumentIsNotFoundAndLeavesNoCollection) {
  MeInstrument* none = nullptr;
  EXPECT_EQ(Get(0x790009, &none), ME_E_NO_INSTRUMENT);
  EXPECT_EQ(none, nullptr);
  // A search that finds nothing must not leave an empty collection behind.
  EXPECT_EQ(set_->collections, nullptr);
  MeInstrument stranger{};
  EXPECT_EQ(me_collection_add_ref(set_, &stranger), ME_E_NO_INSTRUMENT);
  EXPECT_EQ(me_collection_release_instrument(set_, &stranger), ME_E_NO_INSTRUMENT);
}

TEST_F(Collections, ProgramAliasGivesTheTargetWithAnAliasNode) {
  MeInstrument* aliased = nullptr;
  ASSERT_EQ(Get(kAliased, &aliased), ME_OK);
  EXPECT_EQ(aliased->key, kFour);
  MeInstrument* direct = nullptr;
  ASSERT_EQ(Get(kFour, &direct), ME_OK);
  EXPECT_EQ(direct, aliased);
  EXPECT_EQ(Uses(direct), 2);
  int aliasNodes = 0;
  // Looking at the first collection is enough, as only one bank was added.
  for (MeInstrumentNode* n = set_->collections->nodes; n; n = n->next) {
    if (n->count == ME_NODE_ALIAS) {
      EXPECT_EQ(n->id, kAliased);
      EXPECT_EQ(n->target->instrument, direct);
      ++aliasNodes;
    }
  }
  EXPECT_EQ(aliasNodes, 1);
  // Both uses are counted on the real node, none on the alias node. Two releases of the instrument
  // therefore free both nodes and the collection.
  me_collection_release_instrument(set_, direct);
  me_collection_release_instrument(set_, direct);
  EXPECT_EQ(set_->collections, nullptr);
}

TEST_F(Collections, KitLoadsOnlyTheNotesAskedForAndLaterAddsTheRest) {
  MeInstrument* kit = nullptr;
  ASSERT_EQ(Get(kKit, &kit, Notes{35, 38}), ME_OK);
  // The region array has a slot for each of the kit's three regions from the start. Slots of notes
  // not asked for stay null, so code that walks a kit has to check them.
  ASSERT_EQ(kit->regionCount, 3u);
  ASSERT_NE(kit->regions[0], nullptr);
  ASSERT_NE(kit->regions[1], nullptr);
  EXPECT_EQ(kit->regions[2], nullptr);
  EXPECT_NE(CachedWave(2), nullptr);
  EXPECT_NE(CachedWave(3), nullptr);
  EXPECT_EQ(CachedWave(4), nullptr);  // note 42's wave is not read

  const MeRegion* kept = kit->regions[0];
  // same starts as the kit already held, so the Get adds the missing notes without a second use,
  // and one release at the end is enough.
  MeInstrument* same = kit;
  ASSERT_EQ(Get(kKit, &same, Notes{42}), ME_OK);
  EXPECT_EQ(same, kit);
  // Adding notes leaves loaded regions where they are, so pointers to them stay valid.
  EXPECT_EQ(kit->regions[0], kept);
  ASSERT_NE(kit->regions[2], nullptr);
  EXPECT_EQ(kit->regions[2]->keyLow, 42);
  EXPECT_NE(CachedWave(4), nullptr);
  EXPECT_TRUE(me_collection_instrument_ready(kit));
  EXPECT_EQ(Uses(kit), 1);
  me_collection_release_instrument(set_, kit);
}

TEST_F(Collections, KitMasksGoThroughTheKeyAliasTable) {
  // Drum note 27 plays note 38.
  MeInstrument* kit = nullptr;
  ASSERT_EQ(Get(kKit, &kit, Notes{27}), ME_OK);
  EXPECT_EQ(kit->regions[0], nullptr);
  ASSERT_NE(kit->regions[1], nullptr);
  EXPECT_EQ(kit->regions[1]->keyLow, 38);
  uint32_t out[4];
  MeBankSource s = Source();
  ASSERT_EQ(me_collection_note_mask(set_, &s.collection, s.source, Notes{27, 35}, out), ME_OK);
  // 35 and 38 are bits 3 and 6 of the second word, so the words are 0, 0x48, 0, 0. Bit 27 of the
  // first word is gone, because 27 became 38.
  const Notes want{35, 38};
  EXPECT_EQ(std::vector<uint32_t>(out, out + 4), std::vector<uint32_t>(want.words, want.words + 4));
  uint8_t keys[128];
  ASSERT_EQ(me_collection_key_table(set_, &s.collection, keys), ME_OK);
  EXPECT_EQ(keys[27], 38);
  EXPECT_EQ(keys[26], 26);
  me_collection_release_instrument(set_, kit);

  // The release above dropped the collection, and the key table went with it. Both calls now fail,
  // and keys goes back to each key playing itself.
  EXPECT_EQ(me_collection_note_mask(set_, &s.collection, s.source, Notes{27}, out), ME_E_NOT_FOUND);
  EXPECT_EQ(me_collection_key_table(set_, &s.collection, keys), ME_E_NOT_FOUND);
  EXPECT_EQ(keys[27], 27);
}

TEST_F(Collections, KitLackingNotesOfTheMaskIsStillGiven) {
  MeInstrument* kit = nullptr;
  // The kit has no region for note 50. The status is not ME_OK, yet the kit is given and counted,
  // so the caller has to release it all the same.
  EXPECT_EQ(Get(kKit, &kit, Notes{35, 50}), ME_E_NOTES_MISSING);
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(Uses(kit), 1);
  me_collection_release_instrument(set_, kit);
}

TEST_F(Collections, MelodicInstrumentsLoadWholeWhateverTheMask) {
  MeInstrument* piano = nullptr;
  ASSERT_EQ(Get(kPiano, &piano, Notes{100}), ME_OK);
  // The mask names a single note, but a program of bank 121 is complete after the load; only kits
  // are loaded by note.
  EXPECT_TRUE(me_collection_instrument_ready(piano));
  me_collection_release_instrument(set_, piano);
}

TEST_F(Collections, RegionsTakeFromTheirWaveWhatTheyLeaveOpen) {
  MeInstrument* five = nullptr;
  MeInstrument* four = nullptr;
  MeInstrument* piano = nullptr;
  ASSERT_EQ(Get(kFive, &five), ME_OK);
  ASSERT_EQ(Get(kFour, &four), ME_OK);
  ASSERT_EQ(Get(kPiano, &piano), ME_OK);
  // No sample chunk of its own: the wave's unity note and loop (10..59).
  const MeSampleParams& taken = five->regions[0]->sample;
  EXPECT_EQ(taken.unityNote, 62);
  EXPECT_EQ(taken.loopKind, ME_LOOP_FORWARD);
  EXPECT_EQ(taken.loopStart, 10);
  EXPECT_EQ(taken.loopEnd, 59);
  // Its own sample chunk without a loop: nothing from the wave.
  EXPECT_EQ(piano->regions[0]->sample.unityNote, 60);
  EXPECT_EQ(piano->regions[0]->sample.loopKind, ME_LOOP_NONE);
  // A loop of 40..139 over a wave of 50 frames plays unlooped.
  EXPECT_EQ(four->regions[0]->sample.loopKind, ME_LOOP_NONE);
  // The releases come last because taken refers into a region of five.
  for (MeInstrument* i : {five, four, piano}) {
    EXPECT_TRUE(i->regions[0]->state & ME_REGION_WAVE_ATTACHED);
    me_collection_release_instrument(set_, i);
  }
}

}  // namespace
