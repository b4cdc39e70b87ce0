// SHA-1 against the standard's vectors and against coreutils' sha1sum.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "sound/engine/util/MeSha1.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Hex(const uint8_t digest[ME_SHA1_DIGEST_BYTES]) {
  std::string out;
  // Two hex digits and the terminator that snprintf writes.
  char two[3];
  for (int i = 0; i < ME_SHA1_DIGEST_BYTES; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    out += two;
  }
  return out;
}

std::string Sha1(const std::string& data) {
  uint8_t digest[ME_SHA1_DIGEST_BYTES];
  me_sha1_digest(data.data(), data.size(), digest);
  return Hex(digest);
}

TEST(Sha1, StandardVectors) {
  EXPECT_EQ(Sha1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // 56 bytes, the shortest length whose padding spills into a second block.
  EXPECT_EQ(Sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  // 1000000 bytes are exactly 15625 blocks of 64, so the padding takes a block of its own.
  EXPECT_EQ(Sha1(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// The padding needs one block up to 55 bytes in the last block and two from 56; 64 fills a block.
TEST(Sha1, PaddingEdgesMatchSha1sum) {
  testing_support::TempDir dir;
  // 119 and 120 repeat the 55 and 56 edge after one full block.
  for (size_t n : {55u, 56u, 63u, 64u, 65u, 119u, 120u}) {
    const std::string data(n, 'x');
    dir.Write("edge", data);
    auto r = testing_support::RunProgram({"sha1sum", dir.File("edge")});
    ASSERT_EQ(r.exitCode, 0) << "sha1sum (coreutils) must be installed";
    // sha1sum prints 40 hex digits first and the file name after them.
    EXPECT_EQ(Sha1(data), r.out.substr(0, 40)) << n;
  }
}

TEST(Sha1, EverySplitOfTheUpdatesGivesTheSameDigest) {
  std::string data;
  // 31 is odd, so all 200 bytes differ and a byte that is lost, repeated or swapped changes the
  // input.
  for (int i = 0; i < 200; ++i) data += static_cast<char>(i * 31 + 7);
  const std::string whole = Sha1(data);
  for (size_t first = 0; first <= data.size(); ++first) {
    // These lengths leave a partial block, complete one or cross its edge, depending on first.
    // With first 1, a second part of 63 fills the block exactly; the last length leaves nothing
    // for the third update.
    for (size_t second : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, data.size() - first}) {
      // Without this the length of the third update would wrap below zero.
      if (first + second > data.size()) continue;
      MeSha1 sha;
      me_sha1_init(&sha);
      me_sha1_update(&sha, data.data(), first);
      me_sha1_update(&sha, data.data() + first, second);
      me_sha1_update(&sha, data.data() + first + second, data.size() - first - second);
      uint8_t digest[ME_SHA1_DIGEST_BYTES];
      me_sha1_final(&sha, digest);
      ASSERT_EQ(Hex(digest), whole) << first << " + " << second;
    }
  }
}

TEST(Sha1, RandomBuffersMatchSha1sum) {
  testing_support::TempDir dir;
  // The fixed seed gives the same lengths and bytes on each run, so a failure can be repeated.
  std::mt19937 rng(1801);
  for (int round = 0; round < 12; ++round) {
    std::string data(rng() % 5000, '\0');
    for (char& c : data) c = static_cast<char>(rng());
    dir.Write("random", data);
    auto r = testing_support::RunProgram({"sha1sum", dir.File("random")});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(Sha1(data), r.out.substr(0, 40)) << data.size() << " bytes";
  }
}

}  // namespace
