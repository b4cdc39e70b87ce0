// The main screen inside the whole application on the headless backend: folder browsing, the
// preview on the fake wave device, the tabs and the help-press counter, the update schedule on
// the virtual clock with an injected UTC date, the command table, the help links through a
// stand-in xdg-open, a catalogue replaced under a running preview, and golden pictures of the
// library and the help page. The program folder is a temporary folder with a song list of ours.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AppAlert.h"
#include "app/CMusicGameView.h"
#include "app/select/CSelectTrackContainer.h"
#include "app/select/CSelectTrackView.h"
#include "app/CPlayGameView.h"
#include "app/CTinklaApp.h"
#include "app/PlayScreenPlayer.h"
#include "app/SkinList.h"
#include "app/SongServerAddress.h"
#include "app/UtcClock.h"
#include "base/files/AppPaths.h"
#include "base/net/ProxySettings.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "scene/ScenePort.h"
#include "songs/CurrentSong.h"
#include "songs/SongCatalogue.h"
#include "songs/UserData.h"
#include "tests/app/SongServerPeers.h"
#include "tests/base/NetTestPeers.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/songs/SongListFixture.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/controls/CYButton.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/popups/CYToastDialog.h"

namespace {

using songs_test::Utf16File;
using testing_support::Narrow;
using testing_support::Wide;

// Filled as "title: message" by RecordAlert and emptied in SetUp, so a test can count its own
// alerts.
std::vector<std::string> g_alerts;

void RecordAlert(const YWCHAR* message, const YWCHAR* title) {
  g_alerts.push_back(Narrow(title) + ": " + Narrow(message));
}

// The game's player is not under test here: it takes every song and plays nothing, so the one
// fake wave device belongs to the preview.
class SilentPlayer : public PlayScreenPlayer {
 public:
  int OpenSynth() override { return 1; }
  void SetNotePool(CMgMidiNotePool*) override {}
  void SetLeadIn(uint32_t) override {}
  void UnloadSong() override {}
  void Release() override {}
  int Play() override { return 1; }
  int Pause() override { return 1; }
  int Stop() override { return 1; }
  void AllSoundOff() override {}
  bool IsPlaying() override { return false; }
  int SetSong(YMidiSong*) override { return 1; }
  uint32_t GetDurationMs() override { return 60000; }
  uint32_t GetLeadInMs() override { return 0; }
  uint32_t GetAudioPositionMs() override { return 0; }
  bool HasEnded() override { return false; }
  void NoteOn(int, int, int) override {}
  void NoteOff(int, int, int) override {}
};

// One static object serves each application the tests create. Its Release does nothing, so its
// address stays valid for the next one.
SilentPlayer g_silent;
PlayScreenPlayer* MakeSilent() { return &g_silent; }

// The date the application sees. Tests assign it to move to another day, independently of the
// pump's virtual clock.
YSystemTime g_now{};
int InjectedUtc(YSystemTime* out) {
  *out = g_now;
  return 1;
}

// A format-0 MIDI file: one note of `beats` quarter notes at 120 bpm (480 ticks a beat).
std::string Tune(int beats) {
  // The file sets no tempo, so MIDI's default of 500000 microseconds per quarter note holds:
  // Tune(1) is 480 ticks or half a second, Tune(2) one second.
  const int ticks = 480 * beats;
  std::string track;
  // The explicit length is needed because the literal starts with a zero byte, which would
  // otherwise end the string at once.
  track += std::string("\x00\x90\x3C\x60", 4);
  // The delta time as a variable-length number.
  std::string delta;
  // Written as three bytes whatever the value. For 480 ticks they are 0x80, 0x83 and 0x60, that is
  // 0, 3 and 96, and 3 * 128 + 96 = 480. Three groups of 7 bits hold up to 2097151 ticks, so beats
  // may go up to 4369.
  delta += static_cast<char>(0x80 | ((ticks >> 14) & 0x7F));
  delta += static_cast<char>(0x80 | ((ticks >> 7) & 0x7F));
  delta += static_cast<char>(ticks & 0x7F);
  track += delta + std::string("\x80\x3C\x40", 3);
  track += std::string("\x00\xFF\x2F\x00", 4);
  std::string file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14);
  file += "MTrk";
  // The chunk length is four bytes, high byte first. The track has 4 + 3 + 3 + 4 = 14 bytes, so
  // the two upper bytes can stay 0.
  const size_t n = track.size();
  file += static_cast<char>(0), file += static_cast<char>(0);
  file += static_cast<char>((n >> 8) & 0xFF), file += static_cast<char>(n & 0xFF);
  return file + track;
}

// File and title go in unescaped, so they must not contain quotes, ampersands or angle brackets.
std::string SongXml(const std::string& file, const std::string& title) {
  return "<song chn=\"0\" track=\"0\" prg=\"0\"><file name=\"" + file + "\"/><title lang=\"default\" value=\"" + title +
         "\"/></song>\n";
}

