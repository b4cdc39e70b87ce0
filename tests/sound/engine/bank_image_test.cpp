// Bank images: header checks of both kinds, loading and relocating a producer-made snapshot of a
// small collection, the faults that must be refused, the reload of a relocated image and the
// handler inside an engine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sound/engine/bankimage/MeBankImage.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeList.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/sound/engine/BankImageFixture.h"
#include "tests/sound/engine/EngineHolders.h"
#include "tests/support/TestSupport.h"

namespace {

using engine_test::BankImageProducer;
using engine_test::GetWord;
using engine_test::LiveBank;
using engine_test::PutWord;
using engine_test::SealImage;

// Gives back the one reference that MemoryStream or a test takes with me_stream_addref before the
// stream is used.
struct ReleaseStream {
  void operator()(MeStream* s) const { me_stream_release(s); }
};
using Stream = testing_support::Held<MeStream, ReleaseStream>;

// Opens a stream over the vector's own memory and takes the reference that the holder later
// releases. Each caller here keeps the vector alive for longer than the stream, and a new caller
// should do the same.
Stream MemoryStream(const std::vector<uint8_t>& bytes) {
  int status = 0;
  MeStream* s = me_stream_open_memory(bytes.data(), static_cast<int32_t>(bytes.size()), ME_LITTLE_ENDIAN, 0, &status);
  me_stream_addref(s);
  return Stream(s);
}

// Runs the check that works on a stream, in contrast to me_bbi_load, which works on a block
// already copied into a MeBankImage. The stream lasts for just this call.
int Validate(const std::vector<uint8_t>& bytes, uint32_t type) {
  Stream s = MemoryStream(bytes);
  return me_bbi_validate(s.get(), type);
}

// A loaded image that frees its block.
struct Loaded : MeBankImage {
  // The base is zeroed before the copy fills it. The copy is checked with EXPECT because a fatal
  // gtest assertion returns from its function and cannot stand in a constructor.
  explicit Loaded(const std::vector<uint8_t>& bytes) : MeBankImage{} {
    EXPECT_EQ(me_bbi_image_copy(this, bytes.data(), static_cast<int32_t>(bytes.size())), ME_OK);
  }
  // Pairs with me_bbi_image_copy. Pointers taken from the collection lead into this block and die
  // with it.
  ~Loaded() { me_bbi_image_free(this); }
  // A copied holder would share the block, and the second destructor would free it again.
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
  // The header stores the collection's place as a 32-bit offset from the start of the block. The
  // pointers inside the collection can be followed only after me_bbi_load has relocated them;
  // before that they still hold offsets.
  const MeCollection* Collection() const {
    uint32_t at = 0;
    std::memcpy(&at, bytes + ME_BBI_AT_COLLECTION, 4);
    return reinterpret_cast<const MeCollection*>(bytes + at);
  }
};

// Gives each test a fresh image of the same small bank. The producer stays a member because it
// remembers where it put each record (nodes, instruments, waves, relocation table), and the tests
// aim their patches with those offsets.
class BankImageTest : public ::testing::Test {
 protected:
  void SetUp() override { image_ = producer_.Build(bank_.Source()); }

