/*
 * Implements the catalogue record: collecting titles and user channels while a list is read, then
 * the choices made from them. Titles lie in one buffer as language, text, language, text, each
 * with its terminator, and SelectTitle walks that layout, so it runs after the last AddTitle.
 */
#include "songs/SongInfo.h"

#include "base/files/FileFunctions.h"
#include "base/text/StrFormat.h"
#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "songs/InstrumentList.h"
#include "songs/UserData.h"

namespace {

float g_fallDistance = 200;

// A fall distance of this many pixels takes as many seconds as the speed factor says.
constexpr float kDistancePerFactor = 188;
constexpr float kDefaultSpeedFactor = 2;

}  // namespace

float GetFallDistance() { return g_fallDistance; }
void SetFallDistance(float distance) { g_fallDistance = distance; }

SongInfo::SongInfo() = default;

int SongInfo::AddTitle(const YWCHAR* language, const YWCHAR* text) {
  if (!language || !text) return 0;
  // The chosen title points into the buffer, which may move as it grows.
  long offset = title ? title - titles.GetData() : -1;
  int ok = titles.Append(language, StrLenW(language) + 1) && titles.Append(text, StrLenW(text) + 1);
  if (offset >= 0) title = titles.GetData() + offset;
  return ok;
}

int SongInfo::AddUserChannel(int id) {
  char item[24];
  int n = StrFormatA(item, "[%d]", id);
  int length = StrLenA(userChannels);
  // Uses >= to leave room for the terminator: at most 127 characters of text fit.
  if (n <= 0 || length + n >= kUserChannelsSize) return 0;
  StrCopyA(userChannels + length, item);
  return 1;
}

int SongInfo::HasUserChannel(int n) const {
  if (n < 0) {
    // "][" occurs only where two items meet, as in "[1][3]".
    if (StrFindA(userChannels, "][")) return 2;
    return userChannels[0] ? 1 : 0;
  }
  // The brackets are part of the search, so 1 does not match inside "[12]".
  char item[24];
  StrFormatA(item, "[%d]", n);
  return StrFindA(userChannels, item) ? 1 : 0;
}

void SongInfo::SelectTitle() {
  YWCHAR locale[16] = {};
  if (!GetUserLocaleName(locale)) locale[0] = 0;
  // Only the locale is lowered, so a list must spell languages in lower case: "zh-CN" is looked up
  // as "zh-cn". The match is on the whole name; "en" does not serve "en-us".
  for (YWCHAR* c = locale; *c; ++c) {
    if (*c >= u'A' && *c <= u'Z') *c = static_cast<YWCHAR>(*c - u'A' + u'a');
  }
  title = nullptr;
  const YWCHAR* p = titles.GetData();
  const YWCHAR* end = p + titles.GetCount();
  while (p < end) {
    const YWCHAR* language = p;
    const YWCHAR* text = language + StrLenW(language) + 1;
    if (text >= end) break;
    p = text + StrLenW(text) + 1;
    if (locale[0] && StrCompareW(language, locale) == 0) {
      title = text;
      return;
    }
    // The search goes on after a default title, since an exact match further on replaces it.
    if (!title && StrCompareW(language, u"default") == 0) title = text;
  }
}

void SongInfo::SetChannel(int newChn, int newTrack) {
  chn = newChn;
  track = newTrack;
}

void SongInfo::SetProgram(int newPrg) {
  prg = newPrg;
  // The name depends on track, so call SetChannel first; SetChannel alone does not refresh the
  // name.
  instrumentName = GetInstrumentName(track, prg, nullptr);
}

float SongInfo::GetFallTime() const {
  float factor = speedFactor > 0 ? speedFactor : kDefaultSpeedFactor;
  // With factor 2 and distance 200 this gives 400 / 188, about 2.13 seconds.
  return factor * g_fallDistance / kDistancePerFactor;
}

void SongInfo::UpdateBestScore(float score) {
  if (score <= 0 || score <= bestScore) return;
  bestScore = score;
  SaveUserData();
}
