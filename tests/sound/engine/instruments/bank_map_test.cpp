// The bank map of a song port: loading what a song uses, the General MIDI 2 fallbacks, aliases,
// the silent default, and the uses the map holds on what it loaded.
#include "sound/engine/bank/MeAliasTable.h"
#include "tests/sound/engine/instruments/InstrumentTestSupport.h"

using instrument_test::Bank;
using instrument_test::EngineTest;
using instrument_test::Fixture;
using instrument_test::kDrums;
using instrument_test::kMelodic;
using instrument_test::Notes;

namespace {

// Loads programs into a bank map over the fixture bank and checks which instrument a later lookup
// gives, by key, by pointer and by the number of uses. Loading enters instruments in the map, and
// a lookup sees only what was entered, after aliases and fallbacks; otherwise it gives the map's
// silent instrument. The map is made by the first call of Map(), from the banks the engine has at
// that time. Each entry holds a use in the engine's collection set, so emptying or freeing the map
// must empty the collections and the wave cache.
class BankMapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(AddBank(Fixture("mapped.dls")), ME_OK);
  }
  // The silent default is recognized by its pointer, not its key, and is reported as the value
  // that kSilent has below.
  uint32_t KeyFound(uint16_t bank, uint8_t program) {
    MeInstrument* i = me_bank_map_find(Map(), bank, program);
    return i == Map()->silent ? 0xFFFFFFFF : i->key;
  }
};

constexpr uint32_t kSilent = 0xFFFFFFFF;

struct FallbackCase {
  const char* what;
  uint16_t bank;
  uint8_t program;
  uint32_t key;  // of the instrument that plays, kSilent for the default
};

TEST_F(BankMapTest, FallbacksWhenTheBankLacksTheProgram) {
  // Only these two programs are entered, so each row below must end at one of them or at the
  // silent default.
  ASSERT_EQ(me_bank_map_load(Map(), kMelodic, 5, nullptr), ME_OK);
  ASSERT_EQ(me_bank_map_load(Map(), kDrums, 0, nullptr), ME_OK);
  const FallbackCase cases[] = {
      {"entered", kMelodic, 5, 0x790005},
      {"121/3 to 121/0, same program", Bank(121, 3), 5, 0x790005},
      {"121/127 to 121/0, same program", Bank(121, 127), 5, 0x790005},
      {"missing kit to the standard kit", kDrums, 25, 0x780000},
      {"other kit bank to the standard kit", Bank(120, 2), 25, 0x780000},
      {"other bank to the standard kit", Bank(0, 0), 3, 0x780000},
      {"121/0 program not loaded: silent", kMelodic, 9, kSilent},
      {"121/3 program not loaded: silent", Bank(121, 3), 9, kSilent},
      {"program above 127 is its 7 bits", kMelodic, 133, 0x790005},
  };
  // In the last row 133 is 0x85, whose low 7 bits are 5, so it finds program 5.
  for (const FallbackCase& c : cases) EXPECT_EQ(KeyFound(c.bank, c.program), c.key) << c.what;

  // 6 is 7 without the lowest bit. Exact entries are still found without it, as the last lookup
  // shows.
  me_bank_map_set_flags(Map(), 6);  // no fallbacks
  EXPECT_EQ(KeyFound(Bank(121, 3), 5), kSilent);
  EXPECT_EQ(KeyFound(kDrums, 25), kSilent);
  EXPECT_EQ(KeyFound(kMelodic, 5), 0x790005u);
}

