// Conversion between the library's narrow (UTF-8) and wide (UTF-16) text, and from the legacy
// 8-bit code page of a language (lyric texts of songs) to wide text.
// Lengths are in units of the source; -1 means up to and including the terminator. With a null
// buffer or a size of 0 the functions return the size needed. A buffer that is too small gives 0.
// Invalid input becomes U+FFFD.
#pragma once

#include "base/core/YTypes.h"

int Utf8ToWide(const char* text, int length, YWCHAR* buffer, int bufferSize);
int WideToUtf8(const YWCHAR* text, int length, char* buffer, int bufferSize);

// Language ids of the legacy code-page table: 0 none (the system's narrow text, UTF-8), 1 "ja"
// (932), 2 "ko" (949), 3 "zh-CN" (936), 4 "zh-TW" (950), 5 "fr" (863), 6 "it", 7 "de", 8 "es",
// 9 "nl" (these four: the system's), 10 "ru" (866), 11 "hu" (the system's), 12 "pt" (860),
// 13 "ar" (864).
enum YLanguageId {
  YLANG_NONE = 0,
  YLANG_JA,
  YLANG_KO,
  YLANG_ZH_CN,
  YLANG_ZH_TW,
  YLANG_FR,
  YLANG_IT,
  YLANG_DE,
  YLANG_ES,
  YLANG_NL,
  YLANG_RU,
  YLANG_HU,
  YLANG_PT,
  YLANG_AR,
  YLANG_COUNT
};

// Chooses the language and its code page (an unknown id counts as 0); returns 1.
int SetCodePageForLanguage(int id);
// The id whose locale name equals the user's (whole name, case-sensitive), 0 when none does or
// no name is set.
int GetSystemLanguage();
// Converts text in the chosen code page (choosing the system language's first when none has
// been chosen) to wide text, with the same length and buffer rules as Utf8ToWide; bytes that do
// not form a character become U+FFFD.
int LegacyToWide(const char* text, int length, YWCHAR* buffer, int bufferSize);
