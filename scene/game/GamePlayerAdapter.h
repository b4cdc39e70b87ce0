// The game player behind the game layer's GamePlayer: GamePlayerAdapter<CMgMidiPlayer> forwards
// each call to the player it points to (not owned; it must outlive the adapter's use).
#pragma once

#include <cstdint>
#include <climits>

#include "scene/game/GamePlayer.h"

template <typename Player>
class GamePlayerAdapter : public GamePlayer {
 public:
  explicit GamePlayerAdapter(Player* player) : m_player(player) {}

  int Play() override { return m_player->Play(); }
  int Pause() override { return m_player->Pause(); }
  int Stop() override { return m_player->Stop(); }
  void AllSoundOff() override { m_player->AllSoundOff(); }
  // The wave player's playing state.
  bool IsPlaying() override { return m_player->GetState() == 1; }
  int SetSong(YMidiSong* song) override { return m_player->SetSong(song); }
  uint32_t GetDurationMs() override {
    int64_t ms = m_player->GetDurationMs();
    return ms <= 0           ? 0u
           : ms >= INT32_MAX ? static_cast<uint32_t>(INT32_MAX)
                             : static_cast<uint32_t>(ms);
  }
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
  Player* m_player;
};
