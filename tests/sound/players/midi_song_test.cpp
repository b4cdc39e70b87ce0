// The song reader on small hand-built files: table layout, programs, running status, due order,
// durations, and the refusal of malformed or hostile bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/Memory.h"
#include "sound/players/MidiFile.h"
#include "sound/players/YMidiSong.h"
#include "tests/support/MidiBytes.h"
#include "tests/support/TestSupport.h"

using namespace midi_bytes;

namespace {

// Builds Standard MIDI files byte by byte, loads them with YMidiSong and checks the tables,
// durations and playing order that result. The first suite compares list layout, the single tests
// follow events, tempo and cursors, and the BadSong suite expects malformed input to leave an
// empty song. Load walks the song to measure it and leaves each playerCursor at its end, so a test
// that steps through with MidiNextDueList resets the cursors first. The last tests call the
// variable-length and header readers directly, without a song.
struct ListShape {
  // The expected program is -1 for the non-channel list, 0 for a channel without program changes,
  // the common value when all changes agree, and kMidiMixedPrograms otherwise. Changes 5, 5 give
  // 5, while 7, 6, 7 are mixed although the first and last agree.
  int sequence, track, channel, program;
  uint32_t events;
};

// The lists stand in the order the song must hold them. The name becomes the suffix of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct LayoutCase {
  const char* name;
  Bytes file;
  uint32_t sequences;
  std::vector<ListShape> lists;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// case; without it the report would dump the object's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class SongLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SongLayout, ListsComeNonChannelFirstThenChannelsAscending) {
  const LayoutCase& c = GetParam();
  Bytes file = c.file;
  YMidiSong song;
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);
  EXPECT_EQ(song.sequenceCount, c.sequences);
  // An ASSERT, since the loop below indexes song.lists by the expected count and would run past
  // the table if the song had fewer lists.
  ASSERT_EQ(song.listCount, c.lists.size());
  uint32_t events = 0;
  for (size_t i = 0; i < c.lists.size(); ++i) {
    const YMidiEventList& l = song.lists[i];
    SCOPED_TRACE("list " + std::to_string(i));
    EXPECT_EQ(l.sequence, c.lists[i].sequence);
    EXPECT_EQ(l.track, c.lists[i].track);
    EXPECT_EQ(l.channel, c.lists[i].channel);
    EXPECT_EQ(l.program, c.lists[i].program);
    EXPECT_EQ(l.eventCount, c.lists[i].events);
    EXPECT_EQ(l.events, song.events + events);  // lists take consecutive slices of the events
    events += l.eventCount;
    for (uint32_t e = 0; e < l.eventCount; ++e) {
      // The status alone cannot tell the two kinds apart: a meta event stores its type here, and
      // type 0xC3 looks like a program change on channel 3. The data pointer settles it, being
      // null for channel events and set for meta and sysex events.
      bool channelEvent = l.events[e].status >= 0x80 && l.events[e].status < 0xF0;
      EXPECT_EQ(channelEvent && l.events[e].data == nullptr, l.channel != kMidiNonChannel);
      if (l.channel != kMidiNonChannel) {
        EXPECT_EQ(l.events[e].status & 0x0F, l.channel);
      }
    }
  }
  EXPECT_EQ(song.eventCount, events);
  // Sequences divide the list table as lists divide the events: each starts where the one before
  // ended, and together they cover the whole table.
  uint32_t sequenceLists = 0;
  for (uint32_t s = 0; s < song.sequenceCount; ++s) {
    EXPECT_EQ(song.sequences[s].lists, song.lists + sequenceLists);
    // Holds for every case, because the one tempo event in the table sets 0x07A120, which is
    // 500000, the same value a song has without any tempo event.
    EXPECT_EQ(song.sequences[s].tempo, 500000u);
    sequenceLists += song.sequences[s].listCount;
  }
  EXPECT_EQ(sequenceLists, song.listCount);
}

