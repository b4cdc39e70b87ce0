/*
 * Drives the resource tree of a real engine with a small bank format and with the types the engine
 * already knows. A probe turns a stream into a type, the type leads through the registry to a file
 * handler, and the handler supplies a directory of entries that can be loaded by id or by index.
 * The fixture holds one reference on each stream in `streams_`, while a test holds references on
 * the resources it opens and gives them back itself or leaves them to the engine's destruction.
 * Most expectations are about those counts and about the identities that tell one resource from
 * another.
 */
#include <gtest/gtest.h>

#include <string>

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeFileHandler.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/support/TestSupport.h"

using testing_support::TempDir;
using testing_support::Wide;

namespace {

constexpr uint32_t kBank = me_fourcc("BANK");
constexpr uint32_t kMidi = me_fourcc("MThd");

// A small bank format for the tree: "BANK", then a collection at 4..12 and two instruments.
struct BankHandler {
  // Must stay the first member: DestroyBank passes its address to me_free, so it has to be the
  // address me_alloc returned.
  MeObject object;
  MeInterface handler;
};
int QueryBank(MeInterface* self, uint32_t iid, MeInterface** out) {
  return me_interface_answer(self, iid, ME_IID_FILE_HANDLER, out);
}
// Builds the directory that BankById and BankByIndex later search. The entries are given as kind,
// id, size and offset, and they match kBankBytes: 8 bytes at 4, then 4 bytes at 12 and 4 at 16, 20
// bytes in all. The sizes and offsets must change together with that string.
int BankObject(MeInterface*, MeResDir** out, MeResource* resource) {
  *out = nullptr;
  // Only the whole file has a directory. An instrument or collection loaded from it is a leaf, and
  // `out` is already null when this returns.
  if (resource->kind != ME_KIND_FILE) return ME_E_NO_DIRECTORY;
  MeResDir* dir = me_resdir_new();
  me_resdir_add(dir, ME_KIND_COLLECTION, 77, 8, 4);
  me_resdir_add(dir, ME_KIND_INSTRUMENT, 10, 4, 12);
  me_resdir_add(dir, ME_KIND_INSTRUMENT, 11, 4, 16);
  *out = dir;
  return ME_OK;
}
// Makes a child resource over the entry's part of the parent's stream, with the parent's type and
// byte order. The identity is built from the entry id, the hash of the parent's URL and the
// offset, so loading one entry twice gives equal identities, while ids 10 and 11 differ in both id
// and offset.
int OpenEntry(MeResource** out, MeResource* parent, const MeResDirInfo& info) {
  MeIdentity id{info.id, me_hash_string(me_stream_url(parent->stream)), info.offset, 0};
  *out = me_resource_new(parent->stream, int32_t(info.offset), int32_t(info.size), parent->type, info.kind,
                         parent->byteOrder, &id, int16_t(info.index));
  return *out ? ME_OK : ME_E_NO_MEMORY;
}
// Looks the entry up by its id, such as 11. A failed lookup is reported as ME_E_CANNOT_OPEN_SUB,
// whatever the directory search itself returned.
int BankById(MeInterface*, MeResource** out, MeResource* parent, uint32_t kind, int32_t id, MeResDir* dir,
             const MeLoadOptions*) {
  MeResDirInfo info;
  if (me_resdir_find_id(dir, &info, kind, id) != ME_OK) return ME_E_CANNOT_OPEN_SUB;
  return OpenEntry(out, parent, info);
}
// Same as BankById, but with the entry's position among those of its kind: instrument index 1 is
// the entry with id 11.
int BankByIndex(MeInterface*, MeResource** out, MeResource* parent, uint32_t kind, int32_t index, MeResDir* dir,
                const MeLoadOptions*) {
  MeResDirInfo info;
  if (me_resdir_find_index(dir, &info, kind, index) != ME_OK) return ME_E_CANNOT_OPEN_SUB;
  return OpenEntry(out, parent, info);
}
const MeFileHandlerOps kBankOps = {.base = {.query_interface = QueryBank},
                                   .open_object = BankObject,
                                   .open_by_id = BankById,
                                   .open_by_index = BankByIndex,
                                   .answers = ME_FILE_HANDLER_HOST_ANSWERS};
void DestroyBank(MeObject* o) { me_free(o); }
const MeObjectOps kBankObjectOps = {DestroyBank};
// Returns the address of the inner `handler`, not of the allocated block. The interface carries a
// pointer to `object`, which is how the block can be found again and destroyed.
MeInterface* MakeBank(MeEngine*) {
  auto* h = static_cast<BankHandler*>(me_alloc(sizeof(BankHandler), 1));
  me_obj_init(&h->object, &kBankObjectOps);
  h->handler = MeInterface{&kBankOps.base, &h->object};
  return &h->handler;
}
// A source shorter than four bytes fails the length test first, so the unfilled part of `id` is
// never compared.
int ProbeBank(MeStream* s) {
  char id[4];
  return me_stream_read(s, id, 4) == 4 && std::string(id, 4) == "BANK";
}
int ProbeAnything(MeStream*) { return 1; }

const std::string kBankBytes = std::string("BANK") + "collectn" + "ins1" + "ins2";
// The length is passed explicitly because the literal contains zero bytes, which would otherwise
// end the string after "MThd". The 26 bytes are a 14-byte header, an 8-byte track header and a
// 4-byte track holding just the end-of-track event.
const std::string kMidiBytes = std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);

