// The MIDI players end to end: the real engine with the built bank renders into the WAV sink
// (paced by an instant clock), and the recording's note onsets are found by Python.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/files/AppResource.h"
#include "platform/audio/WaveOutSetting.h"
#include "platform/audio/WavePacer.h"
#include "sound/players/CYMidiDataPlayer.h"
#include "sound/players/CYMidiFilePlayer.h"
#include "sound/players/YMidiSong.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/sound/players/MidiPlayerTestSupport.h"
#include "tests/sound/players/WavePlayerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using midi_test::Bytes;
using wave_test::WaitUntil;

constexpr int kRate = 44100;
constexpr uint8_t kChannel = 0;
constexpr uint8_t kWoodBlock = 115;  // a short percussive sound: clear onsets
constexpr uint8_t kKey = 72;

// Wood-block hits at 1000 ms and then every 450 to 650 ms, with a tempo change on the way.
Bytes OnsetSong() {
  std::vector<midi_test::Note> notes;
  // The gaps are 480 or 600 ticks: 500 or 625 ms up to the tempo change at tick 3000, then 400 or
  // 500 ms. All are far above the 60 ms of quiet that Onsets needs between hits.
  const uint32_t ticks[] = {960, 1440, 1920, 2520, 3000, 3480, 3960, 4560, 5040, 5520};
  for (uint32_t t : ticks) notes.push_back({t, kChannel, kKey, 60});
  // The last note-off is at tick 5580, so the 960 tail ticks put the end at 6540, about 6075 ms.
  // That is past the 6000 ms the tests record.
  return midi_test::Song(480, {{kChannel, kWoodBlock}}, {{0, 500000}, {3000, 400000}}, notes, 960);
}

// The members are public because RecordFilePlayer, a free function, uses Record and path through a
// pointer.
class Recording : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterBuiltInResources();
    plat::SetWavePaceClock(&clock);
    path = dir.File("take.wav");
    // The sink must be chosen before a test opens its player, since OpenSynth opens the wave
    // device.
    plat::SetWaveOutSetting(("file:" + path).c_str());
  }
  void TearDown() override {
    plat::SetWaveOutSetting(nullptr);
    // Cleared while the clock member still exists: TearDown runs before the fixture is destroyed.
    plat::SetWavePaceClock(nullptr);
  }

  // Plays until the position has passed `ms`, then closes (which completes the file).
  template <class Player>
  void Record(Player& player, int64_t ms) {
    ASSERT_EQ(player.Play(), 1);
    // The position advances on the wave thread, so it is polled; the limit is real time and much
    // longer than the instant clock needs.
    ASSERT_TRUE(WaitUntil([&] { return player.GetPositionMs() >= ms; }, std::chrono::seconds(60)));
    player.Close();
  }

  ui_loop::VirtualLoop loop;
  plat::InstantPaceClock clock;
  testing_support::TempDir dir;
  std::string path;
};

// The onsets the song asks for, in ms.
std::vector<double> ExpectedOnsets() {
  std::vector<double> out;
  const uint32_t ticks[] = {960, 1440, 1920, 2520, 3000, 3480, 3960, 4560, 5040, 5520};
  for (uint32_t t : ticks) {
    // At 480 ticks a quarter, tick 960 is 1000 ms and tick 3000 is 3125 ms. Later ticks count from
    // there at the faster tempo: 3480 gives 3125 + 400 = 3525 ms.
    out.push_back(t <= 3000 ? t * 500000.0 / 480 / 1000 : 3125 + (t - 3000) * 400000.0 / 480 / 1000);
  }
  return out;
}

