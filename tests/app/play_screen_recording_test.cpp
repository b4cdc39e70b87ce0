// The play screen with the game's own MIDI player and the real engine, recording into the WAV
// sink in step with the UI's virtual clock (SteppedRecording.h): when the player's notes reach
// the judge line against the sound, where the accompaniment lands in the recording (found by
// Python's wave module and numpy), and a short song played through to its summary.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/MgPlayScreenPlayer.h"
#include "base/ini/CYIniW.h"
#include "base/text/TextConvert.h"
#include "platform/audio/WaveOutSetting.h"
#include "scene/game/PlayView.h"
#include "songs/ScoreText.h"
#include "songs/SongFiles.h"
#include "songs/UserData.h"
#include "sound/players/YMidiSong.h"
#include "tests/app/PlayScreenApp.h"
#include "tests/app/SteppedRecording.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace {

using playscreen::g_alerts;
using testing_support::Wide;

constexpr int kPartChannel = 0;
constexpr double kMsPerTick = 500.0 / 480;  // 120 beats a minute, 480 ticks a beat
constexpr double kFrameMs = 1000.0 / 60;
constexpr double kBufferMs = 20;

struct SongNote {
  int tick;
  int key;
};

// Writes a format-1 song with mido: the player's part on channel 0 (piano), one accompaniment
// note on channel 1 (a finger bass, whose sound lies below every sound of the part).
void WriteSong(const std::string& path, const std::vector<SongNote>& part, SongNote bass) {
  const char* script =
      "import sys, mido\n"
      "out, part, bass = sys.argv[1], sys.argv[2], sys.argv[3]\n"
      "song = mido.MidiFile(type=1, ticks_per_beat=480)\n"
      "tempo = mido.MidiTrack([mido.MetaMessage('set_tempo', tempo=500000, time=0)])\n"
      "song.tracks.append(tempo)\n"
      "def track(channel, program, notes):\n"
      "    events = []\n"
      "    for n in notes.split(','):\n"
      "        tick, key = map(int, n.split(':'))\n"
      "        events += [(tick, 1, 'note_on', key, 100), (tick + 240, 0, 'note_off', key, 0)]\n"
      "    t = mido.MidiTrack([mido.Message('program_change', channel=channel, program=program, time=0)])\n"
      "    at = 0\n"
      "    for tick, _, kind, key, velocity in sorted(events):\n"
      "        t.append(mido.Message(kind, channel=channel, note=key, velocity=velocity, time=tick - at))\n"
      "        at = tick\n"
      "    song.tracks.append(t)\n"
      "track(0, 0, part)\n"
      "track(1, 33, bass)\n"
      "song.save(out)\n";
  std::string notes;
  for (const SongNote& n : part)
    notes += (notes.empty() ? "" : ",") + std::to_string(n.tick) + ":" + std::to_string(n.key);
  const std::string accompaniment = std::to_string(bass.tick) + ":" + std::to_string(bass.key);
  testing_support::ProgramResult r = testing_support::RunProgram(
      {testing_support::kPython, "-c", script, path, notes, accompaniment}, testing_support::WithStderr());
  ASSERT_EQ(r.exitCode, 0) << r.out;
}

// For each window [from, to) of the recording (in frames): the first onset of the whole sound
// and the first onset of what lies below 600 Hz (the bass alone: the part's keys sound above
// 1 kHz), in ms from `from`. An onset is the first sample at a twentieth of the window's peak (of
// the band's peak for the bass). The band has smooth edges (full from 30 to 200 Hz) and each
// window is cut on its own, so that neither the songs' cut-off ends nor the filter ring into the
// onsets.
std::vector<std::pair<double, double>> Onsets(const std::string& wav,
                                              const std::vector<std::pair<int64_t, int64_t>>& windows) {
  const char* script =
      "import sys, wave\n"
      "import numpy as np\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "rate = w.getframerate()\n"
      "x = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(np.float64)\n"
      "x = x.reshape(-1, w.getnchannels()).mean(axis=1)\n"
      "def band(s):\n"
      "    s = s.copy()\n"
      "    fade = min(len(s), rate // 50)\n"
      "    s[len(s) - fade:] *= np.linspace(1, 0, fade)\n"
      "    spectrum = np.fft.rfft(s, 2 * len(s))\n"
      "    f = np.fft.rfftfreq(2 * len(s), 1.0 / rate)\n"
      "    gain = np.clip((f - 10) / 20, 0, 1) * np.clip((600 - f) / 400, 0, 1)\n"
      "    return np.fft.irfft(spectrum * gain)[:len(s)]\n"
      "def onset(s):\n"
      "    s = np.abs(s)\n"
      "    if len(s) == 0 or s.max() <= 0: return -1.0\n"
      "    return np.argmax(s >= s.max() / 20) * 1000.0 / rate\n"
      "for arg in sys.argv[2:]:\n"
      "    a, b = map(int, arg.split(':'))\n"
      "    print('%.2f %.2f' % (onset(x[a:b]), onset(band(x[a:b]))))\n";
  std::vector<std::string> argv = {testing_support::kPython, "-c", script, wav};
  for (const auto& w : windows) argv.push_back(std::to_string(w.first) + ":" + std::to_string(w.second));
  testing_support::ProgramResult r = testing_support::RunProgram(argv, testing_support::WithStderr());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::pair<double, double>> out;
  std::istringstream in(r.out);
  for (double whole, bass; in >> whole >> bass;) out.push_back({whole, bass});
  return out;
}

