#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "songs/ScoreText.h"

namespace {

YSystemTime At(int hour, int second, int milliseconds) {
  YSystemTime t = {};
  t.year = 2026;
  t.month = 12;
  t.day = 31;
  t.hour = static_cast<uint16_t>(hour);
  t.second = static_cast<uint16_t>(second);
  t.milliseconds = static_cast<uint16_t>(milliseconds);
  return t;
}

std::string Encode(float score, const YSystemTime& t) {
  char text[kScoreTextSize];
  int n = EncodeScoreAt(score, t, text, kScoreTextSize);
  return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

// Made with Python's base64 module: b64encode(("%f" % score).encode()), XOR of the pairs with
// the low bytes of the milliseconds and seconds, b64encode again, "%03d%02d-%d-" in front.
TEST(ScoreTextTest, MatchesTheTextMadeWithPythonsBase64) {
  EXPECT_EQ(Encode(95, At(12, 56, 789)), "78956-12-WmxATVh8VE9YfFRP");
  EXPECT_EQ(Encode(87.5f, At(0, 0, 0)), "00000-0-T0RjdU5UQXdNREF3");
  EXPECT_EQ(Encode(1234.25f, At(23, 59, 999)), "99959-23-qm+uQal400Kpb6ZMqn+mBg==");
  EXPECT_FLOAT_EQ(DecodeScore("78956-12-WmxATVh8VE9YfFRP"), 95.0f);
}

TEST(ScoreTextTest, RoundTripAtTheClocksEdges) {
  const float scores[] = {0.0f, 95.0f, 87.5f, 100.0f, 0.000001f, 123456.789f, 3.0e9f};
  const int milliseconds[] = {0, 1, 255, 256, 500, 999};
  const int seconds[] = {0, 1, 30, 59};
  const int hours[] = {0, 12, 23};
  for (float score : scores) {
    for (int ms : milliseconds) {
      for (int s : seconds) {
        for (int h : hours) {
          std::string text = Encode(score, At(h, s, ms));
          ASSERT_FALSE(text.empty());
          char expected[64];
          std::snprintf(expected, sizeof(expected), "%f", static_cast<double>(score));
          float back = DecodeScore(text.c_str());
          // Six decimals, as stored; the reader is a 32-bit one.
          EXPECT_NEAR(back, std::strtod(expected, nullptr), std::fabs(score) * 1e-6 + 1e-6) << text;
        }
      }
    }
  }
  char now[kScoreTextSize];
  ASSERT_GT(EncodeScore(42.5f, now, kScoreTextSize), 0);
  EXPECT_FLOAT_EQ(DecodeScore(now), 42.5f);
}

TEST(ScoreTextTest, DamagedText) {
  // Without both separators, or without a body, a stored score counts as 0.
  for (const char* text : {"", "95", "78956-WmxATVh8VE9YfFRP", "78956-12-", "--", "78956-12-!!!*"}) {
    EXPECT_EQ(DecodeScore(text), 0.0f) << text;
  }
  // A wrong time stamp unscrambles into other bytes: some number, never a failure.
  for (const char* text : {"-12-WmxATVh8VE9YfFRP", "9999999999999999999-1-WmxATVh8VE9YfFRP", "12345-1-\xff\xfe=="}) {
    EXPECT_TRUE(std::isfinite(DecodeScore(text))) << text;
  }
  EXPECT_EQ(DecodeScore(nullptr), 0.0f);
  char small[8];
  EXPECT_EQ(EncodeScoreAt(95, At(1, 2, 3), small, sizeof(small)), 0);
  EXPECT_STREQ(small, "");
}

}  // namespace
