// The hand-over of the player's note events from the game feed (the wave thread, while the player
// fills buffers) to the game (the UI thread): a ring of 128 slots with one producer and one
// consumer. The slot's event pointer is the only field both sides touch: the producer publishes a
// filled slot by storing it last, the consumer frees the slot by storing null after copying it.
// The ring points into the song and owns nothing.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/core/CYObject.h"
#include "sound/players/YMidiSong.h"

constexpr int kNotePoolSlots = 128;

// One fed event with the feed values that held when it was fed.
struct MidiNoteEvent {
  const YMidiEvent* event = nullptr;
  const YMidiEventList* eventList = nullptr;  // channel and program
  const YMidiSequence* sequence = nullptr;
  uint32_t feedTime = 0;    // feed clock in milliseconds
  uint32_t beatLength = 0;  // ticks of one beat
};

class CMgMidiNotePool : public CYObject {
  YDECLARE_CLASS(CMgMidiNotePool)

 public:
  CMgMidiNotePool();

  // Producer: 1 when stored, 0 when the slot at the write index is still full (the event is
  // dropped). A null event is refused.
  int Push(const YMidiEvent* event, const YMidiEventList* eventList, const YMidiSequence* sequence,
           uint32_t feedTime, uint32_t beatLength);
  // Consumer: 0 when the slot at the read index is empty, else the slot's fields in `out`.
  int Pop(MidiNoteEvent* out);
  // Empties every slot; only while nothing pushes or pops.
  void Clear();

 private:
  struct Slot {
    std::atomic<const YMidiEvent*> event{nullptr};
    const YMidiEventList* eventList = nullptr;
    const YMidiSequence* sequence = nullptr;
    uint32_t feedTime = 0;
    uint32_t beatLength = 0;
  };

  uint32_t m_writeIndex = 0;  // producer only
  uint32_t m_readIndex = 0;   // consumer only
  Slot m_slots[kNotePoolSlots];
};