// The inside text may hold songs and further folders, so calls can be nested; Library puts Baroque
// inside Classical this way.
std::string FolderXml(const std::string& title, const std::string& inside) {
  return "<SongFolder><FolderTitle lang=\"default\" value=\"" + title + "\"/>\n" + inside + "</SongFolder>\n";
}

// The text declares UTF-16, so callers pass it through Utf16File before writing it. The version
// lands in the header element; Library's 100 comes back as v1=100 in the version check's request.
std::string ListXml(int version, const std::string& folders) {
  return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<SongList version=\"1\">\n<header version=\"" +
         std::to_string(version) + "\">\n" + folders + "</header>\n</SongList>\n";
}

// Tab 0 "Classical": the folder "Baroque" (two songs), then twelve songs; tab 1 "Folk": one song.
std::string Library() {
  // Opened, Classical shows 14 rows: its header, Baroque and the twelve pieces. Opened, Baroque
  // shows 3: its header, Minuet and Canon.
  std::string classical = FolderXml("Baroque", SongXml("minuet.mid", "Minuet") + SongXml("canon.mid", "Canon"));
  for (int i = 0; i < 12; ++i) classical += SongXml("piece" + std::to_string(i) + ".mid", "Piece " + std::to_string(i));
  // "Far" and "Gone" have no file yet: they come from the song server.
  return ListXml(100, FolderXml("Classical", classical) +
                          FolderXml("Folk", SongXml("lullaby.mid", "Lullaby") + SongXml("far.mid", "Far") +
                                                SongXml("gone.mid", "Gone")));
}

class MainScreenTest : public apptest::AppTest {
 protected:
  static void SetUpTestSuite() {
    // The derived fixtures are suites of their own and run this again; the static local keeps the
    // installation to one call per process.
    static const bool installed = InstallScenePort();
    ASSERT_TRUE(installed);
  }

  void SetUp() override {
    // The program folder is set first, because the application looks there for the song list and
    // tunes written below.
    ASSERT_EQ(SetAppFolder(Wide(dir.path() + "/app").c_str()), 1);
    dir.Write("app/AppRes/SongList.ini", Utf16File(Library()));
    dir.Write("app/AppRes/default/minuet.mid", Tune(1));
    dir.Write("app/AppRes/default/canon.mid", Tune(1));
    dir.Write("app/AppRes/default/lullaby.mid", Tune(1));
    for (int i = 0; i < 12; ++i) dir.Write("app/AppRes/default/piece" + std::to_string(i) + ".mid", Tune(1));
    // The day is 31, so that the schedule test can later reach the same day number in another
    // month.
    g_now = {2026, 12, 4, 31, 10, 0, 0, 0};
    SetUtcClock(InjectedUtc);
    HelpPressCount = 0;
    AppTest::SetUp();
    g_alerts.clear();
    // The wave device and the player maker are chosen before InitInstance, which starts the
    // application that uses them.
    plat::SetWaveOutSetting("fake");
    SetPlayScreenPlayerMaker(MakeSilent);
    app = new CTinklaApp(nullptr, u"");
    ASSERT_EQ(app->InitInstance(), 1);
    // From here on alerts land in g_alerts and open no dialog that would cover the main view.
    SetAppAlertHook(RecordAlert);
    // The start-up view hands over to the real views 500 ms after its first paint.
    pump.RunFor(600);
    ASSERT_NE(Screen(), nullptr);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, and then there may be no application
    // yet.
    if (app) {
      app->ExitInstance();
      delete app;
    }
    // These settings are global to the process. They are put back after the application is gone,
    // so that it shuts down with what it was started with and the next test starts without them.
    SetPlayScreenPlayerMaker(nullptr);
    plat::SetWaveOutSetting(nullptr);
    SetAppAlertHook(nullptr);
    SetCurrentSong(nullptr);
    SetUtcClock(nullptr);
    AppTest::TearDown();
  }

