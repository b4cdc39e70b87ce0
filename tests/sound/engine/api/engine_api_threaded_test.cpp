// The public calls from a UI thread while a wave thread renders the same mixer through me_render:
// every entry point takes the engine lock, so the two never meet inside the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/files/AppResource.h"
#include "sound/engine/api/MeApi.h"
#include "tests/sound/engine/api/ApiHost.h"
#include "tests/support/MidiBytes.h"

namespace {

TEST(ApiThreads, NotesPlayAndSeekWhileAnotherThreadRenders) {
  RegisterBuiltInResources();
  api_host::Host host;
  int result = -1;
  MeHandle* mixer = me_mixer_open_with_bank(&host, u"mgres", ME_MEDIA_DLS, &result);
  ASSERT_NE(mixer, nullptr);
  me_dispatch_events(mixer);
  MeHandle* player = me_player_new(mixer, &result);
  ASSERT_NE(player, nullptr);
  MeHandle* port = me_midi_open_port(player, 0, &result);
  ASSERT_NE(port, nullptr);
  ASSERT_EQ(me_output_start(mixer), 0);

  midi_bytes::Bytes track;
  for (int i = 0; i < 100; ++i) {
    midi_bytes::Append(track, midi_bytes::VarLen(i ? 24 : 0));
    midi_bytes::Append(track, {0x90, uint8_t(48 + i % 24), 90});
    midi_bytes::Append(track, midi_bytes::VarLen(24));
    midi_bytes::Append(track, {0x80, uint8_t(48 + i % 24), 0});
  }
  midi_bytes::Append(track, midi_bytes::VarLen(0));
  midi_bytes::Append(track, {0xFF, 0x2F, 0x00});
  const midi_bytes::Bytes song = midi_bytes::File(0, 96, {track});
  ASSERT_EQ(me_load_memory(player, song.data(), ME_MEDIA_MIDI, int32_t(song.size()), 1), 0);
  ASSERT_EQ(me_play_start(player), 0);

  MeAudioSink* sink = host.sink;
  ASSERT_NE(sink, nullptr);
  std::atomic<bool> done{false};
  std::atomic<int> buffers{0};
  std::thread wave([&] {
    std::vector<int16_t> buffer(882 * 2);
    while (!done.load()) {
      me_render(sink, buffer.data(), 882);
      buffers.fetch_add(1);
      // A wave thread waits for its device between buffers; spinning on the lock instead would
      // starve the other thread (for minutes under TSan).
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(me_note_on(port, 1, 60 + i % 12, 100, uint32_t(i % 3) * 10), 0);
    EXPECT_EQ(me_midi_send(port, 0x81, 60 + i % 12, 0, nullptr, 0, 20), 0);
    if (i % 100 == 50) {
      EXPECT_EQ(me_play_set_position(player, uint32_t(i)), 0);
    }
    if (i % 250 == 200) {
      EXPECT_EQ(me_play_stop(player, 0), 0);
      EXPECT_EQ(me_play_start(player), 0);
    }
    uint32_t ms = 0;
    EXPECT_EQ(me_play_get_position(player, &ms), 0);
    if (i % 50 == 0) std::this_thread::yield();
  }
  while (buffers.load() < 20) std::this_thread::yield();
  done.store(true);
  wave.join();
  EXPECT_EQ(me_handle_destroy(port), 0);
  EXPECT_EQ(me_handle_destroy(player), 0);
  EXPECT_EQ(me_output_stop(mixer), 0);
  EXPECT_EQ(me_handle_destroy(mixer), 0);
  AppResRegisterTable(nullptr, 0);
}

}  // namespace
