/*
 * Lets the play screen drive the game's MIDI player through its own interface, passing calls
 * straight on to one counted player object. MakeMgPlayScreenPlayer creates and counts that player
 * and hands it to WrapMgMidiPlayer, which takes over one reference. The wrapper keeps this
 * reference until Release gives it back.
 */
#include "app/MgPlayScreenPlayer.h"

#include <new>

#include "scene/game/CMgMidiPlayer.h"

namespace {

class MgPlayScreenPlayer : public PlayScreenPlayer {
 public:
  explicit MgPlayScreenPlayer(CMgMidiPlayer* player) : m_player(player) {}

  int OpenSynth() override { return m_player->OpenSynth(); }
  void SetNotePool(CMgMidiNotePool* ring) override { m_player->SetNotePool(ring); }
  void SetLeadIn(uint32_t ms) override { m_player->SetLeadIn(ms); }
  void UnloadSong() override {
    m_player->Stop();
    m_player->UnloadSong();
  }
  // The player is closed before its note ring is detached, and its reference goes last because the
  // earlier calls still need the object. The wrapper deletes itself here, so its pointer is dead
  // afterwards.
  void Release() override {
    m_player->Close();
    m_player->SetNotePool(nullptr);
    m_player->Release();
    delete this;
  }

  int Play() override { return m_player->Play(); }
  int Pause() override { return m_player->Pause(); }
  int Stop() override { return m_player->Stop(); }
  void AllSoundOff() override { m_player->AllSoundOff(); }
  bool IsPlaying() override { return m_player->GetState() == kWavePlaying; }
  int SetSong(YMidiSong* song) override { return m_player->SetSong(song); }
  uint32_t GetDurationMs() override { return static_cast<uint32_t>(m_player->GetDurationMs()); }
  uint32_t GetLeadInMs() override { return m_player->GetLeadIn(); }
  uint32_t GetAudioPositionMs() override { return m_player->GetAudioPositionMs(); }
  bool HasEnded() override { return m_player->HasSongEnded(); }
  void NoteOn(int channel, int key, int velocity) override {
    m_player->NoteOn(channel, key, velocity);
  }
  void NoteOff(int channel, int key, int velocity) override {
    m_player->NoteOff(channel, key, velocity);
  }

 private:
  CMgMidiPlayer* m_player;
};

}  // namespace

PlayScreenPlayer* MakeMgPlayScreenPlayer() {
  auto* player = new CMgMidiPlayer();
  if (!player) return nullptr;
  player->EnableRefCount();
  player->AddRef();
  return WrapMgMidiPlayer(player);
}

PlayScreenPlayer* WrapMgMidiPlayer(CMgMidiPlayer* player) {
  if (!player) return nullptr;
  auto* wrapper = new (std::nothrow) MgPlayScreenPlayer(player);
  // Lets the caller's reference go, since no wrapper exists to do so later.
  if (!wrapper) player->Release();
  return wrapper;
}
