// The public engine interface: the result and media-type tables, the time conversions, the handle
// checks, and songs played through the me_* calls alone with the built bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/files/AppResource.h"
#include "sound/engine/api/MeApi.h"
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/songport/MeSongPort.h"
#include "tests/sound/engine/api/ApiHost.h"
#include "tests/support/MidiBytes.h"

namespace {

using api_host::Host;
using Bytes = std::vector<uint8_t>;

TEST(ApiResults, InternalStatusesTranslateByTheTable) {
  const struct {
    int status;
    int result;
  } cases[] = {{0, 0},   {1, 2},   {9, 3},   {56, 3},  {3, 6},   {4, 7},   {13, 8},  {41, 8},  {6, 9},
               {7, 10},  {5, 11},  {75, 11}, {83, 12}, {31, 13}, {82, 14}, {21, 15}, {12, 16}, {51, 16},
               {22, 17}, {17, 18}, {19, 19}, {18, 20}, {20, 21}, {59, 22}, {44, 23}, {60, 24}, {63, 24},
               {61, 25}, {80, 27}, {81, 28}, {23, 30}, {68, 31}, {66, 33}, {67, 34}, {85, 36}, {15, 37},
               {16, 40}, {2, 1},   {14, 1},  {78, 1},  {-1, 1},  {9999, 1}};
  // Several statuses share one result, so the failure message prints the status to tell which row
  // broke. The last row shows values such as -1 and 9999 ending at result 1, like 2, 14 and 78.
  for (const auto& c : cases) EXPECT_EQ(me_result_of_status(c.status), c.result) << c.status;
}

TEST(ApiResults, MediaTypesGoBothWays) {
  EXPECT_EQ(me_media_code_of_type(64), me_code("MThd"));
  EXPECT_EQ(me_media_code_of_type(55), me_code("DLS "));
  EXPECT_EQ(me_media_code_of_type(67), me_code("XMF_"));
  EXPECT_EQ(me_media_code_of_type(52), me_code(".snd"));
  // The round trip also proves that no two of these types share a code: if they did, one of them
  // would come back as the other.
  for (int type = 50; type <= 67; ++type) EXPECT_EQ(me_media_type_of_code(me_media_code_of_type(type)), type);
  // One step outside either end of the range gives code 0, and a code that names no type gives
  // type 0 below.
  EXPECT_EQ(me_media_code_of_type(49), 0u);
  EXPECT_EQ(me_media_code_of_type(68), 0u);
  EXPECT_EQ(me_media_type_of_code(me_code("WAVE")), 0);
  // Codes compare by their exact bytes, so upper and lower case name different types.
  EXPECT_NE(me_media_type_of_code(me_code("aiff")), me_media_type_of_code(me_code("AIFF")));
}

TEST(ApiConversions, MillisecondsAndFixedSecondsAgreeWithDoubles) {
  // Each 65536 ms of the high bits count 0.704 too many (4294968 for 4294967.296).
  for (uint32_t ms : {0u, 1u, 10u, 999u, 1000u, 65535u, 65536u, 123456u, 3600000u, 30000000u}) {
    // Fixed seconds carry 16 fraction bits, so one millisecond is 65.536 units.
    const double exact = ms * 65536.0 / 1000.0;
    // One unit allows for rounding, and the rest grows with the high half of the time. For 3600000
    // ms the high half is 54, so the limit is 1 + 0.704 * 54, about 39 units.
    EXPECT_LE(std::fabs(me_ms_to_fixed_seconds(ms) - exact), 1.0 + 0.704 * (ms >> 16)) << ms;
    // Times below 65536 ms must return exactly. Above that a small excess is allowed: for 30000000
    // ms the high half is 457, giving 1 + 457 / 90 = 6 ms. The subtraction is unsigned, so a
    // result even 1 ms too low wraps to a huge number and fails.
    const uint32_t back = me_fixed_seconds_to_ms(me_ms_to_fixed_seconds(ms));
    if (ms < 65536) EXPECT_EQ(back, ms);
    else EXPECT_LE(back - ms, 1u + (ms >> 16) / 90) << ms;
  }
  EXPECT_EQ(me_ms_to_fixed_seconds(1000), 65536);
  EXPECT_EQ(me_fixed_seconds_to_ms(3 << 16), 3000u);
  EXPECT_EQ(me_fixed_seconds_to_ms(32768), 500u);
  EXPECT_EQ(me_signed_ms_to_fixed_seconds(-1000), -65536);
  EXPECT_EQ(me_signed_ms_to_fixed_seconds(250), 16384);
  // The signed conversion has to stay within one unit even past 65536 ms, with none of the growing
  // allowance used above.
  for (int32_t ms : {-1, -10, -999, -65536, -70001}) {
    EXPECT_LE(std::fabs(me_signed_ms_to_fixed_seconds(ms) - ms * 65.536), 1.0) << ms;
  }
}

TEST(ApiConversions, SmpteFromMilliseconds) {
  MeSmpteTime t{};
  ASSERT_EQ(me_smpte_from_ms(3723500, ME_SMPTE_25, &t), 0);  // 1:02:03.5
  EXPECT_EQ(t.hours, 1u);
  EXPECT_EQ(t.minutes, 2);
  EXPECT_EQ(t.seconds, 3);
  EXPECT_EQ(t.frames, 12);  // 500 / 40 = 12.5
  EXPECT_EQ(t.hundredths, 50);
  ASSERT_EQ(me_smpte_from_ms(100, ME_SMPTE_30, &t), 0);
  EXPECT_EQ(t.frames, 3);  // 100 / 33.333 = 3.0000
  EXPECT_EQ(t.hundredths, 0);
  // The hundredths are cut off, not rounded: 0.976 of a frame gives 97, not 98.
  ASSERT_EQ(me_smpte_from_ms(999, ME_SMPTE_24, &t), 0);
  EXPECT_EQ(t.frames, 23);  // 999 / 41.667 = 23.976
  EXPECT_EQ(t.hundredths, 97);
  // An unknown rate is refused even for time 0, where the rate would make no difference to the
  // answer.
  EXPECT_EQ(me_smpte_from_ms(0, 'x', &t), 7);
}

// The first note-on's time in ms: every track's tempo changes and note-ons merged by tick.
uint32_t FirstNoteMs(const Bytes& f) {
  // MIDI files store their numbers with the high byte first.
  auto u32 = [&](size_t i) { return uint32_t(f[i]) << 24 | f[i + 1] << 16 | f[i + 2] << 8 | f[i + 3]; };
  // Read as ticks per quarter note, the unit that the tempo arithmetic at the end relies on.
  const uint32_t division = uint32_t(f[12]) << 8 | f[13];
  struct Mark {
    uint32_t tick;
    uint32_t tempo;  // 0 for a note
  };
  std::vector<Mark> marks;
  // The header chunk is 8 bytes plus its stated length, so with the usual length of 6 the first
  // track chunk starts at byte 14.
  size_t at = 8 + u32(4);
  while (at + 8 <= f.size()) {
    // A stated length that runs past the file is cut to the file's end. The chunk's id is not
    // looked at, so whatever follows the header is read as a track.
    const size_t end = std::min(f.size(), at + 8 + u32(at + 4));
    size_t i = at + 8;
    uint32_t tick = 0;
    uint8_t running = 0;
    // Seven bits come from each byte, high ones first, and a set top bit means another byte
    // follows. For example 0x83 0x60 gives 3 << 7 | 0x60 = 480.
    auto varlen = [&] {
      uint32_t v = 0;
      while (i < end) {
        const uint8_t b = f[i++];
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80)) break;
      }
      return v;
    };
    while (i < end) {
      // Ticks are stored as distances from the previous event, and each track counts from 0 again.
      tick += varlen();
      uint8_t status = f[i];
      // A byte below 0x80 is already the event's first data byte. It is left unread and the last
      // channel status is used again, as running status requires.
      if (status & 0x80) ++i;
      else status = running;
      if (status == 0xFF) {
        const uint8_t type = f[i++];
        const uint32_t n = varlen();
        // The tempo is three bytes, high first, in microseconds per quarter note.
        if (type == 0x51) marks.push_back({tick, uint32_t(f[i]) << 16 | f[i + 1] << 8 | f[i + 2]});
        i += n;
      } else if (status == 0xF0 || status == 0xF7) {
        i += varlen();
      } else {
        running = status;
        const int kind = status & 0xF0;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        // A wrong size here would put every later event of the track out of step.
        const int size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        // A note-on with velocity 0 is a note-off, so it must not count as the first note.
        if (kind == 0x90 && f[i + 1] > 0) marks.push_back({tick, 0});
        i += size_t(size);
      }
    }
    at = end;
  }
  // Marks were gathered track by track, so they need merging by tick. The stable sort keeps file
  // order among equal ticks, which makes the last of several tempo changes at one tick the one in
  // force. A note and a tempo change at the same tick may come in either order, since no time
  // passes between them.
  std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.tick < b.tick; });
  double ms = 0;
  // Until the first tempo mark, a quarter note lasts 500000 microseconds, which is 120 BPM.
  uint32_t tempo = 500000, last = 0;
  for (const Mark& m : marks) {
    // Each stretch is timed with the tempo in force before the mark. With 96 ticks per quarter, 96
    // ticks at 500000 make 500 ms.
    ms += double(m.tick - last) * tempo / division / 1000.0;
    last = m.tick;
    if (!m.tempo) return uint32_t(ms + 0.5);
    tempo = m.tempo;
  }
  // No note-on was found; the caller can't tell this from a note at time 0.
  return 0;
}