  // Null while there is no main view. The helpers below use the result without a test, so they
  // need the start-up in SetUp to have succeeded.
  CMusicGameContainer* Screen() {
    auto* view = static_cast<CMusicGameView*>(FindView(kMainViewId));
    return view ? view->GetScreen() : nullptr;
  }
  CSongListBox& List() { return Screen()->SongList(); }
  // The row whose text is the title, or -1.
  int Row(const std::string& title) {
    // Searches the folder shown now, so a row number is valid only until another folder or list is
    // shown. Rows without a first text are skipped; tests read a folder header's title from text2.
    for (int i = 0; i < List().GetItemCount(); ++i) {
      const YListItem* item = List().GetItem(i);
      if (item->text1 && Narrow(item->text1) == title) return i;
    }
    return -1;
  }
  // What the list sends for a release on the row's body (1281) or its preview button (1313).
  void Click(const std::string& title, int code = YLBN_CLICK) {
    const int row = Row(title);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_GE(row, 0) << title;
    List().SetCurSel(row, 0);
    Screen()->OnCommand(kSongListId, code, row);
  }
  bool Previewing(const std::string& title) {
    const int row = Row(title);
    // A title that is not in the shown folder counts as not previewing.
    return row >= 0 && (List().GetItem(row)->flags & YSLI_PREVIEWING);
  }
  bool Visible(CYWindow& w) { return (w.GetState() & YWS_VISIBLE) != 0; }
  // 0 stands for no pending call, which lets the schedule test's table compare one number.
  int PendingDelay() { return Screen()->HasPendingCall() ? static_cast<int>(Screen()->GetPendingDelay()) : 0; }
  // Lets the preview play to its song's end on the fake device.
  bool PlayToTheEnd() {
    // Each round finishes a buffer on the fake device and gives the UI 100 virtual ms to notice
    // it. After 100 rounds the loop gives up, so a preview that doesn't end fails the test and
    // doesn't hang it.
    for (int i = 0; i < 100 && Screen()->GetPreviewingItem(); ++i) {
      fake.CompleteNext(1000);
      pump.RunFor(100);
    }
    return Screen()->GetPreviewingItem() == nullptr;
  }

  // The English help text and titles.
  songs_test::ScopedLocale locale{"C"};
  testing_support::TempDir dir;
  plat::FakeWaveOut fake;
  CTinklaApp* app = nullptr;
};

// Commands are sent to the screen directly, without mouse input. Row 0 is the folder's header: a
// click on it goes to the parent folder, while a click on another row opens a folder or starts a
// song.
TEST_F(MainScreenTest, FoldersOpenTheHeaderGoesBackUpToTheRememberedScrollAndASongRowStartsTheGame) {
  ASSERT_EQ(Narrow(List().GetItem(0)->text2), "Classical");
  EXPECT_TRUE(List().GetItem(0)->flags & YLI_DISABLED) << "a top folder's header does nothing";
  ASSERT_EQ(List().GetItemCount(), 14);
  // Selecting a row scrolls it into sight; the scroll position is set after that.
  List().SetCurSel(Row("Baroque"), 0);
  List().SetScrollPos(0, 120);
  Screen()->OnCommand(kSongListId, YLBN_CLICK, Row("Baroque"));
  ASSERT_EQ(Narrow(List().GetItem(0)->text2), "Baroque");
  EXPECT_EQ(List().GetItemCount(), 3);
  EXPECT_FALSE(List().GetItem(0)->flags & YLI_DISABLED);
  Screen()->OnCommand(kSongListId, YLBN_CLICK, 0);
  ASSERT_EQ(Narrow(List().GetItem(0)->text2), "Classical");
  int x = 0, y = 0;
  List().GetScrollPos(&x, &y);
  // Proves that the parent's position was restored: the Baroque list was shown in between.
  EXPECT_EQ(y, 120);
  // The top folder has no parent: its header changes nothing.
  Screen()->OnCommand(kSongListId, YLBN_CLICK, 0);
  EXPECT_EQ(Narrow(List().GetItem(0)->text2), "Classical");

  // This song's file was written in SetUp, so the click goes straight to the game and no download
  // comes between.
  Click("Piece 3");
  pump.RunFor(100);
  ASSERT_NE(GetCurrentSong(), nullptr);
  EXPECT_EQ(Narrow(GetCurrentSong()->title), "Piece 3");
  EXPECT_EQ(GetTopView(), FindView(kPlayViewId));
  EXPECT_TRUE(g_alerts.empty());
}

TEST_F(MainScreenTest, PreviewTogglesMovesToAnotherRowReportsAMissingFileAndEndsWithTheSong) {
  Click("Piece 1", YLBN_PART32CLICK);
  EXPECT_TRUE(Previewing("Piece 1"));
  EXPECT_EQ(Screen()->GetPreviewingItem(), List().GetItem(Row("Piece 1")));
  // Waits until the preview has reached the device, so the next click stops one that is really
  // playing.
  ASSERT_TRUE(fake.WaitAtDevice(5000));
  Click("Piece 1", YLBN_PART32CLICK);
  EXPECT_FALSE(Previewing("Piece 1"));
  EXPECT_EQ(Screen()->GetPreviewingItem(), nullptr);

  // No click stops Piece 1 here; starting Piece 2 has to take the mark from it.
  Click("Piece 1", YLBN_PART32CLICK);
  Click("Piece 2", YLBN_PART32CLICK);
  EXPECT_FALSE(Previewing("Piece 1"));
  EXPECT_TRUE(Previewing("Piece 2"));

  // A file that went after the folder was shown.
  ASSERT_EQ(std::remove(dir.File("app/AppRes/default/piece5.mid").c_str()), 0);
  // The failed start must also end Piece 2's preview, which was still running; both rows are
  // checked below.
  Click("Piece 5", YLBN_PART32CLICK);
  ASSERT_EQ(g_alerts.size(), 1u);
  // rfind at position 0 is a prefix test, so the rest of the message may vary.
  EXPECT_EQ(g_alerts[0].rfind("Load file Error: ", 0), 0u) << g_alerts[0];
  EXPECT_FALSE(Previewing("Piece 5"));
  EXPECT_FALSE(Previewing("Piece 2"));

  Click("Piece 4", YLBN_PART32CLICK);
  ASSERT_TRUE(Previewing("Piece 4"));
  // Nobody clicks this time: the end of the song itself has to clear the row's mark.
  EXPECT_TRUE(PlayToTheEnd());
  EXPECT_FALSE(Previewing("Piece 4"));
}

