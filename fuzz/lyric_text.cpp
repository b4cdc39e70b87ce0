// Fuzzes the note labels' text over loaded songs: every text and lyric event becomes its 8-bit
// label text and then UTF-8, each within its buffer and terminated.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scene/game/LyricText.h"
#include "sound/players/YMidiSong.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMidiSong song;
  // A copy of exactly the input's size, so that any read past the data is caught.
  if (!song.Load(const_cast<uint8_t*>(data), size, 1)) return 0;
  for (uint32_t e = 0; e < song.eventCount; ++e) {
    const YMidiEvent& event = song.events[e];
    if (!event.data || (event.status != 1 && event.status != 5)) continue;
    char text[kLyricTextSize];
    int n = MakeLyricLabelText(event.status, event.data, text);
    if (n < 0 || n >= kLyricTextSize || text[n] != 0) __builtin_trap();
    char utf8[kLyricUtf8Size];
    LyricTextToUtf8(text, utf8);
    if (std::strlen(utf8) >= static_cast<size_t>(kLyricUtf8Size)) __builtin_trap();
  }
  return 0;
}