stepped::HeldPaceClock* g_clock = nullptr;
stepped::SteppedPlayer* g_player = nullptr;
std::string g_wav;

PlayScreenPlayer* MakeStepped() {
  g_player = new stepped::SteppedPlayer(g_clock, g_wav);
  g_player->EnableRefCount();
  g_player->AddRef();
  return WrapMgMidiPlayer(g_player);
}

// What a note of the player's part did, in UI ms and in the player's song ms.
struct NoteTrace {
  uint32_t tick = 0;
  int lane = 0;
  uint64_t appearedAt = 0;
  uint64_t crossedAt = 0;
  int64_t renderedAtCrossing = -1;
  int64_t playedAtCrossing = -1;
};

class RecordingTest : public playscreen::PlayScreenApp {
 protected:
  void ChoosePlayer() override {
    g_wav = dir.File("take.wav");
    g_clock = &paceClock;
    plat::SetWavePaceClock(&paceClock);
    plat::SetWaveOutSetting(("file:" + g_wav).c_str());
    SetPlayScreenPlayerMaker(MakeStepped);
  }
  void SetUp() override {
    PlayScreenApp::SetUp();
    ASSERT_NE(g_player, nullptr);
  }
  void TearDown() override {
    PlayScreenApp::TearDown();
    g_player = nullptr;
    plat::SetWavePaceClock(nullptr);
  }

  PlayView* Layer() { return Game()->GetLayer(); }

  // A catalogue record for a song file in the program folder, its part the list of channel 0.
  void Song(SongInfo& song, const std::string& file) {
    PlayScreenApp::Song(song, Wide(file));
    YMidiSong midi;
    ASSERT_EQ(midi.LoadFile(Wide(dir.File(file)).c_str()), 1);
    for (uint32_t i = 0; i < midi.listCount; ++i)
      if (midi.lists[i].channel == kPartChannel) song.chn = static_cast<int>(i);
    ASSERT_GE(song.chn, 0);
  }

  // Starts the song and shows its first frames, the engine then stepping on the virtual clock.
  void Start(SongInfo& song) {
    traces.clear();
    ASSERT_EQ(Game()->StartSong(&song), 1);
    ASSERT_TRUE(g_alerts.empty()) << g_alerts[0];
    ShowFirstFrames();
    ASSERT_NE(Layer(), nullptr);
  }

  // One millisecond of UI time; while the song plays, one millisecond of sound with it, and
  // every buffer the device has finished refilled before the UI goes on.
  void Step() {
    pump.RunFor(1);
    if (!Game()->GetPlayer()->IsPlaying()) return;
    paceClock.HoldAt(paceClock.Limit() + 1000);
    ASSERT_TRUE(paceClock.WaitHeld([] { return g_player->Fills() >= 3 + g_player->FinishedBuffers(); }))
        << "the device or the wave thread did not keep up";
  }

