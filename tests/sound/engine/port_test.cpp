/*
 * Checks the layer between the engine and the platform: status codes, calls with a fixed answer,
 * memory, mutexes, files and text conversion. The file tests work in a temporary folder, first
 * through the raw port calls, which report port status codes, and then through the engine's
 * streams, which report engine codes. One of them also points the app folder at its temporary
 * folder, which is what lets a bare data name be found. The mutex test needs a second thread,
 * because the holder of a recursive lock cannot see it exclude anyone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/files/AppPaths.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/io/MePort.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/io/MeStream.h"
#include "tests/support/TestSupport.h"

using testing_support::TempDir;
using testing_support::Wide;

TEST(EnginePort, StatusMapping) {
  // Port status and the engine status it becomes. 1, 10 and -1 all come out as 2.
  const int table[][2] = {{0, 0},  {2, 1}, {3, 9},  {4, 31}, {5, 82}, {6, 3},
                          {7, 81}, {8, 5}, {9, 83}, {1, 2},  {10, 2}, {-1, 2}};
  for (const auto& row : table) EXPECT_EQ(me_port_status_to_engine(row[0]), row[1]) << row[0];
}

TEST(EnginePort, FixedAnswers) {
  EXPECT_EQ(me_port_host_acquire(nullptr), 0);
  EXPECT_EQ(me_port_host_release(nullptr), 0);
  EXPECT_EQ(me_port_device_open(nullptr), nullptr);
  EXPECT_EQ(me_port_device_close(nullptr), 0);
  const uint8_t data[] = {0xF0, 0xF7};
  EXPECT_EQ(me_port_device_sysex(nullptr, 0xFFFF, 0x7F, data, 2), 3);
  EXPECT_EQ(me_port_device_control(nullptr, 0xFFFF, 0, 1, 0), 3);
  EXPECT_EQ(me_port_worker_create(nullptr), nullptr);
}

TEST(EnginePort, PoolKindsAndShortCopies) {
  // me_free is not told the kind, so a block can be given back without knowing which kind it was
  // asked for.
  for (int kind : {-1, 0, 1, 5, 6}) {
    void* block = me_alloc(16, kind);
    ASSERT_NE(block, nullptr);
    me_free(block);
  }
  me_free(nullptr);
  // Bytes from n on have to stay 0, so a copy in larger units that runs past a short length would
  // show.
  for (size_t n = 0; n <= 12; ++n) {
    uint8_t src[12], dst[12] = {};
    for (size_t i = 0; i < 12; ++i) src[i] = static_cast<uint8_t>(i + 1);
    me_mem_copy(dst, src, n);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(dst[i], i < n ? src[i] : 0) << n;
  }
  MeMutexHandle m = me_mutex_create();
  EXPECT_NE(m, 0u);
  me_mutex_destroy(m);
  // Handle 0, which stands for no mutex, is accepted here.
  me_mutex_destroy(0);
}

TEST(EnginePort, MutexIsRecursiveAndExcludesOtherThreads) {
  MeMutexHandle m = me_mutex_create();
  ASSERT_NE(m, 0u);
  me_mutex_lock(m);
  me_mutex_lock(m);  // the holder may lock again
  std::atomic<bool> entered{false};
  std::thread other([&] {
    me_mutex_lock(m);
    entered = true;
    me_mutex_unlock(m);
  });
  // Gives the other thread time to get in if the lock did not hold it. A slow thread can hide such
  // an error but cannot make the check fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered.load());
  // Unlock returns the handle. Two locks need two unlocks before another thread gets in.
  EXPECT_EQ(me_mutex_unlock(m), m);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered.load());  // still held once
  me_mutex_unlock(m);
  // Joined before the mutex is destroyed, as the other thread still has to unlock it.
  other.join();
  EXPECT_TRUE(entered.load());
  me_mutex_destroy(m);
}

TEST(EnginePort, FilesByPathSchemeAndDataName) {
  TempDir dir;
  dir.Write("song.bin", "0123456789");
  // A bare data name is looked up in AppRes under the app folder, so "mgres" below opens these 5
  // bytes.
  dir.Write("AppRes/mgres", "bank!");
  ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);

  std::u16string withScheme = u"file://" + Wide(dir.File("song.bin"));
  int portStatus = -1;
  void* file = me_port_file_open(withScheme.c_str(), ME_PORT_READ, &portStatus);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(portStatus, 0);
  EXPECT_EQ(me_port_file_length(file, &portStatus), 10);
  EXPECT_EQ(me_port_file_seek(file, 4), 0);
  char buf[8] = {};
  EXPECT_EQ(me_port_file_read(file, buf, 3, &portStatus), 3);
  EXPECT_EQ(std::string(buf, 3), "456");
  EXPECT_EQ(me_port_file_close(file), 0);
  EXPECT_EQ(me_port_file_close(nullptr), 0);

  // A scheme compared case-sensitively: "FILE://" is part of the name.
  std::u16string upper = u"FILE://" + Wide(dir.File("song.bin"));
  EXPECT_EQ(me_port_file_open(upper.c_str(), ME_PORT_READ, &portStatus), nullptr);
  EXPECT_EQ(portStatus, 4);

  int status = -1;
  MeStream* s = me_file_stream_open(u"mgres", 0, ME_STREAM_MODE_READ, &status);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(me_stream_length(s), 5);
  me_stream_addref(s);
  me_stream_release(s);

  EXPECT_EQ(me_file_stream_open(u"missing-bank", 0, ME_STREAM_MODE_READ, &status), nullptr);
  EXPECT_EQ(status, ME_E_FILE_OPEN);
}

TEST(EnginePort, WideNamesBecomeUtf8) {
  // Characters of one, two, three and four UTF-8 bytes. The last is a surrogate pair in UTF-16 and
  // has to become one sequence of four bytes.
  const char16_t name[] = u"Lied \u00fcber \u266a \U0001D11E";
  // The literal is split after \xbc because a hex escape takes in all hex digits that follow, and
  // the b and e of "ber" are such digits.
  const std::string expected =
      "Lied \xc3\xbc"
      "ber \xe2\x99\xaa \xf0\x9d\x84\x9e";
  // Without a buffer the call only measures. The size includes the closing zero byte, hence the +
  // 1.
  const int needed = me_port_wide_to_utf8(name, nullptr, 0);
  ASSERT_EQ(needed, int(expected.size()) + 1);
  std::string out(size_t(needed), '?');
  EXPECT_EQ(me_port_wide_to_utf8(name, out.data(), needed), needed);
  EXPECT_EQ(out, expected + '\0');
  EXPECT_EQ(me_port_wide_to_utf8(nullptr, nullptr, 0), 0);
}

TEST(EnginePort, WriteModesCreateTheFile) {
  TempDir dir;
  std::u16string path = Wide(dir.File("out.bin"));
  int portStatus = -1;
  void* file = me_port_file_open(path.c_str(), ME_PORT_WRITE, &portStatus);
  ASSERT_NE(file, nullptr);
  me_port_file_close(file);
  file = me_port_file_open(path.c_str(), ME_PORT_READ_WRITE, &portStatus);
  ASSERT_NE(file, nullptr);
  me_port_file_close(file);
  int status = 0;
  MeStream* s = me_file_stream_new(0);
  ASSERT_NE(s, nullptr);
  // An unknown mode is refused and the stream stays closed, so the same stream can be opened
  // properly below.
  EXPECT_EQ(me_stream_open(s, path.c_str(), 7), ME_E_BAD_ARG);
  EXPECT_EQ(s->state, ME_STREAM_CLOSED);
  status = me_stream_open(s, path.c_str(), ME_STREAM_MODE_READ);
  EXPECT_EQ(status, 0);
  me_stream_addref(s);
  me_stream_release(s);
}
