// Labels, title bars and progress bars on the headless window layer: the range rules, the small
// title text, the bar's split column read from the frame, the spinner after three ticks against
// ImageMagick's rotation of its image, and a frame of them all against a committed picture.
#include <cstdlib>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ControlTestFixture.h"
#include "ui/DeviceMetrics.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/CYLabel.h"
#include "ui/controls/CYProgressBar.h"
#include "ui/controls/CYTitle.h"
#include "ui/controls/CYToolBar.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/images/CYImage.h"

namespace {

using namespace wndtest;
using testing_support::SourcePath;

constexpr const YWCHAR* kTitleFile = u"res/DrawableTitle.xml";

class Controls : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    SetDeviceMetric(7, 40);  // the title bar's height
    // White: see-through controls repaint over it.
    view = Make("view", nullptr, {0, 0, 300, 200}, 0xFFFFFFFF, YWF_VIEW);
    g_log.clear();
  }
  template <class T>
  T* Add(uint32_t style, uint32_t id, YRect r, uint32_t flags = YWF_FOCUSABLE_CONTROL) {
    auto* w = new T;
    w->EnableRefCount();
    EXPECT_EQ(w->Create(style, id, view, flags), 1);
    w->Move(&r);
    return w;
  }
  // Opaque frame pixel 0xFFRRGGBB.
  static int Red(uint32_t p) { return (p >> 16) & 0xff; }
  static int Blue(uint32_t p) { return p & 0xff; }

  CLogWnd* view = nullptr;
};

TEST_F(Controls, SetRangeOrdersTheEndsAndClampsThePosition) {
  CYProgressBar bar;
  EXPECT_EQ(bar.GetMax(), 100);
  bar.SetRange(100, 0);
  bar.SetPos(150);
  EXPECT_EQ(bar.GetMin(), 0);
  EXPECT_EQ(bar.GetMax(), 100);
  EXPECT_EQ(bar.GetPos(), 100);
  bar.SetRange(20, 40);
  EXPECT_EQ(bar.GetPos(), 40);
  bar.SetPos(-5);
  EXPECT_EQ(bar.GetPos(), 20);
  EXPECT_EQ(bar.SplitColumn(0, 200), 0);
  bar.SetRange(7, 7);  // an empty range draws an empty bar
  EXPECT_EQ(bar.SplitColumn(10, 210), 10);
  view->Destroy();
}

TEST_F(Controls, TheBarSplitsAtHalfItsWidthAtFiftyPercent) {
  auto* bar = Add<CYProgressBar>(0, 3, {10, 150, 210, 170}, YWF_STATIC_CONTROL);
  bar->SetPos(50);
  pump.RunUntilIdle();
  // Filled: bluish (0xfac496 and the like); the rest grey. The split is at 10 + 200 / 2.
  int split = -1;
  for (int x = 10; x < 210; ++x) {
    const uint32_t p = Pixel(x, 160);
    if (Blue(p) - Red(p) < 30) {
      split = x;
      break;
    }
  }
  EXPECT_EQ(split, 110);
  EXPECT_GT(Blue(Pixel(109, 160)) - Red(Pixel(109, 160)), 60);
  EXPECT_EQ(Pixel(211, 160), 0xFFFFFFFFu);
  bar->SetPos(100);
  pump.RunUntilIdle();
  EXPECT_GT(Blue(Pixel(205, 160)) - Red(Pixel(205, 160)), 60);
  bar->SetRange(5, 5);
  pump.RunUntilIdle();
  EXPECT_LT(Blue(Pixel(15, 160)) - Red(Pixel(15, 160)), 30);
  view->Destroy();
}

TEST_F(Controls, ATitleTooWideForTheSpaceBetweenItsButtonsUsesTheSmallText) {
  auto* title = Add<CYTitle>(0, 40, {0, 0, 300, 40}, YWF_STATIC_CONTROL);
  ASSERT_EQ(title->SetLeftButton(31, YTBK_BACK, u"Back"), 1);
  ASSERT_EQ(title->SetRightButton(32, YTBK_PLAIN, u"Save"), 1);
  YSize size{300, 0};
  title->Measure(&size);
  EXPECT_EQ(size.cy, 40);
  const YRect& text = title->GetTextRect();
  YRect left, right;
  ASSERT_TRUE(title->GetLeftButton()->GetWindowRectInParent(&left));
  ASSERT_TRUE(title->GetRightButton()->GetWindowRectInParent(&right));
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(right.right, 300);
  EXPECT_NEAR(left.top + left.bottom, 40, 1);  // centred
  const int margin = std::max(left.right - left.left, right.right - right.left);
  EXPECT_EQ(text.left, margin);
  EXPECT_EQ(text.right, 300 - margin);
  title->SetTitle(u"Songs");
  pump.RunUntilIdle();
  EXPECT_EQ(title->GetLastTextDrawable(), GetDrawable(kTitleFile, "DefTitleText"));
  title->SetTitle(u"All the songs of the library");
  pump.RunUntilIdle();
  EXPECT_EQ(title->GetLastTextDrawable(), GetDrawable(kTitleFile, "DefTitleSmallText"));
  // A click on a button reaches the title's parent with its command id.
  system->InjectButton(right.left + 5, 20, true);
  system->InjectButton(right.left + 5, 20, false);
  pump.RunUntilIdle();
  EXPECT_EQ(g_log.back(), "view:command 40 257 32");
  ASSERT_EQ(title->SetRightButton(0, 0, nullptr), 1);
  EXPECT_EQ(title->GetRightButton(), nullptr);
  EXPECT_EQ(title->GetTextRect().right, 300 - (left.right - left.left));
  view->Destroy();
}

