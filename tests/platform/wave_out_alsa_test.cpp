// The ALSA backend without a sound card: ALSA's own null PCM, reached through a configuration the
// test points ALSA_CONFIG_PATH at, and through the system configuration's "null" device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/audio/WaveOutDevice.h"
#include "platform/audio/WaveOutSetting.h"
#include "tests/base/UiLoopHarness.h"
#include "tests/platform/WaveOutTestSupport.h"
#include "tests/sound/players/WavePlayerTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using wave_out_test::Buffers;
using wave_out_test::TakeMessages;

// Points ALSA at `text` as its whole configuration for the fixture's lifetime.
class AlsaConfig {
 public:
  // Writes the file before the variable names it, and keeps the previous value for the destructor.
  explicit AlsaConfig(const std::string& text) {
    m_dir.Write("alsa.conf", text);
    const char* old = getenv("ALSA_CONFIG_PATH");
    // Kept apart from m_old so that a variable that was set but empty is restored as empty, and
    // one that was unset is unset again.
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    setenv("ALSA_CONFIG_PATH", m_dir.File("alsa.conf").c_str(), 1);
  }
  ~AlsaConfig() {
    if (m_hadOld) {
      setenv("ALSA_CONFIG_PATH", m_old.c_str(), 1);
    } else {
      unsetenv("ALSA_CONFIG_PATH");
    }
  }

 private:
  testing_support::TempDir m_dir;
  bool m_hadOld = false;
  std::string m_old;
};

// Gives two devices, the default one that plain "alsa" opens and a named one for "alsa:quiet".
const char* kNullDefault = "pcm.!default { type null }\npcm.quiet { type null }\n";

// Plays the same three buffers three times over, then checks that a paused buffer comes back
// through Reset and that playback works again after Restart.
void PlayThrough(const char* setting, const plat::WaveFormat& format) {
  plat::WaveMessageQueue queue;
  plat::WaveOutDevice* device = plat::WaveOutDevice::OpenSetting(setting, format, &queue, 9);
  ASSERT_NE(device, nullptr) << setting;
  // Each buffer holds 20 ms: at 44100 Hz that is 882 frames, or 3528 bytes for 16-bit stereo.
  Buffers buffers(3, format.blockAlign * (format.sampleRate / 50));
  ASSERT_TRUE(buffers.PrepareAll(device));
  for (int round = 0; round < 3; ++round) {
    for (auto& h : buffers.headers) ASSERT_TRUE(device->Write(&h));
    std::vector<plat::WaveMessage> done;
    // The buffers can be written again in the next round only after their done messages have come,
    // since a queued buffer is refused.
    ASSERT_TRUE(TakeMessages(queue, 3, &done)) << setting;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(done[i].buffer, &buffers.headers[i]);
      EXPECT_EQ(done[i].instance, 9u);
    }
  }
  // Pausing before the write keeps the buffer queued, so the one message that follows comes from
  // Reset.
  ASSERT_TRUE(device->Pause());
  ASSERT_TRUE(device->Write(&buffers.headers[0]));
  ASSERT_TRUE(device->Reset());
  ASSERT_TRUE(TakeMessages(queue, 1, nullptr));
  // Reset leaves the pause in force, so without this the next write would not finish.
  ASSERT_TRUE(device->Restart());
  ASSERT_TRUE(device->Write(&buffers.headers[1]));
  ASSERT_TRUE(TakeMessages(queue, 1, nullptr));
  buffers.UnprepareAll(device);
  device->Close();
}

TEST(AlsaBackend, TheDefaultDeviceOfTheTestsConfigurationPlaysEveryFormat) {
  AlsaConfig config(kNullDefault);
  PlayThrough("alsa", plat::MakePcmFormat(2, 16, 44100));
  PlayThrough("alsa:quiet", plat::MakePcmFormat(1, 8, 22050));
}

TEST(AlsaBackend, TheSystemConfigurationsNullDeviceNeedsNoSoundCard) {
  // No AlsaConfig is made here, so the device is looked up in the system's configuration.
  PlayThrough("alsa:null", plat::MakePcmFormat(2, 16, 48000));
}

TEST(AlsaBackend, AMissingDeviceFailsToOpen) {
  // Defines only "quiet", so both the default device and an unknown name have nothing to open.
  AlsaConfig config("pcm.quiet { type null }\n");
  plat::WaveMessageQueue queue;
  const plat::WaveFormat format = plat::MakePcmFormat(2, 16, 44100);
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("alsa", format, &queue, 0), nullptr);
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("alsa:nosuchpcm", format, &queue, 0), nullptr);
}

TEST(AlsaBackend, AWavePlayerRunsOnIt) {
  AlsaConfig config(kNullDefault);
  ui_loop::VirtualLoop loop;
  plat::SetWaveOutSetting("alsa");
  {
    wave_test::RampPlayer player;
    ASSERT_EQ(player.Open(2, 16, 44100, 3, 882), 1);
    ASSERT_EQ(player.Play(), 1);
    // The null PCM takes data as fast as it comes, so a second of sound passes at once.
    EXPECT_TRUE(wave_test::WaitUntil([&] { return player.GetPositionMs() >= 1000; }));
    EXPECT_EQ(player.Stop(), 1);
    player.Close();
  }
  // The setting is global, so it is put back for later tests, after the inner scope has destroyed
  // the player.
  plat::SetWaveOutSetting(nullptr);
}

}  // namespace