// A file that can't be opened gives an empty vector and no error, so callers have to check the
// size.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a mixer with the bank loaded, a player on that mixer and port 0 of that player,
// with output already started into the host. Teardown goes from the port to the player to the
// mixer, so nothing is destroyed while a handle made from it is still open. The resource table is
// cleared last, after the mixer is gone.
class Api : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInResources();
    int result = -1;
    mixer_ = me_mixer_open_with_bank(&host_, u"mgres", ME_MEDIA_DLS, &result);
    ASSERT_NE(mixer_, nullptr);
    EXPECT_EQ(result, ME_R_NO_WORKER);  // the bank loaded, and the host dispatches events
    EXPECT_EQ(me_dispatch_events(mixer_), 0);
    player_ = me_player_new(mixer_, &result);
    ASSERT_EQ(result, 0);
    port_ = me_midi_open_port(player_, 0, &result);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(me_output_start(mixer_), 0);
    // Starting the output is what makes the engine hand its sink to the host. Without a sink,
    // Render would return plain zeros and the sound tests would hear silence.
    ASSERT_NE(host_.sink, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(me_handle_destroy(port_), 0);
    EXPECT_EQ(me_handle_destroy(player_), 0);
    EXPECT_EQ(me_output_stop(mixer_), 0);
    EXPECT_EQ(me_handle_destroy(mixer_), 0);
    AppResRegisterTable(nullptr, 0);
  }
  // Reaches past the public handle to the song port inside, so that tests can look at its queue
  // and channel state.
  MeSongPort* SongPort() { return reinterpret_cast<MePortHandle*>(port_)->port; }
  int Load(const Bytes& song) {
    // The player is given a pointer into this member, not into the caller's argument, so the bytes
    // outlive the call. A further Load overwrites them, so unload the previous song first.
    song_ = song;
    return me_load_memory(player_, song_.data(), ME_MEDIA_MIDI, int32_t(song_.size()), 0);
  }
  // One track at 96 ticks per quarter: program 0, then note 60 held for the given ticks, then the
  // end of the track. It sets no tempo, so 120 BPM applies and 192 ticks last 1000 ms.
  static Bytes Song(uint32_t lengthTicks) {
    Bytes track = midi_bytes::VarLen(0);
    midi_bytes::Append(track, {0xC0, 0});
    midi_bytes::Append(track, midi_bytes::VarLen(0));
    midi_bytes::Append(track, {0x90, 60, 100});
    midi_bytes::Append(track, midi_bytes::VarLen(lengthTicks));
    midi_bytes::Append(track, {0x80, 60, 0});
    midi_bytes::Append(track, midi_bytes::VarLen(0));
    midi_bytes::Append(track, {0xFF, 0x2F, 0x00});
    return midi_bytes::File(0, 96, {track});
  }

  Host host_;
  MeHandle* mixer_ = nullptr;
  MeHandle* player_ = nullptr;
  MeHandle* port_ = nullptr;
  Bytes song_;
};

