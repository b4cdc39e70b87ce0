// The main screen's widgets on the headless window layer: the stars of a best score, the view-bar
// table, the download badges of the tab bar and the song list, the preview button's hit part, and
// golden pictures of both widgets.
#include <algorithm>
#include <cstdlib>

#include "app/widgets/CMgToolBar.h"
#include "app/widgets/CSongListBox.h"
#include "app/widgets/CountBadge.h"
#include "app/widgets/ViewBarEntries.h"
#include "songs/SongCatalogue.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/CYImgList.h"

namespace {

using namespace wndtest;

// Checks the star cells, the view-bar rows, and how the song list and the tab bar lay out, draw
// and report. Two tests call plain functions; the others build real controls inside a view, run
// the message pump until it is idle, and then read pixels, item positions, hit parts or the log of
// the view's messages. Badges are found by their red colour in the drawn frame. The song records
// belong to the fixture and are reached through slots of its tree, which the controls hold as item
// data.
constexpr uint32_t kBadgeRed = 0xFFE53935;

// Every full ten points fill half a star, and a cell holds 0, 1 or 2 halves. A score of 55 gives
// five halves, so 2, 2, 1, 0, 0, and 9 gives none. The clamp has to come before any conversion to
// an integer, since 1e30 does not fit into one.
TEST(Stars, CellsFollowTheBestScoreClampedToZeroToHundred) {
  struct Case {
    float score;
    int cells[5];
  } cases[] = {
      {55, {2, 2, 1, 0, 0}}, {100, {2, 2, 2, 2, 2}},   {9, {0, 0, 0, 0, 0}},
      {-5, {0, 0, 0, 0, 0}}, {1e30f, {2, 2, 2, 2, 2}}, {30, {2, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int cells[5];
    StarCellsForScore(c.score, cells);
    EXPECT_TRUE(std::equal(cells, cells + 5, c.cells)) << c.score;
  }
}

TEST(ViewBar, RowsByViewId) {
  const YViewBarRow* play = FindViewBarEntry(3001);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->barStyle, 3);
  EXPECT_EQ(play->left.commandId, 0u);
  EXPECT_EQ(play->right.commandId, 0u);
  EXPECT_EQ(FindViewBarEntry(3003), nullptr);
  EXPECT_EQ(FindViewBarEntry(0), nullptr);
  EXPECT_EQ(FindViewBarEntry(3000)->barStyle, 5);
  // The left button's command is the view's id plus one, so view 3002 sends 3003. That number is a
  // command and not a view, which is why looking it up above finds nothing.
  for (uint32_t id : {3002u, 3004u, 3006u}) {
    const YViewBarRow* row = FindViewBarEntry(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->barStyle, 0);
    EXPECT_EQ(row->left.commandId, id + 1);
    EXPECT_EQ(row->left.kind, 1);
    EXPECT_EQ(row->right.commandId, 0u);
  }
}

class Widgets : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    view = Make("view", nullptr, {0, 0, 480, 320}, 0, YWF_VIEW);
  }
  // The view goes before the base fixture takes down what the view runs on.
  void TearDown() override {
    view->Destroy();
    ControlTest::TearDown();
  }
  // The record belongs to the fixture, and the tree holds a pointer to it. What is returned is the
  // slot in the tree, which serves as the parent of further records and as the item data of a
  // control. A null parent adds at the top level.
  SongInfo** AddRecord(SongInfo** parent, const YWCHAR* title, int isFolder) {
    auto* info = new SongInfo;
    info->AddTitle(u"default", title);
    info->SelectTitle();
    info->folder = isFolder;
    records.push_back(info);
    return tree.InsertValue(parent, info);
  }
  // The bounding box of the badge's red pixels inside r; empty when there are none.
  YRect RedBox(const YRect& r) const {
    // Starts inside out, so that the first red pixel sets all four sides. Right and bottom are
    // exclusive: a single pixel at (5, 7) gives {5, 7, 6, 8}. With no red pixel the box stays
    // inside out and becomes all zeros, so the tests ask for right == 0.
    YRect box{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Near(Pixel(x, y), kBadgeRed)) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box.right > box.left ? box : YRect{0, 0, 0, 0};
  }
  void CompareGolden(const char* name, int width, int height) {
    const plat::Frame f = system->GetFrame();
    testing_support::ExpectFrameMatchesGolden(f, width, height, std::string("tests/app/fixtures/") + name);
  }
  // Runs after TearDown, when the controls whose items refer to the records have been destroyed.
  ~Widgets() override {
    for (SongInfo* info : records) delete info;
  }

