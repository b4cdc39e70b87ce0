/*
 * Loads a song file into memory, lets the engine's sequencer play it and ends it by the played
 * position. The bytes that LoadFile reads stay until UnloadSong. At the end FillBuffer posts one
 * notice tagged with the song's serial, and DeliverNotice tells the observer and stops the player.
 * Loading, unloading or playing from stopped allows a new end notice.
 */
#include "sound/players/CYMidiFilePlayer.h"

#include "base/core/Memory.h"
#include "base/files/CYFile.h"
#include "sound/engine/api/MeApi.h"

YIMPLEMENT_CLASS(CYMidiFilePlayer, CYMidiNotePlayer)

namespace {
// Songs are a few hundred kilobytes; anything far larger is not one.
constexpr int64_t kMaxFileBytes = 64 * 1024 * 1024;
}  // namespace

CYMidiFilePlayer::~CYMidiFilePlayer() { Close(); }

int CYMidiFilePlayer::Play() {
  HeldLock hold(this);
  // In any other state the flag stays, so resuming does not post the same end twice.
  if (GetState() == kWaveStopped) m_ended = false;
  return CYMidiNotePlayer::Play();
}

int CYMidiFilePlayer::LoadSong(void* data, int32_t length) {
  HeldLock hold(this);
  UnloadSong();
  m_ended = false;
  return CYMidiNotePlayer::LoadSong(data, length);
}

int CYMidiFilePlayer::UnloadSong() {
  HeldLock hold(this);
  const int result = CYMidiNotePlayer::UnloadSong();
  // Only after the base has unloaded, since the engine reads a loaded song in place.
  MemFree(m_file);
  m_file = nullptr;
  m_ended = false;
  return result;
}

int CYMidiFilePlayer::LoadFile(const YWCHAR* path) {
  HeldLock hold(this);
  UnloadSong();
  if (!path) return 0;
  CYFile file;
  if (!file.Open(path, YFILE_READ)) return 0;
  const int64_t size = file.GetSize();
  // The upper limit also keeps the size within the int and int32_t casts below.
  if (size <= 0 || size > kMaxFileBytes) return 0;
  auto* bytes = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(size)));
  if (!bytes) return 0;
  if (file.Read(bytes, static_cast<int>(size)) != static_cast<int>(size)) {
    MemFree(bytes);
    return 0;
  }
  // Owned by the player from here on: after a failed load the next UnloadSong frees them.
  m_file = bytes;
  // The base's load: this class's own would unload the bytes just read.
  return CYMidiNotePlayer::LoadSong(bytes, static_cast<int32_t>(size));
}

int CYMidiFilePlayer::SeekMs(int64_t ms) {
  HeldLock hold(this);
  MeHandle* player = SongPlayer();
  if (!player || ms < 0 || ms > UINT32_MAX) return 0;
  // The engine moves first; if it refuses, the device position is left alone.
  if (me_play_set_position(player, static_cast<uint32_t>(ms)) != ME_R_OK) return 0;
  return CYMidiNotePlayer::SeekMs(ms);
}

int CYMidiFilePlayer::SeekTick(uint32_t tick) {
  HeldLock hold(this);
  MeHandle* player = SongPlayer();
  if (!player || me_midi_seek_tick(player, tick) != ME_R_OK) return 0;
  // The engine's answer turns the tick into milliseconds, so the song's tempo changes need no
  // handling here.
  uint32_t ms = 0;
  if (me_play_get_position(player, &ms) != ME_R_OK) return 0;
  return CYMidiNotePlayer::SeekMs(ms);
}

int CYMidiFilePlayer::FillBuffer(void* samples, int frames) {
  if (GetState() != kWavePlaying) return 0;
  if (GetPositionMs() < static_cast<int64_t>(GetSongDurationMs())) {
    return CYMidiNotePlayer::FillBuffer(samples, frames);
  }
  if (!m_ended) {
    m_ended = true;
    PostNotice(kWaveNoticeFinished, 0, SongSerial(), true);
  }
  return 0;
}

void CYMidiFilePlayer::DeliverNotice(int code, uintptr_t tag) {
  if (code == kWaveNoticeFinished) {
    // Meant for a song that has gone since it was posted.
    if (tag != SongSerial()) return;
    CYMidiNotePlayer::DeliverNotice(code, tag);
    Stop();
    return;
  }
  CYMidiNotePlayer::DeliverNotice(code, tag);
}