  // Steps until `done` or `ms` have passed, tracing the part's notes; presses a note's lane on
  // the frame it reaches the judge line when `press` says so for its tick.
  template <typename Done, typename Press>
  void Play(uint64_t ms, Done done, Press press) {
    const uint64_t end = clock.NowMs() + ms;
    std::vector<int> releaseLanes;
    while (clock.NowMs() < end && !done()) {
      Step();
      if (HasFatalFailure()) return;
      for (int lane : releaseLanes) Layer()->SetLaneState(lane, 0);
      releaseLanes.clear();
      if (!Layer()->Pool()) continue;
      const int judgeY = Layer()->Pool()->Skin().judgeY;
      for (cocos2d::CCSprite* sprite : *Layer()->Pool()->FallingNotes()) {
        if (sprite->getTag() == kJudgedNoteTag) continue;
        auto* record = static_cast<FallingNote*>(sprite->getUserData());
        NoteTrace& trace = traces[record->tick];
        if (trace.appearedAt == 0) {
          trace.tick = record->tick;
          trace.lane = sprite->getTag();
          trace.appearedAt = clock.NowMs();
        }
        if (trace.crossedAt == 0 && sprite->getPosition().y <= judgeY) {
          trace.crossedAt = clock.NowMs();
          trace.renderedAtCrossing = g_player->RenderedMs();
          trace.playedAtCrossing = static_cast<int64_t>(paceClock.NowUs() - g_player->SongStartUs()) / 1000;
          if (press(record->tick)) {
            Layer()->SetLaneState(trace.lane, 1);
            releaseLanes.push_back(trace.lane);
          }
        }
      }
    }
  }

  // Plays the song up to its summary, pressing the notes `press` names on the line.
  template <typename Press>
  void PlayToSummary(Press press) {
    Play(
        30000,
        [&] { return Layer()->SummaryDialog()->getIsVisible() && Layer()->SummaryDialog()->getPosition().y == 0; },
        press);
    ASSERT_TRUE(Layer()->SummaryDialog()->getIsVisible());
    ASSERT_EQ(Layer()->SummaryDialog()->getPosition().y, 0) << "the summary did not arrive";
  }

  // The score stored in the saved user-data file for `file`, through the score codec.
  float StoredScore(const char16_t* file) {
    CYIniW ini;
    if (!ini.Load(Wide(dir.File("userdata")).c_str())) return 0;
    YWCHAR key[256];
    if (!MakeSongKey(file, key, 256)) return -1;
    const YWCHAR* stored = ini.GetValue(u"score", key, u"");
    if (stored == nullptr || *stored == 0) return 0;
    char text[kScoreTextSize] = {};
    if (WideToUtf8(stored, -1, text, kScoreTextSize) <= 0) return -1;
    return DecodeScore(text);
  }

  stepped::HeldPaceClock paceClock;
  std::map<uint32_t, NoteTrace> traces;
};

const std::vector<SongNote> kPart = {{960, 84}, {1920, 86}, {2880, 88}};
const SongNote kBass = {2880, 40};

