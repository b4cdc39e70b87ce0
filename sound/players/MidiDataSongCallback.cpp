// The data player's song callback: while the engine prepares the template song, the YMidiSong's
// channel events go to the engine's song port, so that the prescan loads the song's instruments
// and the tick-0 controllers and programs are applied before play begins.
#include "sound/engine/api/MeApi.h"
#include "sound/engine/midi/MeMidiEvent.h"
#include "sound/players/CYMidiDataPlayer.h"
#include "sound/players/YMidiSong.h"

namespace {

constexpr uint16_t kNoTrack = 0xFFFF;

// Which events a stage (or one pass of stage 2) passes.
enum Select { kEveryChannelEvent, kTickZero, kTickZeroNotNotes, kTickZeroClass, kTickZeroNotes };

bool Selected(const YMidiEvent& e, Select select, int pass) {
  if (e.status < 0x80 || e.status > 0xEF) return false;
  const uint8_t kind = e.status & 0xF0;
  switch (select) {
    case kEveryChannelEvent:
    case kTickZero: return true;
    case kTickZeroNotNotes: return kind >= 0xA0;
    case kTickZeroNotes: return kind == 0x80 || kind == 0x90;
    case kTickZeroClass:
      if (kind < 0xA0) return false;
      if (pass == 1) return kind == 0xB0;
      if (pass == 2) return kind == 0xC0;
      if (pass == 3) return kind != 0xB0 && kind != 0xC0;
      return false;  // pass 0: class 0xF0, which holds no channel event
  }
  return false;
}

void Walk(YMidiSong* song, MeSongPort* port, Select select, int pass) {
  const bool tickZeroOnly = select != kEveryChannelEvent;
  for (uint32_t s = 0; s < song->sequenceCount; ++s) {
    YMidiSequence& seq = song->sequences[s];
    for (uint32_t l = 0; l < seq.listCount; ++l) {
      const YMidiEventList& list = seq.lists[l];
      for (uint32_t i = 0; i < list.eventCount; ++i) {
        const YMidiEvent& e = list.events[i];
        if (tickZeroOnly && e.tick > 0) break;
        if (!Selected(e, select, pass)) continue;
        MeMidiEvent event{};
        event.track = kNoTrack;
        event.status = e.status;
        event.bytes.data1 = e.data1;
        event.bytes.data2 = e.data2;
        me_route_event(port, &event);
      }
    }
  }
}

}  // namespace

void CYMidiDataPlayer::SongCallback(void* user, MeSongPort* port, int stage) {
  auto* song = static_cast<YMidiSong*>(user);
  if (!song || !port) return;
  switch (stage) {
    case -1: Walk(song, port, kEveryChannelEvent, 0); break;
    case 0: Walk(song, port, kTickZero, 0); break;
    case 1: Walk(song, port, kTickZeroNotNotes, 0); break;
    case 2:
      for (int pass = 0; pass < 4; ++pass) Walk(song, port, kTickZeroClass, pass);
      break;
    case 3: Walk(song, port, kTickZeroNotes, 0); break;
    default: break;
  }
}
