#include <gtest/gtest.h>

#include <vector>

#include "sound/engine/sequencer/MeSeqStatus.h"
#include "sound/engine/sequencer/MeSequencer.h"
#include "tests/sound/engine/sequencer/SongFixture.h"

namespace {

using namespace song_fixture;

Bytes On(uint32_t delta, int channel, int key, int velocity = 100) {
  return Ev(delta, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)});
}
Bytes Off(uint32_t delta, int channel, int key) { return Ev(delta, {uint8_t(0x80 | channel), uint8_t(key), 0x40}); }
Bytes Cc(uint32_t delta, int channel, int number, int value) {
  return Ev(delta, {uint8_t(0xB0 | channel), uint8_t(number), uint8_t(value)});
}
Bytes Program(uint32_t delta, int channel, int program) {
  return Ev(delta, {uint8_t(0xC0 | channel), uint8_t(program)});
}

std::vector<Received> NoteOns(const std::vector<Received>& events) {
  std::vector<Received> out;
  for (const Received& e : events) {
    if (e.kind == 1) out.push_back(e);
  }
  return out;
}

int Calls(void* user) { return ++*static_cast<int*>(user); }

class Sequencer : public SongTest {
 protected:
  // Starts the song and records what reaches the sink from the port's first step on.
  void Play() {
    Record();
    me_seq_start(seq_);
  }
};