TEST_F(BankMapTest, LoadingFallsBackAndEntersTheInstrumentWhereItBelongs) {
  // Program 5 on 121/3 with only 121/0 in the bank plays 121/0 program 5.
  ASSERT_EQ(me_bank_map_load(Map(), Bank(121, 3), 5, nullptr), ME_OK);
  MeInstrument* five = me_bank_map_find(Map(), Bank(121, 3), 5);
  EXPECT_EQ(five->key, 0x790005u);
  EXPECT_EQ(me_bank_map_find(Map(), kMelodic, 5), five);
  // The load made two entries, the 121/3 asked for and the 121/0 it fell back to, and each holds a
  // use.
  EXPECT_EQ(Uses(five), 2);  // one per entry
  // Entered at 121/0 already: a second fallback adds its own entry only.
  ASSERT_EQ(me_bank_map_load(Map(), Bank(121, 2), 5, nullptr), ME_OK);
  EXPECT_EQ(Uses(five), 3);
  // Loading what is already entered must not count again, or the uses would no longer match the
  // entries when the map lets go.
  ASSERT_EQ(me_bank_map_load(Map(), Bank(121, 2), 5, nullptr), ME_OK);
  EXPECT_EQ(Uses(five), 3);

  // Kit 120/0 program 25 is absent: the standard kit plays; kit 120/4 program 25 too.
  ASSERT_EQ(me_bank_map_load(Map(), kDrums, 25, Notes{35}), ME_OK);
  ASSERT_EQ(me_bank_map_load(Map(), Bank(120, 4), 25, Notes{38}), ME_OK);
  // Three entries (120/0 programs 0 and 25, 120/4 program 25) share one kit. The notes of both
  // loads add up in it: 35 and 38 are covered, while 42 was never asked for.
  MeInstrument* kit = me_bank_map_find(Map(), Bank(120, 4), 25);
  EXPECT_EQ(kit->key, 0x780000u);
  EXPECT_EQ(me_bank_map_find(Map(), kDrums, 25), kit);
  EXPECT_EQ(me_bank_map_find(Map(), kDrums, 0), kit);
  EXPECT_TRUE(me_instrument_covers_key(kit, 35));
  EXPECT_TRUE(me_instrument_covers_key(kit, 38));
  EXPECT_FALSE(me_instrument_covers_key(kit, 42));

  // An empty source list drops all entries and their uses but keeps the map usable: lookups turn
  // silent and a load reports that there is no source.
  ASSERT_EQ(me_bank_map_set_sources(Map(), nullptr, 0), ME_OK);
  EXPECT_EQ(set_->collections, nullptr);
  EXPECT_EQ(cache_->entries, nullptr);
  EXPECT_EQ(me_bank_map_find(Map(), kMelodic, 5), Map()->silent);
  EXPECT_EQ(me_bank_map_load(Map(), kMelodic, 5, nullptr), ME_E_NO_BANK_SOURCE);
}

TEST_F(BankMapTest, BankAliasPlaysItsTargetAndLeavesTheTargetBankAlone) {
  // The bank's alias chunk: 121/1 program 7 plays 121/0 program 4.
  ASSERT_EQ(me_bank_map_load(Map(), Bank(121, 1), 7, nullptr), ME_OK);
  MeInstrument* four = me_bank_map_find(Map(), Bank(121, 1), 7);
  EXPECT_EQ(four->key, 0x790004u);
  EXPECT_EQ(me_bank_map_find(Map(), kMelodic, 4), four);
  // Program 7 of 121/0 is not program 4.
  EXPECT_EQ(me_bank_map_find(Map(), kMelodic, 7), Map()->silent);
  // One use is for the entry at 121/1 program 7 and one for its target at 121/0 program 4.
  EXPECT_EQ(Uses(four), 2);
}

TEST_F(BankMapTest, MapAliasesComeFirst) {
  MeAliasTable* aliases = me_alias_new();
  // The bank has no program 9 on 121/0, so only this alias can make it play.
  ASSERT_EQ(me_alias_add(aliases, kMelodic, 9, kMelodic, 0), ME_OK);
  me_bank_map_set_aliases(Map(), aliases);
  ASSERT_EQ(me_bank_map_load(Map(), kMelodic, 9, nullptr), ME_OK);
  EXPECT_EQ(KeyFound(kMelodic, 9), 0x790000u);
  EXPECT_EQ(KeyFound(kMelodic, 0), 0x790000u);
  me_bank_map_set_aliases(Map(), nullptr);
  // The load entered the instrument at program 0, not at 9. The lookup of 9 went through the alias
  // table each time, so it turns silent once the table is gone.
  EXPECT_EQ(KeyFound(kMelodic, 9), kSilent);
}

TEST_F(BankMapTest, NothingFoundIsAnErrorOnlyWhenTheFlagsSaySo) {
  struct {
    uint8_t flags;
    int status;
  } cases[] = {{7, ME_OK}, {6, ME_OK}, {5, ME_E_NO_INSTRUMENT}, {3, ME_E_NO_INSTRUMENT}, {1, ME_E_NO_INSTRUMENT}};
  for (const auto& c : cases) {
    me_bank_map_set_flags(Map(), c.flags);
    EXPECT_EQ(me_bank_map_load(Map(), kMelodic, 99, nullptr), c.status) << int(c.flags);
    EXPECT_EQ(me_bank_map_find(Map(), kMelodic, 99), Map()->silent);
  }
}

TEST_F(BankMapTest, OnlyTheFirstSourceIsSearchedWithoutTheFlag) {
  // The second bank has to be added before the first call of Map(), which takes over the engine's
  // banks only when it makes the map.
  ASSERT_EQ(AddBank(Fixture("four.dls")), ME_OK);  // second: its 121/0 program 1 is nowhere else
  EXPECT_EQ(Map()->sourceCount, 2);
  EXPECT_EQ(me_bank_map_load(Map(), kMelodic, 1, nullptr), ME_OK);
  EXPECT_EQ(KeyFound(kMelodic, 1), 0x790001u);
  // Sources set again (from the map's own list) start the map afresh.
  ASSERT_EQ(me_bank_map_set_sources(Map(), Map()->sources, Map()->sourceCount), ME_OK);
  EXPECT_EQ(KeyFound(kMelodic, 1), kSilent);
  // 5 is 7 without 2, the bit that lets the search go on past the first source. The sources were
  // set again before this, so no entry of the earlier load can answer for program 1.
  me_bank_map_set_flags(Map(), 5);
  EXPECT_EQ(me_bank_map_load(Map(), kMelodic, 1, nullptr), ME_E_NO_INSTRUMENT);
  EXPECT_EQ(me_bank_map_load(Map(), kMelodic, 4, nullptr), ME_OK);  // in the first
}