class ResourceTree : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    engine_ = me_engine_create(nullptr, &status);
    ASSERT_NE(engine_, nullptr);
    EXPECT_EQ(status, ME_E_NO_WORKER);  // no event worker here: the engine works all the same
    tree_ = engine_->resources;
    // These three calls complete the chain for the test format: the probe yields kBank, the map
    // leads from kBank to the TBKH handler, and the factory creates that handler.
    ASSERT_EQ(me_registry_add_factory(engine_->registry, ME_IID_FILE_HANDLER, me_fourcc("TBKH"), MakeBank), 0);
    ASSERT_EQ(me_registry_map_type(engine_->registry, kBank, ME_IID_FILE_HANDLER, me_fourcc("TBKH")), 0);
    ASSERT_EQ(me_register_probe(tree_, kBank, 0, ProbeBank), 0);
  }
  void TearDown() override {
    for (MeStream* s : streams_) me_stream_release(s);
    me_engine_destroy(engine_, nullptr);  // frees whatever is still loaded
  }
  // Opens a stream over a private copy, so the bytes do not depend on the lifetime of the
  // argument, which is often a temporary. The added reference is the one TearDown drops, and the
  // newest stream is at `streams_.back()` until the next call.
  MeStream* Memory(const std::string& bytes) {
    int status = -1;
    auto* copy = static_cast<char*>(me_alloc(bytes.size(), 1));
    memcpy(copy, bytes.data(), bytes.size());
    MeStream* s = me_stream_open_memory(copy, int32_t(bytes.size()), 0, 1, &status);
    me_stream_addref(s);
    streams_.push_back(s);
    return s;
  }
  // Returns 0 for a resource that has no node in the tree, so a wrong pointer shows up as a failed
  // count and not as a crash.
  int16_t Refs(MeResource* r) {
    MeResNode* node = me_restree_node(tree_, r);
    return node ? node->refs : 0;
  }

  MeEngine* engine_ = nullptr;
  MeResTree* tree_ = nullptr;
  std::vector<MeStream*> streams_;
};

}  // namespace

