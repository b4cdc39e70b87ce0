// Reads a Standard MIDI File into the song's tables: a counting pass sizes one table block, a
// reading pass fills it, both through the same event decoder.
#include "sound/players/MidiSongReader.h"

#include "base/core/Memory.h"
#include "sound/players/MidiFile.h"

namespace {

constexpr uint32_t kDefaultTempo = 500000;
// Per track: slot 0 counts the non-channel events, slots 1..16 the events of channels 0..15, which
// is also the order of the track's lists.
constexpr size_t kSlots = 17;

int SlotOf(int channel) { return channel + 1; }

// total += count * size, 0 on overflow.
int AddTable(size_t* total, size_t count, size_t size) {
  size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) return 0;
  return !__builtin_add_overflow(*total, bytes, total);
}

// Counts the events of every track chunk per slot into counts[track * kSlots + slot] and gives
// the totals of lists and events.
int CountTracks(const uint8_t* first, const uint8_t* dataEnd, uint32_t trackCount, uint32_t* counts,
                size_t* listTotal, size_t* eventTotal) {
  const uint8_t* chunk = first;
  *listTotal = 0;
  *eventTotal = 0;
  for (uint32_t t = 0; t < trackCount; ++t) {
    YMidiTrackCursor cursor;
    chunk = MidiOpenTrack(chunk, dataEnd, &cursor);
    if (!chunk) return 0;
    uint32_t* trackCounts = counts + size_t{t} * kSlots;
    while (cursor.pos < cursor.end) {
      YMidiEvent event;
      int channel = 0;
      if (!MidiDecodeEvent(&cursor, &event, &channel)) return 0;
      ++trackCounts[SlotOf(channel)];  // a chunk holds fewer than 2^32 bytes, so no overflow
      ++*eventTotal;
    }
    for (size_t s = 0; s < kSlots; ++s) *listTotal += trackCounts[s] ? 1 : 0;
  }
  return *eventTotal <= UINT32_MAX && *listTotal <= UINT32_MAX;
}

// Lays out the sequence, track and list records over the table block.
void LayOutTables(YMidiSong* song, const uint32_t* counts) {
  bool oneTrackPerSequence = song->format == 2;
  YMidiEventList* list = song->lists;
  YMidiEvent* events = song->events;
  for (uint32_t t = 0; t < song->trackCount; ++t) {
    YMidiTrack* track = &song->tracks[t];
    track->sequence = oneTrackPerSequence ? t : 0;
    track->lists = list;
    track->events = events;
    const uint32_t* trackCounts = counts + size_t{t} * kSlots;
    for (size_t s = 0; s < kSlots; ++s) {
      if (!trackCounts[s]) continue;
      list->sequence = static_cast<int32_t>(track->sequence);
      list->track = static_cast<int32_t>(oneTrackPerSequence ? 0 : t);
      list->channel = static_cast<int32_t>(s) - 1;
      list->program = -1;
      list->eventCount = trackCounts[s];
      list->events = events;
      events += trackCounts[s];
      track->eventCount += trackCounts[s];
      ++track->listCount;
      ++list;
    }
  }
  for (uint32_t s = 0; s < song->sequenceCount; ++s) {
    YMidiSequence* sequence = &song->sequences[s];
    uint32_t firstTrack = oneTrackPerSequence ? s : 0;
    sequence->trackCount = oneTrackPerSequence ? 1 : song->trackCount;
    sequence->tracks = &song->tracks[firstTrack];
    // A song without tracks still has its one (empty) sequence.
    sequence->lists = sequence->trackCount ? sequence->tracks[0].lists : song->lists;
    sequence->events = sequence->trackCount ? sequence->tracks[0].events : song->events;
    for (uint32_t t = 0; t < sequence->trackCount; ++t) {
      sequence->listCount += sequence->tracks[t].listCount;
      sequence->eventCount += sequence->tracks[t].eventCount;
    }
    sequence->tempo = kDefaultTempo;
  }
}

void NoteProgram(YMidiEventList* list, uint8_t program) {
  if (list->program == -1) {
    list->program = program;
  } else if (list->program != program) {
    list->program = kMidiMixedPrograms;
  }
}

