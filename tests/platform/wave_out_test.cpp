// The device core and its backends' choice, on the fake device (buffers finish when the test
// says), the null device and the WAV-file sink (on a pace clock that never waits).
#include "platform/audio/WaveOutDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "platform/audio/WavePacer.h"
#include "tests/platform/WaveOutTestSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

using plat::WaveMessage;
using wave_out_test::Buffers;
using wave_out_test::TakeMessages;

const plat::WaveFormat kStereo16 = plat::MakePcmFormat(2, 16, 44100);
// Handed over at open and expected back unchanged in each done message.
constexpr uintptr_t kInstance = 0x5EED;

TEST(WaveOutSetting, NamesChooseTheirBackendAndDeviceText) {
  // A name must match in full and in lower case. The text after the first colon is the device, so
  // "alsa:hw:1,0" gives "hw:1,0" with its own colon kept.
  const struct {
    const char* setting;
    const char* backend;  // null: refused
    const char* device;
  } cases[] = {
      {"alsa", "alsa", ""},  {"alsa:hw:1,0", "alsa", "hw:1,0"},
      {"null", "null", ""},  {"file:/tmp/a b.wav", "file", "/tmp/a b.wav"},
      {"fake", "fake", ""},  {"file:", "file", ""},
      {"als", nullptr, ""},  {"alsax", nullptr, ""},
      {"", nullptr, ""},     {":null", nullptr, ""},
      {"NULL", nullptr, ""},
  };
  for (const auto& c : cases) {
    char device[64];
    const plat::WaveOutBootstrap* boot = plat::FindWaveOutBackend(c.setting, device, sizeof device);
    if (!c.backend) {
      EXPECT_EQ(boot, nullptr) << c.setting;
      continue;
    }
    ASSERT_NE(boot, nullptr) << c.setting;
    EXPECT_STREQ(boot->name, c.backend);
    EXPECT_STREQ(device, c.device);
    EXPECT_NE(boot->description[0], '\0');
  }
  // Four bytes cannot hold "/long/path", and the lookup fails instead of cutting the path short.
  char tiny[4];
  EXPECT_EQ(plat::FindWaveOutBackend("file:/long/path", tiny, sizeof tiny), nullptr);
}

TEST(WaveOutSetting, SetSpecReplacesTheEnvironmentsAndNullGoesBack) {
  char setting[64];
  plat::SetWaveOutSetting("file:/x.wav");
  ASSERT_TRUE(plat::GetWaveOutSetting(setting, sizeof setting));
  EXPECT_STREQ(setting, "file:/x.wav");
  // A setting that does not fit is reported as a failure here too.
  char small[4];
  EXPECT_FALSE(plat::GetWaveOutSetting(small, sizeof small));
  plat::SetWaveOutSetting(nullptr);
  ASSERT_TRUE(plat::GetWaveOutSetting(setting, sizeof setting));
  // An empty variable counts as unset, and both fall back to "alsa".
  const char* env = getenv("TINKLA_AUDIO");
  EXPECT_STREQ(setting, env && *env ? env : "alsa");
}

TEST(WaveOutFormat, OnlyWholePcmFormatsOpen) {
  // Exists so that the "fake" backend could be opened. The open count of 0 at the end then shows
  // that each refusal came before the backend was asked.
  plat::FakeWaveOut fake;
  plat::WaveMessageQueue queue;
  EXPECT_TRUE(plat::IsValidPcmFormat(plat::MakePcmFormat(1, 8, 8000)));
  EXPECT_TRUE(plat::IsValidPcmFormat(plat::MakePcmFormat(8, 16, 768000)));
  // Steps just past the limits: 0 and 9 channels against 1 to 8, widths other than 8 and 16 bits,
  // and rates of 0 and 768001.
  const int bad[][3] = {{0, 16, 44100}, {9, 16, 44100},  {2, 24, 44100}, {2, 12, 44100},
                        {2, 16, 0},     {2, 16, 768001}, {-1, 16, 44100}};
  for (const auto& b : bad) {
    plat::WaveFormat f = plat::MakePcmFormat(b[0], b[1], b[2]);
    EXPECT_FALSE(plat::IsValidPcmFormat(f)) << b[0] << " " << b[1] << " " << b[2];
    EXPECT_EQ(plat::WaveOutDevice::OpenSetting("fake", f, &queue, 0), nullptr);
  }
  plat::WaveFormat skewed = kStereo16;
  // The derived fields must agree with the basic ones. Stereo 16-bit at 44100 Hz gives 176400
  // bytes per second, so 176401 is refused.
  skewed.avgBytesPerSec += 1;
  EXPECT_FALSE(plat::IsValidPcmFormat(skewed));
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("nosuch", kStereo16, &queue, 0), nullptr);
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("fake", kStereo16, nullptr, 0), nullptr);
  EXPECT_EQ(fake.OpenCount(), 0u);
}