TEST_F(ResourceTree, ProbesTypeTheSource) {
  // The engine comes with a probe for MIDI files, so a second one for the same type is refused.
  EXPECT_EQ(me_register_probe(tree_, kMidi, 1, ProbeAnything), ME_E_DUPLICATE_PROBE);
  MeResource* midi = nullptr;
  ASSERT_EQ(me_resource_open(tree_, &midi, Memory(kMidiBytes), 0), 0);
  EXPECT_EQ(midi->type, kMidi);
  EXPECT_EQ(midi->kind, ME_KIND_FILE);
  EXPECT_EQ(midi->byteOrder, 1);
  EXPECT_EQ(midi->identity.id, -1);
  EXPECT_EQ(midi->identity.hash, me_hash_string(me_stream_url(streams_.back())));
  EXPECT_EQ(me_resource_count(tree_, midi, ME_KIND_SEQUENCE), 1);
  // The probes have read from the stream by now, yet the caller finds it back at its start.
  EXPECT_EQ(me_stream_tell(streams_.back()), 0);

  MeResource* out = nullptr;
  // Three different failures: a named type whose probe rejects the bytes, a named type without a
  // handler, and an untyped source that no probe accepts.
  EXPECT_EQ(me_resource_open(tree_, &out, Memory(kMidiBytes), kBank), ME_E_MALFORMED);
  EXPECT_EQ(me_resource_open(tree_, &out, Memory(kMidiBytes), me_fourcc("XMF_")), ME_E_NO_HANDLER);
  EXPECT_EQ(me_resource_open(tree_, &out, Memory("not a known file"), 0), ME_E_UNKNOWN_TYPE);
  ASSERT_EQ(me_resource_open(tree_, &out, Memory(std::string("RIFF\0\0\0\0WAVEfmt ", 16)), 0), 0);
  // RIFF WAVE data is filed under the type `aiff`. The byte order of 0, against 1 for the MIDI
  // file, is what sets it apart here.
  EXPECT_EQ(out->type, me_fourcc("aiff"));
  EXPECT_EQ(out->byteOrder, 0);
  EXPECT_GT(out->identity.fourth, midi->identity.fourth);  // the open counter
  EXPECT_EQ(me_resource_count(tree_, out, ME_KIND_WAVE), 1);
  me_resource_release(tree_, out);

  // The sequence of a MIDI file covers the whole file.
  MeResource* seq = nullptr;
  MeLoadOptions share{1};
  ASSERT_EQ(me_resource_load_by_index(tree_, &seq, ME_KIND_SEQUENCE, 0, midi, &share), 0);
  EXPECT_EQ(seq->type, kMidi);
  EXPECT_EQ(me_stream_length(seq->stream), int32_t(kMidiBytes.size()));
  EXPECT_EQ(me_resource_load_by_index(tree_, &out, ME_KIND_SEQUENCE, 1, midi, &share), ME_E_CANNOT_OPEN_SUB);
  MeLoadOptions separate{0};
  EXPECT_EQ(me_resource_load_by_id(tree_, &out, ME_KIND_SEQUENCE, 0, midi, &separate), ME_E_CANNOT_OPEN_SUB);
  EXPECT_EQ(me_resource_count(tree_, seq, ME_KIND_SEQUENCE), -1);  // no directory of its own
  me_resource_release(tree_, seq);
  me_resource_release(tree_, midi);
}

TEST_F(ResourceTree, ANamedTypeWinsOverNewerProbes) {
  // A newer probe that accepts anything: an untyped open goes to it, a named one does not.
  ASSERT_EQ(me_register_probe(tree_, me_fourcc("GRAB"), 0, ProbeAnything), 0);
  MeResource* r = nullptr;
  // GRAB has a probe but no handler, so this error shows that the newer probe was asked before the
  // MIDI one and that the search ended with it.
  EXPECT_EQ(me_resource_open(tree_, &r, Memory(kMidiBytes), 0), ME_E_NO_HANDLER);
  ASSERT_EQ(me_resource_open(tree_, &r, Memory(kMidiBytes), kMidi), 0);
  EXPECT_EQ(r->type, kMidi);
  me_resource_release(tree_, r);
}