TEST_F(Controls, AStackedLabelIsAsWideAsTheWiderOfIconAndText) {
  auto* label = Add<CYLabel>(0x20, 4, {0, 0, 200, 40}, YWF_STATIC_CONTROL);
  label->SetText(u"Four", -1);
  YSize size{200, 0};
  label->Measure(&size);
  YSize text{200, 0};
  CYDrawable* td = label->GetTextDrawable();
  ASSERT_NE(td, nullptr);
  td->GetSize(&text);
  EXPECT_EQ(size.cx, text.cx);  // no icon list: the icon takes no room
  EXPECT_EQ(size.cy, text.cy);
  EXPECT_EQ(label->SetTextDrawable(GetDrawable(kTitleFile, "DefTitleFace")), 0);
  EXPECT_EQ(label->GetTextDrawable(), nullptr);
  view->Destroy();
}

TEST_F(Controls, AfterThreeTicksTheSpinnerIsItsImageTurnedAQuarterClockwise) {
  auto* spinner = Add<CYProgressBar>(YPBS_BUSY, 6, {0, 0, 0, 0}, YWF_STATIC_CONTROL);
  CYImage* image = CYProgressBar::GetSpinnerImage();
  ASSERT_NE(image, nullptr);
  YSize size{0, 0};
  spinner->Measure(&size);
  ASSERT_EQ(size.cx, 32);
  ASSERT_EQ(size.cy, 32);
  const YRect r{100, 100, 132, 132};
  spinner->Move(&r);
  pump.RunFor(300);
  EXPECT_EQ(spinner->GetAngle(), 90);
  testing_support::TempDir dir;
  const std::string rotated = dir.File("rotated.png");
  ASSERT_TRUE(testing_support::RunOk({"convert", SourcePath("res/Progress.png"), "-rotate", "90", rotated}));
  std::vector<uint32_t> want;
  int w = 0, h = 0;
  ASSERT_TRUE(testing_support::LoadPngPixels(rotated, &want, &w, &h));
  ASSERT_EQ(w, 32);
  int worst = 0, visible = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint32_t src = want[y * 32 + x];  // premultiplied: over white adds (255 - alpha)
      const int rest = 255 - int(src >> 24);
      if (rest < 200) ++visible;
      const uint32_t got = Pixel(100 + x, 100 + y);
      for (int shift = 0; shift < 24; shift += 8) {
        const int expected = int((src >> shift) & 0xff) + rest;
        worst = std::max(worst, std::abs(expected - int((got >> shift) & 0xff)));
      }
    }
  }
  EXPECT_GT(visible, 50);
  EXPECT_LE(worst, 2);
  if (const char* keep = std::getenv("TINKLA_KEEP_SHOTS")) {
    const plat::Frame f = system->GetFrame();
    testing_support::SaveFramePng(f.pixels + 100 * f.stride + 400, 32, 32, f.stride, std::string(keep) + "/spin.png");
    testing_support::RunOk({"cp", rotated, std::string(keep) + "/rotated.png"});
  }
  // Twelve ticks come round to 0; destroying the only spinner lets the image go.
  pump.RunFor(900);
  EXPECT_EQ(spinner->GetAngle(), 0);
  auto* other = Add<CYProgressBar>(YPBS_BUSY, 7, {0, 0, 32, 32}, YWF_STATIC_CONTROL);
  spinner->Destroy();
  EXPECT_EQ(CYProgressBar::GetSpinnerImage(), nullptr);  // the other draws nothing now
  other->Destroy();
  view->Destroy();
}

// A title bar with two buttons, a tool bar with a checked item and a bar at 50 %, as a picture.
TEST_F(Controls, ATitleBarAToolBarAndAProgressBarLookAsCommitted) {
  auto* title = Add<CYTitle>(0, 40, {0, 0, 300, 40}, YWF_STATIC_CONTROL);
  title->SetLeftButton(31, YTBK_BACK, u"Back");
  title->SetRightButton(32, YTBK_PLAIN, u"Edit");
  title->SetTitle(u"Songs");
  auto* label = Add<CYLabel>(1, 4, {10, 50, 290, 80}, YWF_STATIC_CONTROL);
  label->SetText(u"Downloading", -1);
  auto* bar = Add<CYProgressBar>(0, 3, {10, 90, 240, 104}, YWF_STATIC_CONTROL);
  bar->SetPos(50);
  auto* tools = new CYToolBar;
  tools->EnableRefCount();
  tools->SetItemSize(100, 44);
  const YWCHAR* names[] = {u"Play", u"Songs", u"Help"};
  for (int i = 0; i < 3; ++i) {
    tools->AddItem(0, 50 + i);
    tools->SetItemText(i, names[i], -1);
  }
  ASSERT_EQ(tools->Create(YTBS_EXCLUSIVE, 22, view, YWF_FOCUSABLE_CONTROL), 1);
  const YRect tr{0, 150, 300, 200};
  tools->Move(&tr);
  tools->SetItemCheck(1, 1);
  pump.RunUntilIdle();
  const plat::Frame f = system->GetFrame();
  // Only the view's part of the frame.
  testing_support::ExpectFrameMatchesGolden(f, 300, 200, "tests/ui/fixtures/controls.png");
  view->Destroy();
}

}  // namespace
