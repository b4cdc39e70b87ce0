// The user's settings and best scores: the INI file "userdata" in the program folder (UTF-16).
// Sections and keys, spelled as stored files have them:
//   "genral"  "skin"   the chosen skin's folder name ("SheetStyle" when absent)
//   "genral"  "speed"  a decimal integer
//   "score"   <song key> the best score in its stored text form (a plain number is read too)
//   "channel" <song title> the chosen event list of the song
// Changes stay in memory until SaveUserData.
#pragma once

#include "base/core/YTypes.h"

// Once: reads the file (a missing file gives empty user data). A second call does nothing.
// Returns 1; 0 only when the store cannot be allocated.
int LoadUserData();
// Writes the file when something changed. Returns 1 when it was written or nothing needed
// writing, 0 when the write failed (the changes are then still held and the old file is kept).
int SaveUserData();
// SaveUserData, then drops the store.
void FreeUserData();

const YWCHAR* GetSkinName();
int SetSkinName(const YWCHAR* name);
// "skins/<skin name>" into the buffer; its length, 0 when it does not fit.
int GetSkinPath(YWCHAR* buffer, int bufferSize = YMAX_PATH);
int SetSpeed(int n);
int SetIntValue(const YWCHAR* section, const YWCHAR* key, int n);

// The best score stored for a song file (0 when none is stored).
float ReadSongScore(const YWCHAR* fileName);
// Stores the score in its scrambled form, to be written by the next SaveUserData. 1, or 0 when
// there is no store or the text cannot be made.
int WriteSongScore(const YWCHAR* fileName, float score);