// Each note of the part reaches the judge line when the player has rendered its song time plus
// the fall time, and the bass note of the closing note's tick is in the recording a lead-in after
// its song time; the first song (whose lead-in was set before the skin was read) and the second
// agree.
TEST_F(RecordingTest, NotesReachTheLineInStepWithTheSoundAndTheAccompanimentALeadInLater) {
  WriteSong(dir.File("timing.mid"), kPart, kBass);
  const double bassMs = kBass.tick * kMsPerTick;
  std::vector<std::pair<int64_t, int64_t>> windows;
  std::vector<uint32_t> leadIns;
  std::vector<double> pressedAt;  // the closing press, on the played time line
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SongInfo song;
    Song(song, "timing.mid");
    Start(song);
    const int playsBefore = g_player->Plays();
    Play(
        12000, [&] { return g_player->Plays() > playsBefore && !Game()->GetPlayer()->IsPlaying(); },
        [&](uint32_t tick) { return tick == static_cast<uint32_t>(kBass.tick); });
    ASSERT_GT(g_player->Plays(), playsBefore) << "the song never played";
    const double fallMs = song.GetFallTime() * 1000;
    leadIns.push_back(Game()->GetPlayer()->GetLeadInMs());
    EXPECT_EQ(leadIns.back(), static_cast<uint32_t>(fallMs) + 60) << "the fall time and three buffers";
    ASSERT_EQ(traces.size(), kPart.size());
    for (const SongNote& n : kPart) {
      const NoteTrace& t = traces[static_cast<uint32_t>(n.tick)];
      ASSERT_NE(t.crossedAt, 0u) << n.tick;
      const double expected = n.tick * kMsPerTick + fallMs;
      EXPECT_GE(t.renderedAtCrossing, expected - kBufferMs) << n.tick;
      EXPECT_LE(t.renderedAtCrossing, expected + kFrameMs + kBufferMs) << n.tick;
      std::printf(
          "[ timing   ] song %d, note at %.0f ms: on the line when rendered %lld ms, played %lld ms (song time + fall "
          "%.0f ms)\n",
          round + 1, n.tick * kMsPerTick, static_cast<long long>(t.renderedAtCrossing),
          static_cast<long long>(t.playedAtCrossing), expected);
    }
    pressedAt.push_back(static_cast<double>(traces[static_cast<uint32_t>(kBass.tick)].playedAtCrossing));
    EXPECT_EQ(Layer()->Perfect(), 1);
    const int64_t from = g_player->SongStartFrame();
    struct stat st {};
    ASSERT_EQ(stat(g_wav.c_str(), &st), 0);
    windows.push_back({from, (st.st_size - 44) / 4});
  }
  EXPECT_EQ(leadIns[0], leadIns[1]) << "the first song's lead-in against the second's";

  const auto onsets = Onsets(g_wav, windows);
  ASSERT_EQ(onsets.size(), 2u);
  for (size_t i = 0; i < onsets.size(); ++i) {
    const double press = onsets[i].first, bass = onsets[i].second;
    // The bass note: sent with the buffer that starts at its time plus the lead-in or after it.
    EXPECT_GE(bass, bassMs + leadIns[i]) << i;
    EXPECT_LE(bass, bassMs + leadIns[i] + 30) << i;
    std::printf(
        "[ timing   ] song %zu: lead-in %u ms; closing press sounds at %.1f ms, its bass at %.1f ms: %.1f ms "
        "apart; pressed on the line at %.0f ms played, so the bass follows the press by %.1f ms\n",
        i + 1, leadIns[i], press, bass, bass - press, pressedAt[i], bass - pressedAt[i]);
  }
  EXPECT_NEAR(onsets[0].second - leadIns[0], onsets[1].second - leadIns[1], 10.0);
}

// A node of the subtree with this tag, or null.
cocos2d::CCNode* FindTagged(cocos2d::CCNode* node, int tag) {
  if (node == nullptr || node->getTag() == tag) return node;
  if (node->getChildren() == nullptr) return nullptr;
  for (cocos2d::CCNode* child : *node->getChildren())
    if (cocos2d::CCNode* found = FindTagged(child, tag)) return found;
  return nullptr;
}

// The number in the summary's score line ("...: 66.66 !").
float ShownScore(PlayView* layer) {
  auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(layer->SummaryDialog()->getChildByTag(kTagScoreLabel));
  if (label == nullptr) return -1;
  const std::string text = label->getString();
  const size_t colon = text.rfind(':');
  return colon == std::string::npos ? -1 : std::stof(text.substr(colon + 1));
}

// Back from the summary stores nothing; a better round left through the summary's Exit stores
// the score that the summary shows.
TEST_F(RecordingTest, ExitFromTheSummaryStoresItsScoreAndBackStoresNothing) {
  const std::vector<SongNote> part = {{480, 84}, {960, 86}, {1440, 88}};
  WriteSong(dir.File("short.mid"), part, {1440, 40});
  SongInfo song;
  Song(song, "short.mid");
  const std::vector<uint32_t> pressed[2] = {{480}, {480, 1440}};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const bool exit = round == 1;
    Start(song);
    PlayToSummary([&](uint32_t tick) {
      return std::find(pressed[round].begin(), pressed[round].end(), tick) != pressed[round].end();
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(Layer()->Perfect(), static_cast<int>(pressed[round].size()));
    EXPECT_EQ(Layer()->PlacedNotes(), static_cast<int>(part.size()));
    const float shown = ShownScore(Layer());
    EXPECT_NEAR(shown, pressed[round].size() * 100.0f / part.size(), 0.01f);
    if (exit) {
      auto* button = dynamic_cast<cocos2d::CCMenuItem*>(FindTagged(Layer()->SummaryDialog(), kTagExitButton));
      ASSERT_NE(button, nullptr);
      button->activate();
    } else {
      ASSERT_EQ(Game()->OnBack(), 1);
    }
    pump.RunFor(500);
    EXPECT_EQ(GetTopView(), FindView(kMainViewId));
    EXPECT_FLOAT_EQ(StoredScore(song.fileName), exit ? shown : 0.0f);
  }
}

}  // namespace