TEST_F(MainScreenTest, TheCheckedTabKeepsThePreviewAndTheHelpTabCountsItsExtraPresses) {
  pump.RunFor(4000);  // the start-up check is over
  ASSERT_FALSE(Screen()->HasPendingCall());
  Click("Piece 1", YLBN_PART32CLICK);
  // Tab 0 is already the current one, so this press must not rebuild the list or stop the preview.
  Screen()->OnCommand(kFirstFolderTabId, YBN_CLICKED, 0);
  EXPECT_TRUE(Previewing("Piece 1"));

  // This press enters the page and sets the count to 0. The ten presses in the loop bring it to 10
  // without posting anything, and the eleventh extra press posts the version check.
  Screen()->OnCommand(kHelpTabId, YBN_CLICKED, 0);
  EXPECT_EQ(Screen()->GetPreviewingItem(), nullptr);
  EXPECT_EQ(Screen()->GetCurrentTab(), kHelpTab);
  EXPECT_TRUE(Visible(Screen()->HelpLabel()));
  EXPECT_FALSE(Visible(List()));
  for (int press = 1; press <= 10; ++press) {
    Screen()->OnCommand(kHelpTabId, YBN_CLICKED, 0);
    EXPECT_FALSE(Screen()->HasPendingCall()) << press;
  }
  Screen()->OnCommand(kHelpTabId, YBN_CLICKED, 0);
  EXPECT_EQ(HelpPressCount, 11);
  ASSERT_TRUE(Screen()->HasPendingCall());
  EXPECT_EQ(Screen()->GetPendingCode(), CMusicGameContainer::kCallVersionCheck);
  // The two runs split the 5000 ms delay: after 4990 ms the client must still be idle, and the
  // last 10 ms start the check.
  pump.RunFor(4990);
  EXPECT_EQ(Screen()->Server().GetState(), CSongServerClient::kIdle);
  pump.RunFor(10);
  EXPECT_EQ(Screen()->Server().GetState(), CSongServerClient::kVersionCheck);
  EXPECT_NE(std::string(Screen()->Server().GetRequestHead().GetText()).find("/vexlotest/tn.php?v1=100&v2=134"),
            std::string::npos);

  // Leaving the help page keeps the count; entering it again starts over.
  Screen()->OnCommand(kFirstFolderTabId + 1, YBN_CLICKED, 0);
  // The count is cleared on entering the help page, not on leaving it.
  EXPECT_EQ(HelpPressCount, 11);
  EXPECT_TRUE(Visible(List()));
  Screen()->OnCommand(kHelpTabId, YBN_CLICKED, 0);
  EXPECT_EQ(HelpPressCount, 0);
}

// The screen compares the day number of the last scheduled check with today's. The start was on a
// 31st, so the first two rows post nothing, even with the month changed. Day 1 posts after 1000
// ms, the same day again posts nothing, and day 2 posts once more.
TEST_F(MainScreenTest, ActivationsScheduleTheCheckByTheUtcDayOfTheMonth) {
  EXPECT_EQ(PendingDelay(), 3000) << "the first activation";
  pump.RunFor(4000);
  struct Case {
    uint16_t year, month, day;
    int delay;  // 0: nothing posted
  } cases[] = {
      {2026, 12, 31, 0},  // the same day
      {2027, 1, 31, 0},   // the same day of the month in another month
      {2027, 2, 1, 1000}, {2027, 2, 1, 0}, {2027, 3, 2, 1000},
  };
  for (const Case& c : cases) {
    // Late in the evening and with the weekday left at 0: neither may influence the result.
    g_now = {c.year, c.month, 0, c.day, 23, 59, 0, 0};
    ASSERT_EQ(Screen()->OnActivate(1), 1);
    EXPECT_EQ(PendingDelay(), c.delay) << c.year << "-" << c.month << "-" << c.day;
    // Longer than the 1000 ms delay, so a posted call has run and the next row starts with nothing
    // pending.
    pump.RunFor(1100);
  }
}