// Track numbers count within a sequence. In format 2 each track is its own sequence, so the third
// track is sequence 2, track 0; in format 1 the second track is sequence 0, track 1. A track
// without meta events, such as the second one of the format 2 case, gets no non-channel list at
// all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongLayout,
    ::testing::Values(LayoutCase{"format0_channels_0_and_9_with_meta",
                                 File(0, 96, {[] {
                                        // Channel 9 opens the track, yet its list must come after
                                        // channel 0's, which shows that lists are sorted by
                                        // channel and not by first appearance.
                                        Bytes t = {0x00, 0x99, 0x24, 0x64};  // channel 9 first in the file
                                        Append(t, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
                                        Append(t, {0x10, 0x90, 0x3C, 0x40});
                                        Append(t, Meta(0x01, "hello"));
                                        Append(t, {0x10, 0x80, 0x3C, 0x00, 0x00, 0x89, 0x24, 0x00});
                                        Append(t, kEndOfTrack);
                                        return t;
                                      }()}),
                                 1,
                                 {{0, 0, -1, -1, 3}, {0, 0, 0, 0, 2}, {0, 0, 9, 0, 2}}},
                      LayoutCase{"format2_three_tracks_three_sequences",
                                 File(2, 96,
                                      {{0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00},
                                       {0x00, 0x91, 0x3C, 0x40},
                                       {0x00, 0xFF, 0x2F, 0x00}}),
                                 3,
                                 {{0, 0, -1, -1, 1}, {0, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {2, 0, -1, -1, 1}}},
                      LayoutCase{"format1_tracks_share_one_sequence",
                                 File(1, 96, {{0x00, 0xFF, 0x2F, 0x00}, {0x00, 0x92, 0x3C, 0x40}}),
                                 1,
                                 {{0, 0, -1, -1, 1}, {0, 1, 2, 0, 1}}},
                      LayoutCase{
                          "programs_same_mixed_none",
                          File(0, 96, {{0x00, 0xC0, 0x05, 0x00, 0xC0, 0x05,        // channel 0: 5, 5
                                        0x00, 0xC1, 0x05, 0x00, 0xC1, 0x06,        // channel 1: 5, 6
                                        0x00, 0xC2, 0x07, 0x00, 0x06, 0x00, 0x07,  // channel 2: 7, 6, 7 (running)
                                        0x00, 0x93, 0x3C, 0x40,                    // channel 3: none
                                        0x00, 0xFF, 0x2F, 0x00}}),
                          1,
                          {{0, 0, -1, -1, 1},
                           {0, 0, 0, 5, 2},
                           {0, 0, 1, kMidiMixedPrograms, 2},
                           {0, 0, 2, kMidiMixedPrograms, 3},
                           {0, 0, 3, 0, 1}}},
                      LayoutCase{"meta_type_like_a_program_change_is_no_program",
                                 File(0, 96, {{0x00, 0xFF, 0xC3, 0x01, 0x05, 0x00, 0xFF, 0x2F, 0x00}}),
                                 1,
                                 {{0, 0, -1, -1, 2}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(MidiSong, RunningStatusReusesThePreviousChannelStatus) {
  // Four notes with only two status bytes: 0x90 serves the first pair and 0x80 the second. The
  // delta of 5 stands before the third event, and the fourth adds 0, so both end at tick 5.
  Bytes file = File(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E, 0x40, 0x05, 0x80, 0x3C, 0x00, 0x00, 0x3E, 0x00}});
  YMidiSong song;
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);
  // The track has no end-of-track event and still loads. With no meta event there is only the list
  // of channel 0, and the track's end tick comes from its last note.
  ASSERT_EQ(song.listCount, 1u);
  const YMidiEvent* e = song.lists[0].events;
  ASSERT_EQ(song.lists[0].eventCount, 4u);
  EXPECT_EQ(e[0].status, 0x90);
  EXPECT_EQ(e[0].data1, 0x3C);
  EXPECT_EQ(e[1].status, 0x90);
  EXPECT_EQ(e[1].data1, 0x3E);
  EXPECT_EQ(e[1].data2, 0x40);
  EXPECT_EQ(e[3].status, 0x80);
  EXPECT_EQ(e[3].data1, 0x3E);
  EXPECT_EQ(e[3].tick, 5u);
  EXPECT_EQ(song.tracks[0].endTick, 5u);
}

TEST(MidiSong, MetaEventsKeepTypeLeadingBytesAndPointAtTheirLength) {
  // Only the first three payload bytes are copied into data1 to data3; the fourth, 0x08, can be
  // reached only through the data pointer.
  Bytes t = {0x00, 0xFF, 0x58, 0x04, 0x03, 0x03, 0x18, 0x08};  // 3/8 time
  Append(t, {0x00, 0xFF, 0x59, 0x02, 0xFE, 0x01});             // key signature
  // Payload bytes that are not there must read as 0, not as the bytes of the next event, so this
  // gives 7, 0, 0.
  Append(t, {0x00, 0xFF, 0x51, 0x01, 0x07});                   // tempo cut short: one byte
  Append(t, Meta(0x05, "la"));
  Append(t, {0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7});  // system exclusive
  Append(t, kEndOfTrack);
  Bytes file = File(0, 96, {t});
  YMidiSong song;
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);
  const YMidiEvent* e = song.lists[0].events;
  ASSERT_EQ(song.lists[0].eventCount, 6u);
  EXPECT_EQ(e[0].status, 0x58);
  EXPECT_EQ(std::vector<int>({e[0].data1, e[0].data2, e[0].data3}), std::vector<int>({3, 3, 0x18}));
  // The key byte 0xFE is kept as an unsigned 254, not as -2, and the absent third byte is 0.
  EXPECT_EQ(std::vector<int>({e[1].data1, e[1].data2, e[1].data3}), std::vector<int>({0xFE, 1, 0}));
  EXPECT_EQ(std::vector<int>({e[2].data1, e[2].data2, e[2].data3}), std::vector<int>({7, 0, 0}));
  EXPECT_EQ(e[3].status, 0x05);
  ASSERT_NE(e[3].data, nullptr);
  // The pointer leads to the length field, not to the text, so a reader has to decode the length
  // first. Here it takes one byte, and the two letters follow it.
  EXPECT_EQ(e[3].data[0], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e[3].data + 1), 2), "la");
  // Event data points into the song's own buffer and is no separate copy, so it must not be used
  // once that buffer is gone.
  EXPECT_GE(e[3].data, song.data);
  EXPECT_LT(e[3].data, song.data + song.dataLength);
  EXPECT_EQ(e[4].status, 0xF0);
  EXPECT_EQ(e[4].data[0], 3);
  EXPECT_EQ(e[5].status, 0x2F);
}