// Reads one track chunk into the lists laid out for it. Never stores more events in a list than
// the counting pass sized it for.
const uint8_t* ReadTrack(const uint8_t* chunk, const uint8_t* dataEnd, YMidiTrack* track) {
  YMidiTrackCursor cursor;
  const uint8_t* next = MidiOpenTrack(chunk, dataEnd, &cursor);
  if (!next) return nullptr;
  YMidiEventList* bySlot[kSlots] = {};
  uint32_t filled[kSlots] = {};
  for (uint32_t i = 0; i < track->listCount; ++i) {
    YMidiEventList* list = &track->lists[i];
    bySlot[SlotOf(list->channel)] = list;
  }
  while (cursor.pos < cursor.end) {
    YMidiEvent event;
    int channel = 0;
    if (!MidiDecodeEvent(&cursor, &event, &channel)) return nullptr;
    int slot = SlotOf(channel);
    YMidiEventList* list = bySlot[slot];
    if (!list || filled[slot] >= list->eventCount) return nullptr;
    list->events[filled[slot]++] = event;
    bool programChange = event.status >= 0xC0 && event.status <= 0xCF;
    if (programChange && channel != kMidiNonChannel) NoteProgram(list, event.data1);
    track->endTick = event.tick;
  }
  for (uint32_t i = 0; i < track->listCount; ++i) {
    YMidiEventList* list = &track->lists[i];
    if (filled[SlotOf(list->channel)] != list->eventCount) return nullptr;
    if (list->channel != kMidiNonChannel && list->program == -1) list->program = 0;
  }
  return next;
}

}  // namespace

int MidiParseSong(YMidiSong* song) {
  uint16_t formatWord = 0, trackCount = 0, division = 0;
  int64_t headerSize =
      MidiReadHeader(song->data, song->dataLength, &formatWord, &trackCount, &division);
  if (headerSize < 0) return 0;
  const int64_t plainLength = MidiUnscramble(song->data, song->dataLength);
  if (plainLength < 0) return 0;
  song->dataLength = static_cast<size_t>(plainLength);
  song->format = formatWord & 0xFF;
  song->division = division;
  song->trackCount = trackCount;
  if (division == 0) return 0;

  const uint8_t* firstTrack = song->data + headerSize;
  const uint8_t* dataEnd = song->data + song->dataLength;
  // Every track chunk takes at least 8 bytes: a header that claims more tracks than fit is
  // refused before the per-track counters are allocated.
  if (size_t(dataEnd - firstTrack) / 8 < trackCount) return 0;
  size_t listTotal = 0, eventTotal = 0;
  uint32_t* counts = nullptr;
  if (trackCount) {
    counts = static_cast<uint32_t*>(MemAlloc(size_t{trackCount} * kSlots * sizeof(uint32_t)));
    if (!counts) return 0;
    MemZero(counts, size_t{trackCount} * kSlots * sizeof(uint32_t));
  }
  if (!CountTracks(firstTrack, dataEnd, trackCount, counts, &listTotal, &eventTotal)) {
    MemFree(counts);
    return 0;
  }

  song->sequenceCount = song->format == 2 ? trackCount : 1;
  song->listCount = static_cast<uint32_t>(listTotal);
  song->eventCount = static_cast<uint32_t>(eventTotal);
  size_t tableSize = 0;
  if (!AddTable(&tableSize, song->sequenceCount, sizeof(YMidiSequence)) ||
      !AddTable(&tableSize, song->trackCount, sizeof(YMidiTrack)) ||
      !AddTable(&tableSize, listTotal, sizeof(YMidiEventList)) ||
      !AddTable(&tableSize, eventTotal, sizeof(YMidiEvent))) {
    MemFree(counts);
    return 0;
  }
  auto* block = static_cast<uint8_t*>(MemAlloc(tableSize ? tableSize : 1));
  if (!block) {
    MemFree(counts);
    return 0;
  }
  MemZero(block, tableSize);
  song->tables = block;
  // Every record size is a multiple of 8, so each table starts aligned.
  static_assert(sizeof(YMidiSequence) % 8 == 0 && sizeof(YMidiTrack) % 8 == 0 &&
                sizeof(YMidiEventList) % 8 == 0 && sizeof(YMidiEvent) % 8 == 0);
  song->sequences = reinterpret_cast<YMidiSequence*>(block);
  song->tracks = reinterpret_cast<YMidiTrack*>(song->sequences + song->sequenceCount);
  song->lists = reinterpret_cast<YMidiEventList*>(song->tracks + song->trackCount);
  song->events = reinterpret_cast<YMidiEvent*>(song->lists + listTotal);
  LayOutTables(song, counts);
  MemFree(counts);

  const uint8_t* chunk = firstTrack;
  for (uint32_t t = 0; t < song->trackCount; ++t) {
    chunk = ReadTrack(chunk, dataEnd, &song->tracks[t]);
    if (!chunk) return 0;
  }
  for (uint32_t s = 0; s < song->sequenceCount; ++s) {
    YMidiSequence* sequence = &song->sequences[s];
    for (uint32_t t = 0; t < sequence->trackCount; ++t) {
      if (sequence->tracks[t].endTick > sequence->endTick) {
        sequence->endTick = sequence->tracks[t].endTick;
      }
    }
    if (!MidiSongDuration(sequence, division, &sequence->duration)) return 0;
    if (sequence->endTick > song->endTick) song->endTick = sequence->endTick;
    if (sequence->duration > song->duration) song->duration = sequence->duration;
  }
  return 1;
}
