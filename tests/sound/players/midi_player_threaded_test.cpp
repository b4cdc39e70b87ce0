// Notes from the UI thread while the wave thread renders: the data player on the fake device,
// whose buffers another thread completes as fast as they come. Run under TSan too.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "base/files/AppResource.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "sound/players/CYMidiDataPlayer.h"
#include "sound/players/YMidiSong.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/sound/players/MidiPlayerTestSupport.h"
#include "tests/sound/players/WavePlayerTestSupport.h"

namespace {

// Plays one song through a fake wave device while the main thread sends 3000 rounds of random
// notes mixed with pauses, seeks and song changes. A second thread completes the device's buffers
// until a flag stops it. The test passes when no note call is refused; races show up as crashes,
// hangs or sanitizer reports.
TEST(MidiPlayerThreads, NotesFromTheUiThreadWhileTheWaveThreadRenders) {
  RegisterBuiltInResources();
  plat::SetWaveOutSetting("fake");
  ui_loop::RealLoop loop;
  plat::FakeWaveOut fake;
  wave_test::LogObserver observer;
  std::vector<midi_test::Note> notes;
  for (uint32_t t = 0; t < 480 * 40; t += 120) notes.push_back({t, 1, uint8_t(48 + t / 120 % 24), 100});
  midi_bytes::Bytes bytes = midi_test::Song(480, {{1, 0}}, {{0, 500000}}, notes);
  YMidiSong song;
  ASSERT_EQ(song.Load(bytes.data(), bytes.size(), 1), 1);
  {
    CYMidiDataPlayer player;
    player.SetObserver(&observer);
    ASSERT_EQ(player.OpenSynth(u"mgres", 44100, 3, 882), 1);
    ASSERT_EQ(player.SetSong(&song), 1);
    ASSERT_EQ(player.Play(), 1);

    std::atomic<bool> done{false};
    // Every ASSERT comes before this point, because returning with an unjoined std::thread would
    // terminate the process.
    std::thread device([&] {
      while (!done.load()) fake.CompleteNext(5);
    });
    std::mt19937 rng(7);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
      const int key = 40 + static_cast<int>(rng() % 40);
      // NoteOff below draws its own first argument, so many note-offs do not match the note just
      // started, and they must still return 1.
      refused += player.NoteOn(static_cast<int>(rng() % 5), key, 100) != 1;
      refused += player.NoteOff(static_cast<int>(rng() % 5), key, 0) != 1;
      // Five of 200 values act, roughly 75 of the 3000 rounds.
      switch (rng() % 200) {
        case 0: player.Pause(); break;
        case 1: player.Play(); break;
        case 2: player.SeekMs(player.GetPositionMs() + 100); break;
        case 3: player.AllSoundOff(); break;
        case 4:
          player.SetSong(&song);
          player.Play();
          break;
        default: break;
      }
      if (i % 100 == 0) loop.RunUntil([] { return true; });
    }
    EXPECT_EQ(refused, 0);
    // Set before join, or the device thread would never leave its loop.
    done = true;
    device.join();
    player.Close();
  }
  loop.RunUntil([] { return true; });
  plat::SetWaveOutSetting(nullptr);
}

}  // namespace