  LiveBank bank_;
  BankImageProducer producer_;
  std::vector<uint8_t> image_;
};

// Follows the pointers of a loaded image from the collection down to single samples. A field
// missed by the relocation would still hold an offset, and the checks that go through it would
// fail or crash.
TEST_F(BankImageTest, SnapshotLoadsAndPointsIntoItsOwnBlock) {
  // The stream reads image_'s own memory, so comparing with this copy afterwards shows whether
  // validation wrote there.
  std::vector<uint8_t> original = image_;
  Stream source = MemoryStream(image_);
  EXPECT_EQ(me_bbi_validate(source.get(), ME_TYPE_BRWI), ME_OK);
  EXPECT_EQ(image_, original) << "the source's memory is never written";

  Loaded loaded(image_);
  ASSERT_EQ(me_bbi_load(&loaded), ME_OK);
  uint64_t base = 0;
  // Bytes 16 to 23 hold the address the block was relocated for. The loader fills them in, and the
  // reload test depends on them to recognise a block that is already relocated.
  std::memcpy(&base, loaded.bytes + 16, 8);
  EXPECT_EQ(base, reinterpret_cast<uintptr_t>(loaded.bytes));

  const MeCollection* c = loaded.Collection();
  EXPECT_EQ(c->keyTable[35], 36);
  const MeInstrumentNode* alias = c->nodes;
  // An alias node is marked by a special value in its count field. It carries its own id,
  // 0x790105, and reaches the instrument 0x790005 through its target.
  ASSERT_EQ(alias->count, ME_NODE_ALIAS);
  EXPECT_EQ(alias->id, 0x790105u);
  const MeInstrument* piano = alias->target->instrument;
  EXPECT_EQ(piano->key, 0x790005u);
  // Two separate fields lead to the same node, so after relocation both must hold the same
  // address.
  EXPECT_EQ(alias->next, alias->target);
  ASSERT_EQ(piano->regionCount, 2u);
  const MeRegion* low = piano->regions[0];
  const MeRegion* high = piano->regions[1];
  EXPECT_EQ(low->articulation->connections[1].scale, -77);
  EXPECT_EQ(low->articulation->pan, 0x8000);
  // A region without an articulation of its own points at the one embedded in its instrument, so
  // this pointer leads into the middle of a record.
  EXPECT_EQ(high->articulation, &piano->articulation);
  EXPECT_EQ(low->wave, high->wave) << "a shared wave stays shared";
  EXPECT_EQ(c->nodes->next->next->instrument->regions[0]->wave->data[1], 0x90);

  // The image's wave plays through the engine's frame access.
  MeWaveSample* wave = low->wave;
  const uint8_t* frames = nullptr;
  int32_t count = 0;
  // The last-frames status still delivers data: count says how many frames can be read at the
  // returned pointer, here 3.
  EXPECT_EQ(me_wave_get_frames(wave, 6, 7, &frames, &count), ME_E_WAVE_LAST_FRAMES);
  EXPECT_EQ(count, 3);
  int16_t sample = 0;
  std::memcpy(&sample, frames, 2);
  EXPECT_EQ(sample, -1000);
  EXPECT_GT(frames, loaded.bytes);
  // Three frames of two bytes are 6 bytes, and they must end inside the block. This shows that the
  // frames come from the image and not from a copy elsewhere.
  EXPECT_LT(frames + 6, loaded.bytes + loaded.length);

  const auto* t = reinterpret_cast<const MeBankImageTable*>(loaded.bytes + producer_.table);
  ASSERT_EQ(t->count, 2u);
  EXPECT_EQ(t->entries[0].first.items[2], 3u);
  // An empty list is a null pointer and has to stay null. Adding the block's address to it would
  // make it look like a list at the start of the image.
  EXPECT_EQ(t->entries[0].second.items, nullptr);
  EXPECT_EQ(t->entries[1].second.items[0], 0xCAFEu);
}

// Loading a block a second time must not add its address to the pointers again. The loader tells
// such a block by its base word, and this test shows which checks it then leaves out.
TEST_F(BankImageTest, ReloadOfTheRelocatedBlockSkipsDigestAndRelocation) {
  Loaded loaded(image_);
  ASSERT_EQ(me_bbi_load(&loaded), ME_OK);
  // Neither the relocation table nor the digest is read again: ruin both.
  std::vector<uint8_t> words(loaded.bytes, loaded.bytes + loaded.length);
  // The first word of the table is its entry count, and the last byte of the image belongs to the
  // digest. Either change is refused on a first load, as the fault list below shows.
  PutWord(words, producer_.relocations, 0xFFFFFFFF);
  words.back() ^= 1;
  // The bytes go back into the same block, so the base word still matches the block's address.
  std::memcpy(loaded.bytes, words.data(), words.size());
  EXPECT_EQ(me_bbi_load(&loaded), ME_OK);

  // The same bytes at another address were relocated elsewhere.
  Loaded moved(words);
  // The copy carries the base of the first block but lives at another address, so its pointers
  // lead into the other block. The loader refuses it with a status of its own instead of
  // relocating again.
  EXPECT_EQ(me_bbi_load(&moved), ME_E_UNSUPPORTED);
  EXPECT_EQ(Validate(words, ME_TYPE_BRWI), ME_E_MALFORMED) << "the handler reports only 0 or 12";
}

TEST_F(BankImageTest, RelocationLeavesTheSourceAndChecksTheStructureAgain) {
  Loaded loaded(image_);
  ASSERT_EQ(me_bbi_load(&loaded), ME_OK);
  // A relocated block whose structure was broken afterwards fails its reload.
  auto* piano = const_cast<MeInstrument*>(loaded.Collection()->nodes->target->instrument);
  // An image must store a reference count of zero. The reload skips the digest and the relocation,
  // yet this change is still found, so the structure check runs on that path too.
  piano->refs = 1;
  EXPECT_EQ(me_bbi_load(&loaded), ME_E_MALFORMED);
}

// One way to damage an image. The function changes a copy in place and gets the producer for its
// offsets; the name shows up in the failure message.
struct Fault {
  const char* name;
  std::function<void(std::vector<uint8_t>&, const BankImageProducer&)> apply;
};

// Makes the digest fit the changed bytes. Without it a patched image would be refused for its
// digest, and the check the case is meant for would not be reached.
void Reseal(std::vector<uint8_t>& image) { SealImage(image); }
// Writes a full-width pointer field and reseals. In an image that is not yet relocated such a
// field holds an offset from the start of the block, so passing p.nodes[0] makes it point at the
// first node.
void SetPointer(std::vector<uint8_t>& image, size_t at, uintptr_t value) {
  std::memcpy(image.data() + at, &value, sizeof value);
  Reseal(image);
}
// Rewrites a header word; the digest is made good again unless told.
void Header(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  // The position need not lie in the header: the cases below also patch the relocation table
  // through this function.
  PutWord(image, at, value);
  Reseal(image);
}
// The table is a 32-bit count followed by 32-bit entries, so entry 0 is at relocations + 4 and
// entry 1 at relocations + 8. Each entry is the offset of a pointer field to relocate.
size_t RelocationEntry(const BankImageProducer& p, uint32_t n) { return p.relocations + 4 + 4 * n; }

// Each case spoils one thing in an otherwise good image. Except for the cases about the digest and
// the cut bytes, the image is resealed after the change, so the refusal comes from the check named
// in the case.
TEST_F(BankImageTest, FaultsAreRefusedWithTwelve) {
  const uint32_t length = static_cast<uint32_t>(image_.size());
  const std::vector<Fault> faults = {
      {"a changed byte under the digest", [](auto& im, auto& p) { im[p.collection] ^= 1; }},
      {"a changed digest", [](auto& im, auto&) { im.back() ^= 0x40; }},
      {"a length above the bytes there are", [length](auto& im, auto&) { Header(im, 12, length + 4); }},
      {"a length below them", [length](auto& im, auto&) { Header(im, 12, length - 4); }},
      {"the bytes cut short", [](auto& im, auto&) { im.resize(im.size() - 4); }},
      {"a length at the header's size", [](auto& im, auto&) { Header(im, 12, 112); }},
      {"a second record size one too big", [](auto& im, auto&) { Header(im, 28, me_bbi_record_sizes()[1] + 1); }},
      {"version 1.1", [](auto& im, auto&) { im[10] = 1, Reseal(im); }},
      {"version 2.0", [](auto& im, auto&) { im[8] = 2, Reseal(im); }},
      {"a platform size of 16", [](auto& im, auto&) { Header(im, 80, 16); }},
      {"a platform byte", [](auto& im, auto&) { im[85] = 2, Reseal(im); }},
      {"a required flag clear", [](auto& im, auto&) { Header(im, 88, ME_BBI_FLAGS_SET & ~0x10u); }},
      {"a forbidden flag set", [](auto& im, auto&) { Header(im, 88, ME_BBI_FLAGS_SET | 0x4000u); }},
      {"the word at 100", [](auto& im, auto&) { Header(im, 100, 2); }},
      {"operations past the body", [length](auto& im, auto&) { Header(im, 104, length - 20); }},
      {"operations in the header", [](auto& im, auto&) { Header(im, 104, 8); }},
      {"relocation table past the image", [length](auto& im, auto&) { Header(im, 108, length); }},
      {"relocation count past the image", [](auto& im, auto& p) { Header(im, p.relocations, 0x40000000); }},
      {"relocation count wrapping", [](auto& im, auto& p) { Header(im, p.relocations, 0xFFFFFFFF); }},
      {"a field outside the image", [length](auto& im, auto& p) { Header(im, RelocationEntry(p, 0), length + 64); }},
      {"a field far outside", [](auto& im, auto& p) { Header(im, RelocationEntry(p, 0), 0xFFFFFFF8); }},
      {"a field in the digest", [length](auto& im, auto& p) { Header(im, RelocationEntry(p, 0), length - 16); }},
      {"a field on the base word", [](auto& im, auto& p) { Header(im, RelocationEntry(p, 0), 16); }},
      {"a field in the relocation table", [](auto& im, auto& p) { Header(im, RelocationEntry(p, 0), p.relocations); }},
      {"a field relocated twice",
       [](auto& im, auto& p) { Header(im, RelocationEntry(p, 1), GetWord(im, RelocationEntry(p, 0))); }},
      {"a stored value equal to the length",
       [length](auto& im, auto& p) { SetPointer(im, GetWord(im, RelocationEntry(p, 0)), length); }},
      {"a stored value far past it",
       [](auto& im, auto& p) { SetPointer(im, GetWord(im, RelocationEntry(p, 0)), uintptr_t{1} << 40); }},
      {"a node list that cycles",
       [](auto& im, auto& p) { SetPointer(im, p.nodes[1] + offsetof(MeInstrumentNode, next), p.nodes[0]); }},
      {"a node pointing into the header",
       [](auto& im, auto& p) { SetPointer(im, p.nodes[1] + offsetof(MeInstrumentNode, next), 8); }},
      {"a misaligned node",
       [](auto& im, auto& p) { SetPointer(im, p.nodes[1] + offsetof(MeInstrumentNode, next), p.nodes[2] + 1); }},
      {"an alias of an alias",
       [](auto& im, auto& p) { SetPointer(im, p.nodes[0] + offsetof(MeInstrumentNode, target), p.nodes[0]); }},
      {"an alias of a node outside the list",
       [](auto& im, auto& p) { SetPointer(im, p.nodes[0] + offsetof(MeInstrumentNode, target), p.instruments[0]); }},
      {"an instrument with a reference count",
       [](auto& im, auto& p) { PutWord(im, p.instruments[0] + offsetof(MeInstrument, refs), 1), Reseal(im); }},
      {"more regions than the table holds",
       [](auto& im, auto& p) {
         // With 8-byte pointers this count stands for 0x80000000 bytes of region table, far more
         // than the image has.
         PutWord(im, p.instruments[0] + offsetof(MeInstrument, regionCount), 0x10000000), Reseal(im);
       }},
      {"connections running past the body",
       [](auto& im, auto& p) {
         // The articulation is embedded in the instrument, so the field's place is the sum of
         // three offsets: the instrument in the image, the articulation in it and the count in
         // that.
         PutWord(im,
                 p.instruments[1] + offsetof(MeInstrument, articulation) + offsetof(MeArticulation, connectionCount),
                 1000),
             Reseal(im);
       }},
      {"a wave with a held stream",
       [](auto& im, auto& p) { SetPointer(im, p.waves[0] + offsetof(MeWaveSample, source), 1); }},
      {"a wave's data running past the body",
       [](auto& im, auto& p) { PutWord(im, p.waves[1] + offsetof(MeWaveSample, byteCount), 100000), Reseal(im); }},
      {"a wave's frames beyond its bytes",
       [](auto& im, auto& p) { PutWord(im, p.waves[0] + offsetof(MeWaveSample, frameCount), 9), Reseal(im); }},
      {"a wave's loop past its frames",
       [](auto& im, auto& p) {
         // The loop end sits in the sample parameters embedded in the wave record, so this offset
         // too is added up from the nested records.
         PutWord(im, p.waves[0] + offsetof(MeWaveSample, params) + offsetof(MeSampleParams, loopEnd), 8), Reseal(im);
       }},
      {"an operations table with a destroy entry", [](auto& im, auto& p) { SetPointer(im, p.ops, 0x1234); }},
      {"index entries past the body", [](auto& im, auto& p) { PutWord(im, p.table, 1000), Reseal(im); }},
      {"a collection outside the image", [length](auto& im, auto&) { Header(im, 92, length + 8); }},
      {"a collection with a next link",
       [](auto& im, auto& p) { SetPointer(im, p.collection + offsetof(MeCollection, next), 1); }},
  };
  // The unchanged image has to pass first; otherwise every case below could succeed for a reason
  // that has nothing to do with its fault.
  ASSERT_EQ(Validate(image_, ME_TYPE_BRWI), ME_OK);
  for (const Fault& fault : faults) {
    // Each case starts from a fresh copy, so faults do not add up.
    std::vector<uint8_t> image = image_;
    fault.apply(image, producer_);
    EXPECT_EQ(Validate(image, ME_TYPE_BRWI), ME_E_MALFORMED) << fault.name;
  }
}

// The base is set only once every entry is relocated: a fault there is the relocation's own.
TEST_F(BankImageTest, RelocationFaultsStopBeforeTheBaseIsSet) {
  const uint32_t length = static_cast<uint32_t>(image_.size());
  // Entry 0 names the first field to be relocated. Its offset is read from the good image before
  // any case changes the table.
  const size_t firstField = GetWord(image_, RelocationEntry(producer_, 0));
  const std::vector<Fault> faults = {
      {"a stored value equal to the length", [&](auto& im, auto&) { SetPointer(im, firstField, length); }},
      {"a field past the image", [&](auto& im, auto& p) { Header(im, RelocationEntry(p, 0), length + 8); }},
      {"a count past the image", [](auto& im, auto& p) { Header(im, p.relocations, 1u << 20); }},
  };
  for (const Fault& fault : faults) {
    std::vector<uint8_t> image = image_;
    fault.apply(image, producer_);
    Loaded loaded(image);
    EXPECT_EQ(me_bbi_load(&loaded), ME_E_MALFORMED) << fault.name;
    // Starts at 1 so that the zero expected below can only have come from the block.
    uint64_t base = 1;
    std::memcpy(&base, loaded.bytes + 16, 8);
    // A zero base marks the block as not relocated. Had it been set too early, a second load would
    // take the half-relocated block for a finished one.
    EXPECT_EQ(base, 0u) << fault.name;
  }
}

TEST(BankImageReadOnly, HeaderChecks) {
  EXPECT_EQ(Validate(engine_test::MakeReadOnlyImage(0), ME_TYPE_BROI), ME_OK);
  std::vector<uint8_t> flagged = engine_test::MakeReadOnlyImage(1);
  EXPECT_EQ(Validate(flagged, ME_TYPE_BROI), ME_OK);
  PutWord(flagged, 88, ME_BBI_FLAGS_SET | 1);
  EXPECT_EQ(Validate(flagged, ME_TYPE_BROI), ME_E_MALFORMED) << "version 1.1 checks the flags";
  std::vector<uint8_t> unflagged = engine_test::MakeReadOnlyImage(0);
  // The word is changed without a reseal and the image still passes, so unlike in a BRWI image no
  // digest check catches the change.
  PutWord(unflagged, 88, 1);
  EXPECT_EQ(Validate(unflagged, ME_TYPE_BROI), ME_OK) << "version 1.0 does not";

  // The record sizes are 32-bit words from byte 24 on, so the one with index 13 is at 24 + 52 =
  // 76. Each case gets a new image and is not resealed.
  const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> faults = {
      {"version 1.2", [](auto& im) { im[10] = 2; }},
      {"length 101", [](auto& im) { PutWord(im, 12, 101); }},
      {"the word at 16", [](auto& im) { PutWord(im, 16, 0); }},
      {"byte 86", [](auto& im) { im[86] = 0; }},
      {"a record size", [](auto& im) { PutWord(im, 24 + 4 * 13, 4); }},
      {"the kind", [](auto& im) { im[7] = 'W'; }},
      {"cut short", [](auto& im) { im.resize(99); }},
  };
  for (const auto& [name, apply] : faults) {
    std::vector<uint8_t> image = engine_test::MakeReadOnlyImage(0);
    apply(image);
    EXPECT_EQ(Validate(image, ME_TYPE_BROI), ME_E_MALFORMED) << name;
  }
  // A good image is still refused when the type asked for is the other kind.
  EXPECT_EQ(Validate(engine_test::MakeReadOnlyImage(0), ME_TYPE_BRWI), ME_E_MALFORMED);
}

// Adds an engine, so that images go through its probes and resource tree instead of straight to
// the bank image functions.
class BankImageEngineTest : public BankImageTest {
 protected:
  void SetUp() override {
    // The base builds image_, so it has to run first; gtest calls only the overriding SetUp.
    BankImageTest::SetUp();
    int status = 0;
    engine_ = engine_test::Engine(me_engine_create(nullptr, &status));
    ASSERT_NE(engine_.get(), nullptr);
  }
  // The tree belongs to the engine. Resources opened from it have to be released before engine_
  // goes.
  MeResTree* Tree() { return engine_.get()->resources; }
  engine_test::Engine engine_;
};

// When a file is opened without a named type, the order of this list decides which handler gets
// it. That is why DLSM standing ahead of DLS matters: both can match the same bank.
TEST_F(BankImageEngineTest, ProbesRunInTheirOrder) {
  std::vector<std::string> order;
  for (MeKeyedNode* k = Tree()->probes->head; k; k = k->next) {
    std::string tag;
    // The key packs four characters with the first in the highest byte, so going from shift 24
    // down to 0 spells the tag in reading order.
    for (int i = 3; i >= 0; --i) tag += static_cast<char>(k->key >> (8 * i));
    order.push_back(tag);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"MThd", "BRWI", "BROI", "DLSM", "DLS ", "aiff"}));
}

