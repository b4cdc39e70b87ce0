// Base64: the RFC 4648 vectors, random data against coreutils' base64, and streamed coding in
// every split against the one-shot result.
#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"

#include <cstdio>
#include <random>
#include <string>

#include "base/text/Base64.h"
#include "base/core/Memory.h"

namespace {

std::string Encode(const std::string& data) {
  char* text = nullptr;
  int n = Base64Encode(data.data(), static_cast<int>(data.size()), &text);
  EXPECT_NE(text, nullptr);
  EXPECT_EQ(text[n], 0);
  std::string out(text, static_cast<size_t>(n));
  MemFree(text);
  return out;
}

std::string Decode(const std::string& text) {
  uint8_t* bytes = nullptr;
  int n = Base64Decode(text.data(), static_cast<int>(text.size()), &bytes);
  EXPECT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[n], 0);
  std::string out(reinterpret_cast<char*>(bytes), static_cast<size_t>(n));
  MemFree(bytes);
  return out;
}

TEST(Base64, Rfc4648Vectors) {
  const char* vectors[][2] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"abc", "YWJj"}};
  for (auto& v : vectors) {
    EXPECT_EQ(Encode(v[0]), v[1]);
    EXPECT_EQ(Decode(v[1]), v[0]);
  }
  EXPECT_EQ(Encode(std::string(1, '\0')), "AA==");
  EXPECT_EQ(Encode(std::string(2, '\0')), "AAA=");
}

TEST(Base64, DecoderSkipsWhatIsNotInTheAlphabet) {
  EXPECT_EQ(Decode("YW\r\nJj"), "abc");
  EXPECT_EQ(Decode("YWJj===="), "abc");
  EXPECT_EQ(Decode("\x80YW\xffJ\xc3j"), "abc");
  EXPECT_EQ(Decode("Zg"), "f");    // two pending characters give one byte
  EXPECT_EQ(Decode("Zm8"), "fo");  // three give two
  EXPECT_EQ(Decode("Z"), "");      // one gives nothing
  YBase64State state;
  Base64DecodeInit(&state);
  EXPECT_EQ(Base64DecodedSize(&state, 4), 3);
  EXPECT_EQ(Base64DecodedSize(&state, 5), 6);
  Base64EncodeInit(&state);
  EXPECT_EQ(Base64EncodedSize(&state, 4), 8);
  // Sizes too large for the one-shot buffers fail cleanly.
  EXPECT_EQ(Base64EncodedSize(&state, 0x7fffffff), 0x7fffffff);
  char* text = reinterpret_cast<char*>(1);
  EXPECT_EQ(Base64Encode("", 0x7ffffff0, &text), 0);
  EXPECT_EQ(text, nullptr);
}

TEST(Base64, RandomDataMatchesCoreutils) {
  std::mt19937 rng(23);
  std::string path = ::testing::TempDir() + "/base64_random.bin";
  for (int round = 0; round < 20; ++round) {
    std::string data(rng() % 3000, 0);
    for (char& c : data) c = static_cast<char>(rng());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    testing_support::ProgramResult coreutils = testing_support::RunProgram({"base64", "-w0", path});
    ASSERT_EQ(coreutils.exitCode, 0);
    const std::string& expect = coreutils.out;
    ASSERT_EQ(Encode(data), expect);
    ASSERT_EQ(Decode(expect), data);
  }
  std::remove(path.c_str());
}

TEST(Base64, EverySplitOfAStreamEqualsTheOneShot) {
  std::string data = "The quick brown fox jumps!";  // 26 bytes: ends with a partial group
  std::string whole = Encode(data);
  for (size_t a = 0; a <= data.size(); ++a) {
    for (size_t b = a; b <= data.size(); ++b) {
      YBase64State state;
      Base64EncodeInit(&state);
      std::string out(64, 0);
      int n = Base64EncodeUpdate(&state, &out[0], data.data(), static_cast<int>(a));
      ASSERT_LE(n + Base64EncodedSize(&state, static_cast<int>(data.size() - a)), 64);
      n += Base64EncodeUpdate(&state, &out[n], data.data() + a, static_cast<int>(b - a));
      n += Base64EncodeUpdate(&state, &out[n], data.data() + b, static_cast<int>(data.size() - b));
      n += Base64EncodeFinish(&state, &out[n]);
      ASSERT_EQ(out.substr(0, n), whole) << a << " " << b;
    }
  }
  std::string text = whole.substr(0, 10) + "\n" + whole.substr(10);
  for (size_t a = 0; a <= text.size(); ++a) {
    for (size_t b = a; b <= text.size(); ++b) {
      YBase64State state;
      Base64DecodeInit(&state);
      uint8_t out[64];
      int n = Base64DecodeUpdate(&state, out, text.data(), static_cast<int>(a));
      n += Base64DecodeUpdate(&state, out + n, text.data() + a, static_cast<int>(b - a));
      n += Base64DecodeUpdate(&state, out + n, text.data() + b, static_cast<int>(text.size() - b));
      n += Base64DecodeFinish(&state, out + n);
      ASSERT_EQ(std::string(reinterpret_cast<char*>(out), n), data) << a << " " << b;
    }
  }
}

}  // namespace