// Opens the fake device with four prepared 64-byte buffers, which is 16 frames each. A test moves
// the playback along with CompleteNext and reads the outcome from the queue and from the fake's
// record of what was played.
class FakeDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = plat::WaveOutDevice::OpenSetting("fake", kStereo16, &queue, kInstance);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(buffers.PrepareAll(device));
    // Rising byte values make it possible to tell from the played bytes which buffer they came
    // from.
    for (size_t i = 0; i < buffers.memory.size(); ++i) buffers.memory[i] = static_cast<uint8_t>(i);
  }
  void TearDown() override {
    if (device) {
      // Reset has to come before Unprepare, which refuses a buffer that is still queued.
      device->Reset();
      buffers.UnprepareAll(device);
      device->Close();
    }
    EXPECT_FALSE(fake.IsOpen());
  }

  // Declared first so that it is destroyed last, after the queue and the buffers that the device
  // worked with.
  plat::FakeWaveOut fake;
  plat::WaveMessageQueue queue;
  Buffers buffers{4, 64};
  // A test that closes the device itself sets this to null, and TearDown then leaves it alone.
  plat::WaveOutDevice* device = nullptr;
};

TEST_F(FakeDeviceTest, BuffersPlayInWriteOrderWithOneDoneMessageEach) {
  // Written out of index order, so that the checks below follow the order of the writes and not
  // that of the headers.
  for (int i : {2, 0, 3}) ASSERT_TRUE(device->Write(&buffers.headers[i]));
  EXPECT_EQ(device->QueuedCount(), 3u);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(fake.CompleteNext());
  std::vector<WaveMessage> done;
  ASSERT_TRUE(TakeMessages(queue, 3, &done));
  const int order[] = {2, 0, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(done[i].id, plat::kWaveMsgDone);
    EXPECT_EQ(done[i].buffer, &buffers.headers[order[i]]);
    // Each header's user word is its own index, which gives a second way to identify the buffer.
    EXPECT_EQ(done[i].user, static_cast<uintptr_t>(order[i]));
    EXPECT_EQ(done[i].instance, kInstance);
  }
  EXPECT_EQ(device->QueuedCount(), 0u);
  std::vector<uint8_t> played(3 * 64);
  // Asks for all 192 bytes of the three buffers; a smaller count would mean that some were not
  // played.
  ASSERT_EQ(fake.CopyPlayed(0, played.data(), played.size()), played.size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(0, std::memcmp(played.data() + i * 64, buffers.headers[order[i]].data, 64));
  }
}

TEST_F(FakeDeviceTest, TheDoneMessageCarriesTheUserWordOfItsWrite) {
  buffers.headers[0].user = 7;
  ASSERT_TRUE(device->Write(&buffers.headers[0]));
  buffers.headers[0].user = 8;  // changed while queued: the message keeps the write's word
  ASSERT_TRUE(fake.CompleteNext());
  std::vector<WaveMessage> done;
  ASSERT_TRUE(TakeMessages(queue, 1, &done));
  EXPECT_EQ(done[0].user, 7u);
}

