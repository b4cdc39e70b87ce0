// Fuzzes the song loader over plain MIDI files and both scrambled song-file kinds (the seeds hold
// all three), then walks what a loaded song offers its players: the due order, the mute flags
// and the texts that meta events point at.
#include <cstddef>
#include <cstdint>

#include "sound/players/MidiFile.h"
#include "sound/players/YMidiSong.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  YMidiSong song;
  // A copy of exactly the input's size, so that any read past the data is caught.
  if (!song.Load(const_cast<uint8_t*>(data), size, 1)) return 0;
  const uint8_t* end = song.data + song.dataLength;
  uint32_t textBytes = 0;
  for (uint32_t e = 0; e < song.eventCount; ++e) {
    const YMidiEvent& event = song.events[e];
    if (!event.data) continue;
    uint32_t length = 0;
    int used = MidiReadVarLen(event.data, end, &length);
    if (used < 0 || length > static_cast<size_t>(end - event.data - used)) __builtin_trap();
    if (length) textBytes += event.data[used + length - 1];
  }
  if (song.listCount) song.MuteAllExcept(&song.lists[0], 1);
  for (uint32_t s = 0; s < song.sequenceCount; ++s) {
    YMidiSequence* sequence = &song.sequences[s];
    for (uint32_t i = 0; i < sequence->listCount; ++i) sequence->lists[i].playerCursor = 0;
    uint32_t lastTick = 0;
    uint32_t steps = 0;
    while (YMidiEventList* list = MidiNextDueList(sequence)) {
      uint32_t tick = list->events[list->playerCursor++].tick;
      if (tick < lastTick) __builtin_trap();  // the due order never goes back in time
      lastTick = tick;
      if (++steps > 4096) break;  // the scan is linear in the lists; keep each input quick
    }
  }
  song.ClearListFlags();
  return static_cast<int>(textBytes & 0);
}