TEST_F(Api, HandlesAreCheckedBeforeTheyAreRead) {
  EXPECT_EQ(me_play_start(nullptr), ME_R_BAD_HANDLE);
  EXPECT_EQ(me_note_on(nullptr, 0, 60, 100, 0), ME_R_BAD_HANDLE);
  // Destroying null has its own result, unlike the calls above, which report a bad handle.
  EXPECT_EQ(me_handle_destroy(nullptr), ME_R_NULL);
  // These handles are genuine but of another kind, which is told apart from a handle that is no
  // handle at all.
  EXPECT_EQ(me_play_start(mixer_), ME_R_WRONG_KIND);
  EXPECT_EQ(me_note_on(player_, 0, 60, 100, 0), ME_R_WRONG_KIND);
  EXPECT_EQ(me_output_start(port_), ME_R_WRONG_KIND);
  EXPECT_EQ(me_mixer_load_bank(player_, u"mgres", ME_MEDIA_DLS, 0), ME_R_WRONG_KIND);
  // Headers with a bad tag or kind: nothing behind them is read (their owner and operations are
  // pointers that would crash).
  for (MeHandle fake : {MeHandle{ME_HANDLE_PLAYER, 0x7D3C50, reinterpret_cast<MeHandle*>(8), nullptr},
                        MeHandle{0, ME_HANDLE_TAG, reinterpret_cast<MeHandle*>(8), nullptr},
                        MeHandle{12, ME_HANDLE_TAG, reinterpret_cast<MeHandle*>(8), nullptr}}) {
    EXPECT_EQ(me_play_start(&fake), ME_R_BAD_HANDLE);
    EXPECT_EQ(me_midi_send(&fake, 0x90, 60, 100, nullptr, 0, 0), ME_R_BAD_HANDLE);
    EXPECT_EQ(me_handle_destroy(&fake), ME_R_BAD_HANDLE);
    const void* table = nullptr;
    // Here a damaged handle is reported as the wrong kind, while the null one below is a bad
    // handle.
    EXPECT_EQ(me_handle_get_interface(&fake, me_code("play"), &table), ME_R_WRONG_KIND);
  }
  const void* table = nullptr;
  EXPECT_EQ(me_handle_get_interface(nullptr, me_code("play"), &table), ME_R_BAD_HANDLE);
  EXPECT_EQ(me_handle_get_interface(player_, me_code("play"), &table), 0);
  // The caller gets the address of the shared table itself, not a copy.
  EXPECT_EQ(table, &me_play_table);
  // Which tables a handle answers depends on its kind: "hear" belongs to the port and not the
  // player, "play" to the player and not the mixer, while port and mixer both answer "drcc".
  EXPECT_EQ(me_handle_get_interface(player_, me_code("hear"), &table), ME_R_WRONG_KIND);
  EXPECT_EQ(me_handle_get_interface(port_, me_code("hear"), &table), 0);
  EXPECT_EQ(me_handle_get_interface(port_, me_code("drcc"), &table), 0);
  EXPECT_EQ(me_handle_get_interface(mixer_, me_code("drcc"), &table), 0);
  EXPECT_EQ(me_handle_get_interface(mixer_, me_code("play"), &table), ME_R_WRONG_KIND);
  int result = 0;
  EXPECT_EQ(me_player_new(nullptr, &result), nullptr);
  EXPECT_EQ(result, ME_R_NULL);
}

