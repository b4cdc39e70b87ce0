/*
 * Checks that memory, file, window and buffered streams behave alike behind one set of functions,
 * then tests what is special to each kind. A table of factories feeds the common test; every
 * factory also lists the parent streams it made, so that the test can release them. The last part
 * puts a counting stream under a buffered one to see which reads get through, and checks reference
 * counts and the ownership of memory blocks. A new stream starts without a reference, so the tests
 * add one before use and release it once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/core/Memory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/util/MeText.h"
#include "tests/support/TestSupport.h"

using testing_support::TempDir;
using testing_support::Wide;

namespace {

// 7 is odd, so the values repeat only after 256 bytes and data read from a wrong offset nearby
// does not match.
std::string Pattern(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return bytes;
}

// Releases the stream at scope end (the test holds one reference).
struct Held {
  MeStream* s;
  // Takes the first reference, since creating a stream gives none. BufferedStreamThresholds
  // depends on this: its spy is destroyed when the last Held goes, with no other release.
  explicit Held(MeStream* stream) : s(stream) { me_stream_addref(s); }
  ~Held() { me_stream_release(s); }
};

// Returns the bytes that were really read, so a short read gives a short string. End (0) and
// failure (-1) both give an empty one; got tells them apart.
std::string ReadN(MeStream* s, int32_t n, int32_t* got = nullptr) {
  std::string out(static_cast<size_t>(n), '\0');
  int32_t r = me_stream_read(s, out.data(), n);
  if (got) *got = r;
  out.resize(r > 0 ? static_cast<size_t>(r) : 0);
  return out;
}

struct StreamCase {
  const char* name;
  // Makes the stream under test (reference added); `expected` gets the bytes it carries.
  std::function<MeStream*(TempDir&, std::string& expected, std::vector<MeStream*>& parents)> make;
  // Whether me_stream_map can hand out a pointer. Windows and buffers follow their parent: true
  // over memory, false over a file.
  bool maps;
  // Windows and buffered streams report the URL of what they read from, so only the scheme is
  // compared.
  const char* urlPrefix;
};

// Memory streams borrow this string and do not copy it, so it has to outlive them. 600 bytes are
// more than two fills of the 256-byte buffer.
const std::string kData = Pattern(600);

// The reference added here belongs to parents, and the test gives it back at its end.
MeStream* Memory(std::vector<MeStream*>& parents) {
  int status = -1;
  MeStream* m = me_stream_open_memory(kData.data(), 600, ME_BIG_ENDIAN, 0, &status);
  me_stream_addref(m);
  parents.push_back(m);
  return m;
}

// Writes the file before opening it. The directory belongs to the caller.
MeStream* File(TempDir& dir, std::vector<MeStream*>& parents) {
  dir.Write("data.bin", kData);
  int status = -1;
  MeStream* f = me_file_stream_open(Wide(dir.File("data.bin")).c_str(), ME_BIG_ENDIAN, ME_STREAM_MODE_READ, &status);
  me_stream_addref(f);
  parents.push_back(f);
  return f;
}

// Adds the test's own reference. For the plain memory and file cases the same stream is also in
// parents, so it holds two references and is released twice.
MeStream* Top(MeStream* s) {
  me_stream_addref(s);
  return s;
}

// The windows cover bytes 50 to 549 of 600. With data left on both sides, a read that ignores the
// offset or the window's end returns visibly wrong bytes.
const StreamCase kCases[] = {
    {"memory",
     [](TempDir&, std::string& e, std::vector<MeStream*>& p) {
       e = kData;
       return Top(Memory(p));
     },
     true, "mem://0x"},
    {"file",
     [](TempDir& d, std::string& e, std::vector<MeStream*>& p) {
       e = kData;
       return Top(File(d, p));
     },
     false, "file://"},
    {"sub of memory",
     [](TempDir&, std::string& e, std::vector<MeStream*>& p) {
       e = kData.substr(50, 500);
       return Top(me_substream_new(Memory(p), 50, 500, ME_BIG_ENDIAN));
     },
     true, "mem://0x"},
    {"sub of file",
     [](TempDir& d, std::string& e, std::vector<MeStream*>& p) {
       e = kData.substr(50, 500);
       return Top(me_substream_new(File(d, p), 50, 500, ME_BIG_ENDIAN));
     },
     false, "file://"},
    {"buffered over file",
     [](TempDir& d, std::string& e, std::vector<MeStream*>& p) {
       e = kData.substr(50, 500);
       return Top(me_bufstream_new(File(d, p), 50, 500, ME_BIG_ENDIAN));
     },
     false, "file://"},
    {"buffered over memory",
     [](TempDir&, std::string& e, std::vector<MeStream*>& p) {
       e = kData.substr(50, 500);
       return Top(me_bufstream_new(Memory(p), 50, 500, ME_BIG_ENDIAN));
     },
     true, "mem://0x"},
};

}  // namespace

TEST(EngineStream, EveryKindReadsSeeksAndReportsTheSameWay) {
  for (const StreamCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string expected;
    std::vector<MeStream*> parents;
    // The stream under test comes with the reference from Top; its parents were added to the
    // vector by Memory or File.
    MeStream* s = c.make(dir, expected, parents);
    ASSERT_NE(s, nullptr);
    const auto n = static_cast<int32_t>(expected.size());
    EXPECT_EQ(me_stream_length(s), n);
    EXPECT_EQ(ReadN(s, 10), expected.substr(0, 10));
    EXPECT_EQ(me_stream_tell(s), 10);
    EXPECT_EQ(me_stream_error(s), 0);

    EXPECT_EQ(me_stream_seek(s, 3), 3);
    EXPECT_EQ(ReadN(s, 1), expected.substr(3, 1));
    // The position is 3 + 1 = 4 after the read, so skipping 5 answers 9, the new position and not
    // the distance.
    EXPECT_EQ(me_stream_skip(s, 5), 9);
    EXPECT_EQ(ReadN(s, 300), expected.substr(9, 300));  // larger than a buffer
    EXPECT_EQ(me_stream_tell(s), 309);

    // Big-endian numbers.
    me_stream_seek(s, 20);
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    uint32_t tag = 0;
    // Builds the expected number by hand. The uint8_t casts keep bytes above 0x7F from being
    // extended with sign bits.
    auto be32 = [&](size_t at) {
      return (uint32_t(uint8_t(expected[at])) << 24) | (uint32_t(uint8_t(expected[at + 1])) << 16) |
             (uint32_t(uint8_t(expected[at + 2])) << 8) | uint8_t(expected[at + 3]);
    };
    EXPECT_EQ(me_stream_read_u32(s, &u32), 0);
    EXPECT_EQ(u32, be32(20));
    EXPECT_EQ(me_stream_read_u16(s, &u16), 0);
    // The 16-bit number at 24 is the upper half of the 32-bit one there. The tag then starts at
    // 26, so it is read from an address that is no multiple of 4.
    EXPECT_EQ(u16, be32(24) >> 16);
    EXPECT_EQ(me_stream_read_fourcc(s, &tag), 0);
    EXPECT_EQ(tag, be32(26));
    EXPECT_EQ(me_stream_needs_swap(s), 1);

    // The end of the data.
    int32_t got = 0;
    me_stream_seek(s, n - 4);
    // A short read delivers what is left and sets the end state; the count is not an error code.
    EXPECT_EQ(ReadN(s, 16, &got), expected.substr(n - 4));
    EXPECT_EQ(got, 4);
    EXPECT_EQ(me_stream_error(s), ME_E_END);
    me_stream_seek(s, n - 2);
    // Two bytes are left for a four-byte number, so the call fails and does not return a partial
    // value.
    EXPECT_EQ(me_stream_read_u32(s, &u32), ME_E_END);

    int status = -1;
    me_stream_seek(s, 8);
    const uint8_t* p = me_stream_map(s, 4, &status);
    if (c.maps) {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 4), expected.substr(8, 4));
      EXPECT_EQ(me_stream_tell(s), 8);  // mapping does not move
      // From position 8 a mapping of n bytes would run 8 past the end, and a mapping is never
      // shortened.
      EXPECT_EQ(me_stream_map(s, n, &status), nullptr);
      EXPECT_EQ(status, ME_E_END);
    } else {
      EXPECT_EQ(p, nullptr);
      EXPECT_EQ(status, ME_E_UNSUPPORTED);
    }
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(std::string(me_stream_url(s)).rfind(c.urlPrefix, 0), 0u) << me_stream_url(s);

    EXPECT_EQ(me_stream_read(s, nullptr, 4), -1);
    EXPECT_EQ(me_stream_error(s), ME_E_BAD_ARG);

    // One release for each added reference: the one from Top here, those in parents below.
    me_stream_release(s);
    for (MeStream* parent : parents) me_stream_release(parent);
  }
}

TEST(EngineStream, MemoryEndAndPastTheEnd) {
  const char bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int status = -1;
  Held m(me_stream_open_memory(bytes, 10, 0, 0, &status));
  char buf[16];
  EXPECT_EQ(me_stream_read(m.s, buf, 16), 10);
  EXPECT_EQ(m.s->state, ME_STREAM_END);
  EXPECT_EQ(me_stream_error(m.s), ME_E_END);
  // Seeking past the end is allowed and clears the error; the end shows again at the next read.
  EXPECT_EQ(me_stream_seek(m.s, 20), 20);
  EXPECT_EQ(me_stream_error(m.s), 0);
  EXPECT_EQ(me_stream_read(m.s, buf, 4), 0);
  EXPECT_EQ(me_stream_error(m.s), ME_E_END);
  // Past the end even a read of nothing reports the end; at the very end it does not.
  me_stream_seek(m.s, 20);
  EXPECT_EQ(me_stream_read(m.s, buf, 0), 0);
  EXPECT_EQ(me_stream_error(m.s), ME_E_END);
  me_stream_seek(m.s, 10);
  EXPECT_EQ(me_stream_read(m.s, buf, 0), 0);
  EXPECT_EQ(me_stream_error(m.s), 0);
  me_stream_seek(m.s, 20);
  EXPECT_EQ(me_stream_map(m.s, 0, &status), nullptr);  // past the end
  EXPECT_EQ(status, ME_E_END);
  EXPECT_EQ(me_stream_map(m.s, -1, &status), nullptr);
  EXPECT_EQ(status, ME_E_BAD_ARG);
  // A memory stream answers -1 to a negative position, unlike an open file stream, which answers
  // its old one.
  EXPECT_EQ(me_stream_seek(m.s, -1), -1);
  EXPECT_EQ(me_stream_error(m.s), ME_E_BAD_ARG);
  // A skip that would leave the 32-bit range fails instead of wrapping.
  me_stream_seek(m.s, 0x7FFFFFF0);
  // 0x7FFFFFF0 + 0x100 is above the largest int32_t, 0x7FFFFFFF.
  EXPECT_EQ(me_stream_skip(m.s, 0x100), -1);
  EXPECT_EQ(me_stream_read(m.s, buf, 4), 0);

  // A null block is refused when it has a length.
  EXPECT_EQ(me_stream_open_memory(nullptr, 4, 0, 0, &status), nullptr);
  EXPECT_EQ(status, ME_E_NO_MEMORY);
}

TEST(EngineStream, ErrorMappingOfEveryState) {
  const char bytes[1] = {0};
  int status = -1;
  Held m(me_stream_open_memory(bytes, 1, 0, 0, &status));
  const int table[][2] = {{0, 0}, {1, 29}, {2, 32}, {3, 33}, {4, 29}, {5, 4}, {6, 26}, {7, 27}, {8, 30}};
  for (const auto& row : table) {
    // Sets the state directly so that each one can be checked without causing the failure behind
    // it. States 1 and 4 share one error code.
    m.s->state = static_cast<uint8_t>(row[0]);
    EXPECT_EQ(me_stream_error(m.s), row[1]) << row[0];
  }
}

TEST(EngineStream, MemoryUrlNamesTheBlockAddress) {
  int status = -1;
  // The address is only printed: with length 0 there is nothing to read behind it.
  Held m(me_stream_open_memory(reinterpret_cast<void*>(uintptr_t{0xAB00}), 0, 0, 0, &status));
  EXPECT_STREQ(me_stream_url(m.s), "mem://0xab00");
  Held sub(me_stream_open_sub(m.s, 0, 0, 0));
  // A window adds nothing to the URL, not even its offset.
  EXPECT_STREQ(me_stream_url(sub.s), "mem://0xab00");
}

TEST(EngineStream, TwoFilesHaveDifferentUrls) {
  TempDir dir;
  dir.Write("a.dls", "x");
  dir.Write("b.dls", "y");
  int status = -1;
  Held a(me_file_stream_open(Wide(dir.File("a.dls")).c_str(), 0, 0, &status));
  Held b(me_file_stream_open(Wide(dir.File("b.dls")).c_str(), 0, 0, &status));
  EXPECT_EQ(std::string(me_stream_url(a.s)), "file://" + dir.File("a.dls"));
  EXPECT_STRNE(me_stream_url(a.s), me_stream_url(b.s));
  // A path given with the scheme keeps one scheme.
  Held c(me_file_stream_open(Wide("file://" + dir.File("a.dls")).c_str(), 0, 0, &status));
  EXPECT_STREQ(me_stream_url(c.s), me_stream_url(a.s));
}

TEST(EngineStream, FileStreamStates) {
  MeStream* s = me_file_stream_new(0);
  Held h(s);
  EXPECT_EQ(s->state, ME_STREAM_CLOSED);
  EXPECT_EQ(me_stream_tell(s), -1);
  // Seeking a closed stream fails and answers the old position, which is -1 here, as tell reports.
  EXPECT_EQ(me_stream_seek(s, 4), -1);  // the old position
  EXPECT_EQ(me_stream_error(s), ME_E_SEEK);
  EXPECT_STREQ(me_stream_url(s), "");
  TempDir dir;
  dir.Write("f.bin", "abcdef");
  // The same object is opened, closed and opened again, so open must start from a clean state
  // after the failed seek.
  ASSERT_EQ(me_stream_open(s, Wide(dir.File("f.bin")).c_str(), ME_STREAM_MODE_READ), 0);
  EXPECT_EQ(me_stream_tell(s), 0);
  EXPECT_EQ(me_stream_seek(s, -5), 0);  // refused: the old position
  EXPECT_EQ(me_stream_error(s), ME_E_SEEK);
  EXPECT_EQ(me_stream_close(s), 0);
  EXPECT_EQ(s->state, ME_STREAM_CLOSED);
  EXPECT_EQ(me_stream_tell(s), -1);
  // A failed open has to leave the stream closed, not half open.
  EXPECT_EQ(me_stream_open(s, u"/no/such/file", ME_STREAM_MODE_READ), ME_E_FILE_OPEN);
  EXPECT_EQ(s->state, ME_STREAM_CLOSED);
}

TEST(EngineStream, SubStreamWindows) {
  int status = -1;
  Held m(me_stream_open_memory(kData.data(), 600, 0, 0, &status));
  // Parks the parent away from 0 and from the window, so that a read through the window that moves
  // it is noticed.
  me_stream_seek(m.s, 77);
  Held sub(me_substream_new(m.s, 100, 200, 0));
  char buf[8];
  EXPECT_EQ(me_stream_read(sub.s, buf, 8), 8);
  EXPECT_EQ(me_stream_tell(m.s), 77);  // the parent's position is left alone
  EXPECT_EQ(std::string(buf, 8), kData.substr(100, 8));

  // A window of a window equals the window made on the grandparent at the summed offset.
  Held inner(me_stream_open_sub(sub.s, 30, 40, 0));
  Held direct(me_substream_new(m.s, 130, 40, 0));
  EXPECT_EQ(ReadN(inner.s, 40), ReadN(direct.s, 40));
  // 150 + 60 = 210 is more than the window's 200 bytes, although the parent has them.
  EXPECT_EQ(me_stream_open_sub(sub.s, 150, 60, 0), nullptr);  // past the window
  EXPECT_EQ(me_stream_error(sub.s), ME_E_BAD_ARG);
  // The sum of the two does not fit in 32 bits, and wrapped it would look like a small or negative
  // end.
  EXPECT_EQ(me_stream_open_sub(sub.s, 0x7FFFFFFF, 0x7FFFFFFF, 0), nullptr);  // no wrap

  // Seeking past the window clamps the position but answers the request.
  EXPECT_EQ(me_stream_seek(sub.s, 500), 500);
  EXPECT_EQ(me_stream_read(sub.s, buf, 1), 0);
  EXPECT_EQ(me_stream_error(sub.s), ME_E_END);

  // A window whose offset lies past its parent reads nothing and cannot be told.
  Held far(me_substream_new(m.s, 0x7FFFFFF0, 0x100, 0));
  EXPECT_EQ(me_stream_tell(far.s), -1);
  // At position 0 the offset still fits in 32 bits, so this is a plain end and answers 0.
  EXPECT_EQ(me_stream_read(far.s, buf, 4), 0);
  me_stream_seek(far.s, 0x20);
  // 0x7FFFFFF0 + 0x20 is above the int32_t range, which is a failure, -1, and not the end.
  EXPECT_EQ(me_stream_read(far.s, buf, 4), -1);                  // offset + position does not fit
  // 0x20 + 0x10 fits in the window of 0x100, so only the summed offset can refuse it.
  EXPECT_EQ(me_stream_open_sub(far.s, 0x20, 0x10, 0), nullptr);  // nor offset + offset
  // A negative offset still gives a stream, but one that reports ME_E_BAD_ARG from the start and
  // refuses reads and mappings.
  Held negative(me_substream_new(m.s, -4, 10, 0));
  EXPECT_EQ(me_stream_error(negative.s), ME_E_BAD_ARG);
  EXPECT_EQ(me_stream_read(negative.s, buf, 4), -1);
  EXPECT_EQ(me_stream_map(negative.s, 1, &status), nullptr);
}

// A stream over a string that counts what is asked of it.
namespace {

struct SpyStream {
  // Has to stay the first member, because Spy and SpyDestroy cast the pointer to the base into one
  // to the whole struct.
  MeStream base;
  std::string data;
  int32_t position = 0;
  int reads = 0;
  // The sizes asked for, not the bytes delivered, in order of the calls.
  std::vector<int32_t> readSizes;
  // Points to a counter in the test, which outlives the spy and can be read after it is gone.
  int* destroyed = nullptr;
};

SpyStream* Spy(MeStream* s) { return reinterpret_cast<SpyStream*>(s); }

void SpyDestroy(MeObject* o) {
  auto* spy = reinterpret_cast<SpyStream*>(o);
  // Counts before the delete, since the pointer to the counter is in the spy.
  ++*spy->destroyed;
  delete spy;
}
int32_t SpyRead(MeStream* s, void* buffer, int32_t count) {
  SpyStream* spy = Spy(s);
  spy->reads++;
  spy->readSizes.push_back(count);
  // Negative when the position is past the data, because SpySeek takes any position; the next line
  // turns that into 0.
  int32_t left = static_cast<int32_t>(spy->data.size()) - spy->position;
  int32_t n = left < count ? (left < 0 ? 0 : left) : count;
  if (n > 0) memcpy(buffer, spy->data.data() + spy->position, static_cast<size_t>(n));
  spy->position += n;
  // A short read means the end, as in the real streams.
  s->state = n < count ? ME_STREAM_END : ME_STREAM_OK;
  return n;
}
int32_t SpySeek(MeStream* s, int32_t position) {
  Spy(s)->position = position;
  s->state = 0;
  return position;
}
int32_t SpyTell(MeStream* s) { return Spy(s)->position; }
const uint8_t* SpyMap(MeStream*, int32_t, int* status) {
  *status = ME_E_UNSUPPORTED;
  return nullptr;
}
int32_t SpyLength(MeStream* s) { return static_cast<int32_t>(Spy(s)->data.size()); }
int SpyClose(MeStream*) { return 0; }

// Supplies its own functions where calls are counted or the string is needed, and uses the
// engine's generic ones elsewhere.
const MeStreamOps kSpyOps = {
    .object = {.destroy = SpyDestroy},
    .read = SpyRead,
    .seek = SpySeek,
    .skip = me_stream_generic_skip,
    .tell = SpyTell,
    .byte_order = me_stream_generic_byte_order,
    .map = SpyMap,
    .needs_swap = me_stream_generic_needs_swap,
    .length = SpyLength,
    .url = me_stream_generic_url,
    .open_sub = me_substream_new,
    .close = SpyClose,
    .open = nullptr,  // file streams only
};

SpyStream* NewSpy(const std::string& data, int* destroyed) {
  auto* spy = new SpyStream;
  // new leaves base without values, so it has to be set up before the spy is used as a stream. The
  // spy is returned without a reference; the first window on it becomes its owner.
  me_stream_init(&spy->base, &kSpyOps, 0, 0, 0);
  spy->data = data;
  spy->destroyed = destroyed;
  return spy;
}

}  // namespace

TEST(EngineStream, BufferedStreamThresholds) {
  int destroyed = 0;
  SpyStream* spy = NewSpy(kData, &destroyed);
  {
    // The 0 and 600 make the window cover the spy's whole string.
    Held b(me_bufstream_new(&spy->base, 0, 600, 0));
    // A large read from a fresh buffer goes straight to the window.
    EXPECT_EQ(ReadN(b.s, 300), kData.substr(0, 300));
    // One request of 300, not a fill of 256 and a rest: the buffer is bypassed.
    EXPECT_EQ(spy->readSizes, std::vector<int32_t>({300}));
    // A small read fills the buffer first; the next small reads come from it.
    EXPECT_EQ(ReadN(b.s, 3), kData.substr(300, 3));
    EXPECT_EQ(ReadN(b.s, 100), kData.substr(303, 100));
    // 303 + 100 = 403 is still inside the buffered bytes 300 to 555, so the second read causes no
    // request.
    EXPECT_EQ(spy->readSizes, std::vector<int32_t>({300, 256}));
    // Emptying the buffer exactly refills it at once with what the window still holds.
    EXPECT_EQ(ReadN(b.s, 153), kData.substr(403, 153));
    // 3 + 100 + 153 = 256 empties the buffer. 600 - 556 = 44 bytes are left in the window, so the
    // refill asks for 44 and does not run into the end, which keeps the error at 0.
    EXPECT_EQ(spy->readSizes, std::vector<int32_t>({300, 256, 44}));
    EXPECT_EQ(me_stream_error(b.s), 0);
    EXPECT_EQ(ReadN(b.s, 10), kData.substr(556, 10));
    EXPECT_EQ(spy->reads, 3);
    // Seeking inside the buffered range is served from memory too.
    EXPECT_EQ(me_stream_seek(b.s, 560), 560);
    // The buffer now holds 556 to 599, so going back from 566 to 560 stays inside it.
    EXPECT_EQ(ReadN(b.s, 4), kData.substr(560, 4));
    EXPECT_EQ(spy->reads, 3);
    // Seeking elsewhere empties it; reading past the end stops with state 8.
    EXPECT_EQ(me_stream_seek(b.s, 10), 10);
    EXPECT_EQ(ReadN(b.s, 2), kData.substr(10, 2));
    // 10 is outside the buffered range, which costs one new fill.
    EXPECT_EQ(spy->reads, 4);
    me_stream_seek(b.s, 590);
    int32_t got = 0;
    EXPECT_EQ(ReadN(b.s, 20, &got), kData.substr(590));
    EXPECT_EQ(got, 10);
    EXPECT_EQ(me_stream_error(b.s), ME_E_END);
    me_stream_seek(b.s, 100);
    // 500 of the 600 bytes asked for exist from position 100, and the read stops at the window's
    // end.
    EXPECT_EQ(ReadN(b.s, 600, &got), kData.substr(100));
    EXPECT_EQ(me_stream_error(b.s), ME_E_END);
    EXPECT_EQ(me_stream_tell(b.s), 600);
    // A window over the spy made by a window of the buffered stream.
    Held sub(me_stream_open_sub(b.s, 5, 5, 0));
    EXPECT_EQ(ReadN(sub.s, 5), kData.substr(5, 5));
    // The window has its own hold on the spy, so two streams keep it alive here.
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);  // the parent lives until its last window goes
}

TEST(EngineStream, OwnedBlocksAreFreedOnceAndBorrowedOnesNever) {
  auto* block = static_cast<char*>(MemAlloc(32));
  memcpy(block, "owned", 6);
  int status = -1;
  // The 1 hands the block over: the stream frees it, the test does not.
  MeStream* owned = me_stream_open_memory(block, 32, 0, 1, &status);
  me_stream_addref(owned);
  Held sub(me_substream_new(owned, 0, 6, 0));
  me_stream_release(owned);  // the sub-stream keeps it alive
  // Length 6 includes the terminator that memcpy copied along.
  EXPECT_EQ(ReadN(sub.s, 6), std::string("owned", 6));
  // The pointer is still valid after the release above only because the window holds a reference.
  EXPECT_EQ(me_stream_close(owned), 0);  // frees the block; the release below must not again
  char after[4];
  EXPECT_EQ(me_stream_read(sub.s, after, 4), -1);  // the parent is closed

  char borrowed[4] = {'k', 'e', 'e', 'p'};
  // The 0 leaves the block with the caller. It is an array on the stack, so a stream that tried to
  // free it would corrupt the heap or crash.
  MeStream* b = me_stream_open_memory(borrowed, 4, 0, 0, &status);
  me_stream_addref(b);
  me_stream_release(b);
  EXPECT_EQ(borrowed[0], 'k');
}