  CLogWnd* view = nullptr;
  SongTree tree{16};
  std::vector<SongInfo*> records;
};

constexpr int kRow = 48;

class SongList : public Widgets {
 protected:
  // Builds six rows of 48 pixels, 288 in all, so they fit into the 320 pixels of the list without
  // scrolling. The tests address rows by index and by y, so a change in the order here moves their
  // coordinates.
  void SetUp() override {
    Widgets::SetUp();
    list = new CSongListBox;
    list->EnableRefCount();
    ASSERT_EQ(list->Create(0, 7, view, YWF_FOCUSABLE_CONTROL), 1);
    list->SetRedraw(1);
    list->SetRowHeight(kRow);
    const YRect r{0, 0, 400, 320};
    list->Move(&r);
    CYImgList* buttons = list->GetSongButtons();
    ASSERT_NE(buttons, nullptr);
    SongInfo** folder = AddRecord(nullptr, u"Classical", 1);
    (*folder)->songsToDownload = 12;
    SongInfo** empty = AddRecord(nullptr, u"Folk", 1);
    // The rows are 0 the "Classical" header, 1 "Folk", 2 "Classical" as a folder, and 3 to 5 the
    // songs "Minuet", "Canon" and "Lullaby".
    Add(YSLI_HEADER, folder, buttons, YSBC_HEADER);
    Add(0, empty, buttons, YSBC_FOLDER);
    Add(0, folder, buttons, YSBC_FOLDER);
    const struct {
      const YWCHAR* title;
      float best;
      int prg, ly, download;
    } songs[] = {{u"Minuet", 55, 0, 1, 0}, {u"Canon", 100, 41, 0, 1}, {u"Lullaby", 9, 200, 1, 1}};
    for (const auto& s : songs) {
      SongInfo** song = AddRecord(folder, s.title, 0);
      (*song)->SetBestScore(s.best);
      (*song)->prg = s.prg;
      (*song)->ly = s.ly;
      (*song)->needsDownload = s.download;
      Add(YLI_TEXT_STYLE2, song, buttons, YSBC_SONG);
    }
    // Marks "Canon" as being previewed, so that the golden picture shows that state too.
    list->GetItem(4)->flags |= YSLI_PREVIEWING;
    pump.RunUntilIdle();
    // Drops the messages of the set-up, so that the log holds what the test itself causes.
    g_log.clear();
  }
  void TearDown() override {
    list->Destroy();
    Widgets::TearDown();
  }
  void Add(uint32_t flags, SongInfo** record, CYImgList* icons, int cell) {
    const int i = list->AddItem(flags);
    list->SetItemText(i, (*record)->title, -1, nullptr, 0);
    list->SetItemIcon(i, icons, cell);
    // The item holds the slot in the tree, not the record, so a reader of the item data has to
    // dereference twice.
    list->SetItemData(i, reinterpret_cast<uintptr_t>(record));
  }
  CSongListBox* list = nullptr;
};

TEST_F(SongList, AFolderBadgeShowsOnlyAPositiveCountAndIsAtLeastAsWideAsHigh) {
  EXPECT_EQ(RedBox({0, kRow, 400, 2 * kRow}).right, 0);  // "Folk": 0 to download
  // Row 2 is "Classical", with 12 songs to download.
  const YRect badge = RedBox({0, 2 * kRow, 400, 3 * kRow});
  ASSERT_GT(badge.right, 0);
  EXPECT_EQ(badge.top, 2 * kRow);
  EXPECT_GE(badge.right - badge.left, badge.bottom - badge.top);
  // "Canon" and "Lullaby" are marked for download, yet a song row shows no badge for it.
  EXPECT_EQ(RedBox({0, 3 * kRow, 400, 6 * kRow}).right, 0);  // songs have no badge
}