TEST_F(Api, BanksRefuseDuplicatesImagesAndBadArguments) {
  // SetUp has already loaded this bank, so appending it again is a duplicate.
  EXPECT_EQ(me_mixer_load_bank(mixer_, u"mgres", ME_MEDIA_DLS, ME_BANK_APPEND), ME_R_BANK_LOADED);
  EXPECT_EQ(me_mixer_load_bank(mixer_, u"MidiBank.dls", ME_MEDIA_BBI, 0), ME_R_TYPE_REFUSED);
  EXPECT_EQ(me_mixer_load_bank(mixer_, nullptr, ME_MEDIA_DLS, 0), ME_R_NULL);
  EXPECT_EQ(me_mixer_load_bank(mixer_, u"mgres", 0, 0), ME_R_NULL);
  // Both 2 and -1 lie outside the accepted values for the last argument.
  EXPECT_EQ(me_mixer_load_bank(mixer_, u"mgres", ME_MEDIA_DLS, 2), ME_R_RANGE);
  EXPECT_EQ(me_mixer_load_bank(mixer_, u"mgres", ME_MEDIA_DLS, -1), ME_R_RANGE);
  // Only failure is required here; the exact result is left open.
  EXPECT_NE(me_mixer_load_bank(mixer_, u"no-such-bank.dls", ME_MEDIA_DLS, ME_BANK_APPEND), 0);
  int result = 0;
  EXPECT_EQ(me_mixer_open_with_bank(&host_, u"no-such-bank.dls", ME_MEDIA_DLS, &result), nullptr);
  EXPECT_NE(result, 0);
  EXPECT_EQ(me_mixer_new(0x8000, 0, 0, nullptr, &result), nullptr);
  EXPECT_EQ(result, ME_R_RANGE);
  // With 8 as the first argument the range check passes, and the second argument is what gets
  // refused.
  EXPECT_EQ(me_mixer_new(8, 1, 0, nullptr, &result), nullptr);
  EXPECT_EQ(result, ME_R_UNSUPPORTED);
  EXPECT_EQ(me_mixer_new(8, 0, 1, nullptr, &result), nullptr);  // no host: no output to attach
  EXPECT_EQ(result, ME_R_NO_OUTPUT);
}

