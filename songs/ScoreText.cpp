/*
 * Converts a score to its stored text and back. Encoding prints the number, then applies Base64,
 * the XOR and Base64 again; decoding reads the two XOR values from the prefix and undoes the steps
 * in reverse. Both directions share Scramble, because applying the same XOR twice restores the
 * bytes.
 */
#include "songs/ScoreText.h"

#include <cstdio>
#include <cstring>

#include "base/core/Memory.h"
#include "base/text/Base64.h"
#include "base/text/StrNumber.h"

namespace {

// XORs the pairs of positions (0, 1), (2, 3), ... that lie wholly within the text; an odd last
// byte stays as it is.
void Scramble(char* text, int n, int milliseconds, int seconds) {
  for (int i = 0; i + 1 < n; i += 2) {
    // Only the low 8 bits take part: 999 milliseconds becomes 231, the same when writing and when
    // reading.
    text[i] = static_cast<char>(text[i] ^ (milliseconds & 0xFF));
    text[i + 1] = static_cast<char>(text[i + 1] ^ (seconds & 0xFF));
  }
}

}  // namespace

int EncodeScoreAt(float score, const YSystemTime& utc, char* out, int outSize) {
  if (!out || outSize <= 0) return 0;
  out[0] = 0;
  // The largest float prints as 39 digits, a point and 6 decimals: 46 characters, or 47 with a
  // sign.
  char number[64];
  int length = std::snprintf(number, sizeof(number), "%f", static_cast<double>(score));
  if (length <= 0 || length >= static_cast<int>(sizeof(number))) return 0;

  char* first = nullptr;
  int n = Base64Encode(number, length, &first);
  if (!first) return 0;
  Scramble(first, n, utc.milliseconds, utc.second);
  char* second = nullptr;
  Base64Encode(first, n, &second);
  MemFree(first);
  if (!second) return 0;
  int written = std::snprintf(out, static_cast<size_t>(outSize), "%03d%02d-%d-%s", utc.milliseconds,
                              utc.second, utc.hour, second);
  MemFree(second);
  // snprintf returns the length the full text needs, so a value of outSize or more means it was
  // cut; the buffer is emptied rather than left holding part of a score.
  if (written <= 0 || written >= outSize) {
    out[0] = 0;
    return 0;
  }
  return written;
}

int EncodeScore(float score, char* out, int outSize) {
  YSystemTime now;
  if (!TimeGetSystemTime(&now)) {
    if (out && outSize > 0) out[0] = 0;
    return 0;
  }
  return EncodeScoreAt(score, now, out, outSize);
}

float DecodeScore(const char* text) {
  if (!text) return 0;
  const char* firstDash = std::strchr(text, '-');
  if (!firstDash) return 0;
  const char* secondDash = std::strchr(firstDash + 1, '-');
  if (!secondDash) return 0;

  // Only the text before the first '-' is the time stamp.
  char stamp[16];
  size_t stampLength = static_cast<size_t>(firstDash - text);
  if (stampLength >= sizeof(stamp)) stampLength = sizeof(stamp) - 1;
  std::memcpy(stamp, text, stampLength);
  stamp[stampLength] = 0;
  int a = StrToIntA(stamp);

  const char* body = secondDash + 1;
  uint8_t* scrambled = nullptr;
  int n = Base64Decode(body, static_cast<int>(std::strlen(body)), &scrambled);
  if (!scrambled) return 0;
  // The stamp packs both values in one integer: 45 ms and 7 s are written as "04507", read as
  // 4507, and split into 45 and 7.
  Scramble(reinterpret_cast<char*>(scrambled), n, a / 100, a % 100);
  uint8_t* number = nullptr;
  Base64Decode(reinterpret_cast<const char*>(scrambled), n, &number);
  MemFree(scrambled);
  if (!number) return 0;
  float score = StrToFloatA(reinterpret_cast<const char*>(number));
  MemFree(number);
  return score;
}