TEST_F(MainScreenTest, AToastIsShownOnlyWhileTheScreenIsOnTop) {
  // Gets past the start-up check, so that its pending call can't mix with the toast calls below.
  pump.RunFor(4000);
  Screen()->PostCall(CMusicGameContainer::kCallToast, 100, u"Hello");
  pump.RunFor(150);
  EXPECT_NE(GetCurrentToast(), nullptr);
  // Long enough for the first toast to go away; otherwise the last check would find it and not the
  // second one.
  pump.RunFor(4000);
  ASSERT_EQ(GetCurrentToast(), nullptr);
  ShowViewById(kPlayViewId);
  pump.RunFor(100);
  Screen()->PostCall(CMusicGameContainer::kCallToast, 100, u"");  // the text of the last call
  pump.RunFor(150);
  EXPECT_EQ(GetCurrentToast(), nullptr);
  // The call is used up though no toast appeared: it isn't kept until the screen is on top again.
  EXPECT_FALSE(Screen()->HasPendingCall());
}

// Runs one command per table row on the same screen. The rows depend on their order: each starts
// from the tab, skin and song settings that the rows before it left, and "back to tab 0" brings
// back the list that the later rows need.
TEST_F(MainScreenTest, CommandTable) {
  // The settings list: its header, the skins, a spacer; the current skin is checked.
  CYListBox& settings = Screen()->SettingsList();
  const int first = Screen()->GetFirstSkinRow();
  ASSERT_EQ(first, 1);
  // At least two skins are needed, as one row of the table switches to a skin that isn't current.
  ASSERT_GE(Screen()->GetSkinCount(), 2);
  int other = -1;
  for (int i = first; i < first + Screen()->GetSkinCount(); ++i) {
    // Here the item data is the address of the record itself; in the song list it is the address
    // of a slot that holds the SongInfo pointer, hence the extra dereference there.
    const auto* skin = reinterpret_cast<const SkinInfo*>(settings.GetItemData(i));
    const bool current = Narrow(skin->folder) == Narrow(GetSkinName());
    EXPECT_EQ(settings.GetItemCheck(i), current ? 1 : 0) << Narrow(skin->folder);
    if (!current && other < 0) other = i;
  }
  ASSERT_GT(other, 0);
  const std::string otherSkin = Narrow(reinterpret_cast<const SkinInfo*>(settings.GetItemData(other))->folder);
  const int piece = Row("Piece 0");
  // Taken while Classical is shown. The last rows of the table change this record and read it
  // again after other tabs have been open.
  SongInfo* pieceSong = *reinterpret_cast<SongInfo**>(List().GetItemData(piece));

  CYWindow* help = &Screen()->HelpLabel();
  CYWindow* songs = &List();
  CYWindow* settingsPage = &settings;
  struct Case {
    const char* what;
    uint32_t id;
    int code;
    std::function<intptr_t()> before;  // the param, after any set-up
    // The tab expected after the command, and below it the one page that must then be visible.
    int tab;
    CYWindow* page;
    std::function<bool()> check;
  } cases[] = {
      {"a folder tab", 7597, 257, [] { return 0; }, 1, songs,
       [&] { return Narrow(List().GetItem(0)->text2) == "Folk"; }},
      {"a tab's other codes", 7598, 258, [] { return 0; }, 1, songs, [] { return true; }},
      {"a tab past the folders shows an empty list", 7599, 257, [] { return 0; }, 3, songs,
       [&] { return List().GetItemCount() == 0 && Screen()->GetTabFolder(3) == nullptr; }},
      {"the settings page", 7601, 257, [] { return 0; }, kSettingsTab, settingsPage,
       [&] { return Screen()->ToolBar().GetItemCount() == 5; }},
      {"a skin row checked", 7601, 1284,
       [&] {
         // The command is sent by hand, so the check mark that belongs to it is set by hand first.
         settings.SetItemCheck(other, 1);
         return other;
       },
       kSettingsTab, settingsPage, [&] { return Narrow(GetSkinName()) == otherSkin; }},
      {"the help page", 7600, 257, [] { return 0; }, kHelpTab, help, [] { return HelpPressCount == 0; }},
      {"back to tab 0", 7596, 257, [] { return 0; }, 0, songs, [&] { return Row("Piece 0") == piece; }},
      {"the track screen is absent", 5004, 257, [&] { return List().SetCurSel(piece, 0), 0; }, 0, songs,
       [] { return GetTopView() == FindView(kMainViewId); }},
      {"the instrument screen is absent", 5005, 257, [] { return 0; }, 0, songs,
       [] { return GetTopView() == FindView(kMainViewId); }},
      {"a track chosen", 3004, 3005, [&] { return pieceSong->chn = 2, 0; }, 0, songs,
       [&] { return SongSettingsChanged == 1; }},
      {"an instrument chosen without an expanded row", 3006, 3007,
       [&] { return SongSettingsChanged = 0, pieceSong->prg = 0, 7; }, 0, songs,
       [&] { return pieceSong->prg == 0 && SongSettingsChanged == 0; }},
      {"a link without an item", 5003, 2049, [] { return 0; }, 0, songs, [] { return true; }},
      {"an unknown id", 9999, 257, [] { return 0; }, 0, songs, [] { return true; }},
  };
  for (const Case& c : cases) {
    // Called before the command, because it may select a row or change the song as well as supply
    // the parameter.
    const intptr_t param = c.before();
    Screen()->OnCommand(c.id, c.code, param);
    EXPECT_EQ(Screen()->GetCurrentTab(), c.tab) << c.what;
    // Checks the hidden pages too: exactly one of the three may be visible.
    for (CYWindow* page : {help, songs, settingsPage}) EXPECT_EQ(Visible(*page), page == c.page) << c.what;
    EXPECT_TRUE(c.check()) << c.what;
  }
  EXPECT_FALSE(testing_support::ReadFileBytes(dir.File("app/userdata")).empty()) << "the track choice is saved";
}

