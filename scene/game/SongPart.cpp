/*
 * Marks which event lists of a song are the player's part, and copies the program and channel of a
 * single chosen list into the song.
 */
#include "scene/game/SongPart.h"

namespace {

void TakePartSound(SongInfo* song, const YMidiEventList& list) {
  song->prg = list.program;
  song->track = list.channel;
}

}  // namespace

void ChooseSongPart(SongInfo* song, YMidiSong* midi) {
  if (song == nullptr || midi == nullptr || midi->lists == nullptr) return;
  YMidiEventList* lists = midi->lists;
  const int count = static_cast<int>(midi->listCount);
  if (song->chn == kAllEventLists) {
    for (int i = 0; i < count; ++i)
      if (lists[i].channel != kMidiNonChannel) lists[i].playMark = 1;
  } else if (song->chn >= 0 && song->chn < count) {
    lists[song->chn].playMark = 1;
    TakePartSound(song, lists[song->chn]);
  }
  // Without user channels the marks above stand. Otherwise every channel list is marked anew,
  // numbered from 1 without the non-channel lists, and the first match sets the sound.
  if (song->userChannels[0] == 0) return;
  int number = 0;
  bool taken = false;
  for (int i = 0; i < count; ++i) {
    if (lists[i].channel == kMidiNonChannel) continue;
    ++number;
    lists[i].playMark = song->HasUserChannel(number) == 1 ? 1 : 0;
    if (lists[i].playMark == 1 && !taken) {
      TakePartSound(song, lists[i]);
      taken = true;
    }
  }
}
