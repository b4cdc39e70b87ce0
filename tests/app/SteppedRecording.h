// The game's own MIDI player recording into the WAV sink in step with the UI's virtual clock.
//
// The sink is paced by a clock whose sleeps end at once, as the instant pace clock's do, but
// never past a limit that the test moves on with the UI's virtual time while the song plays: the
// device then plays exactly as much as a sound card would have played in that time, and the
// game's notes fall on the same time line as the sound they are judged against. Whatever resets
// the device (a stop, a new song, the close) lifts the limit for its length, because a reset
// waits for the play in progress, which may be sleeping at the limit.
#pragma once

#include <pthread.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/audio/WavePacer.h"
#include "platform/window/Clock.h"
#include "scene/game/CMgMidiPlayer.h"

namespace stepped {

class HeldPaceClock final : public plat::WavePaceClock {
 public:
  HeldPaceClock() {
    pthread_mutex_init(&m_lock, nullptr);
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&m_changed, &attr);
    pthread_condattr_destroy(&attr);
  }
  ~HeldPaceClock() override {
    pthread_cond_destroy(&m_changed);
    pthread_mutex_destroy(&m_lock);
  }

  uint64_t NowUs() override {
    pthread_mutex_lock(&m_lock);
    const uint64_t now = m_now;
    pthread_mutex_unlock(&m_lock);
    return now;
  }
  void SleepUntilUs(uint64_t us) override {
    pthread_mutex_lock(&m_lock);
    m_sleepingUntil = us;
    pthread_cond_broadcast(&m_changed);
    while (!m_lifted && us > m_limit) pthread_cond_wait(&m_changed, &m_lock);
    if (us > m_now) m_now = us;
    m_sleepingUntil = 0;
    pthread_cond_broadcast(&m_changed);
    pthread_mutex_unlock(&m_lock);
  }

  // The device may play up to `us`.
  void HoldAt(uint64_t us) {
    pthread_mutex_lock(&m_lock);
    m_limit = us;
    pthread_cond_broadcast(&m_changed);
    pthread_mutex_unlock(&m_lock);
  }
  // While lifted the clock runs freely; put back, it holds at the time reached.
  void Lift(bool lifted) {
    pthread_mutex_lock(&m_lock);
    m_lifted = lifted;
    if (!lifted) m_limit = m_now;
    pthread_cond_broadcast(&m_changed);
    pthread_mutex_unlock(&m_lock);
  }
  uint64_t Limit() {
    pthread_mutex_lock(&m_lock);
    const uint64_t limit = m_limit;
    pthread_mutex_unlock(&m_lock);
    return limit;
  }
  // Waits (up to 20 s of real time) until the device sleeps beyond the limit and `ready` holds.
  // `ready` is called without the clock's lock.
  template <typename Ready>
  bool WaitHeld(Ready ready) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += 20;
    for (;;) {
      pthread_mutex_lock(&m_lock);
      const bool held = m_sleepingUntil > m_limit;
      pthread_mutex_unlock(&m_lock);
      if (held && ready()) return true;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      if (now.tv_sec > deadline.tv_sec || (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec))
        return false;
      // The wave thread's counters signal nothing: look again soon.
      timespec pause{0, 50000};
      nanosleep(&pause, nullptr);
    }
  }

 private:
  pthread_mutex_t m_lock;
  pthread_cond_t m_changed;
  uint64_t m_now = 0;
  uint64_t m_limit = 0;
  uint64_t m_sleepingUntil = 0;
  bool m_lifted = false;
};

// The game's player, counting its buffers since each Play from stopped and lifting the clock
// around everything that resets the device.
class SteppedPlayer : public CMgMidiPlayer {
 public:
  SteppedPlayer(HeldPaceClock* clock, std::string wavPath) : m_clock(clock), m_wav(std::move(wavPath)) {}
  ~SteppedPlayer() override {
    m_clock->Lift(true);
    Close();
  }

  int FillBuffer(void* samples, int frames) override {
    const int n = CMgMidiPlayer::FillBuffer(samples, frames);
    if (n > 0) m_fills.fetch_add(1, std::memory_order_release);
    return n;
  }
  int Play() override {
    if (GetState() == kWaveStopped) {
      // Nothing plays now: the recording holds what was played so far.
      struct stat st {};
      m_songStartFrame = stat(m_wav.c_str(), &st) == 0 && st.st_size > 44 ? (st.st_size - 44) / 4 : 0;
      m_songStartUs = m_clock->NowUs();
      m_clock->HoldAt(m_songStartUs);
      m_fills.store(0, std::memory_order_release);
      ++m_plays;
    }
    return CMgMidiPlayer::Play();
  }
  int Stop() override {
    return Lifted([&] { return CMgMidiPlayer::Stop(); });
  }
  int SetSong(YMidiSong* song) override {
    return Lifted([&] { return CMgMidiPlayer::SetSong(song); });
  }
  int UnloadSong() override {
    return Lifted([&] { return CMgMidiPlayer::UnloadSong(); });
  }
  void Close() override {
    Lifted([&] {
      CMgMidiPlayer::Close();
      return 0;
    });
  }

  // Buffers rendered since the song started playing, each 20 ms.
  int Fills() const { return m_fills.load(std::memory_order_acquire); }
  // The song time of the buffer rendered last, in ms.
  int64_t RenderedMs() const { return (int64_t{Fills()} - 1) * kFrames * 1000 / kRate; }
  // Buffers the device has finished since the song started, from the time it played.
  int64_t FinishedBuffers() const { return static_cast<int64_t>(m_clock->NowUs() - m_songStartUs) / 20000; }
  int64_t SongStartFrame() const { return m_songStartFrame; }
  uint64_t SongStartUs() const { return m_songStartUs; }
  int Plays() const { return m_plays; }

 private:
  // UI thread. The calls nest (SetSong stops first): the outermost puts the limit back.
  template <typename Call>
  int Lifted(Call call) {
    if (m_lifts++ == 0) m_clock->Lift(true);
    const int result = call();
    if (--m_lifts == 0) m_clock->Lift(false);
    return result;
  }

  HeldPaceClock* m_clock;
  std::string m_wav;
  std::atomic<int> m_fills{0};
  int64_t m_songStartFrame = 0;
  uint64_t m_songStartUs = 0;
  int m_plays = 0;
  int m_lifts = 0;
};

}  // namespace stepped