TEST_F(Api, PlayerChecksItsArguments) {
  uint32_t ms = 0;
  // No song is loaded yet, so starting and asking for the duration both fail before anything else
  // is tested.
  EXPECT_EQ(me_play_start(player_), ME_R_NO_SONG);
  EXPECT_EQ(me_play_get_duration(player_, &ms), ME_R_NO_SONG);
  EXPECT_EQ(me_load_memory(player_, nullptr, ME_MEDIA_MIDI, 10, 0), ME_R_NULL);
  EXPECT_EQ(me_load_memory(player_, "x", ME_MEDIA_MIDI, 0, 0), ME_R_RANGE);
  ASSERT_EQ(Load(Song(192)), 0);  // 2 beats at 120 BPM
  ASSERT_EQ(me_play_get_duration(player_, &ms), 0);
  EXPECT_EQ(ms, 1000u);
  // A position has to lie before the end: for this song 1000 ms is refused and 999 ms accepted.
  EXPECT_EQ(me_play_set_position(player_, ms), ME_R_RANGE);
  EXPECT_EQ(me_play_set_position(player_, 65536000), ME_R_RANGE);
  EXPECT_EQ(me_play_set_position(player_, ms - 1), 0);
  // The stop time may run from 0 to 6000, so the values just outside are refused and the upper
  // limit itself is taken.
  EXPECT_EQ(me_play_stop(player_, 6001), ME_R_RANGE);
  EXPECT_EQ(me_play_stop(player_, -1), ME_R_RANGE);
  EXPECT_EQ(me_play_stop(player_, 6000), 0);
  uint32_t ticks = 0;
  ASSERT_EQ(me_midi_get_tick_length(player_, &ticks), 0);
  EXPECT_EQ(ticks, 192u);
  // The song is 192 ticks long, so 193 is past its end.
  EXPECT_EQ(me_midi_seek_tick(player_, 193), ME_R_RANGE);
  EXPECT_EQ(me_midi_seek_tick(player_, 96), 0);
  EXPECT_EQ(me_play_get_position(player_, &ms), 0);
  // Tick 96 is one quarter note in, which is 500 ms at 120 BPM.
  EXPECT_EQ(ms, 500u);
  int result = 0;
  EXPECT_EQ(me_midi_open_port(player_, 1, &result), nullptr);
  EXPECT_EQ(result, ME_R_RANGE);
  // A type given and another found: refused, and nothing stays loaded.
  EXPECT_EQ(me_load_unload(player_), 0);
  EXPECT_EQ(me_load_memory(player_, song_.data(), ME_MEDIA_DLS, int32_t(song_.size()), 1), ME_R_MALFORMED);
  EXPECT_EQ(me_play_start(player_), ME_R_NO_SONG);
}