TEST(MidiSong, DurationAtDivision96TruncatesMicrosecondsPerTick) {
  // 5208 us a tick: 96 ticks last 499968 us. Then tempo 1000000 (10416 us a tick) for 96 more.
  Bytes file = File(0, 96, {{0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x60, 0xFF, 0x2F, 0x00}});
  YMidiSong song;
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);
  EXPECT_EQ(song.endTick, 192u);
  // The division is rounded down before it is multiplied: 499968 + 999936 = 1499904 us, where
  // exact fractions would give 1500000.
  EXPECT_EQ(song.sequences[0].duration, 499968u + 96u * 10416u);
  EXPECT_EQ(song.duration, song.sequences[0].duration);
  // The walk leaves the player cursors at the ends.
  EXPECT_EQ(song.lists[0].playerCursor, song.lists[0].eventCount);

  // Loads into the same song again. The tempo has to start over at 500000; if the 1000000 of the
  // first file lingered, the result would be 999936.
  Bytes plain = File(0, 96, {{0x60, 0xFF, 0x2F, 0x00}});
  ASSERT_EQ(song.Load(plain.data(), plain.size(), 1), 1);
  EXPECT_EQ(song.duration, 499968u);
}

TEST(MidiSong, DurationFollowsTempoOfEveryTrackInDueOrder) {
  // Format 1: the tempo track halves the tempo at tick 48; the note track runs to tick 96.
  Bytes file = File(1, 96,
                    {{0x30, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x00, 0xFF, 0x2F, 0x00},
                     {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00}});
  YMidiSong song;
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);
  // The tempo event sits in another track's list than the last note, so the walk must merge both
  // lists by tick. The parentheses matter: 250000 / 96 is cut to 2604 first, giving 249984 +
  // 124992 = 374976 us.
  EXPECT_EQ(song.duration, 48u * 5208u + 48u * (250000u / 96u));
}

TEST(MidiSong, FormatTwoSongTakesTheLongestSequence) {
  // The delta 0x81 0x40 is 1 * 128 + 64 = 192 ticks. The sequences last 96 and 192 ticks, and the
  // song takes the greater of them, not their sum of 288.
  Bytes file = File(2, 96, {{0x60, 0xFF, 0x2F, 0x00}, {0x81, 0x40, 0xFF, 0x2F, 0x00}});
  YMidiSong song;
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);
  EXPECT_EQ(song.sequences[0].duration, 96u * 5208u);
  EXPECT_EQ(song.sequences[1].duration, 192u * 5208u);
  EXPECT_EQ(song.endTick, 192u);
  EXPECT_EQ(song.duration, 192u * 5208u);
}

