// Rendering on one thread while another sends notes and drives the player, as the wave thread
// and the UI thread do.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/sound/engine/sequencer/SongFixture.h"

namespace {

using namespace song_fixture;

class SongPlayerThreads : public SongTest {};

TEST_F(SongPlayerThreads, RenderOnOneThreadNotesFromAnother) {
  Bytes track;
  for (int i = 0; i < 200; ++i) {
    midi_bytes::Append(track, Join({Ev(i ? 12 : 0, {0x90, uint8_t(48 + i % 24), 90}),
                                    Ev(12, {0x80, uint8_t(48 + i % 24), 0}), Ev(0, {0xB0, 7, uint8_t(60 + i % 60)})}));
  }
  midi_bytes::Append(track, End());
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  me_seq_set_loop(seq_, 1, 0);
  me_seq_start(seq_);

  std::atomic<bool> done{false};
  std::atomic<int> passes{0};
  std::thread render([&] {
    while (!done.load()) {
      me_engine_lock(engine_);  // as the sink's pull does
      Render(1);
      me_engine_unlock(engine_);
      passes.fetch_add(1);
      // A wave thread waits for its device between buffers; spinning on the lock instead would
      // starve the other thread (for minutes under TSan).
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int i = 0; i < 2000; ++i) {
    MeMidiEvent e = {};
    e.track = ME_TAG_HOST;
    e.status = uint16_t(i % 2 ? 0x81 : 0x91);
    e.bytes.data1 = uint8_t(60 + (i / 2) % 12);
    e.bytes.data2 = 100;
    ASSERT_EQ(me_port_queue_event(port_, &e), ME_OK);
    if (i % 7 == 0) {
      e.status = 0xB1;
      e.bytes.data1 = 10;
      e.bytes.data2 = uint8_t(i % 128);
      me_route_event(port_, &e);
    }
    if (i % 500 == 250) me_seq_pause(seq_);
    if (i % 500 == 300) me_seq_resume(seq_);
    if (i % 1000 == 999) me_seq_seek_ms(seq_, uint32_t(i % 900));
    if (i % 64 == 0) std::this_thread::yield();
  }
  while (passes.load() < 50) std::this_thread::yield();
  done.store(true);
  render.join();
  me_engine_lock(engine_);
  Render(2);
  EXPECT_EQ(me_midi_queue_count(&port_->queue), 0);
  EXPECT_EQ(seq_->state, ME_SEQ_PLAYING);
  me_engine_unlock(engine_);
}

}  // namespace
