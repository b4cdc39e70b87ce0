// The stored form of a best score: the number's text, Base64-encoded, XOR-scrambled with the
// milliseconds and seconds of the moment it was written, Base64-encoded again and prefixed with
// that moment ("%03d%02d-%d-" with milliseconds, seconds, hour). It keeps casual edits out of the
// user-data file; no key takes part, the prefix is all a reader needs.
#pragma once

#include "base/threads/TimeFunctions.h"

// Room for any score's text with its terminator.
constexpr int kScoreTextSize = 128;

// The text for a score written now (UTC). Returns its length; 0 when it does not fit the buffer
// or memory runs out.
int EncodeScore(float score, char* out, int outSize);
// The same at a given moment.
int EncodeScoreAt(float score, const YSystemTime& utc, char* out, int outSize);
// The score back from its text; 0 for a text without its two '-' separators. Text that does not
// decode gives whatever the number reader makes of it.
float DecodeScore(const char* text);
