/*
 * Push and Pop walk the same ring, each with its own index, and look only at the event pointer of
 * the slot they stand on: null means free to fill, anything else means ready to read. No count is
 * kept.
 */
#include "scene/game/CMgMidiNotePool.h"

YIMPLEMENT_CLASS(CMgMidiNotePool, CYObject)

CMgMidiNotePool::CMgMidiNotePool() { Clear(); }

int CMgMidiNotePool::Push(const YMidiEvent* event, const YMidiEventList* eventList,
                          const YMidiSequence* sequence, uint32_t feedTime, uint32_t beatLength) {
  if (event == nullptr) return 0;
  Slot& slot = m_slots[m_writeIndex];
  // Pairs with the release store in Pop, so the consumer has finished copying before the fields
  // are overwritten.
  if (slot.event.load(std::memory_order_acquire) != nullptr) return 0;
  slot.feedTime = feedTime;
  slot.sequence = sequence;
  slot.eventList = eventList;
  slot.beatLength = beatLength;
  slot.event.store(event, std::memory_order_release);
  // Slot 127 is followed by slot 0.
  m_writeIndex = (m_writeIndex + 1) % kNotePoolSlots;
  return 1;
}

int CMgMidiNotePool::Pop(MidiNoteEvent* out) {
  Slot& slot = m_slots[m_readIndex];
  const YMidiEvent* event = slot.event.load(std::memory_order_acquire);
  if (event == nullptr) return 0;
  out->event = event;
  out->eventList = slot.eventList;
  out->sequence = slot.sequence;
  out->feedTime = slot.feedTime;
  out->beatLength = slot.beatLength;
  slot.event.store(nullptr, std::memory_order_release);
  m_readIndex = (m_readIndex + 1) % kNotePoolSlots;
  return 1;
}

void CMgMidiNotePool::Clear() {
  for (Slot& slot : m_slots) slot.event.store(nullptr, std::memory_order_release);
  // Both indexes go back together, as Pop must start at the slot Push fills next.
  m_writeIndex = 0;
  m_readIndex = 0;
}