TEST_F(SongList, ThePreviewButtonEndsOneMillimetreFromTheRightAndItsReleaseReports1313) {
  int w = 0, h = 0;
  list->GetSongButtons()->GetCellSize(&w, &h);
  const int m = UnitsToPixels(4, 1);
  const int y = 3 * kRow + 5;
  // The button covers x from 400 - m - w to 400 - m - 1. The four checks on row 3 take the first
  // and the last pixel inside and the first one outside on each side.
  EXPECT_EQ(list->HitTestPart(3, 400 - m - w, y), YLBP_EXTRA);
  EXPECT_EQ(list->HitTestPart(3, 400 - m - 1, y), YLBP_EXTRA);
  EXPECT_EQ(list->HitTestPart(3, 400 - m, y), YLBP_BODY);
  EXPECT_EQ(list->HitTestPart(3, 400 - m - w - 1, y), YLBP_BODY);
  EXPECT_EQ(list->HitTestPart(2, 400 - m - 1, 2 * kRow + 5), YLBP_BODY);  // a folder has no button
  EXPECT_EQ(list->HitTestPart(0, 400 - m - 1, 5), YLBP_BODY);             // nor the header
  // A pixel at the far left of the row, well away from the button, shows whether the row's
  // background changes.
  const uint32_t before = Pixel(10, y);
  system->InjectButton(400 - m - w / 2, y, true);
  pump.RunUntilIdle();
  EXPECT_FALSE(list->GetItem(3)->flags & YLI_PRESSED);
  EXPECT_EQ(Pixel(10, y), before);  // the row is not drawn pressed
  system->InjectButton(400 - m - w / 2, y, false);
  pump.RunUntilIdle();
  bool reported = false;
  // The parts are the control id 7 given to Create, the code 1313 and the row index 3. The log may
  // hold other lines, so one match is enough.
  for (const auto& line : g_log) reported |= line == "view:command 7 1313 3";
  EXPECT_TRUE(reported);
}

TEST_F(SongList, LoadingTheDefaultsAgainHoldsTheImageListsOnce) {
  CYImgList* stars = list->GetStars();
  const int count = stars->GetRefCount();
  // A second load must neither replace the image list nor take another reference to it, since a
  // reference that is not given back would keep the list alive for good.
  list->LoadDefaults(0);
  EXPECT_EQ(list->GetStars(), stars);
  EXPECT_EQ(stars->GetRefCount(), count);
}

TEST_F(SongList, MatchesTheGoldenPicture) { CompareGolden("song_list.png", 400, 320); }

class TabBar : public Widgets {};

TEST_F(TabBar, TabsMoveDownTheHelpTabSitsAtTheBottomAndCountsShowAsBadges) {
  auto* bar = new CMgToolBar;
  bar->EnableRefCount();
  ASSERT_EQ(bar->Create(YTBS_VERTICAL | YTBS_EXCLUSIVE, 9, view, YWF_FOCUSABLE_CONTROL), 1);
  bar->SetItemSize(64, 56);
  // The first tab's folder has 12 songs to download and the second has none, so one badge is
  // expected and one must be absent.
  SongInfo** counts[2] = {AddRecord(nullptr, u"A", 1), AddRecord(nullptr, u"B", 1)};
  (*counts[0])->songsToDownload = 12;
  for (int i = 0; i < 5; ++i) {
    bar->AddItem(0, 0);
    bar->SetItemText(i, i == 4 ? u"Help" : u"Tab", -1);
  }
  bar->SetItemData(0, reinterpret_cast<uintptr_t>(counts[0]));
  bar->SetItemData(1, reinterpret_cast<uintptr_t>(counts[1]));
  bar->SetItemCheck(0, 1);
  bar->SetRedraw(1);
  const YRect r{0, 0, 64, 320};
  bar->Move(&r);
  pump.RunUntilIdle();
  const int down = ScaleByDensity(1, 24);
  const int top = (320 - 5 * 56) / 2;  // the group centres its column
  // Five tabs of 56 pixels fill 280 of 320, so a centred column starts at y = 20. The tabs are
  // then moved down by the scaled 24 units, while the last one is placed at the bottom edge, at
  // 320 - 56 = 264.
  EXPECT_EQ(bar->CYButtonGroup::GetItem(0)->y, top + down);
  EXPECT_EQ(bar->CYButtonGroup::GetItem(1)->y, top + down + 56);
  EXPECT_EQ(bar->CYButtonGroup::GetItem(4)->y, 320 - 56);
  const YRect badge = RedBox({0, top + down, 64, top + down + 56});
  ASSERT_GT(badge.right, 0);
  EXPECT_EQ(badge.top, top + down);
  // The badge touches the top edge of its tab but is set in from the left.
  EXPECT_EQ(badge.left, UnitsToPixels(2, 1));
  EXPECT_GE(badge.right - badge.left, badge.bottom - badge.top);
  EXPECT_EQ(RedBox({0, top + down + 56, 64, top + down + 112}).right, 0);
  CompareGolden("tab_bar.png", 64, 320);
  // Destroyed here, before TearDown destroys the view it sits in and before the records its items
  // refer to are deleted.
  bar->Destroy();
}

}  // namespace
