// Walking the lists of a sequence in due order: by the tick of each list's next event, the first
// list in list order on equal ticks.
#include "base/core/Memory.h"
#include "sound/players/MidiFile.h"

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note
constexpr uint8_t kMetaTempo = 0x51;

// A binary min-heap of lists keyed by (tick of the list's next event, list index), both packed in
// one 64-bit key. It gives the same order as scanning every list for each event, without the
// cost of that scan on songs with very many lists.
class DueHeap {
 public:
  explicit DueHeap(uint64_t* keys) : m_keys(keys) {}

  bool Empty() const { return m_size == 0; }
  uint32_t TopList() const { return static_cast<uint32_t>(m_keys[0]); }

  void Push(uint32_t list, uint32_t tick) {
    size_t i = m_size++;
    m_keys[i] = Key(list, tick);
    while (i > 0) {
      size_t parent = (i - 1) / 2;
      if (m_keys[parent] <= m_keys[i]) break;
      Swap(i, parent);
      i = parent;
    }
  }

  void PopTop() {
    m_keys[0] = m_keys[--m_size];
    SiftDown();
  }

  // The top list's next event is now at `tick`.
  void ReplaceTopTick(uint32_t tick) {
    m_keys[0] = Key(TopList(), tick);
    SiftDown();
  }

 private:
  static uint64_t Key(uint32_t list, uint32_t tick) { return (uint64_t{tick} << 32) | list; }

  void SiftDown() {
    size_t i = 0;
    for (;;) {
      size_t left = 2 * i + 1, right = left + 1, best = i;
      if (left < m_size && m_keys[left] < m_keys[best]) best = left;
      if (right < m_size && m_keys[right] < m_keys[best]) best = right;
      if (best == i) return;
      Swap(i, best);
      i = best;
    }
  }
  void Swap(size_t a, size_t b) {
    uint64_t t = m_keys[a];
    m_keys[a] = m_keys[b];
    m_keys[b] = t;
  }

  uint64_t* m_keys;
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

  auto* keys = static_cast<uint64_t*>(MemAlloc(size_t{listCount} * sizeof(uint64_t)));
  if (!keys) return 0;
  DueHeap heap(keys);
  for (uint32_t i = 0; i < listCount; ++i) {
    if (lists[i].eventCount > 0) heap.Push(i, lists[i].events[0].tick);
  }

  // Ticks are 32-bit and microseconds per tick at most 24-bit, so the total stays below 2^56.
  uint64_t usPerTick = kDefaultTempo / division;
  uint64_t total = 0;
  uint32_t lastTick = 0;
  while (!heap.Empty()) {
    YMidiEventList* list = &lists[heap.TopList()];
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
      heap.ReplaceTopTick(list->events[list->playerCursor].tick);
    } else {
      heap.PopTop();
    }
  }
  MemFree(keys);
  if (duration) *duration = total;
  return 1;
}