std::vector<double> RecordFilePlayer(Recording* test, const Bytes& song) {
  // LoadSong is handed writable bytes, so it gets a copy and the caller's song stays as it was for
  // the second player.
  Bytes bytes = song;
  CYMidiFilePlayer player;
  // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void. The 882
  // frames are 20 ms at 44100 Hz.
  EXPECT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  EXPECT_EQ(player.LoadSong(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
  test->Record(player, 6000);
  return midi_test::Onsets(test->path);
}

TEST_F(Recording, TheDataPlayerStartsANoteAtOneSecondWithinThirtyMilliseconds) {
  // Declared before the player so that it outlives it: the data player plays from this model and
  // moves the cursors in its lists.
  YMidiSong song;
  Bytes bytes = OnsetSong();
  ASSERT_EQ(song.Load(bytes.data(), bytes.size(), 1), 1);
  CYMidiDataPlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
  ASSERT_EQ(player.SetSong(&song), 1);
  Record(player, 6000);
  const std::vector<double> onsets = midi_test::Onsets(path);
  const std::vector<double> expected = ExpectedOnsets();
  // Must hold before the loop below, which indexes both lists together.
  ASSERT_EQ(onsets.size(), expected.size());
  EXPECT_GE(onsets[0], 1000.0);
  EXPECT_LE(onsets[0], 1030.0);
  for (size_t i = 0; i < expected.size(); ++i) {
    // A hit may sound up to 30 ms late, which leaves room for one 20 ms buffer and the attack, but
    // not early.
    EXPECT_GE(onsets[i], expected[i]) << i;
    EXPECT_LE(onsets[i], expected[i] + 30) << i;
  }
}

TEST_F(Recording, TheFilePlayerAndTheDataPlayerAgreeOnEveryOnset) {
  const Bytes song = OnsetSong();
  // Both takes are written to the same path, so the onsets of this one are read before the second
  // recording starts.
  const std::vector<double> fromFile = RecordFilePlayer(this, song);

  YMidiSong model;
  Bytes bytes = song;
  ASSERT_EQ(model.Load(bytes.data(), bytes.size(), 1), 1);
  {
    CYMidiDataPlayer player;
    ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 882), 1);
    ASSERT_EQ(player.SetSong(&model), 1);
    Record(player, 6000);
  }
  const std::vector<double> fromData = midi_test::Onsets(path);
  ASSERT_EQ(fromFile.size(), ExpectedOnsets().size());
  ASSERT_EQ(fromData.size(), fromFile.size());
  EXPECT_GE(fromFile[0], 1000.0);
  EXPECT_LE(fromFile[0], 1030.0);
  for (size_t i = 0; i < fromFile.size(); ++i) {
    // Compares the players with each other, hit by hit; the checks above tie the file player's
    // first hit to the one-second mark.
    EXPECT_LE(std::fabs(fromFile[i] - fromData[i]), 30.0) << i << ": " << fromFile[i] << " " << fromData[i];
  }
}

TEST_F(Recording, ARealSongIsRecorded) {
  CYMidiFilePlayer player;
  ASSERT_EQ(player.OpenSynth(u"mgres", kRate, 3, 4410), 1);
  const std::string fixture = std::string(TINKLA_SOURCE_DIR) + "/tests/sound/players/fixtures/ode-to-joy.mid";
  ASSERT_EQ(player.LoadFile(testing_support::Wide(fixture).c_str()), 1);
  // The song must be longer than the 5000 ms recorded below, or the wait for that position might
  // not be met.
  ASSERT_GT(player.GetSongDurationMs(), 5000u);
  Record(player, 5000);
  // Prints the channels, the rate and three checks: at least 220500 frames (5 s), an RMS above 300
  // so that the take is not near silence, and a peak below 32767, the top of the 16-bit range.
  const char* script =
      "import sys, wave\n"
      "import numpy as np\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "x = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(np.float64)\n"
      "rms = np.sqrt(np.mean(x * x))\n"
      "print(w.getnchannels(), w.getframerate(), w.getnframes() >= 5 * 44100, rms > 300, np.abs(x).max() < 32767)\n";
  auto result = testing_support::RunProgram({testing_support::kPython, "-c", script, path});
  ASSERT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "2 44100 True True True\n");
}

}  // namespace
