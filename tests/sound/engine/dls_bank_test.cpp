/*
 * Loads small DLS banks through the engine and checks what comes out: the directory of keys,
 * instruments with their regions and articulations, and pool waves. The tests open a fixture as a
 * collection, then read instruments or waves from it by index, so a bank may open well and fail
 * only when a part is read. Faulty banks are made by patching or cutting the good fixture in
 * memory, and each must end in an error status. The last tests check the unit conversions alone,
 * without a bank.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sound/engine/util/MeFixed.h"
#include "sound/engine/util/MeFixedUnits.h"
#include "tests/sound/engine/DlsTestSupport.h"

using dls_test::BankTest;
using dls_test::Fixture;
using dls_test::Instrument;
using dls_test::Resource;
using dls_test::Sample;

namespace {

// One bit for each key, 32 to a word: the first four words cover keys 0 to 127, and the upper four
// stay clear.
constexpr uint32_t kAllKeys[8] = {~0u, ~0u, ~0u, ~0u, 0, 0, 0, 0};

class DlsBank : public BankTest {};

// Rounds to the nearest integer, where a plain cast would cut towards zero.
int32_t Near(double v) { return int32_t(std::lround(v)); }

}  // namespace

// The same file gets a different type and different keys depending on whether the caller names a
// type.
TEST_F(DlsBank, ProbeAcceptsTheEngineFormOnly) {
  int status = -1;
  Resource c = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  EXPECT_EQ(c->type, ME_TYPE_DLS);
  c.reset();
  // Without a named type the newest matching probe types it as Mobile DLS.
  c = OpenCollection(Fixture("four.dls"), &status, 0);
  ASSERT_EQ(status, ME_OK);
  EXPECT_EQ(c->type, ME_TYPE_DLSM);
  // As Mobile DLS the keys stay as written, so the first instrument and the drum kit both read 0.
  // Opened as plain DLS they become 0x790000 and 0x780000.
  EXPECT_EQ(Keys(c), (std::vector<int32_t>{0x000000, 0x000000, 0x000001, 0x010005}));
  c.reset();

  // Puts the standard ids in place of the engine's own at bytes 0 and 8 and leaves the rest alone,
  // so the refusal is due to the ids.
  std::string standard = Fixture("four.dls");
  standard.replace(0, 4, "RIFF");
  standard.replace(8, 4, "DLS ");
  EXPECT_EQ(OpenCollection(standard, &status), nullptr);
  EXPECT_EQ(status, ME_E_MALFORMED);
}

TEST_F(DlsBank, DirectoryListsInstrumentsWavesAndAliases) {
  int status = -1;
  Resource c = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  // Plain DLS banks move into General MIDI 2 bank space: melodic under 121, kits under 120.
  EXPECT_EQ(Keys(c), (std::vector<int32_t>{0x790000, 0x780000, 0x790001, 0x790105}));
  EXPECT_EQ(Count(c, ME_KIND_WAVE), 3);
  EXPECT_EQ(Count(c, ME_KIND_ALIAS_TABLE), 1);

  Resource wave = Part();
  MeLoadOptions share{1};
  ASSERT_EQ(me_resource_load_by_index(tree_, wave.place(), ME_KIND_WAVE, 2, c, &share), ME_OK);
  EXPECT_EQ(wave->type, ME_TYPE_WAVE);
  EXPECT_EQ(wave->identity.id, 2);
  EXPECT_EQ(wave->index, 2);
  uint8_t head[12];
  // The part's stream starts at the list header: four bytes of id, four of size, then the form
  // type at byte 8.
  ASSERT_EQ(me_stream_read(wave->stream, head, 12), 12);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 8, 4), "wave");
  wave.reset();

  Resource piano = Part();
  // Lookup by id goes by the moved key, not by the one written in the file.
  ASSERT_EQ(me_resource_load_by_id(tree_, piano.place(), ME_KIND_INSTRUMENT, 0x790000, c, &share), ME_OK);
  EXPECT_EQ(piano->type, ME_TYPE_DLS);
  EXPECT_EQ(piano->index, 0);
  piano.reset();

  Resource aliases = Part();
  ASSERT_EQ(me_resource_load_by_index(tree_, aliases.place(), ME_KIND_ALIAS_TABLE, 0, c, &share), ME_OK);
  EXPECT_EQ(me_stream_length(aliases->stream), 8 + 136);
  aliases.reset();

  Resource none = Part();
  // An id the bank lacks and a kind it does not hold give the same status.
  EXPECT_EQ(me_resource_load_by_id(tree_, none.place(), ME_KIND_INSTRUMENT, 0x123456, c, &share), ME_E_CANNOT_OPEN_SUB);
  EXPECT_EQ(me_resource_load_by_index(tree_, none.place(), ME_KIND_SEQUENCE, 0, c, &share), ME_E_CANNOT_OPEN_SUB);
}

TEST_F(DlsBank, KeySchemesMustNotMix) {
  int status = -1;
  Resource c = OpenCollection(Fixture("gm2-order.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  // Next to a key that is already in the 0x79 bank, 0x000004 is left alone. In the plain bank
  // above, 0x000001 was moved to 0x790001.
  EXPECT_EQ(Keys(c), (std::vector<int32_t>{0x790003, 0x000004}));
  c.reset();
  // Mixing is found while the directory is built, so the collection itself does not open.
  EXPECT_EQ(OpenCollection(Fixture("gm2-mixed.dls"), &status), nullptr);
  EXPECT_EQ(status, ME_E_MALFORMED);
}

TEST_F(DlsBank, FalseCollectionConditionRefusesTheBank) {
  int status = -1;
  EXPECT_EQ(OpenCollection(Fixture("refused.dls"), &status), nullptr);
  // The status differs from the one for malformed data: the bank is well formed, but its condition
  // says it is not for this engine.
  EXPECT_EQ(status, ME_E_UNSUPPORTED_DATA);
}

TEST_F(DlsBank, InstrumentWithLevelOneArticulation) {
  int status = -1;
  Resource c = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  Instrument piano;
  ASSERT_EQ(ReadInstrument(c, 0, &piano), ME_OK);
  ASSERT_EQ(piano->regionCount, 2u);
  EXPECT_TRUE(me_instrument_has_all_regions(piano));

  const MeArticulation& a = piano->articulation;
  EXPECT_EQ(a.volume.attack, 100);
  // Pan is a 16.16 fraction: 250 of 500 gives 32768, which is one half.
  EXPECT_EQ(a.pan, 250 * 65536 / 500);
  EXPECT_NEAR(a.lfoPeriod, 200, 1);
  EXPECT_EQ(a.vibratoPeriod, 200);  // untouched defaults
  EXPECT_EQ(a.filterCutoff, ME_FILTER_OFF);
  EXPECT_EQ(a.coarseTuneRange, 64 << 16);

  // LFO to pitch and velocity to gain from the file, the six other defaults; the polyphonic
  // pressure connection is dropped.
  ASSERT_EQ(a.connectionCount, 8u);
  // Counting finds a connection wherever it stands in the list, and would also show a default left
  // in beside the file's own.
  int lfo = 0, velocity = 0;
  for (uint32_t i = 0; i < a.connectionCount; ++i) {
    const MeConnection& k = a.connections[i];
    if (k.source == ME_SRC_LFO) {
      ++lfo;
      EXPECT_EQ(k.destination, ME_DST_PITCH);
      EXPECT_EQ(k.transform, ME_TRANSFORM_BIPOLAR);
      EXPECT_EQ(k.scale, 50 << 16);
    }
    if (k.source == ME_SRC_VELOCITY) {
      ++velocity;
      EXPECT_EQ(k.destination, ME_DST_GAIN);
      EXPECT_EQ(k.transform, ME_TRANSFORM_INVERT);  // Level 1 gain
      EXPECT_EQ(k.scale, -(96 << 16));              // gains attenuate
    }
  }
  EXPECT_EQ(lfo, 1);
  EXPECT_EQ(velocity, 1);

  // The second argument is an index, not a key, and is held to the valid range: -5 gives the first
  // region, and 9 further down gives the last.
  const MeRegion* low = me_instrument_region(piano, -5);
  EXPECT_EQ(low, piano->regions[0]);
  EXPECT_EQ(low->keyLow, 0);
  EXPECT_EQ(low->keyHigh, 59);
  EXPECT_EQ(low->sample.loopKind, ME_LOOP_FORWARD);
  EXPECT_EQ(low->sample.loopStart, 10);
  EXPECT_EQ(low->sample.loopEnd, 59);
  EXPECT_EQ(low->articulation, &piano->articulation);
  EXPECT_EQ(low->flags, 0x70);
  EXPECT_EQ(low->state & 7, ME_REGION_SAMPLE_READ);

  const MeRegion* high = me_instrument_region(piano, 9);
  EXPECT_EQ(high, piano->regions[1]);
  EXPECT_EQ(high->waveIndex, 1u);
  EXPECT_EQ(high->sample.loopKind, ME_LOOP_NONE);
  // -19660 is about -0.3 in 16.16, and 10 to the power -0.3 is about 0.501, so the gain is a
  // linear factor of one half, or -6 dB.
  EXPECT_EQ(high->sample.gain, me_fx_pow10(-19660));
  EXPECT_NEAR(high->sample.gain / 65536.0, 0.5, 0.01);

  EXPECT_TRUE(me_instrument_covers_key(piano, 59));
  EXPECT_TRUE(me_instrument_covers_key(piano, 128));
}

TEST_F(DlsBank, DrumRegionWithOwnArticulation) {
  int status = -1;
  Resource c = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  Instrument kit;
  ASSERT_EQ(ReadInstrument(c, 1, &kit), ME_OK);
  const MeRegion* r = kit->regions[0];
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->keyLow, 36);
  EXPECT_EQ(r->flags, ME_REGION_OWN_ARTICULATION | ME_REGION_TRUNCATABLE | ME_REGION_COMPRESSIBLE | 1);
  EXPECT_EQ(r->sample.loopKind, ME_LOOP_NONE);  // two loop records are no loop
  // Has to differ from the instrument's articulation, or the release times below would be read
  // from one and the same record. The region's is 500 while the instrument's stays 0.
  ASSERT_NE(r->articulation, &kit->articulation);
  EXPECT_EQ(r->articulation->volume.release, 500);
  EXPECT_EQ(r->articulation->connectionCount, 7u);  // the defaults alone
  EXPECT_EQ(kit->articulation.volume.release, 0);
  EXPECT_TRUE(me_instrument_covers_key(kit, 36));
  EXPECT_FALSE(me_instrument_covers_key(kit, 35));
}

TEST_F(DlsBank, ConditionsSkipListsAndLateArticulationIsRead) {
  int status = -1;
  Resource c = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  Instrument ins;
  ASSERT_EQ(ReadInstrument(c, 2, &ins), ME_OK);
  // Fatal on failure, because the next lines read slot 0.
  ASSERT_EQ(ins->regionCount, 1u);
  // The region asking for GS hardware is skipped without taking a slot; the true one takes it.
  EXPECT_EQ(ins->regions[0]->waveIndex, 1u);
  // The false 'lart' is skipped, the 'lar2' after the regions is read.
  EXPECT_EQ(ins->articulation.filterCutoff, 60 << 16);

  Instrument tuned;
  ASSERT_EQ(ReadInstrument(c, 3, &tuned), ME_OK);
  EXPECT_EQ(tuned->articulation.coarseTuneRange, 12 << 16);
  // The controller value has 14 bits with its centre at 8192. The top value gives (16383 - 8192) /
  // 8192 * 12 = 11.998, which must come out as 12 and not 11.
  EXPECT_EQ(me_instrument_coarse_tune(tuned, 8192), 0);
  EXPECT_EQ(me_instrument_coarse_tune(tuned, 16383), 12);
}

// A partly loaded instrument keeps the slots of the regions it left out as null, so regions must
// be checked before use. A later read fills the gaps in the same instrument.
TEST_F(DlsBank, KeyMaskLoadsOnlyWantedRegionsAndLaterReadsAddTheRest) {
  int status = -1;
  Resource c = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  uint32_t high[8] = {};
  // Key 70 is in word 70 / 32 = 2 at bit 70 - 64 = 6. The first region ends at key 59, so this
  // mask leaves it out.
  high[70 >> 5] |= 1u << (70 & 31);
  Instrument piano;
  ASSERT_EQ(ReadInstrument(c, 0, &piano, high), ME_OK);
  EXPECT_EQ(piano->regions[0], nullptr);
  ASSERT_NE(piano->regions[1], nullptr);
  EXPECT_FALSE(me_instrument_has_all_regions(piano));
  EXPECT_FALSE(me_instrument_covers_key(piano, 10));
  // The query takes a mask of four words, enough for 128 keys, where the read takes eight.
  const uint32_t keys[4] = {0, 0, 1u << (70 - 64), 0};
  EXPECT_TRUE(me_instrument_covers_keys(piano, keys));

  const MeRegion* kept = piano->regions[1];
  MeInstrument* const first = piano;
  ASSERT_EQ(ReadInstrument(c, 0, &piano, kAllKeys, 0), ME_OK);
  // The second read must add to the instrument it is handed. Making a new one, or replacing the
  // region already loaded, would leave pointers held elsewhere dangling.
  EXPECT_EQ(piano.get(), first);
  EXPECT_TRUE(me_instrument_has_all_regions(piano));
  EXPECT_EQ(piano->regions[1], kept);
}

// The bank opens because articulations are not read at that point; the unsupported destination
// comes to light when the instrument is read.
TEST_F(DlsBank, UnsupportedDestinationFailsTheInstrument) {
  int status = -1;
  Resource c = OpenCollection(Fixture("left-send.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  Instrument ins;
  EXPECT_EQ(ReadInstrument(c, 0, &ins), ME_E_UNSUPPORTED_DATA);
}

TEST_F(DlsBank, HeaderSizesAreHonoured) {
  // Every header that states its own size is 8 bytes longer here, with filler after its fields.
  int status = -1;
  Resource plain = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  Resource longer = OpenCollection(Fixture("four-cbsize.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  EXPECT_EQ(Keys(longer), Keys(plain));
  for (int32_t i = 0; i < 4; ++i) {
    Instrument a;
    Instrument b;
    ASSERT_EQ(ReadInstrument(plain, i, &a), ME_OK);
    ASSERT_EQ(ReadInstrument(longer, i, &b), ME_OK) << i;
    // Stops short of the connections, so this compares the plain settings and not the connection
    // lists.
    EXPECT_EQ(memcmp(&a->articulation, &b->articulation, offsetof(MeArticulation, connections)), 0) << i;
    // The loop below indexes both instruments with one count, so a difference has to end the test
    // here.
    ASSERT_EQ(a->regionCount, b->regionCount);
    for (uint32_t n = 0; n < a->regionCount; ++n) {
      EXPECT_EQ(memcmp(&a->regions[n]->sample, &b->regions[n]->sample, sizeof(MeSampleParams)), 0) << i;
    }
  }
  for (int32_t i = 0; i < 3; ++i) {
    Sample a;
    Sample b;
    ASSERT_EQ(LoadWave(plain, i, &a), ME_OK);
    ASSERT_EQ(LoadWave(longer, i, &b), ME_OK);
    EXPECT_EQ(a->frameCount, b->frameCount);
    EXPECT_EQ(memcmp(a->data, b->data, size_t(a->byteCount)), 0);
  }
}

TEST_F(DlsBank, ARegionLoopEndingPast32BitsIsNoLoop) {
  // The first region's loop starts at frame 10; a length of 2^32 - 1 puts its end past any frame.
  std::string bank = Fixture("four.dls");
  const size_t wsmp = dls_test::FindChunk(bank, "wsmp");
  ASSERT_NE(wsmp, std::string::npos);
  // Skips 8 bytes of chunk header and 20 of sample header; in the loop record the start is at 8
  // and the length at 12. Finding the known start of 10 proves the offsets before the length is
  // overwritten.
  ASSERT_EQ(dls_test::GetU32(bank, wsmp + 8 + 20 + 8), 10u);
  // 10 + 4294967295 wraps to 9 in 32 bits, which would look like an end within the wave. The sum
  // has to be judged before it is cut to 32 bits.
  dls_test::PutU32(bank, wsmp + 8 + 20 + 12, 0xFFFFFFFFu);
  int status = -1;
  Resource c = OpenCollection(bank, &status);
  ASSERT_EQ(status, ME_OK);
  Instrument piano;
  ASSERT_EQ(ReadInstrument(c, 0, &piano), ME_OK);
  EXPECT_EQ(piano->regions[0]->sample.loopKind, ME_LOOP_NONE);
}

TEST_F(DlsBank, PoolWavesLoad) {
  int status = -1;
  Resource c = OpenCollection(Fixture("four.dls"), &status);
  ASSERT_EQ(status, ME_OK);
  Sample looped;
  ASSERT_EQ(LoadWave(c, 0, &looped), ME_OK);
  // Its loop leaves the last frame free: used in place, the last frame serving as guard.
  EXPECT_EQ(looped->storage, ME_WAVE_STORAGE_MAPPED);
  // The frame used as guard is not counted, so the last frame of the chunk is missing from this
  // number.
  EXPECT_EQ(looped->frameCount, 99);
  EXPECT_EQ(looped->params.loopEnd, 59);

  Sample bytes;
  ASSERT_EQ(LoadWave(c, 1, &bytes), ME_OK);
  EXPECT_EQ(bytes->format.bits, 8);
  EXPECT_EQ(bytes->storage, ME_WAVE_STORAGE_MAPPED);

  Sample toEnd;
  ASSERT_EQ(LoadWave(c, 2, &toEnd), ME_OK);
  // A loop that ends on the last frame needs a guard frame of its own: copied, guard silent.
  EXPECT_EQ(toEnd->storage, ME_WAVE_STORAGE_COPY);
  EXPECT_EQ(toEnd->frameCount, 64);
  EXPECT_EQ(toEnd->params.loopKind, ME_LOOP_FORWARD);
  // 64 frames of two bytes fill bytes 0 to 127, so the guard frame is bytes 128 and 129.
  EXPECT_EQ(toEnd->data[128], 0);
  EXPECT_EQ(toEnd->data[129], 0);
}

// Cuts the bank at each length from 0 to one byte short of whole. The status depends on where the
// cut falls, so any error will do.
TEST_F(DlsBank, EveryTruncationFailsCleanly) {
  const std::string bank = Fixture("four.dls");
  // The whole bank must load first, or the failures below would prove nothing.
  ASSERT_EQ(LoadEverything(bank), ME_OK);
  for (size_t n = 0; n < bank.size(); ++n) {
    EXPECT_NE(LoadEverything(bank.substr(0, n)), ME_OK) << n;
  }
}

namespace {

// One patched 32-bit field: at the n-th chunk with `tag`, `at` bytes into its data.
struct Patch {
  const char* name;
  const char* tag;
  int nth;
  size_t at;
  uint32_t value;
  int status;
};

// Large counts test the size arithmetic as well as the limits: 0x40000000 cues of 4 bytes make
// 2^32 bytes, which a 32-bit product would turn into 0. The region count of 3 is small but wrong,
// as the first instrument has two.
const Patch kPatches[] = {
    {"instrument count", "colh", 0, 0, 0xFFFFFFFFu, ME_E_MALFORMED},
    {"region count", "insh", 0, 0, 0x7FFFFFFFu, ME_E_MALFORMED},
    {"region count beyond the regions", "insh", 0, 0, 3, ME_E_MALFORMED},
    {"connection count", "art1", 0, 4, 0x10000000u, ME_E_MALFORMED},
    {"connection header size", "art1", 0, 0, 0xFFFFFFF0u, ME_E_MALFORMED},
    {"short connection header", "art1", 0, 0, 4, ME_E_MALFORMED},
    {"cue count", "ptb1", 0, 4, 0x40000000u, ME_E_MALFORMED},
    {"pool table header size", "ptb1", 0, 0, 0x7FFFFFFFu, ME_E_MALFORMED},
    {"pool offset past the pool", "ptb1", 0, 12, 0x00FFFFFFu, ME_E_MALFORMED},
    {"loop count", "wsmp", 0, 16, 0x0FFFFFFFu, ME_E_MALFORMED},
    {"sample header size", "wsmp", 0, 0, 0xFFFFFF00u, ME_E_MALFORMED},
    {"list size", "lins", -1, 0, 0x7FFFFFF0u, ME_E_MALFORMED},
    {"wave list size", "wave", -1, 0, 0x7FFFFFF0u, ME_E_MALFORMED},
};

class DlsBankPatched : public BankTest, public ::testing::WithParamInterface<Patch> {};

}  // namespace

TEST_P(DlsBankPatched, HugeOrInconsistentValuesAreErrors) {
  const Patch& p = GetParam();
  std::string bank = Fixture("four.dls");
  // A negative nth cannot be used as a position, so the first match is taken.
  size_t chunk = dls_test::FindChunk(bank, p.tag, p.nth < 0 ? 0 : p.nth);
  ASSERT_NE(chunk, std::string::npos);
  // A negative nth names the form type of a LIST: its size is 4 bytes before the form type.
  size_t field = p.nth < 0 ? chunk - 4 : chunk + 8 + p.at;
  // Changes one field and leaves all other sizes and counts as they were, so the patched value
  // alone is at odds with the bank.
  dls_test::PutU32(bank, field, p.value);
  EXPECT_EQ(LoadEverything(bank), p.status);
}

// gtest allows just letters, digits and underscores in the names of parameterised tests, so the
// spaces of the readable names are replaced.
INSTANTIATE_TEST_SUITE_P(Fields, DlsBankPatched, ::testing::ValuesIn(kPatches), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name;
});

// Time cents are 16.16 numbers with 0 for one second, and 1200 cents double the time: 1200 gives
// 2000 ms and -1200 gives 500 ms.
TEST(DlsUnits, TimeCentsAndPitchCents) {
  EXPECT_EQ(me_timecents_to_ms(0), 1000u);
  EXPECT_EQ(me_timecents_to_ms(1200 << 16), 2000u);
  EXPECT_EQ(me_timecents_to_ms(-1200 * 65536), 500u);
  EXPECT_EQ(me_timecents_to_ms(ME_TIMECENTS_ZERO), 0u);
  // The largest input is capped at 40 seconds.
  EXPECT_EQ(me_timecents_to_ms(0x7FFFFFFF), 40000u);
  // The zero marker gives 1.0 in 16.16 here, while the conversion to milliseconds above gives 0
  // for it.
  EXPECT_EQ(me_timecents_to_fx(ME_TIMECENTS_ZERO), 0x10000u);
  for (double ms : {1.0, 6.0, 100.0, 733.0, 5000.0, 39000.0}) {
    // Computes the cents back from the time in floating point. The tolerance is 0.2 percent plus
    // half a millisecond for rounding to whole milliseconds.
    auto tc = int32_t(std::lround(1200 * std::log2(ms / 1000) * 65536));
    EXPECT_NEAR(me_timecents_to_ms(tc), ms, ms * 0.002 + 0.5) << ms;
  }
  for (double hz : {0.5, 2.0, 5.0, 8.0, 40.0}) {
    // Pitch cents count from 8.1758 Hz, the frequency of MIDI key 0, with 1200 to the octave.
    auto cents = int32_t(std::lround(1200 * std::log2(hz / 8.175798915643707) * 65536));
    EXPECT_NEAR(me_pitch_to_period_ms(cents), 1000 / hz, 1000 / hz * 0.002 + 0.5) << hz;
  }
  // Slower than 0.1 Hz counts as 0.1 Hz.
  EXPECT_NEAR(me_pitch_to_period_ms(Near(-12000 * 65536.0)), 10000, 1);
}

TEST(DlsUnits, CoarseTuneSpansTheSensitivity) {
  MeInstrument* made = me_instrument_new(0, nullptr);
  // The holder below releases one reference when the test ends, so one is taken for it first.
  me_instrument_addref(made);
  Instrument ins(made);
  EXPECT_EQ(me_instrument_coarse_tune(ins, 8192), 0);
  EXPECT_EQ(me_instrument_coarse_tune(ins, 16383), 64);
  // With the default range of 64 semitones, 8192 steps on each side of the centre make 128 steps
  // for one semitone.
  EXPECT_EQ(me_instrument_coarse_tune(ins, 8192 + 128), 1);
  // The lowest value is 8192 / 128 = 64 semitones down. The two checks together leave room for
  // rounding to -65.
  EXPECT_LE(me_instrument_coarse_tune(ins, 0), -64);
  EXPECT_GE(me_instrument_coarse_tune(ins, 0), -65);
}
