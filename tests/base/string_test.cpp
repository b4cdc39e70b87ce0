// Behaviour shared by the wide and the narrow string.
#include <gtest/gtest.h>

#include <string>

#include "base/text/CYStringA.h"
#include "base/text/CYStringW.h"

namespace {

// Maps a string class to its character type, so that one test body serves both. The primary
// template has no definition, so using another class fails to compile.
template <class S>
struct Traits;
template <>
struct Traits<CYStringW> {
  using Ch = YWCHAR;
};
template <>
struct Traits<CYStringA> {
  using Ch = char;
};

template <class S>
using Str = std::basic_string<typename Traits<S>::Ch>;

// Turns one byte into one character, which is right for ASCII alone. The returned temporary dies
// at the end of the full expression, so a call given T<S>(...).c_str() must copy the text, not
// keep the pointer.
template <class S>
Str<S> T(const std::string& ascii) {
  return Str<S>(ascii.begin(), ascii.end());
}

template <class S>
int Capacity(const S& s) {
  // The capacity includes the terminator's place: a request for 10 characters gives 11.
  return YStrBlock<typename Traits<S>::Ch>::Capacity(s.GetString());
}

template <class S>
Str<S> Text(const S& s) {
  return Str<S>(s.GetString());
}

// Both string classes point at the same static block while they have nothing allocated, so the
// check does not depend on S.
template <class S>
bool SharedEmptyUntouched() {
  const auto& b = g_strEmptyBlock;
  return b.header.capacity == 0 && b.header.length == 0 && b.text[0] == 0;
}

template <class S>
class CYStringTest : public testing::Test {};
using Forms = testing::Types<CYStringW, CYStringA>;
TYPED_TEST_SUITE(CYStringTest, Forms);

TYPED_TEST(CYStringTest, AnEmptyStringUsesTheSharedBufferAndNeverWritesIt) {
  using S = TypeParam;
  const void* shared = g_strEmptyBlock.text;
  {
    S s;
    EXPECT_EQ(shared, static_cast<const void*>(s.GetString()));
    EXPECT_EQ(0, s.GetLength());
    EXPECT_EQ(1, s.IsEmpty());
    EXPECT_EQ(0, s.GetString()[0]);
    s.Clear();
    EXPECT_EQ(0, s.Truncate(0));
    s.Empty();
    s.Assign(nullptr, -1);
    s.Assign(T<S>("").c_str(), -1);
    s.Append(T<S>("").c_str(), -1);
    // None of the calls above may allocate: clearing, or assigning or appending nothing, must
    // leave the string on the shared block.
    EXPECT_EQ(shared, static_cast<const void*>(s.GetString()));
  }  // destruction frees nothing (a free of the static block would fail under the sanitizer)
  S copy{S()};
  EXPECT_EQ(shared, static_cast<const void*>(copy.GetString()));
  EXPECT_TRUE(SharedEmptyUntouched<S>());
}

TYPED_TEST(CYStringTest, GetBufferAllocatesExactlyWhatIsAsked) {
  using S = TypeParam;
  S s;
  // The steps run on one string, each from the block the last one left: 10 allocates 11, 5 reuses
  // it, 11 grows it to 12, and the refused -1 and 65535 leave 12.
  struct Step {
    int request;
    bool granted;
    int capacity;
  } const steps[] = {
      {10, true, 11},  {5, true, 11},      {10, true, 11},       {11, true, 12},
      {-1, false, 12}, {65535, false, 12}, {65534, true, 65535}, {100, true, 65535},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.request);
    auto* before = s.GetString();
    auto* buffer = s.GetBuffer(step.request);
    EXPECT_EQ(step.granted, buffer != nullptr);
    if (!buffer) {
      EXPECT_EQ(before, s.GetString());
    }
    EXPECT_EQ(step.capacity, Capacity(s));
    EXPECT_EQ(0, s.GetLength());
    EXPECT_EQ(0, s.GetString()[0]);
  }
}

