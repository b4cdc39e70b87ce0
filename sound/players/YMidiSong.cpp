// The song record's life: empty, loaded, cleared; and the list flags its players set.
#include "sound/players/YMidiSong.h"

#include "base/files/FileFunctions.h"
#include "base/core/Memory.h"
#include "sound/players/MidiSongReader.h"

// Moves a song record between empty and loaded. Both load paths end in Load, which clears the
// record, copies or takes over the bytes and has MidiParseSong build the tables from them. A
// failed parse goes back through Clear, so a failed load leaves the record empty.
void YMidiSong::Init() {
  format = 0;
  division = 0;
  endTick = 0;
  duration = 0;
  sequenceCount = 0;
  trackCount = 0;
  listCount = 0;
  eventCount = 0;
  sequences = nullptr;
  tracks = nullptr;
  lists = nullptr;
  events = nullptr;
  data = nullptr;
  dataLength = 0;
  tables = nullptr;
}

void YMidiSong::Clear() {
  // The four table pointers lead into the tables block, so they are not freed one by one; Init
  // must null them.
  MemFree(data);
  MemFree(tables);
  Init();
}

int YMidiSong::Load(void* bytes, size_t length, int copy) {
  // Comes before the null test, so a null input also empties the song. The bytes must not belong
  // to this song's own data.
  Clear();
  if (!bytes) return 0;
  if (copy) {
    data = static_cast<uint8_t*>(MemAlloc(length ? length : 1));
    if (!data) return 0;
    MemCopy(data, bytes, length);
  } else {
    data = static_cast<uint8_t*>(bytes);
  }
  dataLength = length;
  if (!MidiParseSong(this)) {
    Clear();
    return 0;
  }
  return 1;
}

int YMidiSong::LoadFile(const YWCHAR* path) {
  void* bytes = nullptr;
  size_t size = 0;
  if (!ReadWholeFile(path, &bytes, &size)) {
    Clear();
    return 0;
  }
  return Load(bytes, size, 0);
}

void YMidiSong::ClearListFlags() {
  for (uint32_t i = 0; i < listCount; ++i) lists[i].flags = 0;
}

int YMidiSong::MuteAllExcept(const YMidiEventList* keep, int mute) {
  if (listCount == 0) return 0;
  for (uint32_t i = 0; i < listCount; ++i) {
    YMidiEventList* list = &lists[i];
    if (list == keep) continue;
    if (mute) {
      list->flags |= kMidiListMuted;
    } else {
      list->flags &= ~kMidiListMuted;
    }
  }
  return 1;
}