// A script named xdg-open, placed first in PATH, writes each address it is given to a file. All
// three links are clicked, but two lines are expected, since the rating link opens nothing.
TEST_F(MainScreenTest, HelpLinksOpenTheMailAndTheWebPageAndTheRatingLinkNothing) {
  const std::string record = dir.File("opened");
  dir.Write("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> " + record + "\n");
  ASSERT_EQ(::chmod(dir.File("bin/xdg-open").c_str(), 0700), 0);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The old path stays behind the new folder, so other programs are still found.
  setenv("PATH", (dir.File("bin") + ":" + oldPath).c_str(), 1);
  std::vector<YRichItem_*> links;
  for (YRichItem_* item = Screen()->HelpLabel().GetFirstItem(); item; item = Screen()->HelpLabel().GetNextItem(item))
    if (item->flags & YRICH_LINK) links.push_back(item);
  ASSERT_EQ(links.size(), 3u);
  for (YRichItem_* link : links) Screen()->OnCommand(kHelpLabelId, YRN_LINK_CLICKED, reinterpret_cast<intptr_t>(link));
  std::string opened;
  // The script runs in another process, in real time that the virtual clock doesn't cover. The
  // loop looks every 10 ms for up to 5 s until two lines are there.
  for (int i = 0; i < 500 && std::count(opened.begin(), opened.end(), '\n') < 2; ++i) {
    usleep(10000);
    opened = testing_support::ReadFileBytes(record);
  }
  usleep(100000);  // a third line would have come by now
  opened = testing_support::ReadFileBytes(record);
  // The environment belongs to the whole process, so PATH is put back for the tests that follow.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(opened, "mailto:help@support.tinkla.example.org\nhttps://www.tinkla.example.org/\n");
}

// Replaces the two-folder catalogue by one with a single folder while a row is previewing. The
// preview, the tabs and the rows all refer to records of the old tree, so the reload has to let go
// of every one of them.
TEST_F(MainScreenTest, ANewListWithFewerFoldersUnderARunningPreviewLeavesNoStaleTabOrRow) {
  Click("Piece 1", YLBN_PART32CLICK);
  ASSERT_TRUE(Previewing("Piece 1"));
  // Written to the program folder itself, beside AppRes, with version 200 against the first list's
  // 100. The title "Only" below shows that this list was the one read.
  dir.Write("app/SongList.ini", Utf16File(ListXml(200, FolderXml("Fresh", SongXml("lullaby.mid", "Only")))));
  // As the song-server client does after an install: the catalogue goes first.
  FreeSongTree();
  Screen()->ReloadSongList();
  EXPECT_EQ(Screen()->GetPreviewingItem(), nullptr);
  EXPECT_EQ(Screen()->PreviewPlayer().GetState(), kWaveStopped);
  // A tab's userData refers to its folder. With one folder left, tab 0 has a value and the others
  // must be 0, or they would still lead into the freed tree.
  EXPECT_NE(Screen()->ToolBar().CYButtonGroup::GetItem(0)->userData, 0u);
  for (int i = 1; i < Screen()->ToolBar().GetItemCount(); ++i)
    EXPECT_EQ(Screen()->ToolBar().CYButtonGroup::GetItem(i)->userData, 0u) << i;
  EXPECT_EQ(Narrow(List().GetItem(0)->text2), "Fresh");
  // Row 0 is the folder's header, so the single song is row 1.
  EXPECT_EQ(Row("Only"), 1);
  // Painting reads the tabs' and rows' records.
  Screen()->ToolBar().Invalidate(nullptr);
  List().Invalidate(nullptr);
  pump.RunFor(100);
}

// Sends the command that changes nothing in CommandTable, this time with the track view present.
TEST_F(MainScreenTest, TheTrackScreenGetsTheSelectedSongAndComesOnTop) {
  auto* view = new CSelectTrackView;
  view->EnableRefCount();
  view->LoadDefaults(0);
  view->Setup(0, kTrackSelectViewId);
  PushView(view);
  // The main view is brought to the top again, so that the last check proves the command raised
  // the track view and not the push.
  ASSERT_EQ(ShowView(FindView(kMainViewId)), 1);
  const int piece = Row("Piece 0");
  SongInfo* song = *reinterpret_cast<SongInfo**>(List().GetItemData(piece));
  List().SetCurSel(piece, 0);
  Screen()->OnCommand(5004, 257, 0);
  // The view is shown through the message loop, so its song and place are checked once the loop is
  // idle.
  pump.RunUntilIdle();
  EXPECT_EQ(static_cast<CSelectTrackContainer*>(view->GetContent())->GetSong(), song);
  EXPECT_EQ(GetTopView(), view);
}