TEST(MidiSong, NextDueListTakesTheEarlierListOnEqualTicks) {
  // Channels 0 and 1 both have events at ticks 0 and 10; the meta list has one at tick 10.
  Bytes file = File(0, 96, {{0x00, 0x91, 0x3C, 0x40, 0x00, 0x90, 0x3C, 0x40, 0x0A, 0x80,
                             0x3C, 0x00, 0x00, 0x81, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}});
  YMidiSong song;
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);
  YMidiSequence* seq = &song.sequences[0];
  ASSERT_EQ(seq->listCount, 3u);
  // Load has left the cursors at the ends, where no list has an event due, so without this reset
  // the loop below would collect nothing.
  for (uint32_t i = 0; i < seq->listCount; ++i) seq->lists[i].playerCursor = 0;
  YMidiEventList* meta = &seq->lists[0];
  YMidiEventList* ch0 = &seq->lists[1];
  YMidiEventList* ch1 = &seq->lists[2];
  std::vector<YMidiEventList*> order;
  while (YMidiEventList* due = MidiNextDueList(seq)) {
    order.push_back(due);
    // MidiNextDueList only picks a list and leaves its cursor alone; the caller has to advance it,
    // or the same list would come back forever.
    ++due->playerCursor;
  }
  // In the file channel 1 comes before channel 0 at tick 0, and the meta event comes last at tick
  // 10. Equal ticks follow the list table instead, so the meta list leads at tick 10.
  EXPECT_EQ(order, (std::vector<YMidiEventList*>{ch0, ch1, meta, ch0, ch1}));

  // Muting and play marks take lists out, but a muted non-channel list still plays.
  for (uint32_t i = 0; i < seq->listCount; ++i) seq->lists[i].playerCursor = 0;
  song.ClearListFlags();
  ASSERT_EQ(song.MuteAllExcept(ch1, 1), 1);
  EXPECT_EQ(meta->flags & kMidiListMuted, kMidiListMuted);
  EXPECT_EQ(MidiNextDueList(seq), ch1);
  ++ch1->playerCursor;
  // Channel 1 now stands at tick 10, level with the meta list, which wins as the earlier list
  // although it carries the muted flag.
  EXPECT_EQ(MidiNextDueList(seq), meta);
  ch1->playMark = 1;
  EXPECT_EQ(MidiNextDueList(seq), meta);
  meta->playMark = 1;
  // Null means that no list may play, not that the song is over: channel 0 still has its event at
  // tick 0 but is muted.
  EXPECT_EQ(MidiNextDueList(seq), nullptr);

  // With 0 as the second argument the call lifts the mute from the other lists.
  ASSERT_EQ(song.MuteAllExcept(ch1, 0), 1);
  EXPECT_EQ(ch0->flags, 0u);
  song.ClearListFlags();
  // Channel 0 is unmarked and waits at tick 0, while the other two lists stand at tick 10, so the
  // play marks set above do not affect this result.
  EXPECT_EQ(MidiNextDueList(seq), ch0);
}

TEST(MidiSong, MuteAllExceptNeedsLists) {
  YMidiSong song;
  EXPECT_EQ(song.MuteAllExcept(nullptr, 1), 0);
  // A format 1 file with no tracks still yields one sequence, only with no lists, so both muting
  // and the search for a due list must cope with an empty table.
  Bytes file = File(1, 96, {});
  ASSERT_EQ(song.Load(file.data(), file.size(), 1), 1);  // a song without tracks is empty, not bad
  EXPECT_EQ(song.sequenceCount, 1u);
  EXPECT_EQ(song.sequences[0].listCount, 0u);
  EXPECT_EQ(song.MuteAllExcept(nullptr, 1), 0);
  EXPECT_EQ(MidiNextDueList(&song.sequences[0]), nullptr);
}