TYPED_TEST(CYStringTest, GrowingKeepsTheTextAndTheExactCapacity) {
  using S = TypeParam;
  S s;
  EXPECT_EQ(2, s.Append(T<S>("ab").c_str(), -1));
  // The count takes "cd" alone; 2 + 2 characters and the terminator make the capacity of 5 below,
  // with no spare room.
  EXPECT_EQ(4, s.Append(T<S>("cdef").c_str(), 2));
  EXPECT_EQ(5, Capacity(s));
  EXPECT_EQ(T<S>("abcd"), Text(s));
  s.GetBuffer(9);
  EXPECT_EQ(T<S>("abcd"), Text(s));
  EXPECT_EQ(10, Capacity(s));
  // Clear and Truncate keep the block.
  EXPECT_EQ(2, s.Truncate(2));
  EXPECT_EQ(T<S>("ab"), Text(s));
  s.Clear();
  EXPECT_EQ(10, Capacity(s));
  EXPECT_EQ(1, s.IsEmpty());
}

TYPED_TEST(CYStringTest, AssignCases) {
  using S = TypeParam;
  S s(T<S>("hello world").c_str());
  // When the source is the string's own start, the count of 3 is ignored and the full length, 11,
  // comes back.
  EXPECT_EQ(11, s.Assign(s.GetString(), 3));  // its own text: nothing changes
  EXPECT_EQ(T<S>("hello world"), Text(s));
  // The source lies in the string's own block, so the old text must not be cleared or freed before
  // it is copied.
  EXPECT_EQ(5, s.Assign(s.GetString() + 6, -1));  // a part of itself
  EXPECT_EQ(T<S>("world"), Text(s));
  EXPECT_EQ(3, s.Assign(T<S>("abcdef").c_str(), 3));
  EXPECT_EQ(T<S>("abc"), Text(s));
  EXPECT_EQ(0, s.Assign(T<S>("xyz").c_str(), 0));
  EXPECT_EQ(1, s.IsEmpty());
  s = T<S>("again").c_str();
  EXPECT_EQ(0, s.Assign(nullptr, 4));
  EXPECT_EQ(1, s.IsEmpty());
  EXPECT_EQ(12, Capacity(s));  // cleared, not freed
}

TYPED_TEST(CYStringTest, TruncateOnlyShortens) {
  using S = TypeParam;
  // A negative length is ignored like one past the end; it is not read as 0.
  struct Case {
    int n, length;
    const char* text;
  } const cases[] = {{5, 5, "abcde"}, {9, 5, "abcde"}, {-1, 5, "abcde"}, {4, 4, "abcd"}, {0, 0, ""}};
  for (const Case& c : cases) {
    S s(T<S>("abcde").c_str());
    EXPECT_EQ(c.length, s.Truncate(c.n)) << c.n;
    EXPECT_EQ(T<S>(c.text), Text(s)) << c.n;
  }
}

TYPED_TEST(CYStringTest, CopiesAreIndependent) {
  using S = TypeParam;
  S a(T<S>("first").c_str());
  S b(a);
  S c;
  c = a;
  a.Append(T<S>("!").c_str(), -1);
  EXPECT_EQ(T<S>("first!"), Text(a));
  EXPECT_EQ(T<S>("first"), Text(b));
  EXPECT_EQ(T<S>("first"), Text(c));
  // Self-assignment must not clear the text it is about to copy.
  c = c;
  EXPECT_EQ(T<S>("first"), Text(c));
  // Equal text in different blocks: a copy has its own, so changing or freeing one leaves the
  // other intact.
  EXPECT_NE(b.GetString(), c.GetString());
}