TEST_F(Api, PortSendsCheckTheirArgumentsAndQueueNothingWhenRefused) {
  MeSongPort* port = SongPort();
  EXPECT_EQ(me_note_on(port_, 16, 60, 100, 0), ME_R_RANGE);
  EXPECT_EQ(me_note_off(port_, -1, 60, 0, 0), ME_R_RANGE);
  EXPECT_EQ(me_controller(port_, 0, 128, 0, 0), ME_R_RANGE);
  EXPECT_EQ(me_program_change(port_, 16, 0, 0), ME_R_RANGE);
  EXPECT_EQ(me_pitch_bend(port_, 16, 0, 0), ME_R_RANGE);
  // Channel pressure and key pressure are accepted but not queued: the count below is still 0
  // after both.
  EXPECT_EQ(me_midi_send(port_, 0xD0, 10, 0, nullptr, 0, 0), 0);
  EXPECT_EQ(me_midi_send(port_, 0xA0, 60, 10, nullptr, 0, 0), 0);
  EXPECT_EQ(me_midi_send(port_, 0xF0, 0, 0, nullptr, 0, 0), ME_R_NULL);
  // The length is the message's: an 0xF7 past it is never looked at.
  const uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  EXPECT_EQ(me_midi_send(port_, 0xF0, 0, 0, sysex, 5, 0), ME_R_NULL);
  // Starting at the second byte drops the leading 0xF0, so this is refused although its last byte
  // is 0xF7.
  EXPECT_EQ(me_system_exclusive(port_, sysex + 1, 5, 0), ME_R_NULL);
  EXPECT_EQ(me_midi_queue_count(&port->queue), 0);
  EXPECT_EQ(me_midi_send(port_, 0xF0, 0, 0, sysex, 6, 0), 0);
  EXPECT_EQ(me_midi_queue_count(&port->queue), 1);
  // Centre bend from the wire's two bytes, low first.
  EXPECT_EQ(me_midi_send(port_, 0xE3, 0x00, 0x40, nullptr, 0, 0), 0);
  EXPECT_EQ(me_midi_send(port_, 0xE4, 0x7F, 0x7F, nullptr, 0, 0), 0);
  // 441 frames are 10 ms at 44100 Hz; this one render is enough to empty the queue into the
  // channels.
  host_.Render(441);
  EXPECT_EQ(me_midi_queue_count(&port->queue), 0);
  // Each data byte gives seven bits, so 0x40 << 7 | 0x00 is 8192, and 0x7F twice gives the
  // maximum, 16383.
  EXPECT_EQ(port->channels.channels[3].bend, 8192);
  EXPECT_EQ(port->channels.channels[4].bend, 16383);
  EXPECT_EQ(port->channels.channels[0].pressure, 0);  // 0xD0 changed nothing
  // Timed events wait for their time; all notes off at a time is controller 123 on 16 channels.
  EXPECT_EQ(me_all_notes_off(port_, 50), 0);
  EXPECT_EQ(me_midi_queue_count(&port->queue), 16);
  EXPECT_EQ(me_all_notes_off(port_, 0), 0);
}

