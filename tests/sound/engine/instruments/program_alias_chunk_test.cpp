// The program-alias chunk: its three versions, its drum key table and its bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/engine/bank/MeAliasTable.h"
#include "sound/engine/instruments/MeProgramAliasChunk.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Builds program-alias chunks byte by byte, reads them from a memory stream and checks the alias
// table and the drum key table that come out. The builder can write a count or size that doesn't
// match the content, which the tests for malformed chunks rely on. A fixture keeps the bytes, the
// stream and the results of one read, so Reset has to run before the next one.
struct Alias {
  uint16_t fromBank, fromProgram, toBank, toProgram;
};

// Low byte first: 0x3C81 becomes 81 3C. The string is made from a list of chars, so zero bytes are
// kept.
std::string U16(uint32_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

std::string IdentityKeys() {
  std::string keys;
  for (int n = 0; n < 128; ++n) keys += char(n);
  return keys;
}

// version < 0: no version word (version 0).
std::string Chunk(int version, const std::string& keys, const std::vector<Alias>& entries, int64_t count = -1,
                  int64_t size = -1) {
  // Version 0 passed explicitly does write a word of 0, which the reader refuses. Only a negative
  // version leaves the word out.
  std::string body = version >= 0 ? U32(uint32_t(version)) : "";
  // A count of -1 stands for the real number of entries; any other is written as given, even if
  // the entries aren't there.
  body += keys + U32(uint32_t(count >= 0 ? count : int64_t(entries.size())));
  for (const Alias& a : entries) body += U16(a.fromBank) + U16(a.fromProgram) + U16(a.toBank) + U16(a.toProgram);
  return "pgal" + U32(uint32_t(size >= 0 ? size : int64_t(body.size()))) + body;
}

class PgalRead : public ::testing::Test {
 protected:
  int Read(const std::string& bytes) {
    int status = -1;
    // The stream is opened over these bytes and lives on after the call, while the tests pass
    // temporary strings, so the bytes are kept in the fixture.
    bytes_ = bytes;
    stream_ = me_stream_open_memory(bytes_.data(), int32_t(bytes_.size()), ME_LITTLE_ENDIAN, 0, &status);
    me_stream_addref(stream_);
    return me_pgal_read(stream_, &aliases_, keys_);
  }
  // The alias of (bank, program) as bank << 8 | program, or -1.
  int64_t Find(uint16_t bank, uint8_t program) {
    uint16_t toBank = 0;
    uint8_t toProgram = 0;
    if (me_alias_find(aliases_, bank, program, &toBank, &toProgram) != ME_OK) return -1;
    return int64_t{toBank} << 8 | toProgram;
  }
  // Clears both pointers so that TearDown can run it again after a test has already done so. The
  // alias table may be null after a read that gave none.
  void Reset() {
    if (aliases_) me_obj_release(&aliases_->header);
    aliases_ = nullptr;
    me_stream_release(stream_);
    stream_ = nullptr;
  }
  void TearDown() override { Reset(); }

  std::string bytes_;
  MeStream* stream_ = nullptr;
  MeAliasTable* aliases_ = nullptr;
  uint8_t keys_[128] = {};
};

TEST_F(PgalRead, VersionZeroHasNoVersionWord) {
  ASSERT_EQ(Read(Chunk(-1, IdentityKeys(), {{1, 7, 0, 4}})), ME_OK);
  EXPECT_EQ(keys_[0], 0);
  EXPECT_EQ(keys_[127], 127);
  // Bank 1 in the chunk is the low part of bank 121: 121 << 7 | 1 is 0x3C81.
  EXPECT_EQ(Find(0x3C81, 7), 0x3C80 << 8 | 4);
}

TEST_F(PgalRead, VersionsOneAndTwoNameBanksDifferently) {
  // Only the low 7 bits of a bank count in version 1: 0x0185 gives 5, and so bank 0x3C85.
  ASSERT_EQ(Read(Chunk(1, IdentityKeys(), {{1, 7, 0, 4}, {0x0185, 2, 3, 9}})), ME_OK);
  EXPECT_EQ(Find(0x3C81, 7), 0x3C80 << 8 | 4);
  EXPECT_EQ(Find(0x3C85, 2), 0x3C83 << 8 | 9);  // 7-bit LSBs of bank 121
  Reset();
  // Version 2 holds whole bank numbers cut to 14 bits, so 0x4003 becomes 0x0003.
  ASSERT_EQ(Read(Chunk(2, IdentityKeys(), {{0x3C81, 7, 0x3C80, 4}, {0x0005, 2, 0x4003, 9}})), ME_OK);
  EXPECT_EQ(Find(0x3C81, 7), 0x3C80 << 8 | 4);
  EXPECT_EQ(Find(0x0005, 2), 0x0003 << 8 | 9);  // 14-bit banks
}

TEST_F(PgalRead, KeysAndProgramsStayInRange) {
  std::string keys = IdentityKeys();
  keys[27] = char(0xA6);  // a note of 166 is note 38 of the 7-bit range
  // Programs keep 8 bits: 0x0107 is read as 7 and 0x0087 as 135, so the two entries stay apart.
  ASSERT_EQ(Read(Chunk(2, keys, {{0x3C80, 0x0107, 0x3C80, 1}, {0x3C80, 0x0087, 0x3C80, 2}})), ME_OK);
  EXPECT_EQ(keys_[27], 38);
  EXPECT_EQ(Find(0x3C80, 7), 0x3C80 << 8 | 1);  // the low byte of the program word
  EXPECT_EQ(Find(0x3C80, 135), 0x3C80 << 8 | 2);
}

TEST_F(PgalRead, EntryOntoItselfIsIgnored) {
  std::string keys = IdentityKeys();
  keys[27] = 38;
  ASSERT_EQ(Read(Chunk(1, keys, {{1, 7, 1, 7}})), ME_OK);
  // The only entry was dropped, so no alias table is made at all. The read still succeeds and
  // delivers the keys.
  EXPECT_EQ(aliases_, nullptr);
  EXPECT_EQ(keys_[27], 38);
}

TEST_F(PgalRead, MalformedChunksAreRefused) {
  const std::string keys = IdentityKeys();
  const std::string good = Chunk(2, keys, {{0x3C81, 7, 0x3C80, 4}});
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"version 3", Chunk(3, keys, {})},
      {"a version word of 0", Chunk(0, keys, {})},
      {"count beyond the chunk", Chunk(2, keys, {{0x3C81, 7, 0x3C80, 4}}, 2)},
      {"huge count", Chunk(2, keys, {}, 0x20000000)},
      {"no room for the key table", Chunk(2, keys.substr(0, 100), {})},
      {"size beyond the stream", Chunk(2, keys, {}, -1, 500)},
      {"another chunk", "pgaL" + good.substr(4)},
      {"empty", ""},
      {"header only", good.substr(0, 8)},
  };
  // The huge count is chosen for its product: 0x20000000 entries of 8 bytes are 2 to the 32nd,
  // which is 0 in 32 bits, so a bound worked out in 32 bits would let it pass.
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.bytes), ME_E_MALFORMED) << c.what;
    EXPECT_EQ(aliases_, nullptr) << c.what;
    Reset();
  }
  // Every cut of a good chunk is refused.
  for (size_t n = 0; n < good.size(); ++n) {
    std::string cut = good.substr(0, n);
    // From 8 bytes on, the size word is set to what is left after the header. The cut is then
    // refused for its missing content and not just for a size beyond the stream.
    if (n >= 8) cut.replace(4, 4, U32(uint32_t(n - 8)));
    EXPECT_EQ(Read(cut), ME_E_MALFORMED) << n;
    Reset();
  }
}

}  // namespace
