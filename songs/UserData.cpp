/*
 * Wraps one in-memory INI store for settings and best scores. LoadUserData must come first:
 * without a store, readers return defaults and setters return 0. Since the song-list reader copies
 * scores into its records, user data has to be loaded before the catalogue, or those records start
 * with a score of 0.
 */
#include "songs/UserData.h"

#include "base/files/AppPaths.h"
#include "base/ini/CYIniW.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/TextConvert.h"
#include "songs/ScoreText.h"
#include "songs/SongFiles.h"

namespace {

CYIniW* g_userData = nullptr;

const YWCHAR kGeneral[] = u"genral";
const YWCHAR kScore[] = u"score";
const YWCHAR kDefaultSkin[] = u"SheetStyle";

// Song file names are under 128 characters; keys are never longer.
constexpr int kKeySize = 260;

int UserDataPath(YWCHAR* path) { return MakeAppPath(path, u"userdata", YMAX_PATH); }

}  // namespace

int LoadUserData() {
  if (g_userData) return 1;
  g_userData = new CYIniW;
  if (!g_userData) return 0;
  YWCHAR path[YMAX_PATH];
  // If no path can be made, the store stays empty but usable and the call still returns 1.
  if (UserDataPath(path)) g_userData->Load(path);
  return 1;
}

int SaveUserData() {
  if (!g_userData || !g_userData->IsModified()) return 1;
  YWCHAR path[YMAX_PATH];
  if (!UserDataPath(path)) return 0;
  return g_userData->Save(path);
}

void FreeUserData() {
  // Saving has to come before the delete, as unsaved changes exist only in the store.
  SaveUserData();
  delete g_userData;
  g_userData = nullptr;
}

const YWCHAR* GetSkinName() {
  return g_userData ? g_userData->GetValue(kGeneral, u"skin", kDefaultSkin) : kDefaultSkin;
}

int SetSkinName(const YWCHAR* name) {
  return g_userData ? g_userData->SetValue(kGeneral, u"skin", name) : 0;
}

int GetSkinPath(YWCHAR* buffer, int bufferSize) {
  static const YWCHAR kSkins[] = u"skins/";
  if (!buffer || bufferSize <= 0) return 0;
  const YWCHAR* name = GetSkinName();
  int length = StrLenW(kSkins) + StrLenW(name);
  // The length excludes the terminator, so a text of exactly bufferSize units does not fit.
  if (length >= bufferSize) {
    buffer[0] = 0;
    return 0;
  }
  StrCopyW(buffer, kSkins);
  StrCatW(buffer, name);
  return length;
}

int SetSpeed(int n) { return g_userData ? g_userData->SetInt(kGeneral, u"speed", n) : 0; }

int SetIntValue(const YWCHAR* section, const YWCHAR* key, int n) {
  return g_userData ? g_userData->SetInt(section, key, n) : 0;
}

float ReadSongScore(const YWCHAR* fileName) {
  YWCHAR key[kKeySize];
  if (!g_userData || !MakeSongKey(fileName, key, kKeySize)) return 0;
  const YWCHAR* stored = g_userData->GetValue(kScore, key, u"0");
  // A '-' marks the scrambled form, such as "04507-13-..."; a value without one, such as "1234.5",
  // is read as a plain number.
  if (!StrFindCharW(stored, u'-')) return g_userData->GetFloat(kScore, key, 0);
  char text[kScoreTextSize];
  if (WideToUtf8(stored, -1, text, kScoreTextSize) <= 0) return 0;  // longer than we ever write
  return DecodeScore(text);
}

int WriteSongScore(const YWCHAR* fileName, float score) {
  YWCHAR key[kKeySize];
  // The key drops the "_tnver" part, so song_tnver2.mid and song_tnver3.mid share one stored score
  // and a new file version keeps the old best.
  if (!g_userData || !MakeSongKey(fileName, key, kKeySize)) return 0;
  char text[kScoreTextSize];
  if (!EncodeScore(score, text, kScoreTextSize)) return 0;
  YWCHAR wide[kScoreTextSize];
  if (Utf8ToWide(text, -1, wide, kScoreTextSize) <= 0) return 0;
  return g_userData->SetValue(kScore, key, wide);
}