TEST_F(Api, InterfaceTablesAnswerTheirSlots) {
  // 960 ticks are ten quarter notes, or 5 seconds.
  ASSERT_EQ(Load(Song(960)), 0);
  const MePlayTable* play = nullptr;
  ASSERT_EQ(me_handle_get_interface(player_, me_code("play"), reinterpret_cast<const void**>(&play)), 0);
  MePlayerHandle* p = reinterpret_cast<MePlayerHandle*>(player_);
  EXPECT_EQ(play->is_prepared(p), 0);
  // The tables return internal statuses, not public results, so 61 here is what the me_ calls
  // would report as 25. The refusals with 4 below correspond to 7 in the same way.
  EXPECT_EQ(play->pause(p), 61);  // stopped: 25
  EXPECT_EQ(play->set_loop_count(p, -1), 4);
  EXPECT_EQ(play->set_smpte_rate(p, 'a'), 4);
  EXPECT_EQ(play->set_smpte_rate(p, ME_SMPTE_25), 0);
  ASSERT_EQ(play->start(p), 0);
  int flag = 0;
  EXPECT_EQ(play->is_active(p, &flag), 0);
  EXPECT_EQ(flag, 1);
  // The same call that failed on the stopped player succeeds now that it has been started.
  EXPECT_EQ(play->pause(p), 0);
  EXPECT_EQ(play->is_paused(p, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(play->resume(p), 0);
  auto timed = [](void*, int32_t, int32_t, int32_t) {};
  EXPECT_EQ(me_result_of_status(play->add_timed(p, 100, timed, nullptr)), 0);
  // The same callback at the same time is refused as a duplicate, and removal needs the exact
  // time, so 101 finds nothing.
  EXPECT_EQ(me_result_of_status(play->add_timed(p, 100, timed, nullptr)), ME_R_BUSY);
  EXPECT_EQ(me_result_of_status(play->remove_timed(p, 101)), ME_R_NOT_FOUND);
  EXPECT_EQ(me_result_of_status(play->remove_timed(p, 100)), 0);

  const MeBeatTable* beat = nullptr;
  ASSERT_EQ(me_handle_get_interface(player_, me_code("beat"), reinterpret_cast<const void**>(&beat)), 0);
  EXPECT_EQ(beat->set_rate(p, 10001), 4);
  EXPECT_EQ(beat->set_rate(p, 1500), 0);
  int32_t rate = 0;
  EXPECT_EQ(beat->get_rate(p, &rate), 0);
  EXPECT_EQ(rate, 1500);
  uint32_t bpm = 0;
  EXPECT_EQ(beat->bpm(p, &bpm), 0);
  // Still 120 after the rate was changed to 1500: this is the song's own tempo, unaffected by the
  // rate.
  EXPECT_EQ(bpm, 120u);

  const MeMidiTable* midi = nullptr;
  ASSERT_EQ(me_handle_get_interface(player_, me_code("midi"), reinterpret_cast<const void**>(&midi)), 0);
  int32_t n = 0;
  EXPECT_EQ(midi->track_count(p, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(midi->port_count(p, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(midi->ticks_per_quarter(p, &n), 0);
  EXPECT_EQ(n, 96);
  EXPECT_EQ(midi->set_mute(p, 0x8000, 1), 4);
  // The song has a single track, number 0, so asking about track 1 is refused.
  EXPECT_EQ(midi->is_muted(p, 1, &flag), 4);
  EXPECT_EQ(midi->set_mute(p, 0, 1), 0);
  EXPECT_EQ(midi->is_muted(p, 0, &flag), 0);
  EXPECT_EQ(flag, 1);

  const MeHearTable* hear = nullptr;
  ASSERT_EQ(me_handle_get_interface(port_, me_code("hear"), reinterpret_cast<const void**>(&hear)), 0);
  MePortHandle* ph = reinterpret_cast<MePortHandle*>(port_);
  // For level, pan and priority a value just outside the range is tried first, then an accepted
  // one is set and read back.
  EXPECT_EQ(hear->set_level(ph, 5001), 4);
  EXPECT_EQ(hear->set_level(ph, 500), 0);
  int32_t v = 0;
  EXPECT_EQ(hear->get_level(ph, &v), 0);
  EXPECT_EQ(v, 500);
  EXPECT_EQ(hear->set_pan(ph, -1001), 4);
  EXPECT_EQ(hear->set_pan(ph, -250), 0);
  EXPECT_EQ(hear->get_pan(ph, &v), 0);
  EXPECT_EQ(v, -250);
  EXPECT_EQ(hear->set_priority(ph, 0), 4);
  EXPECT_EQ(hear->set_priority(ph, 10), 0);
  EXPECT_EQ(hear->get_priority(ph, &v), 0);
  EXPECT_EQ(v, 10);
}

// The sequencer's clock starts at the first render pass after the start (its first step only
// takes the clock), so song time 0 is the end of that pass: a note sounds from the pass after the
// step whose song time reaches it, within one quantum of its time on that clock. (Songs that open
// on a slow-attack instrument are left out: greensleeves' recorder renders its first quantum at
// zero level.)
TEST_F(Api, SongsOfTheDefaultFolderSoundOnTime) {
  for (const char* name : {"ode-to-joy.mid", "fur-elise.mid", "canon-in-d.mid", "amazing-grace.mid"}) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFile(std::string(TINKLA_SOURCE_DIR) + "/res/default/" + name);
    // FirstNoteMs reads the 14 header bytes without checking the size, and an unreadable file
    // would arrive here empty.
    ASSERT_GT(file.size(), 14u);
    const uint32_t onset = FirstNoteMs(file);
    // Load replaces the bytes the previous song was loaded from, so that song has to go first.
    ASSERT_EQ(me_load_unload(player_), 0);
    ASSERT_EQ(Load(file), 0);
    uint32_t duration = 0;
    ASSERT_EQ(me_play_get_duration(player_, &duration), 0);
    EXPECT_GT(duration, onset);
    ASSERT_EQ(me_play_start(player_), 0);
    std::vector<int16_t> pcm;
    // Renders until 500 ms past the expected note. The limit is in samples, two per frame: an
    // onset of 0 gives 500 * 441 / 10 * 2 = 44100. Each call adds 882 frames, or 20 ms.
    while (pcm.size() < size_t(onset + 500) * 441 / 10 * 2) {
      std::vector<int16_t> buffer = host_.Render(882);
      pcm.insert(pcm.end(), buffer.begin(), buffer.end());
    }
    ASSERT_EQ(me_play_stop(player_, 0), 0);
    ASSERT_EQ(me_all_notes_off(port_, 0), 0);  // no release tail into the next song
    // One more render lets the silencing take effect. Its output is dropped, so it doesn't count
    // towards this song's sound.
    host_.Render(882);
    // The size stands for "nothing heard yet". If all samples are zero it stays so, and the peak
    // check below fails.
    size_t first = pcm.size();
    int peak = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
      peak = std::max(peak, std::abs(int(pcm[i])));
      if (first == pcm.size() && pcm[i] != 0) first = i;
    }
    EXPECT_GT(peak, 1000);
    // The index counts samples, so half of it is the frame, and 44.1 frames make a millisecond.
    // The 10 ms taken off are the first pass, which comes before song time 0. A first sound at
    // index 1764 is frame 882, heard at 20 ms and so at 10 ms in the song.
    const double heardMs = double(first / 2) / 44.1 - 10.0;  // on the song's clock
    // The half millisecond covers the rounding of the onset to whole milliseconds; any earlier and
    // the note sounded before its time.
    EXPECT_GE(heardMs, double(onset) - 0.5) << "first note at " << onset << " ms";
    EXPECT_LE(heardMs, double(onset) + 10.0) << "first note at " << onset << " ms";
  }
}

}  // namespace
