/*
 * Checks the reader of standard MIDI files by turning its events into one text line each and
 * comparing the lines with expected ones. For the fixture files the expected lines come from the
 * midicsv program, whose listing is parsed into the same form; for hand-built bytes they are
 * written out. The fixture holds one engine, one feeder and one stream: Open replaces the last
 * two, Next takes a single event and Drain empties all tracks. Since Drain leaves the tracks at
 * their end, a second pass needs a rewind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/midi/MeSmfFeeder.h"
#include "sound/engine/util/MeStatus.h"
#include "tests/support/Midicsv.h"
#include "tests/support/MidiBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

using testing_support::ReadFileBytes;
using testing_support::SourcePath;
using testing_support::TempDir;
using testing_support::Wide;

namespace {

// The shared MIDI file builder, in the text form that the cases below join with `+`.
std::string Text(const midi_bytes::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string Be32(uint32_t v) { return Text(midi_bytes::Big32(v)); }
std::string Header(uint16_t format, uint16_t tracks, uint16_t division) {
  return Text(midi_bytes::Header(format, tracks, division));
}
std::string Track(const std::string& events) {
  return Text(midi_bytes::Track(midi_bytes::Bytes(events.begin(), events.end())));
}
// Takes ints so that values above 0x7F need no casts in the lists, and appends one char at a time
// so that zero bytes are kept.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

class Feeder : public ::testing::Test {
 protected:
  // The feeder is made later, in OpenStream, from this engine's registry.
  void SetUp() override {
    int status = -1;
    engine_ = me_engine_create(nullptr, &status);
    ASSERT_NE(engine_, nullptr);
  }
  void TearDown() override {
    // The feeder came from the engine's registry, so it is released before the engine goes.
    Close();
    me_engine_destroy(engine_, nullptr);
  }
  // Drops the feeder before the stream it was opened on. The pointers are cleared so that a later
  // Close, from Open or TearDown, does not release the same object twice. When nothing is open,
  // both release functions are given null.
  void Close() {
    me_interface_release(feeder_);
    feeder_ = nullptr;
    me_stream_release(stream_);
    stream_ = nullptr;
  }
  // Opens the feeder over a memory stream of the bytes; returns the open's status.
  int Open(const std::string& bytes) {
    // Has to run before bytes_ changes, because the old stream still points into that string.
    Close();
    // Callers pass temporaries and the stream only borrows its block (the 0 flag below), so the
    // member keeps the bytes alive until the next Open.
    bytes_ = bytes;
    int status = -1;
    stream_ = me_stream_open_memory(bytes_.data(), int32_t(bytes_.size()), ME_BIG_ENDIAN, 0, &status);
    // This is the fixture's own reference, which Close gives back.
    me_stream_addref(stream_);
    return OpenStream();
  }
  int OpenStream() {
    if (!feeder_) {
      int created =
          me_registry_create_for_type(engine_->registry, &feeder_, ME_IID_FEED, me_fourcc("MThd"), ME_IID_FEEDER);
      // The negated code cannot be mistaken for a status of the feeder's own open, which the tests
      // compare with the positive codes.
      if (created != ME_OK) return -created;
    }
    return Ops()->open(feeder_, stream_);
  }
  const MeFeederOps* Ops() { return me_feeder_ops(feeder_); }
  // The limit is the latest time an event may have to be handed out; the default lets through
  // whatever comes next.
  int Next(uint16_t track, MeMidiEvent* e, uint32_t limit = 0xFFFFFFFF) {
    return Ops()->next_event(feeder_, track, limit, e);
  }
  // Every event of every track, one canonical line each; "error N" ends a track that failed.
  std::vector<std::string> Drain() {
    // Goes track by track and does not merge by time, which is also the order of midicsv's
    // listing.
    std::vector<std::string> lines;
    for (uint16_t t = 0; t < Ops()->track_count(feeder_); ++t) {
      MeMidiEvent e;
      int status;
      // Stops a feeder that never reports the end of a track. The loop then leaves with ME_OK,
      // which is not ME_E_NO_EVENT, so the runaway track shows as an error line.
      int guard = 0;
      while ((status = Next(t, &e)) == ME_OK && ++guard < 100000) lines.push_back(Describe(e));
      if (status != ME_E_NO_EVENT) lines.push_back("error " + std::to_string(status));
    }
    return lines;
  }

 public:
  // Public because ParseMidicsv, outside the class, formats its data with it.
  static std::string Hex(const uint8_t* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
      s += digits[p[i] >> 4];
      s += digits[p[i] & 15];
    }
    return s;
  }

 protected:
  // Gives track, time and then one of three forms: M for meta events, X for system exclusive and C
  // for the rest. Status and type are decimal, data is hex: FF 01 02 'h' 'i' at tick 16 of track 0
  // becomes "0,16,M,1,6869".
  static std::string Describe(const MeMidiEvent& e) {
    std::ostringstream out;
    out << e.track << "," << e.time << ",";
    if (e.status == 0xFF) {
      uint32_t length = 0;
      // data[0] is the meta type. The length follows as a variable-length number, read from at
      // most the five bytes after the type, and the call returns where the payload starts.
      const uint8_t* data = me_smf_read_varnum(e.data + 1, e.data + 6, &length);
      out << "M," << int(e.data[0]) << "," << Hex(data, length);
    } else if (e.status == 0xF0) {
      // The event carries no length here, so the closing F7 marks its end. The search ends because
      // the feeder refuses a sysex without one, as MalformedEventsFailAndLeaveTheCursor checks.
      size_t n = 0;
      while (e.data[n] != 0xF7) ++n;
      out << "X," << Hex(e.data, n + 1);
    } else {
      // Messages with one data byte show 0 as the second: C1 05 gives "C,193,5,0". A realtime
      // status such as FA also lands here, with two zeros.
      out << "C," << e.status << "," << int(e.bytes.data1) << "," << int(e.bytes.data2);
    }
    return out.str();
  }

  MeEngine* engine_ = nullptr;
  MeInterface* feeder_ = nullptr;
  MeStream* stream_ = nullptr;
  std::string bytes_;
};

// --- midicsv's listing in the same canonical form ---

struct Listing {
  // -1 matches no real value, so a listing without a Header record fails the comparison.
  int format = -1, tracks = -1, division = -1;
  std::vector<std::string> lines;
};

// Rewrites midicsv's records in the form of Feeder::Describe. A record is track, time, type and
// then its own fields, so f[3] is the first of those. Header fills the listing's numbers, records
// without a feeder event are dropped, and the rest become one line each, in midicsv's order.
Listing ParseMidicsv(const std::string& csv) {
  Listing listing;
  std::istringstream in(csv);
  std::string raw;
  // Time of the latest event by zero-based track, needed to limit the end of track. It gets its
  // real size once the Header record gives the track count.
  std::vector<long> lastTime(1, 0);
  while (std::getline(in, raw)) {
    if (raw.empty()) continue;
    std::vector<std::string> f = testing_support::SplitMidicsvRecord(raw);
    const std::string& type = f[2];
    auto num = [&](size_t i) { return std::stol(f[i]); };
    if (type == "Header") {
      listing.format = int(num(3));
      listing.tracks = int(num(4));
      listing.division = int(num(5));
      lastTime.assign(size_t(listing.tracks) + 1, 0);
      continue;
    }
    // Start_track has no event in the file, and End_of_file belongs to no track.
    if (type == "Start_track" || type == "End_of_file") continue;
    // midicsv counts tracks from 1, the feeder from 0.
    long track = num(0) - 1, time = num(1);
    std::ostringstream out;
    // For channel messages field 3 is the channel, which goes into the low four bits: a note on in
    // channel 2 is 0x90 | 2 = 146.
    auto channel = [&](int status, long d1, long d2) {
      out << "C," << (status | int(num(3))) << "," << d1 << "," << d2;
    };
    // The kind is the meta type byte and data its payload without the length. Tempo 500000 is
    // 0x07A120, so its record becomes "M,81,07a120".
    auto meta = [&](int kind, const std::string& data) {
      out << "M," << kind << "," << Feeder::Hex(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    };
    static const std::pair<const char*, int> kTexts[] = {
        {"Text_t", 1},  {"Copyright_t", 2}, {"Title_t", 3},    {"Instrument_name_t", 4},
        {"Lyric_t", 5}, {"Marker_t", 6},    {"Cue_point_t", 7}};
    // 0 means that the record is no text event; the kinds in the table start at 1.
    int text = 0;
    for (const auto& t : kTexts) {
      if (type == t.first) text = t.second;
    }
    // Pitch bend is a single 14-bit number in midicsv and two 7-bit bytes in the file, low one
    // first: the centre 8192 gives 0 and 64.
    if (type == "Note_on_c") channel(0x90, num(4), num(5));
    else if (type == "Note_off_c") channel(0x80, num(4), num(5));
    else if (type == "Poly_aftertouch_c") channel(0xA0, num(4), num(5));
    else if (type == "Control_c") channel(0xB0, num(4), num(5));
    else if (type == "Program_c") channel(0xC0, num(4), 0);
    else if (type == "Channel_aftertouch_c") channel(0xD0, num(4), 0);
    else if (type == "Pitch_bend_c") channel(0xE0, num(4) & 0x7F, num(4) >> 7);
    else if (text) meta(text, f[3]);
    else if (type == "Tempo") meta(0x51, std::string{char(num(3) >> 16), char(num(3) >> 8), char(num(3))});
    else if (type == "Time_signature") meta(0x58, std::string{char(num(3)), char(num(4)), char(num(5)), char(num(6))});
    else if (type == "Key_signature") meta(0x59, std::string{char(num(3)), char(f[4] == "minor" ? 1 : 0)});
    else if (type == "End_track") {
      // The feeder pulls a trailing end of track in to 8 quarter notes after the last event.
      long limit = lastTime[size_t(track)] + 8L * listing.division;
      // A division that is not positive has no quarter notes to count, and a limit made from it
      // would lie at or before the last event. With 480 and a last event at 480 the limit is 480 +
      // 3840 = 4320.
      if (listing.division > 0 && time > limit) time = limit;
      meta(0x2F, "");
    } else if (type == "System_exclusive") {
      std::string data;
      // Field 3 is the byte count, so the data starts at 4. It runs through the closing F7, as in
      // Describe.
      for (size_t i = 4; i < f.size(); ++i) data += char(num(i));
      out << "X," << Feeder::Hex(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    } else {
      // Skipping an unknown record silently would hide an event that the feeder may get wrong.
      ADD_FAILURE() << "a midicsv record this test does not know: " << raw;
      continue;
    }
    // Stores the time after the limit was applied, the one that is also printed.
    lastTime[size_t(track)] = time;
    listing.lines.push_back(std::to_string(track) + "," + std::to_string(time) + "," + out.str());
  }
  return listing;
}

// midicsv IN OUT, run without a shell.
bool RunMidicsv(const std::string& in, const std::string& out) { return testing_support::RunOk({"midicsv", in, out}); }

// Has to include a file of format 0 and one of format 1; EventsMatchMidicsv checks this at its
// end.
const char* kFixtures[] = {"lyrics.mid", "voices.mid", "reel_format0.mid", "waltz_sysex.mid", "bend_running.mid"};

std::string FixturePath(const char* name) { return SourcePath(std::string("tests/sound/engine/fixtures/") + name); }

}  // namespace

TEST_F(Feeder, EventsMatchMidicsv) {
  TempDir dir;
  std::vector<int> formats;
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    std::string path = FixturePath(name);
    ASSERT_TRUE(RunMidicsv(path, dir.File("out.csv"))) << "midicsv (Debian package midicsv) must be installed";
    Listing expected = ParseMidicsv(ReadFileBytes(dir.File("out.csv")));
    formats.push_back(expected.format);

    ASSERT_EQ(Open(ReadFileBytes(path)), 0);
    EXPECT_EQ(Ops()->track_count(feeder_), expected.tracks);
    EXPECT_EQ(Ops()->division(feeder_), expected.division);
    std::vector<std::string> events = Drain();
    EXPECT_EQ(events, expected.lines);
    ASSERT_EQ(Ops()->rewind(feeder_), 0);
    EXPECT_EQ(Drain(), events);  // rewinding replays the same events

    // A file source is read into memory first and gives the same events.
    Close();
    int status = -1;
    stream_ = me_file_stream_open(Wide(path).c_str(), ME_BIG_ENDIAN, ME_STREAM_MODE_READ, &status);
    ASSERT_NE(stream_, nullptr);
    // Taken by hand because this stream does not come through Open; Close releases it the same
    // way.
    me_stream_addref(stream_);
    ASSERT_EQ(OpenStream(), 0);
    EXPECT_EQ(Drain(), expected.lines);
  }
  // Guards the fixture list itself: both supported formats have to be covered.
  EXPECT_NE(std::find(formats.begin(), formats.end(), 0), formats.end());
  EXPECT_NE(std::find(formats.begin(), formats.end(), 1), formats.end());
}

TEST_F(Feeder, HeaderAndChunkLayout) {
  // The smallest valid track: delta 0, then end of track.
  const std::string endOnly = Track(Bytes({0x00, 0xFF, 0x2F, 0x00}));
  // The statuses are those of open, which walks the chunks and reads the first delta of each
  // track. That is why an empty track and a five-byte delta fail here already. With size
  // 0xFFFFFFF0 the track data starts at 22, and 22 + 0xFFFFFFF0 wraps to 6 in 32 bits, which a
  // plain sum would take for a fit.
  struct {
    const char* name;
    std::string bytes;
    int status;
  } cases[] = {
      {"format 0, one track", Header(0, 1, 96) + endOnly, 0},
      {"format 0 with two tracks", Header(0, 2, 96) + endOnly + endOnly, ME_E_MALFORMED},
      {"format 1 without tracks", Header(1, 0, 96), ME_E_MALFORMED},
      {"format 2", Header(2, 1, 96) + endOnly, ME_E_UNSUPPORTED_DATA},
      {"format 3", Header(3, 1, 96) + endOnly, ME_E_MALFORMED},
      {"not a MIDI file", "RIFF" + Be32(6) + std::string(6, '\0') + endOnly, ME_E_MALFORMED},
      {"header shorter than 6", std::string("MThd") + Be32(4) + Bytes({0, 0, 0, 1}) + endOnly, ME_E_MALFORMED},
      {"longer header skipped", std::string("MThd") + Be32(8) + Bytes({0, 0, 0, 1, 0, 96, 9, 9}) + endOnly, 0},
      {"foreign printable chunk skipped", Header(1, 1, 96) + "XFIH" + Be32(2) + "ab" + endOnly, 0},
      {"chunk id with 0x05", Header(1, 1, 96) + std::string("XF\x05H", 4) + Be32(2) + "ab" + endOnly, ME_E_MALFORMED},
      {"empty track", Header(1, 1, 96) + "MTrk" + Be32(0), ME_E_MALFORMED},
      {"track past the file", Header(1, 1, 96) + "MTrk" + Be32(100) + Bytes({0, 0xFF, 0x2F, 0}), ME_E_MALFORMED},
      {"track size 0xFFFFFFF0", Header(1, 1, 96) + "MTrk" + Be32(0xFFFFFFF0) + Bytes({0, 0xFF, 0x2F, 0}),
       ME_E_MALFORMED},
      {"header size 0x7FFFFFFF", std::string("MThd") + Be32(0x7FFFFFFF) + Bytes({0, 0, 0, 1, 0, 96}) + endOnly,
       ME_E_MALFORMED},
      {"missing track", Header(1, 2, 96) + endOnly, ME_E_MALFORMED},
      {"first delta of five bytes", Header(1, 1, 96) + Track(Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0})),
       ME_E_MALFORMED},
  };
  for (const auto& c : cases) EXPECT_EQ(Open(c.bytes), c.status) << c.name;
}

TEST_F(Feeder, RunningStatusSurvivesMetaAndSysex) {
  // The deltas add up to 0, 16, 32, 32, 37 and then stay at 37. The bytes 3E 40 and 40 00 have no
  // status of their own and take 90 from before the meta event and the sysex; 07 takes C1 and is a
  // whole event, since that message has one data byte.
  ASSERT_EQ(Open(Header(0, 1, 96) + Track(Bytes({0x00, 0x90, 0x3C, 0x40, 0x10, 0xFF, 0x01, 0x02, 'h',  'i',  0x10,
                                                 0x3E, 0x40, 0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x05, 0x40, 0x00,
                                                 0x00, 0xC1, 0x05, 0x00, 0x07, 0x00, 0xFF, 0x2F, 0x00}))),
            0);
  // The note on with velocity 0 stays status 144 and is not turned into a note off.
  EXPECT_EQ(Drain(), std::vector<std::string>({"0,0,C,144,60,64", "0,16,M,1,6869", "0,32,C,144,62,64", "0,32,X,7e7ff7",
                                               "0,37,C,144,64,0", "0,37,C,193,5,0", "0,37,C,193,7,0", "0,37,M,47,"}));
}

TEST_F(Feeder, TimeLimitsAndTheEndOfTrack) {
  // Delta 83 60 is 3 x 128 + 96 = 480, and CE 10 is 78 x 128 + 16 = 10000.
  ASSERT_EQ(Open(Header(0, 1, 480) + Track(Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x80, 0x3C, 0x00,
                                                  // 10000 ticks later: FF 2F 00
                                                  0xCE, 0x10, 0xFF, 0x2F, 0x00}))),
            0);
  MeMidiEvent e;
  ASSERT_EQ(Next(0, &e, 0), 0);
  // Taking an event reads the delta after it, so track_time gives the time of the event that
  // waits.
  EXPECT_EQ(Ops()->track_time(feeder_, 0), 480u);
  EXPECT_EQ(Next(0, &e, 479), ME_E_NO_EVENT);  // not due yet; the cursor stays
  // The limit is inclusive: an event at 480 is due at 480.
  ASSERT_EQ(Next(0, &e, 480), 0);
  EXPECT_EQ(e.status, 0x80);
  EXPECT_EQ(Ops()->track_time(feeder_, 0), 480u + 3840u);  // pulled in to 8 quarter notes
  ASSERT_EQ(Next(0, &e), 0);
  EXPECT_EQ(e.data[0], 0x2F);
  EXPECT_EQ(Next(0, &e), ME_E_NO_EVENT);
  EXPECT_EQ(Next(0, &e, 0xFFFFFFFF), ME_E_NO_EVENT);
  // The file has one track, so index 1 is already out of range.
  EXPECT_EQ(Next(1, &e), ME_E_BAD_ARG);
  // Rewinding has to work after the end of track too, and brings back the first event.
  ASSERT_EQ(Ops()->rewind(feeder_), 0);
  ASSERT_EQ(Next(0, &e, 0), 0);
  EXPECT_EQ(e.status, 0x90);
}

// Open reads no further than the first delta, so these files open and the fault appears when the
// event is taken. The second call has to give the same status, which shows that a failed event is
// not skipped or half consumed.
TEST_F(Feeder, MalformedEventsFailAndLeaveTheCursor) {
  struct {
    const char* name;
    std::string events;
    int status;
  } cases[] = {
      {"data byte without a status", Bytes({0x00, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}), ME_E_MALFORMED},
      {"sysex without its F7", Bytes({0x00, 0xF0, 0x03, 0x7E, 0x7F, 0x00, 0x00, 0xFF, 0x2F, 0x00}), ME_E_MALFORMED},
      {"sysex of length 0", Bytes({0x00, 0xF0, 0x00, 0x00, 0xFF, 0x2F, 0x00}), ME_E_MALFORMED},
      {"sysex longer than the track", Bytes({0x00, 0xF0, 0x7F, 0xF7, 0x00, 0xFF, 0x2F, 0x00}), ME_E_MALFORMED},
      {"sysex length 0x0FFFFFFF", Bytes({0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0x7F, 0xF7, 0x00, 0xFF, 0x2F, 0x00}),
       ME_E_MALFORMED},
      {"meta longer than the track", Bytes({0x00, 0xFF, 0x01, 0x40, 'a', 0x00, 0xFF, 0x2F, 0x00}), ME_E_MALFORMED},
      {"meta length of five bytes", Bytes({0x00, 0xFF, 0x01, 0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00}),
       ME_E_MALFORMED},
      {"meta type at the end", Bytes({0x00, 0xFF}), ME_E_MALFORMED},
      {"event without a following delta", Bytes({0x00, 0x90, 0x3C, 0x40}), ME_E_MALFORMED},
      {"event cut in half", Bytes({0x00, 0x90, 0x3C}), ME_E_MALFORMED},
      {"unsupported status F4", Bytes({0x00, 0xF4, 0x00, 0xFF, 0x2F, 0x00}), ME_E_UNSUPPORTED_DATA},
      {"escaped sysex F7", Bytes({0x00, 0xF7, 0x01, 0x00, 0x00, 0xFF, 0x2F, 0x00}), ME_E_UNSUPPORTED_DATA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Open(Header(0, 1, 96) + Track(c.events)), 0);
    MeMidiEvent e;
    EXPECT_EQ(Next(0, &e), c.status);
    EXPECT_EQ(Next(0, &e), c.status);  // the cursor did not move
  }
  // The counterpart: a sysex with its F7, and the realtime status FA, which has no data bytes, are
  // accepted, while F4 and F7 above are not.
  ASSERT_EQ(
      Open(Header(0, 1, 96) + Track(Bytes({0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0xFA, 0x00, 0xFF, 0x2F, 0x00}))),
      0);
  EXPECT_EQ(Drain(), std::vector<std::string>({"0,0,X,7e7ff7", "0,0,C,250,0,0", "0,0,M,47,"}));
}

TEST_F(Feeder, TruncatedAndOversizedFixturesFailCleanly) {
  for (const char* name : kFixtures) {
    SCOPED_TRACE(name);
    const std::string full = ReadFileBytes(FixturePath(name));
    ASSERT_EQ(Open(full), 0);
    const std::vector<std::string> complete = Drain();
    // Cuts at each length short of the full file, from the empty file on. A cut either stops the
    // open with ME_E_MALFORMED or has to change what Drain returns.
    for (size_t n = 0; n < full.size(); ++n) {
      int status = Open(full.substr(0, n));
      if (status != ME_OK) {
        EXPECT_EQ(status, ME_E_MALFORMED) << n;
        continue;
      }
      std::vector<std::string> events = Drain();
      EXPECT_NE(events, complete) << n;  // the cut shows as an error somewhere
    }
    // Size fields: the header's, and every track's.
    for (size_t at = full.find("MT"); at != std::string::npos; at = full.find("MT", at + 1)) {
      // As signed numbers the two are negative and the largest positive, so they catch a sum that
      // wraps as well as a signed compare.
      for (uint32_t huge : {0xFFFFFFF0u, 0x7FFFFFFFu}) {
        std::string bad = full;
        bad.replace(at + 4, 4, Be32(huge));
        EXPECT_EQ(Open(bad), ME_E_MALFORMED) << at;
      }
    }
  }
}