TEST(MidiSong, TakesOverACallerBlockAndLoadsFiles) {
  Bytes file = File(0, 96, {{0x00, 0x90, 0x3C, 0x40}});
  // Allocated with MemAlloc because the song becomes the owner and frees the block itself; the
  // test must not free it after Load.
  auto* block = static_cast<uint8_t*>(MemAlloc(file.size()));
  MemCopy(block, file.data(), file.size());
  YMidiSong song;
  ASSERT_EQ(song.Load(block, file.size(), 0), 1);
  // The same address proves that a last argument of 0 takes the block over instead of copying it.
  EXPECT_EQ(song.data, block);

  testing_support::TempDir dir;
  dir.Write("song.mid", std::string(file.begin(), file.end()));
  EXPECT_EQ(song.LoadFile(testing_support::Wide(dir.File("song.mid")).c_str()), 1);
  EXPECT_EQ(song.eventCount, 1u);
  // A file that cannot be read also empties the song; the events of the load before must not
  // remain.
  EXPECT_EQ(song.LoadFile(testing_support::Wide(dir.File("missing.mid")).c_str()), 0);
  EXPECT_EQ(song.tables, nullptr);
  EXPECT_EQ(song.eventCount, 0u);

  // A taken-over block is freed by a failed load too (the leak check of the sanitizer build).
  auto* bad = static_cast<uint8_t*>(MemAlloc(4));
  // Four bytes are the three letters and the literal's terminating zero, so the copy stays within
  // the literal.
  MemCopy(bad, "MTh", 4);
  EXPECT_EQ(song.Load(bad, 4, 0), 0);
  EXPECT_EQ(song.data, nullptr);
}

// The name says which rule the bytes break and also becomes the test's suffix.
struct BadCase {
  const char* name;
  Bytes file;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSong : public ::testing::TestWithParam<BadCase> {};

// Every file here is refused with 0 and an empty song. The bytes are copied into a block of
// exactly their size, so the sanitizer build catches any read past them.
TEST_P(BadSong, IsRefused) {
  Bytes file = GetParam().file;
  YMidiSong song;
  EXPECT_EQ(song.Load(file.data(), file.size(), 1), 0);
  EXPECT_EQ(song.tables, nullptr);
  EXPECT_EQ(song.data, nullptr);
  EXPECT_EQ(song.listCount, 0u);
}

// Taking a list of Bytes lets the cases mix raw byte lists with the results of helpers such as
// Track and Header.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) Append(out, p);
  return out;
}

// Writes the stated length without comparing it to the bytes that follow, so a case can claim a
// header that is too short, too long or close to 32 bits.
Bytes WithHeaderLength(uint32_t length, Bytes rest) { return Concat({{'M', 'T', 'h', 'd'}, Big32(length), rest}); }