TEST_F(ResourceTree, SharedLoadsCountOnTheirAncestors) {
  MeResource* bank = nullptr;
  ASSERT_EQ(me_resource_open(tree_, &bank, Memory(kBankBytes), 0), 0);
  EXPECT_EQ(bank->type, kBank);
  EXPECT_EQ(me_resource_count(tree_, bank, ME_KIND_INSTRUMENT), 2);
  MeLoadOptions share{1};
  MeResource* a = nullptr;
  MeResource* b = nullptr;
  ASSERT_EQ(me_resource_load_by_id(tree_, &a, ME_KIND_INSTRUMENT, 11, bank, &share), 0);
  ASSERT_EQ(me_resource_load_by_id(tree_, &b, ME_KIND_INSTRUMENT, 11, bank, &share), 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Refs(a), 2);
  // One reference from the open and one for each of the two shared loads of its instrument.
  EXPECT_EQ(Refs(bank), 3);
  char bytes[4];
  ASSERT_EQ(me_stream_read(a->stream, bytes, 4), 4);
  EXPECT_EQ(std::string(bytes, 4), "ins2");
  MeResource* byIndex = nullptr;
  ASSERT_EQ(me_resource_load_by_index(tree_, &byIndex, ME_KIND_INSTRUMENT, 1, bank, &share), 0);
  EXPECT_EQ(byIndex, a);  // the same node, found by its index
  MeLoadOptions separate{0};
  MeResource* c = nullptr;
  ASSERT_EQ(me_resource_load_by_id(tree_, &c, ME_KIND_INSTRUMENT, 11, bank, &separate), 0);
  EXPECT_NE(c, a);
  EXPECT_EQ(me_resource_release(tree_, c), 0);
  EXPECT_EQ(me_resource_release(tree_, byIndex), 0);
  EXPECT_EQ(me_resource_release(tree_, a), 0);
  // After three releases the bank keeps its own open and the load behind `b`. Since `a` and `b`
  // are the same pointer, the release of `b` below is the one that removes the node.
  EXPECT_EQ(Refs(bank), 2);
  EXPECT_EQ(me_resource_release(tree_, b), 0);
  EXPECT_EQ(me_restree_node(tree_, b), nullptr);
  EXPECT_EQ(Refs(bank), 1);
  EXPECT_EQ(me_resource_release(tree_, b), ME_E_NOT_IN_TREE);

  MeIdentity id;
  ASSERT_EQ(me_resource_info(tree_, &id, ME_KIND_COLLECTION, 0, bank), 0);
  EXPECT_EQ(id.id, 77);
  EXPECT_EQ(id.hash, me_hash_string(me_stream_url(bank->stream)));
  EXPECT_EQ(id.third, 4u);
  EXPECT_EQ(me_resource_info(tree_, &id, ME_KIND_COLLECTION, 1, bank), ME_E_NOT_FOUND);

  MeResource* found = nullptr;
  ASSERT_EQ(me_resource_find_loaded(tree_, &found, &bank->identity), 0);
  EXPECT_EQ(found, bank);
  EXPECT_EQ(Refs(bank), 2);
  me_resource_release(tree_, found);
  // A whole file has id -1, so the same identity with id 0 must not match it.
  MeIdentity notTop = bank->identity;
  notTop.id = 0;
  EXPECT_EQ(me_resource_find_loaded(tree_, &found, &notTop), ME_E_NOT_IN_TREE);
  MeResource stray{};
  EXPECT_EQ(me_resource_addref(tree_, &stray), ME_E_NOT_IN_TREE);
  me_resource_release(tree_, bank);
}

