/*
 * Runs a song on two clocks. Advance feeds events up to the song time through Feed, then the base
 * player's scheduler plays the same song one lead-in behind, so notes and lyrics reach the note
 * pool before they are heard. The feed keeps its own cursor in each list and its own tick, time
 * and rate in each sequence. SetSong, SetNotePool and SetLeadIn take the player's lock, under
 * which Advance also runs; the audio time and the end flag are atomics.
 */
#include "scene/game/CMgMidiPlayer.h"

#include "scene/game/CMgMidiNotePool.h"
#include "sound/players/YMidiSong.h"

YIMPLEMENT_CLASS(CMgMidiPlayer, CYMidiDataPlayer)

namespace {

constexpr uint8_t kMetaText = 0x01;
constexpr uint8_t kMetaLyric = 0x05;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaTimeSignature = 0x58;

// Meta data: the length as a variable-length number, then the bytes. The numerator and the
// denominator's exponent of a time signature, or false when it is too short.
bool TimeSignature(const YMidiEvent& e, uint8_t* numerator, uint8_t* exponent) {
  if (!e.data) return false;
  const uint8_t* p = e.data;
  uint32_t length = 0;
  int used = 0;
  // Seven bits per byte, with the high bit set while more follow, four bytes at most: 04 is 4, and
  // 81 00 is 128.
  do {
    length = length << 7 | (p[used] & 0x7F);
  } while ((p[used++] & 0x80) && used < 4);
  if (length < 2) return false;
  *numerator = p[used];
  *exponent = p[used + 1];
  return true;
}

}  // namespace

// Finds the list whose next unfed event has the lowest tick, or null when all are used up. The
// scan runs from the last list down and replaces the best only for a smaller tick, so on a tie the
// higher index wins: with lists 0 and 2 both at tick 480, list 2 goes first. Muted lists are
// passed over unless they are non-channel lists, whose tempo changes must still count.
YMidiEventList* MidiNextFeedList(YMidiSequence* sequence) {
  if (!sequence) return nullptr;
  YMidiEventList* best = nullptr;
  uint32_t bestTick = 0;
  for (uint32_t i = sequence->listCount; i-- > 0;) {
    YMidiEventList* list = &sequence->lists[i];
    if ((list->flags & kMidiListMuted) && list->channel != kMidiNonChannel) continue;
    if (list->feedCursor >= list->eventCount) continue;
    const uint32_t tick = list->events[list->feedCursor].tick;
    if (!best || tick < bestTick) {
      best = list;
      bestTick = tick;
    }
  }
  return best;
}

CMgMidiPlayer::~CMgMidiPlayer() {
  Close();
  SetNotePool(nullptr);
}

int CMgMidiPlayer::OpenSynth() {
  return CYMidiDataPlayer::OpenSynth(u"mgres", kRate, kBuffers, kFrames);
}

void CMgMidiPlayer::SetNotePool(CMgMidiNotePool* pool) {
  HeldLock hold(this);
  // AddRef comes before Release, so setting the same pool again cannot drop its last reference.
  if (pool) pool->AddRef();
  if (m_pool) m_pool->Release();
  m_pool = pool;
}

int CMgMidiPlayer::SetSong(YMidiSong* song) {
  HeldLock hold(this);
  if (!CYMidiDataPlayer::SetSong(song)) return 0;
  m_feedClock = 0;
  // A zero division becomes 1, which keeps the beat length from being zero.
  m_beatLength = song->division ? song->division : 1;
  m_audioMs.store(0, std::memory_order_relaxed);
  m_ended.store(false, std::memory_order_release);
  // The base stopped the player: nothing pushes now.
  if (m_pool) m_pool->Clear();
  return 1;
}

int CMgMidiPlayer::UnloadSong() { return CYMidiDataPlayer::UnloadSong(); }

void CMgMidiPlayer::SetLeadIn(uint32_t ms) {
  HeldLock hold(this);
  const int rate = GetSampleRate() > 0 ? GetSampleRate() : kRate;
  // Playing time of all wave buffers, added to the lead-in: 4 buffers of 512 frames at 44100 Hz
  // make 46 ms, so 2000 becomes 2046.
  const int64_t queued = int64_t{GetBufferCount()} * GetFramesPerBuffer() * 1000 / rate;
  m_leadIn = ms + static_cast<uint32_t>(queued);
}

