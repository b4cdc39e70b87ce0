// The text a lyric or text event shows on its note's label.
#pragma once

#include <cstdint>

// Room for a label text in the song's 8-bit code page: 62 text bytes, one added "-", the zero.
constexpr int kLyricTextSize = 64;
constexpr int kLyricTextMaxBytes = kLyricTextSize - 2;
// Room for that text in UTF-8: every byte may become a three-byte replacement character.
constexpr int kLyricUtf8Size = 3 * kLyricTextSize;

// Builds the 8-bit label text of a meta event (type 1 text or 5 lyric) from its data (the length
// field, then the bytes; the song reader has checked both against the file). Texts over 62 bytes
// are cut before a CP936 character that would not fit whole. Lyric: a trailing space is removed,
// else pure ASCII gets "-" appended. Text: one leading "\\", "\", "/" or " " is removed, else a
// "-" goes in front. Returns the length written into `out` (kLyricTextSize bytes).
int MakeLyricLabelText(int metaType, const uint8_t* data, char* out);

// Converts 8-bit text read with code page 936 to UTF-8 in `out` (kLyricUtf8Size bytes); an empty
// text when it does not convert. Chooses the library's legacy code page for Simplified Chinese.
void LyricTextToUtf8(const char* text, char* out);
