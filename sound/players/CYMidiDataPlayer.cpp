#include "sound/players/CYMidiDataPlayer.h"

#include "sound/engine/api/MeApi.h"
#include "sound/players/MidiFile.h"
#include "sound/players/YMidiSong.h"

YIMPLEMENT_CLASS(CYMidiDataPlayer, CYMidiNotePlayer)

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note
constexpr int kTemplateDivision = 120;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint32_t kEndNoticeDelayMs = 50;
constexpr int64_t kChaseStepMs = 16;

bool IsChannelEvent(uint8_t status) { return status >= 0x80 && status <= 0xEF; }
// Note off, note on and key pressure.
bool IsNoteEvent(uint8_t status) { return status >= 0x80 && status <= 0xAF; }

}  // namespace

CYMidiDataPlayer::~CYMidiDataPlayer() { Close(); }

int CYMidiDataPlayer::SetSong(YMidiSong* song) {
  HeldLock hold(this);
  MeHandle* player = SongPlayer();
  if (!player || !song) return 0;
  // Also drops the template, so that Prime below does not unload again (which would forget
  // the callback).
  UnloadSong();
  // Notes of the previous song or of the UI that the engine has not played yet.
  FlushNotes();
  me_set_event_callback(player, SongCallback, song);
  m_song = song;
  if (!Prime(kTemplateDivision, kDefaultTempo)) {
    UnloadSong();
    return 0;
  }
  m_ended = false;
  Rewind();
  return 1;
}

int CYMidiDataPlayer::UnloadSong() {
  HeldLock hold(this);
  const int result = CYMidiNotePlayer::UnloadSong();
  // The engine must not call back into a song that may be freed from now on.
  if (MeHandle* player = SongPlayer()) me_set_event_callback(player, nullptr, nullptr);
  m_song = nullptr;
  m_ended = false;
  m_endUs = 0;
  m_currentUs = 0;
  return result;
}

int CYMidiDataPlayer::Rewind() {
  HeldLock hold(this);
  if (!m_song) return 0;
  m_endUs = m_song->duration;
  m_currentUs = 0;
  const uint32_t division = m_song->division ? m_song->division : 1;
  for (uint32_t s = 0; s < m_song->sequenceCount; ++s) {
    YMidiSequence& seq = m_song->sequences[s];
    seq.tempo = kDefaultTempo;
    seq.playerUsPerTick = kDefaultTempo / division;
    seq.playerTick = 0;
    seq.playerTime = 0;
    for (uint32_t l = 0; l < seq.listCount; ++l) {
      seq.lists[l].playerCursor = 0;
      seq.lists[l].feedCursor = 0;
    }
    seq.feedUsPerTick = seq.playerUsPerTick;
    seq.feedTick = 0;
    seq.feedTime = 0;
  }
  return 1;
}

int CYMidiDataPlayer::Stop() {
  HeldLock hold(this);
  m_endUs = 0;
  return CYMidiNotePlayer::Stop();
}

int CYMidiDataPlayer::Advance(int64_t songMs) {
  // Under the player's lock (from FillBuffer or a seek).
  if (!m_song || songMs < 0) return 1;
  if (m_currentUs >= m_endUs && !m_ended) {
    m_ended = true;
    PostNotice(kWaveNoticeFinished, kEndNoticeDelayMs, SongSerial(), true);
  }
  const uint64_t now = static_cast<uint64_t>(songMs) * 1000;
  for (uint32_t s = 0; s < m_song->sequenceCount; ++s) {
    TakeEvents(&m_song->sequences[s], [&](uint32_t, uint64_t at) { return at <= now; }, true);
  }
  m_currentUs = now;
  return 1;
}

template <typename Due>
void CYMidiDataPlayer::TakeEvents(YMidiSequence* seq, Due due, bool notes) {
  const uint32_t division = m_song->division ? m_song->division : 1;
  while (YMidiEventList* list = MidiNextDueList(seq)) {
    const YMidiEvent& e = list->events[list->playerCursor];
    const uint64_t at = seq->playerTime + uint64_t{e.tick - seq->playerTick} * seq->playerUsPerTick;
    if (!due(e.tick, at)) break;
    seq->playerTime = at;
    seq->playerTick = e.tick;
    ++list->playerCursor;
    if (IsChannelEvent(e.status)) {
      if (notes || !IsNoteEvent(e.status)) SendMidi(e.status, e.data1, e.data2);
    } else if (e.status == kMetaTempo && list->channel == kMidiNonChannel) {
      seq->tempo = uint32_t{e.data1} << 16 | uint32_t{e.data2} << 8 | e.data3;
      seq->playerUsPerTick = seq->tempo / division;
    }
  }
}

template <typename More>
void CYMidiDataPlayer::ChaseWhile(More more) {
  while (more()) {
    const int64_t before = static_cast<int64_t>(m_currentUs / 1000);
    Advance(before + kChaseStepMs);
  }
}

int CYMidiDataPlayer::SeekMs(int64_t ms) {
  HeldLock hold(this);
  if (!m_song || ms < 0) return 0;
  const uint64_t wanted = static_cast<uint64_t>(ms) * 1000;
  const uint64_t target = wanted < m_endUs ? wanted : m_endUs;
  ChaseWhile([&] { return m_currentUs < target; });
  return CYMidiNotePlayer::SeekMs(static_cast<int64_t>(m_currentUs / 1000));
}

int CYMidiDataPlayer::SeekTick(uint32_t tick) {
  HeldLock hold(this);
  if (!m_song || m_song->sequenceCount == 0) return 0;
  if (tick > m_song->endTick) tick = m_song->endTick;
  // The events before the tick set the channels up (programs, controllers, tempo). Notes on the
  // way are not sent: they would all sound at once at the next render.
  YMidiSequence* first = &m_song->sequences[0];
  TakeEvents(first, [&](uint32_t at, uint64_t) { return at < tick; }, false);
  uint64_t target = m_currentUs;
  if (first->playerTick <= tick) {
    const uint64_t at = first->playerTime + uint64_t{tick - first->playerTick} * first->playerUsPerTick;
    if (at > target) target = at;
  }
  if (target > m_endUs) target = m_endUs;
  for (uint32_t s = 1; s < m_song->sequenceCount; ++s) {
    TakeEvents(&m_song->sequences[s], [&](uint32_t, uint64_t at) { return at < target; }, false);
  }
  m_currentUs = target;
  // The first fill after the seek starts at the tick's time rounded up to a whole ms, so that it
  // sends the tick's own events.
  const int64_t ms = static_cast<int64_t>((target + 999) / 1000);
  const int64_t rate = GetSampleRate();
  return CYMidiPlayer::SeekFrame((ms * rate + 999) / 1000);
}

int64_t CYMidiDataPlayer::GetDurationMs() const {
  HeldLock hold(this);
  return static_cast<int64_t>(m_endUs / 1000);
}

int CYMidiDataPlayer::SendMidi(int status, int data1, int data2) {
  MeHandle* port = Port();
  return port && me_midi_send(port, status, data1, data2, nullptr, 0, 0) == ME_R_OK ? 1 : 0;
}

void CYMidiDataPlayer::DeliverNotice(int code, uintptr_t tag) {
  if (code == kWaveNoticeFinished) {
    // Meant for a song that has gone since it was posted.
    if (tag != SongSerial()) return;
    CYMidiNotePlayer::DeliverNotice(code, tag);
    Stop();
    return;
  }
  CYMidiNotePlayer::DeliverNotice(code, tag);
}
