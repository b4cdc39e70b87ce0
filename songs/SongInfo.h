// One entry of the song catalogue: a song (its file, the part the player plays, the player's
// sound, the fall speed, its titles by language, the best score) or a folder of songs.
#pragma once

#include "base/containers/CYGrowBuffer.h"
#include "base/core/CYObject.h"
#include "base/core/YTypes.h"

// A file name's room, terminator included.
constexpr int kSongFileNameSize = 128;
// The user-channel text's room, terminator included.
constexpr int kUserChannelsSize = 128;
// chn: the player plays every event list.
constexpr int kAllEventLists = 888;

class SongInfo : public CYObject {
 public:
  SongInfo();

  // Appends the pair (language, title), each with its terminator.
  int AddTitle(const YWCHAR* language, const YWCHAR* title);
  // Appends "[id]" to the user-channel text; 0 when it would not fit (nothing is appended).
  int AddUserChannel(int id);
  // n >= 0: 1 when "[n]" is among the user channels. n < 0: 2 for several channels, 1 for one,
  // 0 for none.
  int HasUserChannel(int n) const;
  // The title for the user's locale: the title whose language is the lowered locale name, else
  // the first "default" one, else none (null).
  void SelectTitle();
  void SetChannel(int chn, int track);
  // Sets prg and takes the instrument's name for (track, prg) from the instrument list.
  void SetProgram(int prg);
  void SetSpeedFactor(float factor) { speedFactor = factor; }
  float GetBestScore() const { return bestScore; }
  void SetBestScore(float score) { bestScore = score; }
  // Seconds a note takes to fall: (speed factor, or 2 when it is 0 or below) x fall distance / 188.
  float GetFallTime() const;
  // Keeps a new best score in the record and saves the user data when it has unsaved changes
  // (the game stores the score itself). Scores of 0 or below are ignored.
  void UpdateBestScore(float score);

  YWCHAR fileName[kSongFileNameSize] = {};
  const YWCHAR* title = nullptr;  // points into `titles`
  int chn = -1;
  int track = -1;
  int prg = -1;
  int gamecenter = 0;
  int cata = -1;
  int label = 0;
  int folder = 0;
  int scrollPosition = 0;
  int size = 0;
  int needsDownload = 0;
  int songsToDownload = 0;
  int ly = 0;
  float speedFactor = 1.0f;
  const YWCHAR* instrumentName = nullptr;  // owned by the instrument list
  char userChannels[kUserChannelsSize] = {};
  CYTextBufferW titles{64};
  float bestScore = 0;
};

// The fall distance in pixels that GetFallTime uses; the skin reader sets it (200 until then).
float GetFallDistance();
void SetFallDistance(float distance);
