#include "sound/players/CYMidiPlayer.h"

#include "base/core/Memory.h"
#include "sound/engine/api/MeApi.h"
#include "sound/players/MidiFile.h"

YIMPLEMENT_CLASS(CYMidiPlayer, CYWavePlayer)

struct CYMidiPlayer::EngineRecord {
  MeHandle* mixer;
  MeHandle* port;
  MeHandle* player;
  MeAudioSink* sink;  // handed over by the engine's output through the audio callbacks
  int channels;
  int bits;
  int rate;
  uint32_t durationMs;
  int64_t renderedFrames;
};

namespace {
constexpr const YWCHAR* kDefaultBank = u"MidiBank.dls";
constexpr int kFlushFrames = 882;
}  // namespace

CYMidiPlayer::CYMidiPlayer() : m_host{{&kAudioOps}, this} {}

CYMidiPlayer::~CYMidiPlayer() {
  SetObserver(nullptr);
  Close();
}

bool CYMidiPlayer::HasSynth() const {
  HeldLock hold(this);
  return m_engine != nullptr;
}

uint32_t CYMidiPlayer::GetSongDurationMs() const {
  HeldLock hold(this);
  return m_engine ? m_engine->durationMs : 0;
}

int64_t CYMidiPlayer::GetRenderedFrames() const {
  HeldLock hold(this);
  return m_engine ? m_engine->renderedFrames : 0;
}

// Without the lock: the record and its handles change only on the UI thread (OpenSynth, Close),
// and the wave thread reads them under the lock, so notes from the UI thread never wait for a
// buffer being rendered.
MeHandle* CYMidiPlayer::Port() const { return m_engine ? m_engine->port : nullptr; }

MeHandle* CYMidiPlayer::SongPlayer() const { return m_engine ? m_engine->player : nullptr; }

uint32_t CYMidiPlayer::SongSerial() const {
  HeldLock hold(this);
  return m_songSerial;
}

int CYMidiPlayer::OpenSynth(const YWCHAR* bankPath, int rate, int bufferCount,
                            int framesPerBuffer) {
  if (HasSynth()) Close();
  if (rate <= 0 || framesPerBuffer < 0) return 0;
  auto* record = static_cast<EngineRecord*>(MemAlloc(sizeof(EngineRecord)));
  if (!record) return 0;
  MemZero(record, sizeof(EngineRecord));
  record->channels = 2;
  record->bits = 16;
  record->rate = rate;
  {
    HeldLock hold(this);
    m_engine = record;
  }
  int result = ME_R_OK;
  MeHandle* mixer =
      me_mixer_open_with_bank(&m_host, bankPath ? bankPath : kDefaultBank, ME_MEDIA_DLS, &result);
  // Without an event worker the engine's events wait for us: once now, then after every buffer.
  if (mixer && result == ME_R_NO_WORKER) result = me_dispatch_events(mixer);
  MeHandle* player = nullptr;
  MeHandle* port = nullptr;
  if (mixer && result == ME_R_OK) player = me_player_new(mixer, &result);
  if (player) port = me_midi_open_port(player, 0, &result);
  {
    HeldLock hold(this);
    record->mixer = mixer;
    record->player = player;
    record->port = port;
  }
  bool opened = port && result == ME_R_OK;
  if (opened) {
    if (bufferCount < kMinBuffers) bufferCount = kMinBuffers;
    if (framesPerBuffer == 0) framesPerBuffer = rate / 50;
    opened = Open(2, 16, rate, bufferCount, framesPerBuffer) == 1;
  }
  // Makes the engine attach and open its audio sink through the audio callbacks.
  if (opened) opened = me_output_start(mixer) == ME_R_OK && AudioIsOpen(&m_host);
  if (!opened) {
    Close();
    return 0;
  }
  return 1;
}

void CYMidiPlayer::Close() {
  if (!HasSynth()) {
    CYWavePlayer::Close();
    return;
  }
  UnloadSong();
  // The wave thread has ended once this returns: nothing renders from here on.
  CYWavePlayer::Close();
  EngineRecord* record;
  {
    HeldLock hold(this);
    record = m_engine;
  }
  if (record->port) me_handle_destroy(record->port);
  if (record->player) me_handle_destroy(record->player);
  if (record->mixer) {
    me_output_stop(record->mixer);
    me_handle_destroy(record->mixer);
  }
  HeldLock hold(this);
  m_engine = nullptr;
  MemFree(record);
}

int CYMidiPlayer::LoadSong(void* data, int32_t length) {
  HeldLock hold(this);
  if (!m_engine || !m_engine->player || !data || length <= 0) return 0;
  if (GetState() != kWaveStopped) Stop();
  auto* bytes = static_cast<uint8_t*>(data);
  const int64_t plain = MidiUnscramble(bytes, static_cast<size_t>(length));
  if (plain <= 0) return 0;
  if (me_load_memory(m_engine->player, bytes, ME_MEDIA_MIDI, static_cast<int32_t>(plain), 0) !=
      ME_R_OK) {
    return 0;
  }
  ++m_songSerial;
  // A seek while stopped moved the position without playing: a new song starts at 0.
  if (m_engine->renderedFrames != 0 || GetPositionMs() != 0) CYMidiPlayer::SeekFrame(0);
  uint32_t duration = 0;
  if (me_play_get_duration(m_engine->player, &duration) != ME_R_OK) duration = 0;
  m_engine->durationMs = duration;
  return 1;
}