TEST_F(BankImageEngineTest, HandlerOpensBothKindsAndItsOneSubResource) {
  for (const auto& [bytes, type] :
       {std::pair{image_, ME_TYPE_BRWI}, std::pair{engine_test::MakeReadOnlyImage(1), ME_TYPE_BROI}}) {
    Stream s = MemoryStream(bytes);
    MeResource* file = nullptr;
    // Type 0 leaves it to the probes to recognise the image; the next check shows which one
    // matched.
    ASSERT_EQ(me_resource_open(Tree(), &file, s.get(), 0), ME_OK);
    EXPECT_EQ(file->type, type);
    EXPECT_EQ(me_restree_node(Tree(), file)->dir, nullptr);
    MeResource* whole = nullptr;
    // The whole image is the file's single part, found by kind and index 0. The refusals below
    // cover the next index, another kind and a lookup by id.
    ASSERT_EQ(me_resource_load_by_index(Tree(), &whole, ME_KIND_BANK_IMAGE, 0, file, nullptr), ME_OK);
    EXPECT_EQ(me_stream_length(whole->stream), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(whole->kind, ME_KIND_BANK_IMAGE);
    me_resource_release(Tree(), whole);
    MeResource* none = nullptr;
    EXPECT_EQ(me_resource_load_by_index(Tree(), &none, ME_KIND_BANK_IMAGE, 1, file, nullptr), ME_E_CANNOT_OPEN_SUB);
    EXPECT_EQ(me_resource_load_by_index(Tree(), &none, ME_KIND_INSTRUMENT, 0, file, nullptr), ME_E_CANNOT_OPEN_SUB);
    EXPECT_EQ(me_resource_load_by_id(Tree(), &none, ME_KIND_BANK_IMAGE, 0, file, nullptr), ME_E_CANNOT_OPEN_SUB);
    // The part was released above, before the file it came from.
    me_resource_release(Tree(), file);
  }
}

TEST_F(BankImageEngineTest, BrokenImagesAndFileSourcesAreRefused) {
  std::vector<uint8_t> broken = image_;
  // The header is intact, so a probe can still recognise the image; the changed digest then makes
  // the open fail.
  broken.back() ^= 1;
  Stream memory = MemoryStream(broken);
  MeResource* file = nullptr;
  EXPECT_EQ(me_resource_open(Tree(), &file, memory.get(), 0), ME_E_MALFORMED);

  testing_support::TempDir dir;
  dir.Write("bank.bbi", std::string(image_.begin(), image_.end()));
  int status = 0;
  // The bytes on disk are the good image, so the refusal is due to the stream's kind alone. The
  // stream is declared after the directory and is therefore closed before the directory is
  // removed.
  Stream disk(me_file_stream_open(testing_support::Wide(dir.File("bank.bbi")).c_str(), ME_LITTLE_ENDIAN,
                                  ME_STREAM_MODE_READ, &status));
  ASSERT_NE(disk.get(), nullptr);
  // The holder will release one reference, so one is taken here, after the null check.
  me_stream_addref(disk.get());
  EXPECT_EQ(me_resource_open(Tree(), &file, disk.get(), ME_TYPE_BRWI), ME_E_MALFORMED);
  EXPECT_EQ(me_bbi_validate(disk.get(), ME_TYPE_BRWI), ME_E_MALFORMED);
}

}  // namespace
