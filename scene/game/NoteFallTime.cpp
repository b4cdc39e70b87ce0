/*
 * Takes the song's fall time, shortens it for lane backgrounds and clamps it at zero.
 */
#include "scene/game/NoteFallTime.h"

float NoteFallTime(const SongInfo* song, bool laneBackgrounds) {
  float fall = 0;
  if (song != nullptr) {
    fall = song->GetFallTime();
  } else {
    SongInfo defaults;
    fall = defaults.GetFallTime();
  }
  if (laneBackgrounds) fall -= 1.0f;
  return fall > 0 ? fall : 0;
}
