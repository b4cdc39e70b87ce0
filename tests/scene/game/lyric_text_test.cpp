#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/game/LyricText.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

// A meta event's data as the song reader keeps it: the variable-length count, then the bytes.
std::vector<uint8_t> MetaData(const std::string& text) {
  std::vector<uint8_t> data;
  size_t n = text.size();
  if (n >= 128) data.push_back(static_cast<uint8_t>(0x80 | (n >> 7)));
  data.push_back(static_cast<uint8_t>(n & 0x7F));
  data.insert(data.end(), text.begin(), text.end());
  return data;
}

std::string Label(int type, const std::string& text) {
  std::vector<uint8_t> data = MetaData(text);
  char out[kLyricTextSize];
  int n = MakeLyricLabelText(type, data.data(), out);
  EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
  return out;
}

struct LyricCase {
  int type;
  std::string text, shown;
};

TEST(LyricText, LabelRules) {
  const std::string wo = "\xCE\xD2";  // a two-byte CP936 character
  const LyricCase cases[] = {
      {5, "la ", "la"},           // a trailing space goes
      {5, "la", "la-"},           // ASCII gets a dash
      {5, wo + "a", wo + "a"},    // not ASCII: as it stands
      {5, wo + " ", wo},          //
      {1, "\\\\Verse", "Verse"},  // one prefix goes
      {1, "\\\\\\x", "\\x"},      // only that one
      {1, "\\Verse", "Verse"},    //
      {1, "/Line", "Line"},       //
      {1, " Space", "Space"},     //
      {1, "Title", "-Title"},     // other text gets a dash in front
      {1, "", "-"},               //
  };
  for (const LyricCase& c : cases) EXPECT_EQ(Label(c.type, c.text), c.shown) << c.type << " '" << c.text << "'";
}

TEST(LyricText, LongTextsAreCutOnACharacterBoundary) {
  // 70 bytes read through their two-byte length; 62 shown.
  EXPECT_EQ(Label(5, std::string(70, 'a') + " "), std::string(62, 'a') + "-");
  EXPECT_EQ(Label(1, "/" + std::string(69, 'b')), std::string(61, 'b'));
  // 'a' then two-byte characters: byte 62 would split the 31st character, so 61 bytes stay.
  std::string mixed = "a";
  for (int i = 0; i < 40; ++i) mixed += "\xCE\xD2";
  std::string shown = Label(5, mixed);
  EXPECT_EQ(shown.size(), 61u);
  EXPECT_EQ(shown, mixed.substr(0, 61));
  // A length of more than 128 bytes.
  EXPECT_EQ(Label(5, std::string(200, 'c')), std::string(62, 'c') + "-");
  char out[kLyricTextSize];
  EXPECT_EQ(MakeLyricLabelText(5, nullptr, out), 0);
  EXPECT_STREQ(out, "");
}

// The game's UTF-8 for CP936 text equals glibc iconv's.
TEST(LyricText, Cp936ToUtf8MatchesIconv) {
  const std::string texts[] = {"\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7", "ab\xD6\xD0\xCE\xC4-", "\xA1\xA2\xB0\xA1\xF7\xFE"};
  for (const std::string& text : texts) {
    testing_support::TempDir dir;
    dir.Write("lyric.cp936", text);
    std::string in = dir.File("lyric.cp936");
    testing_support::ProgramResult iconv = testing_support::RunProgram({"iconv", "-f", "CP936", "-t", "UTF-8", in}, {});
    ASSERT_EQ(iconv.exitCode, 0);
    char out[kLyricUtf8Size];
    LyricTextToUtf8(text.c_str(), out);
    EXPECT_EQ(std::string(out), iconv.out);
  }
  // Sixty-three bytes that are no characters still fit as replacement characters.
  std::string bad(63, '\x80');
  char out[kLyricUtf8Size];
  LyricTextToUtf8(bad.c_str(), out);
  EXPECT_GT(std::string(out).size(), 63u);
}

}  // namespace
