/*
 * Tests the chunk reader and the record unpacker on streams held in memory. Helpers build chunk
 * files as strings, Source wraps one in a stream, and OpenAndWalk opens it and visits the whole
 * tree through Walk. Well-formed input is checked for ids, offsets and navigation, while truncated
 * files and huge sizes must end in an engine error rather than a hang. The unpacker tests then
 * cover format letters, byte order, padding and refused formats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/sound/engine/EngineHolders.h"
#include "tests/sound/engine/ChunkBuilder.h"

using namespace chunk_builder;

namespace {

// Keeps the string beside the stream opened on it, so the buffer lives until the destructor has
// released the stream. A byteOrder of 0 reads little-endian and a non-zero one big-endian.
struct Source {
  std::string bytes;
  MeStream* stream;
  explicit Source(std::string b, uint8_t byteOrder = 0) : bytes(std::move(b)) {
    int status = -1;
    stream = me_stream_open_memory(bytes.data(), int32_t(bytes.size()), byteOrder, 0, &status);
    me_stream_addref(stream);
  }
  ~Source() { me_stream_release(stream); }
};

// The first character sits in the id's high byte: 0x4C495354 becomes LIST.
std::string Tag(uint32_t id) {
  std::string s(4, ' ');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(id >> (24 - 8 * i));
  return s;
}

// Walks every level it can enter; returns the first error (0 when the walk ended cleanly) and
// the ids seen. Every step moves forward, so the walk must end within a bounded number of steps.
int Walk(MeIffReader* r, std::vector<std::string>* seen, int depth = 0, int* steps = nullptr) {
  int local = 0;
  // The outermost call owns the counter and nested calls share it, so the limit of 10000 covers
  // the whole walk and not one level.
  if (!steps) steps = &local;
  MeChunkHeader h;
  for (;;) {
    // The walker's own failures are negative, which lets callers tell them from the engine's
    // positive error codes.
    if (++*steps > 10000) return -1;  // a hang
    int status = me_iff_next(r, &h);
    // Running out of chunks is how a level normally ends, so it is turned into success before the
    // general error check.
    if (status == ME_E_LEVEL_END) return 0;
    if (status != ME_OK) return status;
    if (seen) seen->push_back(std::string(depth, ' ') + Tag(h.id));
    if (!me_iff_is_group(h.id)) {
      // The data must be there too; read in pieces, as a declared size may be huge.
      char piece[4096];
      for (uint32_t left = h.size; left > 0;) {
        int32_t n = left < sizeof(piece) ? int32_t(left) : int32_t(sizeof(piece));
        status = me_iff_read(r, piece, n);
        if (status != ME_OK) return status;
        left -= uint32_t(n);
      }
    } else {
      // Entering and leaving are paired around the recursion. After the ascend the group is the
      // current chunk again, and the next step moves on to its sibling.
      if (me_iff_descend(r) != ME_OK) return -2;
      status = Walk(r, seen, depth + 1, steps);
      if (status != ME_OK) return status;
      if (me_iff_ascend(r) != ME_OK) return -3;
    }
  }
}

int OpenAndWalk(const std::string& bytes, std::vector<std::string>* seen = nullptr, uint8_t byteOrder = 0) {
  Source s(bytes, byteOrder);
  // Declared after the Source, the reader is destroyed first, while its stream is still held.
  engine_test::IffReader r(me_iff_reader_new(s.stream));
  int status = me_iff_open(r, s.stream);
  if (status == ME_OK) status = Walk(r, seen);
  return status;
}

}  // namespace

TEST(EngineIff, WalksNestedLevels) {
  std::vector<std::string> seen;
  EXPECT_EQ(OpenAndWalk(BankLike(), &seen), 0);
  // The leading spaces give the depth. "  name" after the two chunks at depth 4 shows that the
  // walk climbed back two levels and resumed in the right parent.
  EXPECT_EQ(seen, std::vector<std::string>({"colh", "LIST", " LIST", "  insh", "  LIST", "   LIST", "    rgnh",
                                            "    wsmp", "  name", "ptbl", "LIST", " LIST", "  data"}));
}

TEST(EngineIff, StepsAscendsAndRewinds) {
  Source s(Group("FORM", "TEST",
                 {Chunk("abcd", "xyz"), Group("LIST", "sub ", {Chunk("x   ", "1234")}), Chunk("last", "ok")}));
  engine_test::IffReader r(me_iff_reader_new(nullptr));
  // Before any open there is no level to step through, and a null header pointer is accepted.
  EXPECT_EQ(me_iff_next(r, nullptr), ME_E_NO_LEVEL);
  EXPECT_EQ(me_iff_rewind(r), ME_E_READ);
  ASSERT_EQ(me_iff_open(r, s.stream), 0);
  EXPECT_EQ(me_iff_ascend(r), ME_E_OUTERMOST);
  MeChunkHeader h;
  ASSERT_EQ(me_iff_next(r, &h), 0);
  EXPECT_EQ(h.id, me_fourcc("abcd"));
  EXPECT_EQ(h.size, 3u);
  // The outer group's id, size and type take 12 bytes, so its first child starts there.
  EXPECT_EQ(h.offset, 12);
  // The refused descend must not move the reader: the next step still reaches the LIST.
  EXPECT_EQ(me_iff_descend(r), ME_E_NOT_GROUP);
  ASSERT_EQ(me_iff_next(r, &h), 0);
  EXPECT_EQ(h.id, me_fourcc("LIST"));
  EXPECT_EQ(h.offset, 24);  // the pad byte of the odd chunk is skipped
  EXPECT_EQ(h.formType, me_fourcc("sub "));
  ASSERT_EQ(me_iff_descend(r), 0);
  ASSERT_EQ(me_iff_next(r, &h), 0);
  EXPECT_EQ(h.id, me_fourcc("x   "));
  EXPECT_EQ(me_iff_next(r, &h), ME_E_LEVEL_END);
  ASSERT_EQ(me_iff_ascend(r), 0);
  me_iff_current(r, &h);
  EXPECT_EQ(h.id, me_fourcc("LIST"));
  ASSERT_EQ(me_iff_next(r, &h), 0);
  EXPECT_EQ(h.id, me_fourcc("last"));
  EXPECT_EQ(me_iff_next(r, &h), ME_E_LEVEL_END);  // the last child ends at the parent's end
  // Rewinding returns to the start of the level, so the first chunk comes up again. The searches
  // below rewind too, which puts the whole level ahead of them.
  ASSERT_EQ(me_iff_rewind(r), 0);
  ASSERT_EQ(me_iff_next(r, &h), 0);
  EXPECT_EQ(h.id, me_fourcc("abcd"));
  uint32_t size = 0;
  EXPECT_EQ(me_iff_find(r, me_fourcc("last"), &size), 0);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(me_iff_find(r, me_fourcc("nope"), &size), ME_E_CHUNK_NOT_FOUND);
  me_iff_rewind(r);
  EXPECT_EQ(me_iff_find_group(r, me_fourcc("sub ")), 0);
  me_iff_rewind(r);
  EXPECT_EQ(me_iff_find_group(r, me_fourcc("nope")), ME_E_CHUNK_NOT_FOUND);

  // Reading an odd-sized record skips its pad byte.
  me_iff_rewind(r);
  char record[3];
  ASSERT_EQ(me_iff_read_struct(r, me_fourcc("abcd"), record, "3c"), 0);
  EXPECT_EQ(std::string(record, 3), "xyz");
  // The position is 12 + 8 header bytes + 3 data bytes + 1 pad byte = 24, the start of the LIST.
  EXPECT_EQ(me_stream_tell(s.stream), 24);
  me_iff_rewind(r);
  uint32_t big[2];
  EXPECT_EQ(me_iff_read_struct(r, me_fourcc("last"), big, "2i"), ME_E_MALFORMED);  // shorter than its record
}

TEST(EngineIff, OpenNeedsAGroup) {
  Source plain(Chunk("data", "12345678"));
  engine_test::IffReader r(me_iff_reader_new(plain.stream));
  EXPECT_EQ(me_iff_open(r, plain.stream), ME_E_UNKNOWN_TYPE);
  Source riff(Group("RIFF", "WAVE", {Chunk("fmt ", "1234")}));  // not a group id here
  EXPECT_EQ(me_iff_open(r, riff.stream), ME_E_UNKNOWN_TYPE);
  // Six bytes cannot hold an id and a size, so the stream ends inside the header.
  Source tiny(std::string("FORM\0\0", 6));
  EXPECT_EQ(me_iff_open(r, tiny.stream), ME_E_END);
  EXPECT_EQ(me_iff_open(r, nullptr), ME_E_NULL);
  // The lower-case aiff counts as a group id too. An empty group opens normally and reports the
  // end of its level at the first step.
  for (const char* id : {"FORM", "aiff", "LIST", "CAT "}) {
    Source g(Group(id, "TYPE", {}));
    EXPECT_EQ(me_iff_open(r, g.stream), 0) << id;
    EXPECT_EQ(me_iff_next(r, nullptr), ME_E_LEVEL_END) << id;
  }
}

// A child is measured against its parent, so an excessive size is malformed at once. The outermost
// group has no parent, and its walk fails when the stream runs out. In 32 bits a child's data
// start of 20 plus 0xFFFFFFF0 would wrap to 4, which looks as if it lay inside the parent;
// 0x7FFFFFFF would overflow a signed sum instead.
TEST(EngineIff, SizesCannotWrapOrLeaveTheParent) {
  struct Case {
    const char* name;
    std::string bytes;
    int walk;
  };
  std::string inner = Chunk("abcd", "1234");
  Case cases[] = {
      {"child past its parent", Group("FORM", "TEST", {std::string("big ") + Size32(0x100, false) + "1234"}),
       ME_E_MALFORMED},
      {"child size 0xFFFFFFF0", Group("FORM", "TEST", {std::string("big ") + Size32(0xFFFFFFF0, false) + "1234"}),
       ME_E_MALFORMED},
      {"child size 0x7FFFFFFF", Group("FORM", "TEST", {std::string("big ") + Size32(0x7FFFFFFF, false) + "1234"}),
       ME_E_MALFORMED},
      {"group size 0xFFFFFFF0", std::string("FORM") + Size32(0xFFFFFFF0, false) + "TEST" + inner + inner, ME_E_END},
      {"group size 0x7FFFFFFF", std::string("FORM") + Size32(0x7FFFFFFF, false) + "TEST" + inner, ME_E_END},
      {"nested group past its parent",
       Group("FORM", "TEST", {std::string("LIST") + Size32(0xFFFFFFF0, false) + "sub " + inner}), ME_E_MALFORMED},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenAndWalk(c.bytes), c.walk) << c.name;
}

TEST(EngineIff, TruncatedAndOversizedFixturesFailCleanly) {
  struct Fixture {
    std::string bytes;
    bool bigEndian;
  } fixtures[] = {
      {BankLike(), false},
      {Group("FORM", "AIFF", {Chunk("COMM", std::string(18, '\1'), true), Chunk("SSND", std::string(33, '\2'), true)},
             true),
       true},
  };
  // Ids in the fixtures consist of letters and spaces, which the filler bytes 1 and 2 are not, so
  // data is not mistaken for an id.
  auto isIdByte = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' '; };
  for (const Fixture& f : fixtures) {
    const std::string& full = f.bytes;
    ASSERT_EQ(OpenAndWalk(full, nullptr, f.bigEndian), 0);
    // Prefixes at least two bytes short must fail. The one lacking just the last byte may also
    // walk to a normal end, so it is checked separately below.
    for (size_t n = 0; n + 1 < full.size(); ++n) {
      int status = OpenAndWalk(full.substr(0, n), nullptr, f.bigEndian);
      EXPECT_GT(status, 0) << n;  // an error code, never a hang or a clean walk of half a file
    }
    EXPECT_GE(OpenAndWalk(full.substr(0, full.size() - 1), nullptr, f.bigEndian), 0);  // only a pad byte short
    // Every size field (the 4 bytes after an id) set to huge values.
    for (size_t at = 4; at + 4 <= full.size(); ++at) {
      // This also matches windows that straddle a form type and the id after it, such as IFFC in
      // AIFFCOMM, so some ids are overwritten as well. The check below therefore accepts success
      // or an engine error and rejects just the walker's negative codes.
      bool afterId =
          isIdByte(full[at - 4]) && isIdByte(full[at - 3]) && isIdByte(full[at - 2]) && isIdByte(full[at - 1]);
      if (!afterId) continue;
      for (uint32_t huge : {0xFFFFFFF0u, 0x7FFFFFFFu}) {
        std::string bad = full;
        bad.replace(at, 4, Size32(huge, f.bigEndian));
        EXPECT_GE(OpenAndWalk(bad, nullptr, f.bigEndian), 0) << at;
      }
    }
  }
}

TEST(EngineIff, UnpackerLettersAndAlignment) {
  const std::string bytes("\x01\x02\x03\x04", 4);
  for (uint8_t order : {ME_BIG_ENDIAN, ME_LITTLE_ENDIAN}) {
    Source s(bytes, order);
    uint16_t two[2];
    ASSERT_EQ(me_stream_unpack(s.stream, two, "2s"), 0);
    EXPECT_EQ(two[0], order ? 0x0102 : 0x0201);
    EXPECT_EQ(two[1], order ? 0x0304 : 0x0403);
    // Unpacking advances the stream, so it goes back to 0 before the same bytes are read with
    // another letter.
    me_stream_seek(s.stream, 0);
    uint32_t tag = 0;
    ASSERT_EQ(me_stream_unpack(s.stream, &tag, "t"), 0);
    // A tag is read with its first byte highest in both byte orders, unlike s and a, which follow
    // the stream.
    EXPECT_EQ(tag, 0x01020304u);
    me_stream_seek(s.stream, 0);
    uint32_t word = 0;
    ASSERT_EQ(me_stream_unpack(s.stream, &word, "a"), 0);
    EXPECT_EQ(word, order ? 0x01020304u : 0x04030201u);
  }
  Source s(std::string("\x7F\x01\x00\x00\x00", 5));
  struct {
    char c;
    uint32_t i;
  } ci;
  // Five stream bytes fill an eight-byte struct: c goes to offset 0 and i to its aligned offset 4.
  // The 0xAA pattern shows whether the bytes between them were written.
  memset(&ci, 0xAA, sizeof(ci));
  ASSERT_EQ(me_stream_unpack(s.stream, &ci, "ci"), 0);
  EXPECT_EQ(ci.c, 0x7F);
  EXPECT_EQ(ci.i, 1u);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&ci)[1], 0xAA);  // padding untouched

  Source d(std::string("\x11\x22\x33\x44\x55\x66\x77\x88\x01\x02\x03\x04\x05\x06\x07\x08", 16));
  struct {
    uint32_t a;
    uint16_t b, c;
    uint8_t d[8];
  } dlsid;
  // The letters mirror the struct: 4 + 2 * 2 + 8 = 16 bytes, with no padding.
  ASSERT_EQ(me_stream_unpack(d.stream, &dlsid, "i2s8c"), 0);
  EXPECT_EQ(dlsid.a, 0x44332211u);
  EXPECT_EQ(dlsid.b, 0x6655);
  EXPECT_EQ(dlsid.c, 0x8877);
  EXPECT_EQ(dlsid.d[7], 8);

  Source x(bytes);
  // An unknown letter, a count without a letter and an oversized count are all refused before the
  // stream moves.
  EXPECT_EQ(me_stream_unpack(x.stream, &ci, "x"), ME_E_BAD_FORMAT);
  EXPECT_EQ(me_stream_unpack(x.stream, &ci, "2"), ME_E_BAD_FORMAT);
  EXPECT_EQ(me_stream_unpack(x.stream, &ci, "99999999i"), ME_E_BAD_FORMAT);
  EXPECT_EQ(me_stream_tell(x.stream), 0);  // nothing read

  // Records above the local buffer, and records that run past the stream.
  Source many(std::string(40, '\x01'));
  uint32_t ten[10];
  ASSERT_EQ(me_stream_unpack(many.stream, ten, "10i"), 0);
  EXPECT_EQ(ten[9], 0x01010101u);
  // Four bytes remain, while 2i needs eight.
  me_stream_seek(many.stream, 36);
  EXPECT_EQ(me_stream_unpack(many.stream, ten, "2i"), ME_E_END);
  // A count belongs to the letter after it and a bare letter counts once, so 14ii is 56 + 4 bytes
  // and the whole record is 92.
  EXPECT_EQ(me_unpack_size("4c4c2s3i14ii4ci"), 4 + 4 + 4 + 12 + 56 + 4 + 4 + 4);
}