TEST_F(Sequencer, EventsReachTheSinkAtTheirSynthesizerClocks) {
  // Division 96: a quarter is 500 ms, then 250 ms from tick 192 on.
  Bytes track = Join({On(0, 0, 60), Off(96, 0, 60), On(0, 0, 62), On(96, 0, 62, 0), Tempo(0, 250000), On(96, 0, 64),
                      Off(96, 0, 64), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  EXPECT_EQ(seq_->tickLength, 384u);
  EXPECT_EQ(seq_->duration, 1500u);
  Play();
  Step(160);
  // The first step after the start takes the clock (10000); song time runs from there, and
  // the notes of tick 0 go out at the next step.
  std::vector<Received> expected = {
      {1, 0, 0, 60, 100, 20000}, {2, 0, 0, 60, 0, 510000},    {1, 0, 0, 62, 100, 510000},
      {2, 0, 0, 62, 0, 1010000}, {1, 0, 0, 64, 100, 1260000}, {2, 0, 0, 64, 0, 1510000},
  };
  EXPECT_EQ(recorder_.Notes(), expected);
  EXPECT_EQ(seq_->state, ME_SEQ_STOPPED);  // the end of the song stops and rewinds
  EXPECT_EQ(me_seq_tick(seq_), 0u);
}

TEST_F(Sequencer, NotesStartSoundingOnTheSynthesizersClock) {
  // An organ that sustains: notes at 0, 500 and 750 ms (a tempo change at tick 96).
  Bytes track = Join({Program(0, 0, 19), On(0, 0, 60), Tempo(96, 250000), On(0, 0, 64), On(96, 0, 67), Off(48, 0, 60),
                      Off(0, 0, 64), Off(0, 0, 67), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  me_seq_start(seq_);
  std::vector<int16_t> samples = Render(80);
  MeSynth* synth = me_voice_manager_find(manager_, &port_->synthPort);
  std::vector<std::pair<int, uint32_t>> starts;
  for (const MeVoice* v = synth->channels[0].voices; v; v = v->next) {
    starts.insert(starts.begin(), {v->key & 0x7F, v->startTime});
  }
  // The first pass (clock 10000) starts the song; a note sent at the step after a pass starts
  // with that pass's clock and sounds from the next pass on. A note's regions start together.
  std::vector<std::pair<int, uint32_t>> first;
  for (const auto& s : starts) {
    if (first.empty() || first.back().first != s.first) first.push_back(s);
  }
  std::vector<std::pair<int, uint32_t>> expected = {{60, 20000}, {64, 510000}, {67, 760000}};
  EXPECT_EQ(first, expected);
  int loud = 0;
  for (size_t i = 0; i < 441 * 2 * 2; ++i) loud += samples[i] != 0;
  EXPECT_EQ(loud, 0);  // silent before the first note
  for (size_t i = 441 * 2 * 2; i < samples.size(); ++i) loud += samples[i] != 0;
  EXPECT_GT(loud, 1000);
}

TEST_F(Sequencer, TheSongCallbackTakesPartInThePrepare) {
  // The host's events: a program and a note on channel 3, as a player's song callback sends them.
  struct Host {
    std::vector<int> stages;
  } host;
  MeSongCallback callback = [](void* user, MeSongPort* sink, int stage) {
    static_cast<Host*>(user)->stages.push_back(stage);
    MeMidiEvent e = {};
    e.track = ME_TAG_HOST;
    e.status = 0xC3;
    e.bytes.data1 = 40;
    me_route_event(sink, &e);
    e.status = 0x93;
    e.bytes.data1 = 67;
    e.bytes.data2 = stage == 3 ? 100 : 0;
    if (stage == 3) me_route_event(sink, &e);
  };
  Bytes track = Join({On(0, 0, 60), Off(96, 0, 60), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track}), callback, &host), ME_OK);
  EXPECT_EQ(host.stages, (std::vector<int>{2, 3, -1, 2}));
  MeSynth* synth = me_voice_manager_find(manager_, &port_->synthPort);
  EXPECT_EQ(synth->channels[3].program, 40);
  ASSERT_NE(synth->channels[3].instrument, nullptr);
  EXPECT_EQ(Held(), 0);  // nothing sounds while a song is prepared
  MeMidiEvent e = {};
  e.track = ME_TAG_HOST;
  e.status = 0x93;
  e.bytes.data1 = 67;
  e.bytes.data2 = 100;
  ASSERT_EQ(me_route_event(port_, &e), ME_OK);
  EXPECT_EQ(Held(), 1);  // the violin was loaded for the note the prescan saw
}

TEST_F(Sequencer, ASongNeedsAnInstrumentSource) {
  ASSERT_EQ(me_engine_remove_bank(engine_, 0), ME_OK);
  EXPECT_EQ(Load(midi_bytes::File(0, 96, {Join({On(0, 0, 60), Off(96, 0, 60), End()})})), ME_E_FILE_OPEN);
  EXPECT_FALSE(song_->loaded);
}

TEST_F(Sequencer, ATempoEventOfLengthTwoFailsThePrepare) {
  Bytes track = Join({On(0, 0, 60), Ev(10, {0xFF, 0x51, 0x02, 0x07, 0xA1}), Off(10, 0, 60), End()});
  EXPECT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_E_MALFORMED);
  EXPECT_FALSE(song_->loaded);
  // The song object is ready for another song.
  EXPECT_EQ(Load(midi_bytes::File(0, 96, {Join({On(0, 0, 60), Off(96, 0, 60), End()})})), ME_OK);
}

TEST_F(Sequencer, SeekToTickZeroAppliesTickZeroAndSoundsNoNote) {
  Bytes track = Join({Program(0, 0, 5), Cc(0, 0, 7, 90), On(0, 0, 60), Cc(96, 0, 7, 30), Program(0, 0, 10),
                      On(0, 0, 64), Off(192, 0, 60), Off(0, 0, 64), End(96)});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  me_seq_start(seq_);
  Render(70);  // 700 ms: both notes held, the controllers of tick 96 applied
  MeSynth* synth = me_voice_manager_find(manager_, &port_->synthPort);
  EXPECT_EQ(port_->channels.channels[0].volume, 30 << 7);
  EXPECT_EQ(synth->channels[0].program, 10);
  EXPECT_GT(Held(), 0);
  ASSERT_EQ(me_seq_seek_tick(seq_, 0), ME_OK);
  EXPECT_EQ(me_seq_tick(seq_), 0u);
  EXPECT_EQ(me_seq_song_ms(seq_), 0u);
  EXPECT_EQ(port_->channels.channels[0].volume, 90 << 7);
  EXPECT_EQ(port_->channels.channels[0].program, 5);
  EXPECT_EQ(synth->channels[0].program, 5);
  EXPECT_EQ(Held(), 0);
  EXPECT_EQ(seq_->state, ME_SEQ_PLAYING);
  EXPECT_EQ(port_->sinkMode, ME_SINK_SOUNDING);
  // Playing on starts the notes of tick 0 again.
  Render(3);
  EXPECT_EQ(Held(), 1);
}

TEST_F(Sequencer, SeekForwardIsSilentAndLandsOnTheTarget) {
  Bytes track = Join({On(0, 0, 60), Off(48, 0, 60), Cc(0, 0, 10, 20), On(48, 0, 62), Off(96, 0, 62), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  Play();
  ASSERT_EQ(me_seq_seek_ms(seq_, 500), ME_OK);  // tick 96, the note of 62
  EXPECT_EQ(port_->channels.channels[0].pan, 20 << 7);
  EXPECT_EQ(me_seq_tick(seq_), 95u);
  Record();  // the seek made a new sink
  Step(3);
  std::vector<Received> expected = {{1, 0, 0, 62, 100, 20000}};
  EXPECT_EQ(NoteOns(recorder_.events), expected);
}

TEST_F(Sequencer, LoopCountTwoPlaysTwiceThenStopsAndRewinds) {
  Bytes track = Join({On(0, 0, 60), Off(24, 0, 60), End(24)});  // 250 ms
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  int stops = 0;
  me_seq_set_stop_listener(
      seq_,
      me_listener_new(ME_EVENT_NOTICE, reinterpret_cast<MeEventFn>(+[](void* u) { Calls(u); }), &stops, 0, nullptr));
  me_seq_set_loop(seq_, 1, 2);
  Play();
  Step(30);
  EXPECT_EQ(seq_->loopsPlayed, 1);
  EXPECT_EQ(seq_->state, ME_SEQ_PLAYING);
  Step(100);
  EXPECT_EQ(NoteOns(recorder_.events).size(), 2u);
  EXPECT_EQ(seq_->state, ME_SEQ_STOPPED);
  EXPECT_EQ(seq_->loopsPlayed, 0);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(me_seq_tick(seq_), 0u);
}

TEST_F(Sequencer, ALoopListenerThatRefusesHoldsTheSongAtItsEnd) {
  Bytes track = Join({On(0, 0, 60), Off(24, 0, 60), End(24)});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  int asked = 0;
  me_seq_set_loop_listener(seq_, me_listener_new(ME_EVENT_RESULT, reinterpret_cast<MeEventFn>(+[](void* u, int32_t) {
                                                   return Calls(u) >= 5 ? 1 : 0;
                                                 }),
                                                 &asked, 0, nullptr));
  me_seq_set_loop(seq_, 1, 0);
  Play();
  Step(31);
  EXPECT_EQ(NoteOns(recorder_.events).size(), 1u);
  EXPECT_EQ(asked, 5);  // asked at every step until it agreed
  Step(2);
  EXPECT_EQ(NoteOns(recorder_.events).size(), 2u);
}

TEST_F(Sequencer, SoloAndMuteWithSkippedNotes) {
  // Two tracks: notes of 100 ms every 500 ms on channels 0 and 1.
  auto notes = [](int channel, int key) {
    Bytes t;
    for (int i = 0; i < 4; ++i) midi_bytes::Append(t, Join({On(i ? 77 : 0, channel, key), Off(19, channel, key)}));
    midi_bytes::Append(t, End(77));
    return t;
  };
  ASSERT_EQ(Load(midi_bytes::File(1, 96, {notes(0, 60), notes(1, 70)})), ME_OK);
  EXPECT_EQ(me_seq_solo(seq_, 2, 1), ME_E_BAD_ARG);
  ASSERT_EQ(me_seq_solo(seq_, 0, 1), ME_OK);
  Play();
  Step(100);                                  // to 1.0 s: the notes at 0 and 500 ms, and the one at 1000 ms just sent
  ASSERT_EQ(me_seq_solo(seq_, 0, 0), ME_OK);  // track 1 comes back as its note of 1000 ms is due
  Step(70);
  std::vector<Received> track1;
  for (const Received& e : recorder_.Notes()) {
    if (e.tag == 1) track1.push_back(e);
  }
  // The notes of its first step back are skipped (the note-off that follows finds no voice); it
  // sounds again from its next note.
  std::vector<Received> expected = {{2, 1, 1, 70, 0, 1110000}, {1, 1, 1, 70, 100, 1510000}, {2, 1, 1, 70, 0, 1610000}};
  EXPECT_EQ(track1, expected);
  EXPECT_EQ(NoteOns(recorder_.events).size(), 4u + 1u);

  recorder_.events.clear();
  me_seq_stop(seq_, 1);
  Step(5);
  ASSERT_EQ(me_seq_mute(seq_, 0, 1), ME_OK);
  int muted = 0;
  ASSERT_EQ(me_seq_is_muted(seq_, 0, &muted), ME_OK);
  EXPECT_EQ(muted, 1);
  me_seq_start(seq_);
  Step(70);
  ASSERT_EQ(me_seq_mute(seq_, 0, 0), ME_OK);
  Step(100);
  std::vector<int> tags;
  for (const Received& e : NoteOns(recorder_.events)) tags.push_back(e.tag);
  EXPECT_EQ(tags, (std::vector<int>{1, 1, 0, 1, 0, 1}));
}

TEST_F(Sequencer, TheStartChaseShowsTickZeroToTheListenersOnly) {
  Bytes track = Join(
      {Cc(0, 2, 7, 77), Cc(0, 2, 10, 30), Ev(0, {0xFF, 0x01, 0x02, 'h', 'i'}), On(0, 2, 60), Off(96, 2, 60), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  std::vector<int> controllers;
  std::vector<int> metas;
  ASSERT_EQ(
      me_port_set_controller_listener(
          port_, 7,
          me_listener_new(
              ME_EVENT_CHANNEL, reinterpret_cast<MeEventFn>(+[](void* u, uint8_t ch, uint16_t, uint8_t, uint8_t v) {
                static_cast<std::vector<int>*>(u)->insert(static_cast<std::vector<int>*>(u)->end(), {ch, v});
              }),
              &controllers, 0, nullptr)),
      ME_OK);
  me_seq_set_meta_listener(
      seq_,
      me_listener_new(
          ME_EVENT_META, reinterpret_cast<MeEventFn>(+[](void* u, uint8_t type, uint16_t length, const void*, uint8_t) {
            static_cast<std::vector<int>*>(u)->insert(static_cast<std::vector<int>*>(u)->end(), {type, length});
          }),
          &metas, 0, nullptr));
  Play();
  Step(1);
  EXPECT_EQ(controllers, (std::vector<int>{2, 77}));
  EXPECT_EQ(metas, (std::vector<int>{1, 2}));
  EXPECT_TRUE(recorder_.events.empty());  // the port has the tick-0 state from the prepare
  EXPECT_EQ(port_->channels.channels[2].volume, 77 << 7);
  Step(1);
  std::vector<Received> expected = {{1, 0, 2, 60, 100, 20000}};
  EXPECT_EQ(recorder_.events, expected);
  EXPECT_EQ(me_seq_set_bpm(seq_, 0), ME_E_REFUSED);
  ASSERT_EQ(me_seq_set_bpm(seq_, 240), ME_OK);
  EXPECT_EQ(seq_->tempo, 250000u);
}

TEST_F(Sequencer, MarkersTimedCallbacksAndThePositionListener) {
  Bytes track =
      Join({midi_bytes::Meta(0x06, "A"), Ev(96, {0xFF, 0x06, 0x01, 'B'}), On(0, 0, 60), Off(96, 0, 60), End()});
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  ASSERT_EQ(seq_->markerCount, 2);
  EXPECT_EQ(seq_->markers[1].tick, 96u);
  EXPECT_EQ(seq_->markers[1].text[0], 'B');
  struct Seen {
    std::vector<int> timed;
    std::vector<int> markers;
    int positions = 0;
  } seen;
  ASSERT_EQ(
      me_seq_add_timed(
          seq_, 300, [](void* u, int32_t ms, int32_t, int32_t) { static_cast<Seen*>(u)->timed.push_back(ms); }, &seen),
      ME_OK);
  EXPECT_EQ(me_seq_add_timed(seq_, 300, nullptr, nullptr), ME_E_TIME_TAKEN);
  EXPECT_EQ(me_seq_remove_timed(seq_, 301), ME_E_NO_TIMED);
  me_seq_set_marker_listener(
      seq_, me_listener_new(ME_EVENT_PAIR, reinterpret_cast<MeEventFn>(+[](void* u, int32_t ms, int32_t) {
                              static_cast<Seen*>(u)->markers.push_back(ms);
                            }),
                            &seen, 0, nullptr));
  me_seq_set_position_listener(
      seq_, me_listener_new(ME_EVENT_PAIR, reinterpret_cast<MeEventFn>(+[](void* u, int32_t, int32_t) {
                              static_cast<Seen*>(u)->positions++;
                            }),
                            &seen, 0, nullptr));
  Play();
  Step(120);
  EXPECT_EQ(seen.timed, std::vector<int>{300});
  EXPECT_EQ(seen.markers, (std::vector<int>{0, 500}));
  EXPECT_GE(seen.positions, 100);
}

TEST_F(Sequencer, SeventyFiveMinutesCrossTheClockWrap) {
  // A note every 500 ms for 75 minutes; the synthesizer's 32-bit clock wraps after 71.6.
  constexpr int kNotes = 9000;
  Bytes track;
  for (int i = 0; i < kNotes; ++i)
    midi_bytes::Append(track, Join({On(i ? 48 : 0, 0, 60 + i % 12), Off(48, 0, 60 + i % 12)}));
  midi_bytes::Append(track, End());
  ASSERT_EQ(Load(midi_bytes::File(0, 96, {track})), ME_OK);
  EXPECT_EQ(seq_->duration, 4499750u);  // the end of the last note
  Play();
  bool queued = false;
  const int steps = 450000 + 10;
  for (int i = 0; i < steps; ++i) {
    Step();
    if (!queued && clock_ == 0xFFFFFFFFu - 0xFFFFFFFFu % 10000) {
      // A host event due just after the wrap.
      MeMidiEvent e = {};
      e.time = clock_ + 20000;
      e.track = ME_TAG_HOST;
      e.status = 0x95;
      e.bytes.data1 = 40;
      e.bytes.data2 = 90;
      ASSERT_EQ(me_port_queue_event(port_, &e), ME_OK);
      queued = true;
    }
  }
  ASSERT_TRUE(queued);
  std::vector<Received> ons = NoteOns(recorder_.events);
  ASSERT_EQ(ons.size(), size_t(kNotes) + 1);
  int song = 0;
  for (const Received& e : ons) {
    if (e.channel == 5) {
      EXPECT_LT(e.clock, 30000u);
      continue;
    }
    uint32_t expected = song == 0 ? 20000u : uint32_t(10000u + uint64_t(song) * 500000u);
    ASSERT_EQ(e.clock, expected) << "note " << song;
    ++song;
  }
  EXPECT_EQ(seq_->state, ME_SEQ_STOPPED);
}

}  // namespace
