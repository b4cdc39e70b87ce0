// Walking the lists of a sequence in due order: by the tick of each list's next event, the first
// list in list order on equal ticks.
#include "base/Memory.h"
#include "sound/players/MidiFile.h"

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note
constexpr uint8_t kMetaTempo = 0x51;

// A binary min-heap of list indices keyed by (tick of the list's next event, list index). It
// gives the same order as scanning every list for each event, without the cost of that scan on
// songs with very many lists.
class DueHeap {
 public:
  DueHeap(YMidiEventList* lists, uint32_t* slots) : m_lists(lists), m_slots(slots) {}

  bool Empty() const { return m_size == 0; }
  uint32_t Top() const { return m_slots[0]; }

  void Push(uint32_t list) {
    size_t i = m_size++;
    m_slots[i] = list;
    while (i > 0) {
      size_t parent = (i - 1) / 2;
      if (!Before(m_slots[i], m_slots[parent])) break;
      Swap(i, parent);
      i = parent;
    }
  }

  void PopTop() {
    m_slots[0] = m_slots[--m_size];
    SiftDown();
  }

  // The top list's cursor moved on: put it where its new next event belongs.
  void SiftDown() {
    size_t i = 0;
    for (;;) {
      size_t left = 2 * i + 1, right = left + 1, best = i;
      if (left < m_size && Before(m_slots[left], m_slots[best])) best = left;
      if (right < m_size && Before(m_slots[right], m_slots[best])) best = right;
      if (best == i) return;
      Swap(i, best);
      i = best;
    }
  }

 private:
  uint32_t NextTick(uint32_t list) const {
    const YMidiEventList& l = m_lists[list];
    return l.events[l.playerCursor].tick;
  }
  bool Before(uint32_t a, uint32_t b) const {
    uint32_t ta = NextTick(a), tb = NextTick(b);
    return ta < tb || (ta == tb && a < b);
  }
  void Swap(size_t a, size_t b) {
    uint32_t t = m_slots[a];
    m_slots[a] = m_slots[b];
    m_slots[b] = t;
  }

  YMidiEventList* m_lists;
  uint32_t* m_slots;
  size_t m_size = 0;
};

}  // namespace

YMidiEventList* MidiNextDueList(YMidiSequence* sequence) {
  if (!sequence) return nullptr;
  YMidiEventList* due = nullptr;
  for (uint32_t i = 0; i < sequence->listCount; ++i) {
    YMidiEventList* list = &sequence->lists[i];
    bool audible = list->channel == kMidiNonChannel || !(list->flags & kMidiListMuted);
    if (!audible || list->playMark != 0 || list->playerCursor >= list->eventCount) continue;
    if (!due || list->events[list->playerCursor].tick < due->events[due->playerCursor].tick) {
      due = list;
    }
  }
  return due;
}

int MidiSongDuration(YMidiSequence* sequence, uint32_t division, uint64_t* duration) {
  if (duration) *duration = 0;
  if (!sequence || division == 0) return 0;
  uint32_t listCount = sequence->listCount;
  YMidiEventList* lists = sequence->lists;
  for (uint32_t i = 0; i < listCount; ++i) lists[i].playerCursor = 0;
  if (listCount == 0) return 1;

  auto* slots = static_cast<uint32_t*>(MemAlloc(size_t{listCount} * sizeof(uint32_t)));
  if (!slots) return 0;
  DueHeap heap(lists, slots);
  for (uint32_t i = 0; i < listCount; ++i) {
    if (lists[i].eventCount > 0) heap.Push(i);
  }

  // Ticks are 32-bit and microseconds per tick at most 24-bit, so the total stays below 2^56.
  uint64_t usPerTick = kDefaultTempo / division;
  uint64_t total = 0;
  uint32_t lastTick = 0;
  while (!heap.Empty()) {
    YMidiEventList* list = &lists[heap.Top()];
    const YMidiEvent& event = list->events[list->playerCursor++];
    if (event.tick > lastTick) {
      total += uint64_t{event.tick - lastTick} * usPerTick;
      lastTick = event.tick;
    }
    if (list->channel == kMidiNonChannel && event.status == kMetaTempo) {
      uint32_t tempo = (uint32_t{event.data1} << 16) | (uint32_t{event.data2} << 8) | event.data3;
      usPerTick = tempo / division;
    }
    if (list->playerCursor < list->eventCount) {
      heap.SiftDown();
    } else {
      heap.PopTop();
    }
  }
  MemFree(slots);
  if (duration) *duration = total;
  return 1;
}