// Downloads started from the screen, against a song server of the test's on 127.0.0.1: the real
// progress dialog, its result through command 7602, the badge and the server's toast.
class MainScreenServerTest : public MainScreenTest {
 protected:
  // Proxy, server and address come before the base SetUp, because the application already contacts
  // the server during its start-up. The port is known only once the server runs, so the address is
  // built after Start.
  void SetUp() override {
    SetProxySettingsProvider(net_test::NoProxy, nullptr);
    ASSERT_EQ(::mkdir(dir.File("server").c_str(), 0700), 0);
    ASSERT_TRUE(server.Start(dir.File("server")));
    const std::string authority = "127.0.0.1:" + std::to_string(server.port());
    ASSERT_EQ(SetSongServerAddress(authority.c_str()), 1);
    MainScreenTest::SetUp();
    pump.RunFor(4000);  // the start-up version check has had its answer (a 404)
    // Folk is the folder with the two songs that have no file, Far and Gone.
    Screen()->OnCommand(kFirstFolderTabId + 1, YBN_CLICKED, 0);
  }
  void TearDown() override {
    // The application goes first, while its server address and proxy setting are still in force.
    MainScreenTest::TearDown();
    SetSongServerAddress("");
    SetProxySettingsProvider(nullptr, nullptr);
  }
  // Steps the loop with real pauses for the loopback traffic until done holds.
  bool Settle(const std::function<bool()>& done) {
    // Network traffic needs real time and the UI virtual time, so each round gives both. The first
    // 50 rounds sleep 1 ms to catch quick answers, later ones 10 ms: about 5.5 s of real and 6 s
    // of virtual time at most.
    for (int i = 0; i < 600 && !done(); ++i) {
      usleep(i < 50 ? 1000 : 10000);
      pump.RunFor(10);
    }
    return done();
  }
  // Null when the title isn't in the folder shown now.
  SongInfo* SongNamed(const std::string& title) {
    const int row = Row(title);
    return row < 0 ? nullptr : *reinterpret_cast<SongInfo**>(List().GetItemData(row));
  }
  bool Idle() { return Screen()->Server().GetState() == CSongServerClient::kIdle; }

  song_server_test::SongServer server;
};

// Follows a download from the click to the saved file. The song's flag and the folder's count are
// read from the catalogue's own records, which the client updates in place, so the pointers taken
// before the click serve for the checks after it.
TEST_F(MainScreenServerTest, ASongRowWithoutItsFileDownloadsItAndTheBadgeFalls) {
  const std::string bytes = Tune(2);
  server.SetRoutes({{"/vexlo133/song/far.mid", {200, "length", bytes}}});
  SongInfo* far = SongNamed("Far");
  ASSERT_NE(far, nullptr);
  ASSERT_EQ(far->needsDownload, 1);
  SongInfo* folk = *Screen()->GetTabFolder(1);
  // Far and Gone; Lullaby's file exists. After the download only Gone is left, so the count falls
  // to 1.
  ASSERT_EQ(folk->songsToDownload, 2);
  Click("Far");
  EXPECT_EQ(Screen()->Server().GetState(), CSongServerClient::kSongDownload);
  EXPECT_NE(GetTopView(), FindView(kMainViewId)) << "the progress dialog is on top";
  EXPECT_EQ(GetCurrentSong(), nullptr) << "no game before the song is there";
  // Waits for all three, because the client's state, the closing of the dialog and the song's flag
  // need not change in the same step.
  ASSERT_TRUE(Settle([&] { return Idle() && GetTopView() == FindView(kMainViewId) && far->needsDownload == 0; }));
  pump.RunFor(100);
  // The file is saved in the program folder itself, not in AppRes/default with the tunes from
  // SetUp.
  EXPECT_EQ(testing_support::ReadFileBytes(dir.File("app/far.mid")), bytes);
  EXPECT_EQ(folk->songsToDownload, 1);
  EXPECT_EQ(GetCurrentToast(), nullptr);
  // Now it plays.
  Click("Far", YLBN_PART32CLICK);
  EXPECT_TRUE(Previewing("Far"));
}