TYPED_TEST(CYStringTest, AppendingAStringToItselfWorks) {
  using S = TypeParam;
  S s(T<S>("ab").c_str());
  // Growing replaces the block the source points into, so the old text must still be readable once
  // the new block exists.
  EXPECT_EQ(4, s.Append(s.GetString(), -1));
  EXPECT_EQ(T<S>("abab"), Text(s));
  EXPECT_EQ(6, s.Append(s.GetString() + 1, 2));  // a middle part, while the block moves
  EXPECT_EQ(T<S>("ababba"), Text(s));
  // Keep doubling until the limit refuses: every step moves the block.
  int length = s.GetLength();
  // From 6 the length doubles up to 49,152; the next step would need 98,304, over 65,534, and the
  // append after the loop checks that it is refused.
  while (length * 2 <= YSTR_MAX_LENGTH) {
    ASSERT_EQ(length * 2, s.Append(s.GetString(), -1));
    length *= 2;
  }
  Str<S> before = Text(s);
  EXPECT_EQ(0, s.Append(s.GetString(), -1));
  EXPECT_EQ(before, Text(s));
  // The text must still repeat its first six letters throughout; a copy taken from the wrong place
  // or from a freed block would break the pattern.
  for (int i = 0; i < length; ++i) ASSERT_EQ(T<S>("ababba")[i % 6], s.GetString()[i]);
}

TYPED_TEST(CYStringTest, GrowthPastTheLimitIsRefused) {
  using S = TypeParam;
  const Str<S> max(YSTR_MAX_LENGTH, 'x');
  const Str<S> over(YSTR_MAX_LENGTH + 1, 'y');
  // From a start of 100, 65,434 more characters reach 65,534 exactly, and 65,435 are refused. A
  // start of -1 assigns over "keep" instead of appending. The source has 70,000 characters, enough
  // for the largest count.
  struct Case {
    const char* what;
    int start;   // initial length
    int add;     // characters appended (or assigned when start is -1)
    int result;  // 0: refused
  } const cases[] = {
      {"assign the limit", -1, YSTR_MAX_LENGTH, YSTR_MAX_LENGTH},
      {"assign one more", -1, YSTR_MAX_LENGTH + 1, 0},
      {"append up to the limit", 100, YSTR_MAX_LENGTH - 100, YSTR_MAX_LENGTH},
      {"append one past it", 100, YSTR_MAX_LENGTH - 99, 0},
      {"append a huge reply", 10, 70000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Str<S> big(70000, 'z');
    S s(T<S>("keep").c_str());
    if (c.start > 0) s.Assign(Str<S>(c.start, 'k').c_str(), -1);
    Str<S> before = Text(s);
    int capacity = Capacity(s);
    int result = c.start < 0 ? s.Assign(big.c_str(), c.add) : s.Append(big.c_str(), c.add);
    EXPECT_EQ(c.result, result);
    if (result == 0) {
      EXPECT_EQ(before, Text(s));
      EXPECT_EQ(capacity, Capacity(s));
    } else {
      EXPECT_EQ(result, s.GetLength());
      EXPECT_EQ(0, s.GetString()[result]);
    }
  }
  S full(max.c_str());
  EXPECT_EQ(YSTR_MAX_LENGTH, full.GetLength());
  EXPECT_EQ(0, full.Append(T<S>("a").c_str(), -1));
  // A constructor has no result to report a refusal with, so a text one character too long leaves
  // an empty string.
  S none(over.c_str());
  EXPECT_EQ(1, none.IsEmpty());
}

TYPED_TEST(CYStringTest, FindSearchesFromTheStart) {
  using S = TypeParam;
  S s(T<S>("abcabc").c_str());
  // A negative start counts as 0. The empty pattern matches at the end of the text, index 6, while
  // a start of 7 lies past the end and gives -1.
  struct Case {
    const char* what;
    int start, index;
  } const cases[] = {
      {"bc", 0, 1}, {"bc", 2, 4}, {"bc", 5, -1}, {"abc", -3, 0}, {"", 6, 6}, {"c", 7, -1}, {"x", 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.index, s.Find(T<S>(c.what).c_str(), c.start)) << c.what << " " << c.start;
  }
}

}  // namespace