// Covers the states and lengths that Write, Prepare and Unprepare turn down. A refused call leaves
// the buffer usable, as the later write of the same one with a valid length shows.
TEST_F(FakeDeviceTest, WritesOfUnfitBuffersAreRefused) {
  plat::WaveBuffer& b = buffers.headers[0];
  ASSERT_TRUE(device->Write(&b));
  EXPECT_FALSE(device->Write(&b));      // already queued
  EXPECT_FALSE(device->Unprepare(&b));  // queued
  EXPECT_FALSE(device->Prepare(&b));
  plat::WaveBuffer& c = buffers.headers[1];
  // With 4-byte frames and 64 bytes prepared, 3 is less than a frame, 65 is both too long and
  // uneven, and 128 is whole frames but too long.
  const uint32_t lengths[] = {0, 3, 65, 128};  // empty, part of a frame, above the capacity
  for (uint32_t n : lengths) {
    c.length = n;
    EXPECT_FALSE(device->Write(&c)) << n;
  }
  c.length = 32;
  EXPECT_TRUE(device->Write(&c));  // less than prepared is fine
  ASSERT_TRUE(device->Unprepare(&buffers.headers[2]));
  EXPECT_FALSE(device->Write(&buffers.headers[2]));  // not prepared
  plat::WaveBuffer odd = {};
  odd.data = buffers.memory.data();
  // One and a half frames of 4 bytes, so Prepare refuses it.
  odd.length = 6;
  EXPECT_FALSE(device->Prepare(&odd));
  EXPECT_FALSE(device->Prepare(nullptr));
}

TEST_F(FakeDeviceTest, PauseHoldsTheQueueAndRestartResumesWhereItWas) {
  ASSERT_TRUE(device->Write(&buffers.headers[0]));
  ASSERT_TRUE(device->Write(&buffers.headers[1]));
  // Makes sure that the pause catches a buffer that is already playing and not one that is still
  // on its way to the device.
  ASSERT_TRUE(fake.WaitAtDevice(5000));
  ASSERT_TRUE(device->Pause());
  // Gives the device 50 ms in which it could wrongly finish a buffer while paused.
  EXPECT_FALSE(fake.CompleteNext(50));
  EXPECT_EQ(device->QueuedCount(), 2u);
  ASSERT_TRUE(device->Restart());
  ASSERT_TRUE(fake.CompleteNext());
  ASSERT_TRUE(fake.CompleteNext());
  std::vector<WaveMessage> done;
  ASSERT_TRUE(TakeMessages(queue, 2, &done));
  EXPECT_EQ(done[0].buffer, &buffers.headers[0]);
  // Two buffers of 64 bytes each: the pause neither lost nor repeated any data.
  EXPECT_EQ(fake.PlayedSize(), 128u);
}

TEST_F(FakeDeviceTest, ResetHandsBackEveryQueuedBufferInOrderAndLetsGoOfThem) {
  for (auto& h : buffers.headers) ASSERT_TRUE(device->Write(&h));
  ASSERT_TRUE(fake.WaitAtDevice(5000));  // the first one is being played
  ASSERT_TRUE(device->Reset());
  EXPECT_EQ(device->QueuedCount(), 0u);
  EXPECT_FALSE(fake.AtDevice());
  EXPECT_EQ(fake.FlushCount(), 1u);
  std::vector<WaveMessage> done;
  ASSERT_TRUE(TakeMessages(queue, 4, &done));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(done[i].buffer, &buffers.headers[i]);
  // A buffer cut off by Reset does not count as played, not even the one that was at the device.
  EXPECT_EQ(fake.PlayedSize(), 0u);
  // Every buffer is the caller's again: it can be unprepared, prepared and written anew.
  for (auto& h : buffers.headers) EXPECT_TRUE(device->Unprepare(&h));
  ASSERT_TRUE(buffers.PrepareAll(device));
  ASSERT_TRUE(device->Write(&buffers.headers[3]));
  ASSERT_TRUE(fake.CompleteNext());
  ASSERT_TRUE(TakeMessages(queue, 1, &done));
  // The last entry is the new message whether or not the earlier four are still in the vector.
  EXPECT_EQ(done.back().buffer, &buffers.headers[3]);
}