TEST_F(MainScreenServerTest, ASongTheServerLacksShowsItsToastAndCancelStopsADownload) {
  // Gone gets no route, so the server has no such file. Far's answer must still be unfinished when
  // Cancel is pressed.
  server.SetRoutes({{"/vexlo133/song/far.mid", {200, "stall", std::string(100, 'x')}}});
  Click("Gone", YLBN_PART32CLICK);
  ASSERT_TRUE(Settle([&] { return Idle() && GetCurrentToast() != nullptr; }));
  EXPECT_EQ(SongNamed("Gone")->needsDownload, 1);
  // The toast is a view of its own; it must be gone before the next click, or the top view taken
  // below would not be the progress dialog.
  pump.RunFor(4000);
  ASSERT_EQ(GetTopView(), FindView(kMainViewId)) << "the dialog and the toast are gone";

  Click("Far");
  ASSERT_EQ(Screen()->Server().GetState(), CSongServerClient::kSongDownload);
  CYView* dialog = GetTopView();
  ASSERT_NE(dialog, FindView(kMainViewId));
  // Half a second into the download it is still running, so Cancel interrupts real work.
  pump.RunFor(500);
  static_cast<CYDialog*>(dialog)->OnButton(1);  // "Cancel"
  ASSERT_TRUE(Settle([&] { return Idle() && GetTopView() == FindView(kMainViewId); }));
  EXPECT_EQ(SongNamed("Far")->needsDownload, 1);
  // A cancelled download leaves no partial file, which would otherwise pass for the song.
  EXPECT_FALSE(std::filesystem::exists(dir.File("app/far.mid")));
}

// A proxy setting read while the version-check call connects: the first read posts a toast call
// from inside that call.
struct PostFromInside {
  CMusicGameContainer* screen;
  // Set before PostCall, so later reads of the setting post nothing more and the test deals with
  // one nested call.
  bool posted = false;
};
const char* PostToastOnFirstRead(void* user) {
  auto* inside = static_cast<PostFromInside*>(user);
  if (!inside->posted) {
    inside->posted = true;
    inside->screen->PostCall(CMusicGameContainer::kCallToast, 200, u"Again");
  }
  return nullptr;
}

// The screen keeps a pending call with its code and delay. Here the version-check call posts a
// toast call while it is itself still running; the screen must not wipe the new call when the old
// one returns.
TEST_F(MainScreenServerTest, ACallPostedFromInsideThePendingCallRunsInItsTurn) {
  server.SetRoutes({{"/vexlo133/tn.php", {200, "length", "00"}}});
  ASSERT_TRUE(Settle([&] { return Idle(); })) << "the start-up check is over";
  PostFromInside inside{Screen()};
  // Replaced only now, after the start-up check, so the first read comes from the call posted
  // below.
  SetProxySettingsProvider(PostToastOnFirstRead, &inside);
  Screen()->PostCall(CMusicGameContainer::kCallVersionCheck, 100, u"");
  pump.RunFor(100);
  // The provider holds the address of a local variable, so it is replaced before the test can
  // leave the function.
  SetProxySettingsProvider(net_test::NoProxy, nullptr);
  ASSERT_TRUE(inside.posted);
  // Both must hold at once: the version check has started, and the toast waits with its full 200
  // ms delay.
  EXPECT_EQ(Screen()->Server().GetState(), CSongServerClient::kVersionCheck);
  ASSERT_TRUE(Screen()->HasPendingCall());
  EXPECT_EQ(Screen()->GetPendingCode(), CMusicGameContainer::kCallToast);
  EXPECT_EQ(Screen()->GetPendingDelay(), 200u);
  pump.RunFor(200);
  ASSERT_NE(GetCurrentToast(), nullptr);
  EXPECT_EQ(Narrow(GetCurrentToast()->Content().Label().GetText()), "Again");
  EXPECT_FALSE(Screen()->HasPendingCall());
  // Lets the version check finish before TearDown shuts the application and the server address
  // down.
  ASSERT_TRUE(Settle([&] { return Idle(); }));
}

class MainScreenGolden : public MainScreenTest {
 protected:
  void Compare(const char* name) {
    // Gives outstanding paint work time to reach the frame before it is taken.
    pump.RunFor(100);
    const plat::Frame f = System().GetFrame();
    testing_support::ExpectFrameMatchesGolden(f, f.width, f.height, std::string("tests/app/fixtures/") + name);
  }
};

TEST_F(MainScreenGolden, TheLibraryPage) {
  // Lets the start-up check finish, so that no change caused by it falls into the picture.
  pump.RunFor(4000);
  Compare("main_screen_library.png");
}

TEST_F(MainScreenGolden, TheHelpPage) {
  pump.RunFor(4000);
  Screen()->OnCommand(kHelpTabId, YBN_CLICKED, 0);
  // The end of the page, with its links.
  CYRichLabel& help = Screen()->HelpLabel();
  YRect page;
  ASSERT_TRUE(help.GetClientRect(&page));
  // The page must be longer than its window, or the scroll below would have no effect and the
  // picture would show the top.
  ASSERT_GT(help.GetContentHeight(), page.bottom - page.top);
  // The largest scroll position is the content height less the visible height: 900 pixels of text
  // in a 600 pixel window scroll to 300.
  help.SetScrollPos(0, help.GetContentHeight() - (page.bottom - page.top));
  Compare("main_screen_help.png");
}

}  // namespace
