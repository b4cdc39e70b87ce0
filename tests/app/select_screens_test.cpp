// The track and instrument selection screens on the headless window backend, the virtual clock and
// the fake wave device with the real engine: the track rows of a song found in either place, the
// alert when no row is checked, the chosen part reaching the song and the main screen (a recording
// stand-in for view 3000), the preview's pause, resume and hand-over to another row at its first
// note, and the instrument screen's selection and result.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/select/CSelectProgramView.h"
#include "app/select/CSelectSongView.h"
#include "app/select/CSelectTrackView.h"
#include "app/select/SelectScreenIds.h"
#include "app/widgets/ViewBarEntries.h"
#include "base/files/AppPaths.h"
#include "platform/audio/FakeWaveOut.h"
#include "platform/audio/WaveOutSetting.h"
#include "songs/InstrumentList.h"
#include "songs/SongInfo.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/sound/players/MidiPlayerTestSupport.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/CYLabel.h"
#include "ui/controls/CYTitle.h"
#include "ui/popups/CYAlertDialog.h"

namespace {

using testing_support::Narrow;
using testing_support::Wide;

// One OnCommand call, argument for argument. The defaulted equality lets a test compare a whole
// sequence at once, so an extra, missing or reordered report fails as surely as a wrong value.
struct Report {
  uint32_t id;
  int code;
  intptr_t param;
  bool operator==(const Report&) const = default;
};

// The main screen's place: records what the selection screens send it.
class CRecordingContainer : public CYContainer {
 public:
  // Notes the call before passing it on, so the record is there whatever the base class then does
  // with the command.
  void OnCommand(uint32_t id, int code, intptr_t param) override {
    reports.push_back({id, code, param});
    CYContainer::OnCommand(id, code, param);
  }
  std::vector<Report> reports;
};

// The content is a plain member, so its records live exactly as long as the view and a test can
// read main->content.reports after another screen has closed.
class CMainStandIn : public CYView {
 public:
  CYContainer* GetContent() override { return &content; }
  CRecordingContainer content;
};

// A song of three parts at 1041 us a tick: piano on channel 0 from tick 480 (500 ms), violin on
// channel 1 from tick 1440 (1500 ms), drums on channel 9 (no program change) from tick 960.
midi_bytes::Bytes ThreePartSong() {
  // A tick is 500000 / 480 = 1041 us once the fraction is dropped, so the drums at tick 960 begin
  // after 999,360 us, just short of a second. The parts start at different times on purpose: a
  // preview that begins at the wrong part's first note shows up in the player's position.
  return midi_test::Song(480, {{0, 0}, {1, 40}}, {},
                         {{480, 0, 60, 480}, {960, 9, 36, 120}, {1440, 1, 67, 960}, {2400, 0, 64, 480}}, 480);
}

// Instrument names keep their spaces as no-break spaces.
std::string Text(const YWCHAR* text, intptr_t length = -1) {
  // A negative length means the text ends at its terminator; otherwise exactly that many units are
  // taken, and the text need not be terminated. Null gives an empty string. The no-break spaces
  // are replaced before narrowing, so tests can write names such as "Acoustic Grand Piano" with
  // ordinary spaces.
  std::u16string wide = !text ? u"" : length < 0 ? std::u16string(text) : std::u16string(text, length);
  std::replace(wide.begin(), wide.end(), u'\u00a0', u' ');
  return Narrow(wide);
}

// Takes the item's stored length rather than looking for a terminator. A null item reads as "",
// which fails a name comparison instead of crashing.
std::string Text(const YListItem* item) { return item ? Text(item->text1, item->text1Length) : ""; }

// The row's item data is the address of one of the model's event lists, not a copy. Tests depend
// on that: they compare addresses to find the muted lists and subtract the start of the model's
// lists to get an index.
const YMidiEventList* ListOfRow(CYListBox& list, int row) {
  return reinterpret_cast<const YMidiEventList*>(list.GetItemData(row));
}

class SelectScreens : public apptest::AppTest {
 protected:
  void SetUp() override {
    // Comes before the rest of the set-up so that no later step sees another program folder. The
    // three.mid written at the end lands in this folder, where a plain song name can find it.
    ASSERT_EQ(SetAppFolder(Wide(dir.path()).c_str()), 1);
    AppTest::SetUp();
    SetViewBarLookup(FindViewBarEntry);
    // Chosen before any selection screen exists, because the track list brings its own player with
    // it.
    plat::SetWaveOutSetting("fake");
    ASSERT_EQ(LoadInstrumentList(), 1);
    ASSERT_EQ(app.InitInstance(), 1);
    // Shown first so that it lies beneath the screen under test; a screen that closes properly
    // leaves this view on top.
    main = Register(new CMainStandIn, 5, kMainScreenViewId);
    ASSERT_EQ(ShowView(main), 1);
    pump.RunUntilIdle();
    const auto bytes = ThreePartSong();
    dir.Write("three.mid", std::string(bytes.begin(), bytes.end()));
  }
  void TearDown() override {
    // A test that failed halfway may leave an alert open. Each dialog gets 100 ms to go away
    // before the top view is looked at again, and a dialog that refuses to close ends the loop,
    // which would otherwise spin forever.
    while (GetTopView() && GetTopView()->IsKindOf(YRUNTIME_CLASS(CYDialog))) {
      if (!static_cast<CYDialog*>(GetTopView())->Close(YDR_CANCEL, 0)) break;
      pump.RunFor(100);
    }
    AppTest::TearDown();
    FreeInstrumentList();
    plat::SetWaveOutSetting(nullptr);
  }
  // Counted and registered the way the application registers its screens.
  template <typename View>
  View* Register(View* view, uint32_t flags, uint32_t id) {
    // Reference counting is switched on before the view is set up and pushed. This does not show
    // the view: the caller still has to fill it in and call ShowView. The pointer returned is the
    // one passed in, and tests never delete it.
    view->EnableRefCount();
    view->LoadDefaults(flags);
    view->Setup(flags, id);
    PushView(view);
    return view;
  }
  // The song is set before the view is shown, and null is accepted for a screen with no rows. The
  // checks here are EXPECT, since a gtest ASSERT cannot be used in a function that returns a
  // value.
  CSelectTrackContainer* ShowTracks(SongInfo* song) {
    auto* view = Register(new CSelectTrackView, 0, kSelectTrackViewId);
    auto* tracks = static_cast<CSelectTrackContainer*>(view->GetContent());
    tracks->SetSong(song);
    EXPECT_EQ(ShowView(view), 1);
    pump.RunUntilIdle();
    return tracks;
  }
  // The whole array is cleared first because a test reuses one SongInfo for names of different
  // lengths: "three.mid" written over "sub/three.mid" would otherwise read "three.mid.mid". The
  // clearing also supplies the terminator, so the name must be shorter than the array.
  static void Name(SongInfo& song, const std::u16string& file) {
    std::fill(std::begin(song.fileName), std::end(song.fileName), 0);
    std::copy(file.begin(), file.end(), song.fileName);
  }
  // A tap at client point (x, y) of a window.
  void Tap(CYWindow* window, int x, int y) {
    // The point goes from client to root window coordinates in place, then the root window's own
    // position is added, as the injected events are placed on the screen. A failed ASSERT leaves
    // only this helper; the test that called it goes on.
    YPoint p{x, y};
    YRect root;
    ASSERT_TRUE(window->ClientPointToRoot(&p));
    ASSERT_TRUE(window->GetRoot()->GetWindowRectInParent(&root));
    System().InjectButton(root.left + p.x, root.top + p.y, true);
    System().InjectButton(root.left + p.x, root.top + p.y, false);
    pump.RunUntilIdle();
  }
  // A tap on the part of a row.
  void TapPart(CYListBox& list, int row, int part) {
    YRect r;
    ASSERT_EQ(list.GetItemRect(row, &r), 3);
    const int y = (r.top + r.bottom) / 2;
    // Asks the list's own hit test where the part begins instead of assuming a layout, so the
    // tests survive a change of cell or button size. The tap lands one pixel past the first hit: a
    // part starting at x = 40 is tapped at 41, off its edge.
    for (int x = r.left; x < r.right; ++x) {
      if (list.HitTestPart(row, x, y) == part) return Tap(&list, x + 1, y);
    }
    FAIL() << "row " << row << " has no part " << part;
  }
  // Goes through a real click in the middle of the title's left button. Tests that call OnBack
  // directly cover the Back key instead.
  void TapBack(CYView* view) {
    ASSERT_NE(view->GetTitle(), nullptr);
    CYButton* back = view->GetTitle()->GetLeftButton();
    ASSERT_NE(back, nullptr);
    YRect r;
    ASSERT_TRUE(back->GetClientRect(&r));
    Tap(back, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Looks rows up by channel so that tests need not assume their order. The first match wins, and
  // -1 means that no row plays the channel.
  int RowOfChannel(CYListBox& list, int channel) {
    for (int row = 0; row < list.GetItemCount(); ++row) {
      if (ListOfRow(list, row)->channel == channel) return row;
    }
    return -1;
  }
  // The first frame the device played since the last ClearPlayed that is not near silence, or -1.
  int FirstSoundFrame() {
    // PlayedSize counts bytes, two to a sample, and the samples of the two channels alternate, so
    // a sample's index is halved to give its frame. Sample 4410, for example, is frame 2205.
    std::vector<int16_t> played(fake.PlayedSize() / 2);
    fake.CopyPlayed(0, reinterpret_cast<uint8_t*>(played.data()), played.size() * 2);
    for (size_t i = 0; i < played.size(); ++i)
      if (std::abs(int{played[i]}) > 200) return static_cast<int>(i / 2);
    return -1;
  }

  // The whole screen against tests/app/fixtures/<name>.
  void CompareGolden(const char* name) {
    // Compares what is on the screen now, so callers first run the pump until idle to let pending
    // painting finish.
    const plat::Frame f = System().GetFrame();
    testing_support::ExpectFrameMatchesGolden(f, f.width, f.height, std::string("tests/app/fixtures/") + name);
  }

  testing_support::TempDir dir;
  plat::FakeWaveOut fake;
  apptest::CTestApp app;
  // Borrowed: the view belongs to the view stack and is gone once CloseAllViews has run.
  CMainStandIn* main = nullptr;
};

// The (channel, program) of every row, or of every list that makes one.
using Parts = std::vector<std::pair<int, int>>;

Parts RowsOf(CYListBox& list) {
  Parts parts;
  for (int row = 0; row < list.GetItemCount(); ++row)
    parts.push_back({ListOfRow(list, row)->channel, ListOfRow(list, row)->program});
  return parts;
}

// Works out the expected rows from a model of its own, independent of the screen. A list counts
// only when it has both a channel and a program; the drums qualify although the song gives them no
// program change. Order is kept, so comparing with RowsOf checks the order of the rows too.
Parts PartsOf(const YWCHAR* path) {
  YMidiSong model;
  EXPECT_EQ(model.LoadFile(path), 1);
  Parts parts;
  for (uint32_t i = 0; i < model.listCount; ++i) {
    const YMidiEventList& l = model.lists[i];
    if (l.channel >= 0 && l.program >= 0) parts.push_back({l.channel, l.program});
  }
  return parts;
}

TEST_F(SelectScreens, RowsComeFromTheBuiltInCopyThenTheProgramFolderAndOnlyForAPlainName) {
  // Under the built-in song's name, a copy in the program folder that the built-in one hides.
  const auto bytes = ThreePartSong();
  dir.Write("ode-to-joy.mid", std::string(bytes.begin(), bytes.end()));
  // The file really exists at this path, so an empty list for "sub/three.mid" comes from the form
  // of the name and not from a missing file.
  dir.Write("sub/three.mid", std::string(bytes.begin(), bytes.end()));
  const Parts three = PartsOf(Wide(dir.File("three.mid")).c_str());
  const Parts builtin = PartsOf(u"default/ode-to-joy.mid");
  ASSERT_EQ(three.size(), 3u);
  ASSERT_FALSE(builtin.empty());
  // Without this difference the ode-to-joy case would pass whichever of the two copies was read.
  ASSERT_NE(builtin, three);
  const struct {
    std::u16string file;
    Parts rows;
  } cases[] = {{u"three.mid", three},  {u"ode-to-joy.mid", builtin}, {u"missing.mid", {}},
               {u"sub/three.mid", {}}, {u"../three.mid", {}},        {u"C:three.mid", {}}};
  SongInfo song;
  CSelectTrackContainer* tracks = ShowTracks(nullptr);
  EXPECT_EQ(tracks->GetList().GetItemCount(), 0);
  for (const auto& c : cases) {
    // The list of the previous song goes first: every case starts from three rows.
    Name(song, u"three.mid");
    tracks->SetSong(&song);
    ASSERT_EQ(tracks->GetList().GetItemCount(), 3);
    Name(song, c.file);
    tracks->SetSong(&song);
    EXPECT_EQ(RowsOf(tracks->GetList()), c.rows) << Narrow(c.file);
  }
}

TEST_F(SelectScreens, EachPartIsARadioRowWithItsInstrumentAndTheSongsPartIsChecked) {
  SongInfo song;
  Name(song, u"three.mid");
  YMidiSong model;
  ASSERT_EQ(model.LoadFile(Wide(dir.File("three.mid")).c_str()), 1);
  // song.chn holds an index into the model's lists, not a MIDI channel, so the violin's index is
  // looked up by its channel. A separate load of the same file gives the same index as the
  // screen's model.
  for (uint32_t i = 0; i < model.listCount; ++i)
    if (model.lists[i].channel == 1) song.chn = static_cast<int>(i);
  CSelectTrackContainer* tracks = ShowTracks(&song);
  CTrackListBox& list = tracks->GetList();
  ASSERT_EQ(list.GetItemCount(), 3);
  int percussive = -1;
  const std::string drums = Text(GetInstrumentName(9, 0, &percussive));
  // The drums' name and cell are asked of the instrument list instead of being written out. The
  // other cells are the program's family: the violin is program 40, and 40 / 8 = 5.
  const struct {
    int channel;
    std::string name;
    int cell;
  } rows[] = {{0, "Acoustic Grand Piano", 0}, {1, "Violin", 5}, {9, drums, percussive}};
  for (const auto& r : rows) {
    const int row = RowOfChannel(list, r.channel);
    ASSERT_GE(row, 0) << r.channel;
    const YListItem* item = list.GetItem(row);
    EXPECT_EQ(item->flags & (YLI_BOX_MASK | YLI_BORROWED_TEXT), 0x3010u);
    EXPECT_EQ(Text(item), r.name);
    EXPECT_EQ(item->cell, r.cell) << r.name;
    EXPECT_EQ(list.GetItemCheck(row), r.channel == 1) << r.name;
  }
  EXPECT_EQ(list.GetCurSel(), RowOfChannel(list, 1));
  // The row is a Program.png cell and 1 mm high; the button is 2 mm lower, 4:3.
  EXPECT_EQ(list.GetButtonHeight(), list.GetRowHeight() - UnitsToPixels(8, 1));
  EXPECT_EQ(list.GetButtonWidth(), list.GetButtonHeight() * 4 / 3);
}

TEST_F(SelectScreens, LeavingWithNoRowCheckedShowsTheAlertAndStaysThenTheCheckedPartIsTaken) {
  SongInfo song;
  Name(song, u"three.mid");
  CSelectTrackContainer* tracks = ShowTracks(&song);
  CYView* view = tracks->GetView();
  // The song names no part yet, so no row may start out checked; otherwise Back would leave
  // without asking.
  for (int row = 0; row < tracks->GetList().GetItemCount(); ++row) ASSERT_EQ(tracks->GetList().GetItemCheck(row), 0);

  TapBack(view);
  CYView* top = GetTopView();
  ASSERT_TRUE(top && top->IsKindOf(YRUNTIME_CLASS(CYAlertDialog)));
  auto* alert = static_cast<CYAlertDialog*>(top);
  EXPECT_EQ(Narrow(alert->Content().Label().GetText()), "Please selected one channel!");
  ASSERT_NE(alert->GetRecord()->title, nullptr);
  EXPECT_EQ(Narrow(alert->GetRecord()->title->GetText()), "Track select");
  ASSERT_NE(alert->GetRecord()->buttons[0], nullptr);
  EXPECT_EQ(alert->GetRecord()->buttons[1], nullptr);
  // The alert answers to the track container, which is how the screen learns that it was
  // dismissed.
  EXPECT_EQ(alert->GetRecord()->listener, tracks);
  EXPECT_TRUE(main->content.reports.empty());
  alert->OnButton(1);
  pump.RunFor(100);
  EXPECT_EQ(GetTopView(), view);
  // The Back key asks the same.
  EXPECT_EQ(view->OnBack(), 1);
  pump.RunUntilIdle();
  ASSERT_TRUE(GetTopView()->IsKindOf(YRUNTIME_CLASS(CYAlertDialog)));
  static_cast<CYDialog*>(GetTopView())->OnButton(1);
  pump.RunFor(100);
  ASSERT_EQ(GetTopView(), view);

  // The violin's box, then Back.
  CTrackListBox& list = tracks->GetList();
  const int violin = RowOfChannel(list, 1);
  // The difference of the two pointers is the list's index in the model. It is taken before Back,
  // for comparison with what the screen then writes to the song.
  const int index = static_cast<int>(ListOfRow(list, violin) - tracks->GetModel().lists);
  TapPart(list, violin, YLBP_BOX);
  ASSERT_EQ(list.GetItemCheck(violin), 1);
  TapBack(view);
  EXPECT_EQ(song.chn, index);
  EXPECT_EQ(song.track, 1);
  EXPECT_EQ(song.prg, 40);
  EXPECT_EQ(Text(song.instrumentName), "Violin");
  // Exactly one report: the two refused attempts to leave sent nothing to the main screen.
  EXPECT_EQ(main->content.reports, (std::vector<Report>{{3004, 3005, 0}}));
  EXPECT_EQ(GetTopView(), main);
}

TEST_F(SelectScreens, PreviewPausesResumesAndAnotherRowStartsAHundredMsLaterAtItsFirstNote) {
  SongInfo song;
  Name(song, u"three.mid");
  CSelectTrackContainer* tracks = ShowTracks(&song);
  CTrackListBox& list = tracks->GetList();
  CYMidiDataPlayer& player = list.GetPlayer();
  ASSERT_TRUE(player.HasSynth());
  const int piano = RowOfChannel(list, 0), violin = RowOfChannel(list, 1);

  TapPart(list, piano, YLBP_EXTRA);
  EXPECT_EQ(list.GetPreviewingRow(), piano);
  // 98 ms and then 2 more bracket the delay of 100: a preview that starts early fails the first
  // check, one that starts late fails the second.
  pump.RunFor(98);  // the tap's own ms are past
  EXPECT_EQ(player.GetState(), kWaveStopped);
  pump.RunFor(2);
  ASSERT_EQ(player.GetState(), kWavePlaying);
  EXPECT_EQ(player.GetSong(), &tracks->GetModel());
  // Tick 480 at 1041 us a tick, rounded up to a ms.
  EXPECT_EQ(player.GetPositionMs(), 500);
  // The preview plays the whole song with every list but the row's own muted, so the flag must
  // differ from list to list exactly by that address.
  for (uint32_t i = 0; i < tracks->GetModel().listCount; ++i) {
    const YMidiEventList& l = tracks->GetModel().lists[i];
    EXPECT_EQ((l.flags & kMidiListMuted) != 0, &l != ListOfRow(list, piano)) << i;
  }
  // A tap on the row already being previewed pauses it, and the next one resumes it, without the
  // 100 ms wait of a fresh start.
  TapPart(list, piano, YLBP_EXTRA);
  EXPECT_EQ(player.GetState(), kWavePaused);
  TapPart(list, piano, YLBP_EXTRA);
  EXPECT_EQ(player.GetState(), kWavePlaying);

  // The hand-over has two stages. The list names the new row and the player drops its song at
  // once; only then does a new wait of 100 ms run before the violin starts.
  TapPart(list, violin, YLBP_EXTRA);
  EXPECT_EQ(list.GetPreviewingRow(), violin);
  EXPECT_EQ(player.GetState(), kWaveStopped);
  EXPECT_EQ(player.GetSong(), nullptr);
  pump.RunFor(98);
  EXPECT_EQ(player.GetState(), kWaveStopped);
  // Drops what the piano left in the record, so the first sound found below can only belong to the
  // new preview.
  fake.ClearPlayed();
  pump.RunFor(2);
  ASSERT_EQ(player.GetState(), kWavePlaying);
  // 1440 x 1041 us = 1,499,040 us, rounded up to 1500 ms.
  EXPECT_EQ(player.GetPositionMs(), 1500);  // tick 1440
  ASSERT_TRUE(fake.CompleteNext());
  const int onset = FirstSoundFrame();
  // Needed beside the upper bound: silence gives -1, which would pass as less than 2205.
  EXPECT_GE(onset, 0);
  EXPECT_LT(onset, 2205) << "the violin sounds within the first 50 ms";
  // Its stop notice came after the hand-over and left the new preview playing.
  pump.RunFor(200);
  EXPECT_EQ(player.GetState(), kWavePlaying);
  // A new song stops the preview, and so does Back.
  tracks->SetSong(&song);
  EXPECT_EQ(player.GetState(), kWaveStopped);
  EXPECT_EQ(list.GetPreviewingRow(), -1);
  TapPart(list, piano, YLBP_EXTRA);
  pump.RunFor(100);
  ASSERT_EQ(player.GetState(), kWavePlaying);
  // Checks a row while the piano is still playing, because Back with no row checked would raise
  // the alert and keep the screen open.
  TapPart(list, violin, YLBP_BOX);
  TapBack(tracks->GetView());
  EXPECT_EQ(player.GetState(), kWaveStopped);
  EXPECT_EQ(list.GetPreviewingRow(), -1);
}

TEST_F(SelectScreens, AScreenReleasedWhileItsPreviewsNoticesWaitHearsNothingMore) {
  SongInfo song;
  Name(song, u"three.mid");
  CSelectTrackContainer* tracks = ShowTracks(&song);
  CTrackListBox& list = tracks->GetList();
  TapPart(list, RowOfChannel(list, 0), YLBP_EXTRA);
  pump.RunFor(100);
  ASSERT_EQ(list.GetPlayer().GetState(), kWavePlaying);
  // Stopping posts a notice for 50 ms later; the second row's start waits 100 ms.
  TapPart(list, RowOfChannel(list, 1), YLBP_EXTRA);
  CloseAllViews();  // every view, the track screen's list and player with them, is freed
  // Runs past both waiting times. Nothing is checked afterwards: the test holds if neither the
  // notice nor the delayed start reaches the freed list and player, and from here on tracks and
  // list must not be used.
  pump.RunFor(200);
}

TEST_F(SelectScreens, TheTrackScreenWithAPreviewMatchesTheGoldenPicture) {
  SongInfo song;
  Name(song, u"three.mid");
  YMidiSong model;
  ASSERT_EQ(model.LoadFile(Wide(dir.File("three.mid")).c_str()), 1);
  for (uint32_t i = 0; i < model.listCount; ++i)
    if (model.lists[i].channel == 1) song.chn = static_cast<int>(i);
  CSelectTrackContainer* tracks = ShowTracks(&song);
  // Previews the piano while the violin is the checked part, so the picture shows the two states
  // on different rows.
  TapPart(tracks->GetList(), RowOfChannel(tracks->GetList(), 0), YLBP_EXTRA);
  pump.RunFor(100);
  ASSERT_EQ(tracks->GetList().GetPlayer().GetState(), kWavePlaying);
  pump.RunUntilIdle();
  CompareGolden("select_tracks.png");
}

class ProgramScreen : public SelectScreens {
 protected:
  // Each call registers a further view under the same id, so a test can go through several
  // programs in turn, provided it leaves one screen before opening the next.
  CSelectProgramContainer* ShowPrograms(int program) {
    auto* view = Register(new CSelectProgramView, 0, kSelectProgramViewId);
    auto* programs = static_cast<CSelectProgramContainer*>(view->GetContent());
    programs->SetProgram(program);
    EXPECT_EQ(ShowView(view), 1);
    pump.RunUntilIdle();
    return programs;
  }
};

TEST_F(ProgramScreen, AProgramSelectsItsFamilyAndInstrumentAndBackReportsIt) {
  // A family is eight programs wide: 40 / 8 = 5, 73 / 8 = 9 and 0 / 8 = 0. Program 0 also shows
  // that zero is a real choice and not taken as none.
  const struct {
    int program;
    int family;
    std::string familyName, instrument;
  } cases[] = {{40, 5, "Strings", "Violin"}, {73, 9, "Pipe", "Flute"}, {0, 0, "Piano", "Acoustic Grand Piano"}};
  for (const auto& c : cases) {
    CSelectProgramContainer* programs = ShowPrograms(c.program);
    CYListBox& families = programs->GetFamilies();
    CYListBox& instruments = programs->GetInstruments();
    // 128 programs in eights make 16 families, and the list has one more.
    EXPECT_EQ(families.GetItemCount(), 17);
    ASSERT_EQ(families.GetCurSel(), c.family);
    EXPECT_EQ(Text(families.GetItem(c.family)), c.familyName);
    EXPECT_EQ(families.GetItem(c.family)->cell, c.family);
    EXPECT_EQ(Text(instruments.GetItem(instruments.GetCurSel())), c.instrument);
    TapBack(programs->GetView());
    // Looks only at the last report, since those of the earlier cases stay in the record. The
    // third value carries the program.
    EXPECT_EQ(main->content.reports.back(), (Report{3006, 3007, c.program}));
    EXPECT_EQ(GetTopView(), main);
  }
}

TEST_F(ProgramScreen, MatchesTheGoldenPicture) {
  ShowPrograms(73);
  CompareGolden("select_programs.png");
}

TEST_F(ProgramScreen, AFamilyTapListsItsInstrumentsAndTheChosenOneIsReported) {
  CSelectProgramContainer* programs = ShowPrograms(40);
  CYListBox& families = programs->GetFamilies();
  CYListBox& instruments = programs->GetInstruments();
  TapPart(families, 4, YLBP_BODY);  // Bass: 32 to 39
  ASSERT_EQ(families.GetCurSel(), 4);
  ASSERT_EQ(instruments.GetItemCount(), 8);
  // A newly chosen family starts at its first instrument.
  EXPECT_EQ(instruments.GetCurSel(), 0);
  EXPECT_EQ(Text(instruments.GetItem(0)), "Acoustic Bass");
  // Row 2 of a family that starts at 4 x 8 = 32 is program 34, the value reported below. The
  // family tap by itself reports nothing.
  TapPart(instruments, 2, YLBP_BODY);
  EXPECT_EQ(programs->GetView()->OnBack(), 1);
  EXPECT_EQ(main->content.reports, (std::vector<Report>{{3006, 3007, 34}}));
  EXPECT_EQ(GetTopView(), main);
}

// One registered view is shown twice, left first by the title button and then by the Back key, so
// closing it must not free it. Neither way out sends the main screen a command.
TEST_F(SelectScreens, TheSongScreensBackClosesIt) {
  auto* view = Register(new CSelectSongView, 0, kSelectSongViewId);
  ASSERT_EQ(ShowView(view), 1);
  pump.RunUntilIdle();
  TapBack(view);
  EXPECT_EQ(GetTopView(), main);
  ASSERT_EQ(ShowView(view), 1);
  pump.RunUntilIdle();
  EXPECT_EQ(view->OnBack(), 1);
  EXPECT_EQ(GetTopView(), main);
  EXPECT_TRUE(main->content.reports.empty());
}

}  // namespace