int CYMidiPlayer::UnloadSong() {
  HeldLock hold(this);
  if (!m_engine || !m_engine->player) return 0;
  if (GetState() != kWaveStopped) Stop();
  const int result = me_load_unload(m_engine->player);
  ++m_songSerial;
  m_engine->durationMs = 0;
  return result == ME_R_OK || result == ME_R_NO_SONG ? 1 : 0;
}

int CYMidiPlayer::Advance(int64_t) { return 1; }

int CYMidiPlayer::Play() {
  HeldLock hold(this);
  if (!m_engine || !m_engine->player) return 0;
  if (GetState() == kWaveStopped && me_play_start(m_engine->player) != ME_R_OK) return 0;
  return CYWavePlayer::Play();
}

int CYMidiPlayer::Pause() {
  HeldLock hold(this);
  if (!m_engine || !m_engine->player) return 0;
  return CYWavePlayer::Pause();
}

int CYMidiPlayer::Stop() {
  HeldLock hold(this);
  if (!m_engine || !m_engine->player) return 0;
  CYWavePlayer::Stop();
  m_engine->renderedFrames = 0;
  me_play_stop(m_engine->player, 0);
  FlushNotes();
  return 1;
}

void CYMidiPlayer::FlushNotes() {
  HeldLock hold(this);
  if (!m_engine || !m_engine->port) return;
  // The engine's interface has no way to drop its queue: render passes into scratch route every
  // queued event, the kill silences the voices they started, and more passes take the kill's
  // short fade. The song is stopped, so nothing of it moves.
  RenderScratch();
  me_all_notes_off(m_engine->port, 0);
  RenderScratch();
}

void CYMidiPlayer::RenderScratch() {
  if (!m_engine->sink) return;
  int16_t scratch[kFlushFrames * 2];
  for (int left = m_engine->rate / 50; left > 0; left -= kFlushFrames) {
    me_render(m_engine->sink, scratch, left < kFlushFrames ? left : kFlushFrames);
  }
}

int CYMidiPlayer::SeekFrame(int64_t frame) {
  HeldLock hold(this);
  if (m_engine) m_engine->renderedFrames = frame;
  return CYWavePlayer::SeekFrame(frame);
}

int CYMidiPlayer::FillBuffer(void* samples, int frames) {
  // Runs under the player's lock (the wave player's queueing holds it).
  if (GetState() != kWavePlaying || !m_engine || frames <= 0) return 0;
  EngineRecord& e = *m_engine;
  const int64_t songMs = e.renderedFrames * 1000 / e.rate;
  bool rendered = false;
  if (Advance(songMs) && e.sink) rendered = me_render(e.sink, samples, frames) == ME_R_OK;
  // Advance may have stopped or closed the player (an end notice is only posted, but a
  // subclass may do more).
  if (m_engine != &e) return 0;
  if (!rendered)
    MemZero(samples, static_cast<size_t>(frames) * static_cast<size_t>(GetBytesPerFrame()));
  // The engine has no event worker: its posted events run here, after each buffer.
  me_dispatch_events(e.mixer);
  e.renderedFrames += frames;
  return frames;
}

// --- the engine's audio callbacks ---

const MePortAudioHostOps CYMidiPlayer::kAudioOps = {
    AudioAttach,
    AudioDetach,
    AudioOpen,
    AudioClose,
    AudioIsOpen,
    AudioGetFormat,
    AudioIsFormatSupported,
};

CYMidiPlayer* CYMidiPlayer::PlayerOf(void* host) {
  return host ? static_cast<YMidiAudioHost*>(host)->player : nullptr;
}

void* CYMidiPlayer::AudioAttach(void* host) { return host; }

int CYMidiPlayer::AudioDetach(void*) { return ME_PORT_OK; }

// The engine calls these under its own lock, from me_output_start and me_output_stop, so they
// must not take the player's lock (it comes first). They run only while nothing renders: in
// OpenSynth before Play is possible and in Close after the wave thread has ended, and the record
// they read is made before the mixer and freed after it.
int CYMidiPlayer::AudioOpen(void* host, void*, void* sink) {
  CYMidiPlayer* p = PlayerOf(host);
  if (!p || !p->m_engine) return ME_PORT_FAILED;
  p->m_engine->sink = static_cast<MeAudioSink*>(sink);
  return ME_PORT_OK;
}

int CYMidiPlayer::AudioClose(void* host) {
  CYMidiPlayer* p = PlayerOf(host);
  if (p && p->m_engine) p->m_engine->sink = nullptr;
  return ME_PORT_OK;
}

int CYMidiPlayer::AudioIsOpen(void* host) {
  CYMidiPlayer* p = PlayerOf(host);
  return p && p->m_engine && p->m_engine->sink ? 1 : 0;
}

int CYMidiPlayer::AudioGetFormat(void* host, MePortAudioFormat* out) {
  CYMidiPlayer* p = PlayerOf(host);
  if (!p || !p->m_engine || !out) return ME_PORT_FAILED;
  *out = {2, p->m_engine->bits, p->m_engine->channels, p->m_engine->rate};
  return ME_PORT_OK;
}

int CYMidiPlayer::AudioIsFormatSupported(void*, const MePortAudioFormat* f) {
  if (!f) return 0;
  const bool rate = f->rate == 16000 || f->rate == 22050 || f->rate == 32000 || f->rate == 44100;
  return f->bits == 16 && f->channels == 2 && rate ? 1 : 0;
}