TEST_F(ResourceTree, WindowsFitTheSource) {
  TempDir dir;
  dir.Write("song.mid", kMidiBytes);
  int status = -1;
  MeStream* file = me_file_stream_open(Wide(dir.File("song.mid")).c_str(), 1, 0, &status);
  me_stream_addref(file);
  streams_.push_back(file);
  MeStream* memory = Memory(kMidiBytes);
  // These two streams serve only as samples: their ops tables show which kind of stream the tree
  // chose for a window.
  MeStream* plain = me_substream_new(memory, 0, 1, 0);
  MeStream* buffered = me_bufstream_new(memory, 0, 1, 0);
  me_stream_addref(plain);
  me_stream_addref(buffered);
  streams_.push_back(plain);
  streams_.push_back(buffered);

  MeLoadOptions share{1};
  struct {
    MeStream* source;
    const MeObjectOps* expected;
  } cases[] = {{memory, plain->object.ops}, {file, buffered->object.ops}};
  for (const auto& c : cases) {
    MeResource* midi = nullptr;
    MeResource* seq = nullptr;
    ASSERT_EQ(me_resource_open(tree_, &midi, c.source, kMidi), 0);
    ASSERT_EQ(me_resource_load_by_index(tree_, &seq, ME_KIND_SEQUENCE, 0, midi, &share), 0);
    EXPECT_EQ(seq->stream->object.ops, c.expected);  // in place from memory, buffered from files
    char bytes[4];
    ASSERT_EQ(me_stream_read(seq->stream, bytes, 4), 4);
    EXPECT_EQ(std::string(bytes, 4), "MThd");
    me_resource_release(tree_, seq);
    me_resource_release(tree_, midi);
  }
  // Two different files never share an identity.
  dir.Write("other.mid", kMidiBytes);
  MeStream* other = me_file_stream_open(Wide(dir.File("other.mid")).c_str(), 1, 0, &status);
  me_stream_addref(other);
  streams_.push_back(other);
  MeResource* x = nullptr;
  MeResource* y = nullptr;
  ASSERT_EQ(me_resource_open(tree_, &x, file, kMidi), 0);
  ASSERT_EQ(me_resource_open(tree_, &y, other, kMidi), 0);
  // Both files hold the same bytes, so the difference comes from the URL that is hashed. `x` and
  // `y` stay loaded until TearDown destroys the engine.
  EXPECT_NE(x->identity.hash, y->identity.hash);
}

TEST_F(ResourceTree, BankList) {
  EXPECT_EQ(me_engine_bank_table(engine_, nullptr, 0), ME_E_NO_BANK);
  EXPECT_EQ(me_engine_add_bank(engine_, nullptr, 0), ME_E_NULL);
  MeResource* first = nullptr;
  MeResource* second = nullptr;
  // The same bytes are opened twice from separate streams, giving two banks whose order in the
  // list can be told apart by pointer.
  ASSERT_EQ(me_resource_open(tree_, &first, Memory(kBankBytes), kBank), 0);
  ASSERT_EQ(me_resource_open(tree_, &second, Memory(kBankBytes), kBank), 0);
  ASSERT_EQ(me_engine_add_bank(engine_, first, 0), 0);
  ASSERT_EQ(me_engine_add_bank(engine_, second, 5), 0);  // past the end: last
  EXPECT_EQ(me_engine_bank_count(engine_), 2);
  EXPECT_EQ(me_engine_bank_resource(engine_, 0), first);
  EXPECT_EQ(me_engine_bank_resource(engine_, 1), second);
  EXPECT_EQ(me_engine_bank_resource(engine_, 2), nullptr);
  EXPECT_EQ(Refs(first), 3);  // the caller's, the bank list's, and the collection's
  MeBankIds ids[3];
  ASSERT_EQ(me_engine_bank_table(engine_, ids, 3), 0);
  EXPECT_TRUE(me_identity_equal(&ids[0].bank, &first->identity));
  EXPECT_TRUE(me_identity_equal(&ids[1].bank, &second->identity));
  EXPECT_EQ(ids[0].collection.id, 77);
  // With two banks the valid indexes are 0 and 1. Adding past the end is accepted, removing past
  // it is not.
  EXPECT_EQ(me_engine_remove_bank(engine_, 2), ME_E_NOT_FOUND);
  ASSERT_EQ(me_engine_remove_bank(engine_, 0), 0);
  EXPECT_EQ(me_engine_bank_resource(engine_, 0), second);
  // Removal gives back both the list's and the collection's reference, 3 - 2 = 1, and `second`
  // moves down to index 0.
  EXPECT_EQ(Refs(first), 1);
  me_resource_release(tree_, first);
  me_resource_release(tree_, second);  // the bank list still holds it; the engine frees the rest
  EXPECT_EQ(me_engine_bank_count(engine_), 1);
}