TEST_F(BankMapTest, DrumLookupsAndKeyTables) {
  // The bank's key table turns 27 into 38, so the regions for 38 and 42 are loaded and the one for
  // 35 is not.
  ASSERT_EQ(me_bank_map_load(Map(), kDrums, 0, Notes{27, 42}), ME_OK);
  MeInstrument* kit = me_bank_map_find(Map(), kDrums, 0);
  // 128 is just past the last key and gives the kit without a note being checked, while 300 below
  // gives null. Note 35 is a valid key but was not loaded, so it gives null too.
  EXPECT_EQ(me_bank_map_find_drum(Map(), kDrums, 0, 128), kit);
  EXPECT_EQ(me_bank_map_find_drum(Map(), kDrums, 0, 38), kit);  // 27 plays 38
  EXPECT_EQ(me_bank_map_find_drum(Map(), kDrums, 0, 42), kit);
  EXPECT_EQ(me_bank_map_find_drum(Map(), kDrums, 0, 35), nullptr);
  EXPECT_EQ(me_bank_map_find_drum(Map(), kDrums, 0, 300), nullptr);
  uint8_t keys[128];
  EXPECT_EQ(me_bank_map_key_table(Map(), kit, keys), ME_OK);
  EXPECT_EQ(keys[27], 38);
  EXPECT_EQ(keys[35], 35);

  ASSERT_EQ(me_bank_map_load(Map(), kMelodic, 0, nullptr), ME_OK);
  EXPECT_EQ(me_bank_map_key_table(Map(), me_bank_map_find(Map(), kMelodic, 0), keys), ME_E_DRUM_NOTE_MISSING);
  // The array still held 38 here from the kit. The failing call has written the plain table over
  // it, where each key plays itself.
  EXPECT_EQ(keys[27], 27);
  EXPECT_EQ(me_bank_map_key_table(Map(), Map()->silent, keys), ME_E_DRUM_NOTE_MISSING);
}

TEST_F(BankMapTest, SilentDefaultHasNoRegionsAndIsNotCounted) {
  // Nothing has been loaded yet, and a lookup still gives an instrument rather than null.
  MeInstrument* silent = me_bank_map_find(Map(), kMelodic, 0);
  ASSERT_NE(silent, nullptr);
  EXPECT_EQ(silent->regionCount, 0u);
  EXPECT_EQ(me_instrument_region(silent, 0), nullptr);
  // The silent instrument belongs to no collection, so the set doesn't know it and can't count a
  // use.
  EXPECT_EQ(me_collection_add_ref(set_, silent), ME_E_NO_INSTRUMENT);
}

// Load and unload again and again: everything loaded is given back each time (LeakSanitizer
// checks the rest in the asan build).
TEST_F(BankMapTest, LoadUnloadCycles) {
  for (int cycle = 0; cycle < 20; ++cycle) {
    // A map of its own for each cycle, since Map() would keep one for the whole test.
    MeBankMap* map = me_bank_map_new(engine_);
    ASSERT_NE(map, nullptr);
    MeBankSource sources[1];
    ASSERT_EQ(me_bank_sources_of_engine(engine_, sources, 1), 1);
    ASSERT_EQ(me_bank_map_set_sources(map, sources, 1), ME_OK);
    // Program 99 is in no bank and still loads as ME_OK. The bank's low part runs through 0, 1 and
    // 2, so the cycles mix direct hits, fallbacks and the alias at 121/1 program 7.
    for (uint8_t program : {0, 4, 5, 7, 99}) {
      ASSERT_EQ(me_bank_map_load(map, Bank(121, cycle % 3), program, nullptr), ME_OK);
    }
    ASSERT_EQ(me_bank_map_load(map, kDrums, 0, Notes{35}), ME_OK);
    ASSERT_EQ(me_bank_map_load(map, Bank(120, 1), 0, Notes{35, 42}), ME_OK);
    EXPECT_EQ(CachedWaves().size(), 4u);  // waves 0, 1, 2, 4
    // Odd cycles empty the map before freeing it and even ones free it full. Both ways must give
    // everything back.
    if (cycle % 2) {
      ASSERT_EQ(me_bank_map_set_sources(map, nullptr, 0), ME_OK);
    }
    me_bank_map_free(map);
    EXPECT_EQ(set_->collections, nullptr);
    EXPECT_EQ(cache_->entries, nullptr);
  }
}

}  // namespace