int CMgMidiPlayer::Advance(int64_t songMs) {
  // Under the player's lock.
  if (songMs < 0) return 1;
  m_feedClock = static_cast<uint32_t>(songMs);
  // Until the lead-in has passed only the feed runs. With a lead-in of 2046, song time 5000 feeds
  // up to 5000 and plays up to 2954.
  if (songMs >= m_leadIn) {
    CYMidiDataPlayer::Advance(songMs - m_leadIn);
    m_audioMs.store(static_cast<uint32_t>(CurrentTimeUs() / 1000), std::memory_order_relaxed);
  }
  if (!GetSong()) return 1;
  // The end is judged on the scheduler's clock, not the feed's, so the song is not ended while its
  // last fed notes are still to be played.
  if (CurrentTimeUs() > EndTimeUs()) {
    m_ended.store(true, std::memory_order_release);
    return 1;
  }
  if (GetState() != kWavePlaying) return 1;
  Feed(static_cast<uint64_t>(songMs) * 1000);
  return 1;
}

void CMgMidiPlayer::Feed(uint64_t limitUs) {
  YMidiSong* song = GetSong();
  const uint32_t division = song->division ? song->division : 1;
  for (uint32_t s = 0; s < song->sequenceCount; ++s) {
    YMidiSequence* seq = &song->sequences[s];
    while (YMidiEventList* list = MidiNextFeedList(seq)) {
      const YMidiEvent& e = list->events[list->feedCursor];
      // Time counts on from the last fed event at the current rate, so a tempo change affects only
      // later ticks. At 1041 us per tick, an event 480 ticks on falls 499680 us later.
      const uint64_t at = seq->feedTime + uint64_t{e.tick - seq->feedTick} * seq->feedUsPerTick;
      // The cursor has not moved yet, so this event waits for the next call.
      if (at > limitUs) break;
      // The feed moves on before the event is examined, so each `continue` below leaves it
      // consumed and the loop can end.
      seq->feedTick = e.tick;
      seq->feedTime = at;
      ++list->feedCursor;
      if (list->channel == kMidiNonChannel) {
        if (e.status == kMetaTempo) {
          // Three bytes, highest first, in microseconds per beat: 07 A1 20 is 500000, or 1041 per
          // tick at division 480.
          const uint32_t tempo = uint32_t{e.data1} << 16 | uint32_t{e.data2} << 8 | e.data3;
          // The scheduler takes the tempo itself when it gets there, one lead-in later; only
          // a list of the player's part, which the scheduler never walks, sets its rate here.
          seq->feedUsPerTick = tempo / division;
          if (list->playMark == 1) {
            seq->tempo = tempo;
            seq->playerUsPerTick = tempo / division;
          }
        } else if (e.status == kMetaTimeSignature) {
          uint8_t numerator = 0, exponent = 0;
          if (TimeSignature(e, &numerator, &exponent)) {
            // The exponent is a power of two, so 3 and 3 mean 3/8, whose beat is an eighth: 240
            // ticks at division 480. Other signatures, 6/8 included, count in quarters.
            m_beatLength = numerator == 3 && exponent == 3 ? division / 2 : division;
            if (m_beatLength == 0) m_beatLength = 1;
          }
        } else if ((e.status == kMetaText || e.status == kMetaLyric) && m_pool) {
          m_pool->Push(&e, list, seq, m_feedClock, m_beatLength);
        }
        continue;
      }
      // Events of other lists are consumed here without effect, as is anything that is not a
      // channel message.
      if (list->playMark != 1 || e.status < 0x80 || e.status > 0xEF) continue;
      const uint8_t kind = e.status & 0xF0;
      // Note-ons with a velocity go to the pool instead of the synth. Note-offs, including 0x90
      // with velocity 0, go to neither, and the rest, such as program changes, is sent at once.
      if (kind == 0x90 && e.data2 > 0) {
        if (m_pool) m_pool->Push(&e, list, seq, m_feedClock, m_beatLength);
      } else if (kind != 0x80 && kind != 0x90) {
        SendMidi(e.status, e.data1, e.data2);
      }
    }
  }
}