TEST_F(FakeDeviceTest, AResetWhilePausedKeepsThePause) {
  ASSERT_TRUE(device->Pause());
  ASSERT_TRUE(device->Write(&buffers.headers[0]));
  ASSERT_TRUE(device->Reset());
  ASSERT_TRUE(TakeMessages(queue, 1, nullptr));
  ASSERT_TRUE(device->Write(&buffers.headers[1]));
  // The buffer stays away from the device, which shows that the pause outlived the reset.
  EXPECT_FALSE(fake.WaitAtDevice(50));
  ASSERT_TRUE(device->Restart());
  ASSERT_TRUE(fake.CompleteNext());
}

TEST_F(FakeDeviceTest, AFailedDeviceHandsEverythingBackAndRefusesWrites) {
  ASSERT_TRUE(device->Write(&buffers.headers[0]));
  ASSERT_TRUE(device->Write(&buffers.headers[1]));
  fake.SetFailPlay(true);
  // Waiting for both messages first ensures that the failure has taken effect before the next
  // write is tried.
  ASSERT_TRUE(TakeMessages(queue, 2, nullptr));
  EXPECT_FALSE(device->Write(&buffers.headers[2]));
}

TEST_F(FakeDeviceTest, CloseHandsBackWhatIsQueued) {
  ASSERT_TRUE(device->Write(&buffers.headers[0]));
  ASSERT_TRUE(device->Write(&buffers.headers[1]));
  device->Close();
  // Keeps TearDown from using the closed device. The queue belongs to the fixture, so the messages
  // posted by Close can still be taken.
  device = nullptr;
  ASSERT_TRUE(TakeMessages(queue, 2, nullptr));
  EXPECT_EQ(fake.CloseCount(), 1u);
}

TEST(FakeDevice, FailingOpensAndASecondOpenAreRefused) {
  plat::WaveMessageQueue queue;
  // The "fake" backend opens only while a FakeWaveOut object exists.
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("fake", kStereo16, &queue, 0), nullptr);  // none yet
  plat::FakeWaveOut fake;
  fake.SetFailOpen(true);
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("fake", kStereo16, &queue, 0), nullptr);
  fake.SetFailOpen(false);
  plat::WaveOutDevice* first = plat::WaveOutDevice::OpenSetting("fake", kStereo16, &queue, 0);
  ASSERT_NE(first, nullptr);
  // The fake serves one open device at a time, and the refused second open leaves the first
  // usable.
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("fake", kStereo16, &queue, 0), nullptr);
  first->Close();
}

// Pace clocks advance only by what was played, so these run at full speed.
class PacedDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::SetWavePaceClock(&clock); }
  // The clock is set globally but belongs to the fixture, so it must be withdrawn before the
  // fixture is destroyed.
  void TearDown() override { plat::SetWavePaceClock(nullptr); }
  plat::InstantPaceClock clock;
  plat::WaveMessageQueue queue;
};

TEST_F(PacedDeviceTest, TheNullDeviceTakesExactlyTheTimeOfWhatItPlays) {
  plat::WaveOutDevice* device = plat::WaveOutDevice::OpenSetting("null", kStereo16, &queue, 0);
  ASSERT_NE(device, nullptr);
  // 4410 frames of 4 bytes at 44100 Hz last a tenth of a second, so the three buffers move the
  // clock by 300000 microseconds.
  Buffers buffers(3, 4410 * 4);  // 100 ms each
  ASSERT_TRUE(buffers.PrepareAll(device));
  // Read before the first write, because playing is what moves this clock.
  const uint64_t start = clock.NowUs();
  for (auto& h : buffers.headers) ASSERT_TRUE(device->Write(&h));
  ASSERT_TRUE(TakeMessages(queue, 3, nullptr));
  EXPECT_EQ(clock.NowUs() - start, 300000u);
  buffers.UnprepareAll(device);
  device->Close();
}