// The wrapping cases aim at 32-bit sums: 0xFFFFFFFA + 8 becomes 2 and 0xFFFFFFF8 + 8 becomes 0,
// which would pass a plain comparison with the file size. Division 0x8000 is refused because its
// top bit is dropped, leaving 0. A data byte after a meta or sysex event is refused because those
// events end running status.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSong,
    ::testing::Values(
        BadCase{"empty", {}}, BadCase{"shorter_than_a_header", WithHeaderLength(6, {0, 0, 0, 1})},
        BadCase{"not_mthd", Concat({{'R', 'I', 'F', 'F'}, Big32(6), {0, 0, 0, 1, 0, 96}})},
        BadCase{"header_length_below_6", WithHeaderLength(5, {0, 0, 0, 0, 0, 96})},
        BadCase{"header_length_past_the_data", WithHeaderLength(100, {0, 0, 0, 0, 0, 96})},
        BadCase{"header_length_wraps", WithHeaderLength(0xFFFFFFFA, {0, 0, 0, 0, 0, 96})},
        BadCase{"plain_format_3", File(3, 96, {kEndOfTrack})},
        BadCase{"scrambled_kind_3", File(0x0300, 96, {kEndOfTrack})},
        BadCase{"kind1_without_room_for_its_key", Concat({Header(0x0100, 0, 96), Bytes(15, 0)})},
        BadCase{"kind2_shorter_than_34_bytes", Concat({WithHeaderLength(22, {2, 0, 0, 0, 0, 96}), Bytes(18, 0)})},
        BadCase{"kind2_header_below_30", Concat({Header(0x0200, 0, 96), Bytes(40, 0)})},
        BadCase{"division_0", File(0, 0, {kEndOfTrack})},
        BadCase{"division_0x8000_is_0", File(0, 0x8000, {kEndOfTrack})},
        BadCase{"track_missing", Concat({Header(1, 2, 96), Track(kEndOfTrack)})},
        BadCase{"track_length_past_the_data",
                Concat({Header(0, 1, 96), {'M', 'T', 'r', 'k'}, Big32(1000), kEndOfTrack})},
        BadCase{"track_length_wraps", Concat({Header(0, 1, 96), {'M', 'T', 'r', 'k'}, Big32(0xFFFFFFF8), kEndOfTrack})},
        BadCase{"alien_chunk_between_tracks",
                Concat({Header(1, 2, 96), Track(kEndOfTrack), Chunk("XFIH", {1, 2, 3}), Track(kEndOfTrack)})},
        BadCase{"delta_of_five_bytes", File(0, 96, {{0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x40}})},
        BadCase{"delta_cut_by_the_track_end", File(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x81}})},
        BadCase{"status_missing_after_delta", File(0, 96, {{0x00}})},
        BadCase{"note_cut_by_the_track_end", File(0, 96, {{0x00, 0x90, 0x3C}})},
        BadCase{"program_cut_by_the_track_end", File(0, 96, {{0x00, 0xC0}})},
        BadCase{"data_byte_at_track_start", File(0, 96, {{0x00, 0x3C, 0x40}})},
        BadCase{"data_byte_after_a_meta_event",
                File(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3E, 0x40}})},
        BadCase{"data_byte_after_sysex",
                File(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3E, 0x40}})},
        BadCase{"meta_type_missing", File(0, 96, {{0x00, 0xFF}})},
        BadCase{"meta_length_missing", File(0, 96, {{0x00, 0xFF, 0x01}})},
        // The next track's bytes follow, so only the track's own end stops the read.
        BadCase{"meta_length_past_the_track_end", File(1, 96, {{0x00, 0xFF, 0x01, 0x10, 'a'}, Bytes(32, 0)})},
        BadCase{"meta_length_of_five_bytes", File(0, 96, {{0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}})},
        BadCase{"sysex_past_the_track_end", File(1, 96, {{0x00, 0xF0, 0x05, 0x01, 0x02}, Bytes(16, 0)})},
        BadCase{"tick_past_32_bits", File(0, 96, {[] {
                                            Bytes t;
                                            // Each round adds the largest four-byte delta,
                                            // 0x0FFFFFFF, before an empty text event. Sixteen
                                            // rounds reach 4294967280, which still fits in 32
                                            // bits; the seventeenth goes past the limit.
                                            for (int i = 0; i < 17; ++i)
                                              Append(t, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
                                            return t;
                                          }()})}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(MidiReadVarLen, ReadsUpToFourBytesWithinTheEnd) {
  struct Case {
    Bytes bytes;
    int used;
    uint32_t value;
  };
  // Each byte gives seven bits, so 0x81 0x00 is 128 and four bytes reach at most 0x0FFFFFFF. A
  // fifth byte, or an end reached while the top bit still asks for more, gives -1.
  const Case cases[] = {
      {{0x00}, 1, 0},
      {{0x7F}, 1, 0x7F},
      {{0x81, 0x00}, 2, 0x80},
      {{0xFF, 0xFF, 0xFF, 0x7F}, 4, 0x0FFFFFFF},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, -1, 0},
      {{0x81}, -1, 0},
      {{}, -1, 0},
  };
  for (const Case& c : cases) {
    // Starts from a value no case expects, so that the 0 read from a single zero byte proves the
    // function wrote its result.
    uint32_t value = 12345;
    int used = MidiReadVarLen(c.bytes.data(), c.bytes.data() + c.bytes.size(), &value);
    EXPECT_EQ(used, c.used);
    if (used > 0) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST(MidiReadHeader, GivesTheHeaderFieldsAndSize) {
  // The stated length of 8 covers two bytes beyond the usual six, and the returned size counts
  // them: 4 + 4 + 8 = 16, where the first track would begin.
  Bytes file = Concat({WithHeaderLength(8, {0x01, 0x01, 0x00, 0x03, 0x81, 0xE0, 0xAA, 0xBB})});
  uint16_t format = 0, tracks = 0, division = 0;
  EXPECT_EQ(MidiReadHeader(file.data(), file.size(), &format, &tracks, &division), 16);
  EXPECT_EQ(format, 0x0101);  // a scrambled kind's real format is not checked here
  EXPECT_EQ(tracks, 3);
  // The top bit of 0x81E0 is removed, which leaves 480.
  EXPECT_EQ(division, 0x01E0);
  // One byte less and the stated length no longer fits in the data, so the header is refused even
  // though the three fields are present.
  EXPECT_EQ(MidiReadHeader(file.data(), file.size() - 1, &format, &tracks, &division), -1);
  EXPECT_EQ(MidiReadHeader(nullptr, 100, &format, &tracks, &division), -1);
}

}  // namespace