TEST(WavePacer, ASmallLatenessIsCaughtUpAndAGapStartsAgain) {
  plat::InstantPaceClock clock;
  // At 1000 frames per second one frame lasts 1 ms, so frame counts read directly as milliseconds.
  plat::WavePacer pacer(clock, 1000);
  pacer.Take(100);  // 100 ms
  EXPECT_EQ(clock.NowUs(), 100000u);
  // The next target counts from the start of the run, 100 + 100 = 200 ms, so the 5 ms are absorbed
  // and do not push it to 205.
  clock.SleepUntilUs(105000);  // 5 ms late: still the same run
  pacer.Take(100);
  EXPECT_EQ(clock.NowUs(), 200000u);
  // The run's own schedule would end at 250 ms, which is long past. The pacer starts from the
  // present instead, giving 500 + 50 = 550 ms.
  clock.SleepUntilUs(500000);  // a gap: the next frames count from now
  pacer.Take(50);
  EXPECT_EQ(clock.NowUs(), 550000u);
}

// Reads a WAV file with Python's wave module: "channels width rate frames" and the frames' hex.
testing_support::ProgramResult ReadWithPython(const std::string& path) {
  const char* script =
      "import sys, wave\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n"
      "print(w.readframes(w.getnframes()).hex())\n";
  return testing_support::RunProgram({testing_support::kPython, "-c", script, path});
}

// Writes the high half of each byte first in lower case, so 0x1F becomes "1f", which matches
// Python's bytes.hex().
std::string Hex(const uint8_t* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}

TEST_F(PacedDeviceTest, TheFileSinkWritesAWavThatPythonReadsBack) {
  testing_support::TempDir dir;
  const std::string path = dir.File("out.wav");
  // All three formats go to the same path, so each open must replace the file left by the one
  // before.
  const struct { int channels, bits, rate; } formats[] = {{2, 16, 44100}, {1, 8, 8000}, {1, 16, 22050}};
  for (const auto& f : formats) {
    plat::WaveFormat format = plat::MakePcmFormat(f.channels, f.bits, f.rate);
    plat::WaveOutDevice* device = plat::WaveOutDevice::OpenSetting(("file:" + path).c_str(), format, &queue, 0);
    ASSERT_NE(device, nullptr);
    Buffers buffers(3, format.blockAlign * 300u);
    for (size_t i = 0; i < buffers.memory.size(); ++i) {
      // Adding 7 each time runs through all 256 byte values before repeating, so lost or swapped
      // data changes the hex text.
      buffers.memory[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    ASSERT_TRUE(buffers.PrepareAll(device));
    // Shortened after Prepare, which is allowed because a write may use less than was prepared.
    buffers.headers[1].length = format.blockAlign * 100u;  // a short one in the middle
    for (auto& h : buffers.headers) ASSERT_TRUE(device->Write(&h));
    ASSERT_TRUE(TakeMessages(queue, 3, nullptr));
    buffers.UnprepareAll(device);
    // The file is read only after Close, when the device has finished with it.
    device->Close();

    std::string expected;
    for (auto& h : buffers.headers) expected += Hex(h.data, h.length);
    // 300 + 100 + 300, counting the shortened middle buffer.
    const size_t frames = 700;
    auto result = ReadWithPython(path);
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out, std::to_string(f.channels) + " " + std::to_string(f.bits / 8) + " " + std::to_string(f.rate) +
                              " " + std::to_string(frames) + "\n" + expected + "\n");
    // A 44-byte header and then the samples: for 16-bit stereo that is 44 + 700 * 4 = 2844 bytes.
    EXPECT_EQ(testing_support::ReadFileBytes(path).size(), 44 + frames * format.blockAlign);
  }
}

TEST_F(PacedDeviceTest, TheFileSinkFailsToOpenWhereNoFileCanBeMade) {
  // An empty path is accepted as a setting by the backend lookup, so the refusal has to come from
  // the open.
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("file:", kStereo16, &queue, 0), nullptr);
  EXPECT_EQ(plat::WaveOutDevice::OpenSetting("file:/nonexistent-dir/x.wav", kStereo16, &queue, 0), nullptr);
}

}  // namespace
