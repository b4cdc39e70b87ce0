// Dialogs over a view of the headless application on the virtual clock: the listener's notices
// and the result 10 ms after the close, cancelling by the back key and by a release outside, the
// buttons and the frame layout, the owner of a dialog over a dialog, a listener that goes before
// its result, and the progress dialog's picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/GoldenFrame.h"
#include "tests/support/FramePng.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/AppTestFixture.h"
#include "ui/controls/CYButton.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"
#include "ui/dialogs/CYProgressDialog.h"
#include "ui/drawables/CYFaceDrawable.h"

using namespace apptest;

namespace {

int g_dialogsAlive = 0;

// Logs every code it receives as "code param@ms" (params of notices are the dialog: logged as 0).
class CListener : public CYWindow {
 public:
  explicit CListener(plat::VirtualClock* clock) : m_clock(clock) {}
  void OnCommand(uint32_t id, int code, intptr_t param) override {
    if (code < 2560) return;
    const bool notice = code >= 2565;
    g_log.push_back(std::to_string(id) + " " + std::to_string(code) + " " + std::to_string(notice ? 0 : param) + "@" +
                    std::to_string(m_clock->NowMs()));
  }

 private:
  plat::VirtualClock* m_clock;
};

// Measures to a forced size when one is set.
class CTestContainer : public CYDlgContainer {
 public:
  void Measure(YSize* size) override {
    if (forced.cx > 0) {
      *size = forced;
      return;
    }
    CYDlgContainer::Measure(size);
  }
  YSize forced{0, 0};
};

class CTestDialog : public CYDialog {
 public:
  CTestDialog() {
    EnableRefCount();
    ++g_dialogsAlive;
  }
  ~CTestDialog() override { --g_dialogsAlive; }
  CYContainer* GetContent() override { return &m_content; }
  CTestContainer& Content() { return m_content; }

 private:
  CTestContainer m_content;
};

class Dialogs : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_EQ(app.InitInstance(), 1);
    pump.RunUntilIdle();
    view = MakeView("A", 0, 3000);
    ASSERT_EQ(ShowView(view), 1);
    pump.RunUntilIdle();
    g_log.clear();
  }
  void TearDown() override {
    pump.RunFor(100);
    EXPECT_EQ(g_dialogsAlive, 0);
    AppTest::TearDown();
  }
  // A counted dialog with id 5 reporting to the listener, content capped at 100 x 50; plain faces
  // (no margins) make the frame exactly the content plus the part heights.
  CTestDialog* MakeDialog(const YWCHAR* t1, const YWCHAR* t2, const YWCHAR* t3, bool plain = true) {
    auto* d = new CTestDialog;
    EXPECT_EQ(d->Setup(u"Title", t1, t2, t3), 1);
    d->SetId(5);
    d->SetListener(&listener);
    d->Content().SetMaxSize(100, 50);
    if (plain) {
      for (int i = 0; i < 3; ++i) {
        auto* face = new CYFaceDrawable;
        face->EnableRefCount();
        (i == 0 ? d->SetTopDrawable(face) : i == 1 ? d->SetMiddleDrawable(face) : d->SetBottomDrawable(face));
      }
    }
    return d;
  }
  // The listener's lines only (the views log their activation too).
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    for (const auto& line : g_log)
      if (!line.empty() && line[0] >= '0' && line[0] <= '9') out.push_back(line);
    g_log.clear();
    return out;
  }

  CTestApp app;
  CLogView* view = nullptr;
  CListener listener{&clock};
};

using Log = std::vector<std::string>;

TEST_F(Dialogs, TheListenerSeesTheNoticesThenTheResult10MsAfterTheClose) {
  const uint64_t t0 = clock.NowMs();
  auto t = [&](int ms) { return "@" + std::to_string(t0 + ms); };
  CTestDialog* d = MakeDialog(u"OK", u"Cancel", nullptr);
  ASSERT_EQ(d->Show(), 1);
  EXPECT_EQ(d->Show(), 0);  // already shown
  pump.RunUntilIdle();
  Log log = TakeLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "5 2576 0" + t(0));
  EXPECT_EQ(log[1], "5 2565 0" + t(0));
  EXPECT_EQ(log[2], "5 2578 0" + t(0));
  EXPECT_EQ(GetTopView(), d);
  EXPECT_FALSE(view->IsEnabled());
  clock.AdvanceBy(5);
  ASSERT_EQ(d->Close(YDR_BUTTON2, 7), 1);
  EXPECT_EQ(TakeLog(), (Log{"5 2577 0" + t(5)}));  // the result never comes inside Close
  EXPECT_EQ(GetTopView(), view);
  EXPECT_TRUE(view->IsEnabled());
  EXPECT_EQ(g_dialogsAlive, 1);
  pump.RunFor(100);
  EXPECT_EQ(TakeLog(), (Log{"5 2562 7" + t(15)}));
  EXPECT_EQ(g_dialogsAlive, 0);
}

TEST_F(Dialogs, ABottomButtonClickDeliversItsResult) {
  CTestDialog* d = MakeDialog(u"OK", u"Cancel", nullptr);
  ASSERT_EQ(d->Show(), 1);
  pump.RunUntilIdle();
  YRect r;
  ASSERT_TRUE(d->GetRecord()->buttons[1]->GetWindowRectInParent(&r));
  YRect at;  // the dialog in the main window
  ASSERT_TRUE(d->GetWindowRectInParent(&at));
  r = YRect{r.left + at.left, r.top + at.top, r.right + at.left, r.bottom + at.top};
  TakeLog();
  System().InjectButton((r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
  System().InjectButton((r.left + r.right) / 2, (r.top + r.bottom) / 2, false);
  pump.RunFor(100);
  const Log log = TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].substr(0, 8), "5 2577 0");
  EXPECT_EQ(log[1].substr(0, 8), "5 2562 0");
}

TEST_F(Dialogs, TheBackKeyCancelsWithZero) {
  CTestDialog* d = MakeDialog(u"OK", nullptr, nullptr);
  ASSERT_EQ(d->Show(), 1);
  pump.RunUntilIdle();
  TakeLog();
  EXPECT_EQ(d->OnBack(), 1);  // what the loop does with Escape
  pump.RunFor(100);
  const Log log = TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 8), "5 2560 0");
  EXPECT_EQ(GetTopView(), view);  // the view below stays
}

TEST_F(Dialogs, AReleaseOutsideCancelsOnlyWithTheFlagAndTheRightAndBottomEdgesAreOutside) {
  CTestDialog* d = MakeDialog(u"OK", nullptr, nullptr);
  ASSERT_EQ(d->Show(), 1);
  pump.RunUntilIdle();
  const YRect f = d->GetRecord()->frame;
  d->OnTouch(YTOUCH_RELEASE, f.left - 1, f.top, 0);
  EXPECT_NE(d->GetHwnd(), nullptr);  // no flag: nothing
  d->SetCancelOnOutside(1);
  d->OnTouch(YTOUCH_RELEASE, f.left, f.top, 0);
  d->OnTouch(YTOUCH_RELEASE, f.right - 1, f.bottom - 1, 0);
  EXPECT_NE(d->GetHwnd(), nullptr);  // inside
  TakeLog();
  d->OnTouch(YTOUCH_RELEASE, f.right, f.top + 1, 0);
  EXPECT_EQ(d->GetHwnd(), nullptr);
  pump.RunFor(100);
  const Log log = TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 8), "5 2560 0");

  CTestDialog* e = MakeDialog(u"OK", nullptr, nullptr);
  e->SetCancelOnOutside(1);
  ASSERT_EQ(e->Show(), 1);
  pump.RunUntilIdle();
  const YRect g = e->GetRecord()->frame;
  e->OnTouch(YTOUCH_RELEASE, g.left + 1, g.bottom, 0);  // the bottom edge line
  EXPECT_EQ(e->GetHwnd(), nullptr);
}

TEST_F(Dialogs, TextsOneAndThreeMakeOneButton) {
  CTestDialog* d = MakeDialog(u"OK", nullptr, u"Never");
  EXPECT_NE(d->GetRecord()->buttons[0], nullptr);
  EXPECT_EQ(d->GetRecord()->buttons[1], nullptr);
  EXPECT_EQ(d->GetRecord()->buttons[2], nullptr);
  d->Destroy();
  delete d;
}

TEST_F(Dialogs, ThreeButtonsOver100PixelsSitAt0_33And67) {
  CTestDialog* d = MakeDialog(u"Yes", u"No", u"Later");
  ASSERT_EQ(d->Show(), 1);
  pump.RunUntilIdle();
  const YDialogRecord* r = d->GetRecord();
  ASSERT_EQ(r->frame.right - r->frame.left, 100);
  const int lefts[3] = {0, 33, 67};
  for (int i = 0; i < 3; ++i) {
    YRect b;
    ASSERT_TRUE(r->buttons[i]->GetWindowRectInParent(&b));
    EXPECT_EQ(b.left - r->frame.left, lefts[i]) << i;
    EXPECT_EQ(b.right - b.left, 33) << i;
    EXPECT_EQ(b.bottom, r->frame.bottom) << i;
  }
  // The container is the frame less the part heights, centred in the view.
  YRect c, client;
  ASSERT_TRUE(d->Content().GetWindowRectInParent(&c));
  EXPECT_EQ(c.right - c.left, 100);
  EXPECT_EQ(c.bottom - c.top, 50);
  ASSERT_TRUE(d->GetClientRect(&client));
  EXPECT_EQ(r->frame.left, (client.left + client.right - 100) / 2);
  d->Close(YDR_CANCEL, 0);
}

TEST_F(Dialogs, AnOversizedFrameIsPinnedTopLeft) {
  CTestDialog* d = MakeDialog(u"OK", nullptr, nullptr);
  d->Content().forced = YSize{600, 500};
  ASSERT_EQ(d->Show(), 1);
  pump.RunUntilIdle();
  YRect client;
  ASSERT_TRUE(d->GetClientRect(&client));
  const YRect f = d->GetRecord()->frame;
  EXPECT_EQ(f.left, client.left);
  EXPECT_EQ(f.top, client.top);
  EXPECT_GT(f.right, client.right);
  d->Close(YDR_CANCEL, 0);
}

TEST_F(Dialogs, ADialogOverADialogTakesTheFirstNonDialogViewAsOwner) {
  CLogView* full = MakeView("F", YVF_FULL_SCREEN, 3005);
  ASSERT_EQ(ShowView(full), 1);
  CTestDialog* d = MakeDialog(u"OK", nullptr, nullptr);
  ASSERT_EQ(d->Show(), 1);
  CTestDialog* e = MakeDialog(u"OK", nullptr, nullptr);
  EXPECT_EQ(e->GetOwnerView(), full);
  EXPECT_TRUE(e->GetViewFlags() & YVF_FULL_SCREEN);
  EXPECT_TRUE(e->GetViewFlags() & YVF_NO_TITLE);
  ASSERT_EQ(e->Show(), 1);
  EXPECT_EQ(GetTopView(), e);
  e->Close(YDR_CANCEL, 0);
  EXPECT_EQ(GetTopView(), d);
  d->Close(YDR_CANCEL, 0);
  EXPECT_EQ(GetTopView(), full);
}

TEST_F(Dialogs, SetupWithoutAViewFails) {
  CloseAllViews();
  auto* d = new CTestDialog;
  EXPECT_EQ(d->Setup(u"T", u"OK", nullptr, nullptr), 0);
  EXPECT_EQ(d->Show(), 0);
  EXPECT_EQ(d->Close(YDR_CANCEL, 0), 0);
  delete d;
}

class CCountedListener : public CListener {
 public:
  explicit CCountedListener(plat::VirtualClock* clock) : CListener(clock) {
    EnableRefCount();
    ++alive;
  }
  ~CCountedListener() override { --alive; }
  static inline int alive = 0;
};

TEST_F(Dialogs, AListenerDestroyedBeforeItsResultIsHeldAndNotCalled) {
  auto* l = new CCountedListener(&clock);
  ASSERT_EQ(l->Create(0, 44, view, YWF_STATIC_CONTROL), 1);
  CTestDialog* d = MakeDialog(u"OK", nullptr, nullptr);
  d->SetListener(l);
  ASSERT_EQ(d->Show(), 1);
  pump.RunUntilIdle();
  d->Close(YDR_BUTTON1, 3);
  TakeLog();
  l->Destroy();  // its last reference besides the posted result's
  EXPECT_EQ(CCountedListener::alive, 1);
  pump.RunFor(100);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(CCountedListener::alive, 0);
}

TEST_F(Dialogs, ATwoButtonProgressDialogOverAView) {
  view->Content().colour = 0xff80c0ff;
  view->Invalidate(nullptr);
  CYProgressDialog* p = ShowProgressDialog(u"Downloading songs", u"Update", u"Hide", u"Stop", 0, 100, 9, &listener);
  ASSERT_NE(p, nullptr);
  p->SetPos(40);
  EXPECT_EQ(p->Content().Bar().GetPos(), 40);
  pump.RunUntilIdle();
  const plat::Frame f = System().GetFrame();
  testing_support::ExpectFrameMatchesGolden(f, f.width, f.height, "tests/ui/fixtures/progress_dialog.png");
  TakeLog();
  p->OnBack();
  pump.RunFor(100);
  const Log log = TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 8), "9 2560 0");
}

TEST_F(Dialogs, TextIdsThatLoadNothingCountAsNone) {
  CYProgressDialog* p = ShowProgressDialogById(0, 65000, 0, 0, 0, 10, 3, &listener);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetRecord()->title, nullptr);
  EXPECT_EQ(p->GetRecord()->buttons[0], nullptr);
  EXPECT_EQ(p->Content().Bar().GetMax(), 10);
  p->OnBack();
}

// Progress asked for while the main window is going down: set up over the view still on top, but
// its window cannot be made. Nothing is shown, the listener hears nothing, and the dialog is gone
// (the sanitizer build's leak check sees one left).
TEST_F(Dialogs, AProgressDialogAskedForWhileTheMainWindowGoesIsNotLeftBehind) {
  CActOnDestroy player;
  ASSERT_TRUE(player.Create(0, 77, view->GetContent(), 0x40000000));
  CYProgressDialog* shown = nullptr;
  CYView* topThen = nullptr;
  player.onDestroy = [&] {
    topThen = GetTopView();  // what the dialog is set up over
    shown = ShowProgressDialog(u"Saving", u"Update", u"Hide", nullptr, 0, 10, 9, &listener);
  };
  DestroyMainWindow();
  EXPECT_EQ(shown, nullptr);
  EXPECT_EQ(topThen, view);
  EXPECT_EQ(GetTopView(), view);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Dialogs, AWaitingDialogMadeThroughItsClassSpins) {
  CYObject* object = YRUNTIME_CLASS(CYWaitingDialog)->CreateObject();
  ASSERT_NE(object, nullptr);
  auto* w = static_cast<CYWaitingDialog*>(object);
  w->EnableRefCount();
  ASSERT_EQ(w->Setup(nullptr, nullptr, nullptr, nullptr), 1);
  w->Content().Label().SetText(u"Connecting", -1);
  ASSERT_EQ(w->Show(), 1);
  pump.RunUntilIdle();
  EXPECT_TRUE(w->Content().Bar().IsBusy());
  YRect bar, label;
  ASSERT_TRUE(w->Content().Bar().GetWindowRectInParent(&bar));
  ASSERT_TRUE(w->Content().Label().GetWindowRectInParent(&label));
  EXPECT_LT(bar.right, label.left);  // the spinner beside the text
  w->Close(YDR_CANCEL, 0);
}

TEST_F(Dialogs, AShowMovementSlidesTheFrameInAndAHideMovementDeliversTheResultAtItsEnd) {
  CTestDialog* d = MakeDialog(u"OK", nullptr, nullptr);
  d->SetMovements(3, 0x100 | 4);  // in from above (linear); out upwards, cubic
  ASSERT_EQ(d->Show(), 1);
  pump.RunUntilIdle();
  YRect client;
  ASSERT_TRUE(d->GetClientRect(&client));
  const YRect* f = &d->GetRecord()->frame;
  const int h = f->bottom - f->top;
  EXPECT_EQ(f->bottom, client.top);  // the movement's start, above the client area
  pump.RunFor(100);
  EXPECT_LT(f->bottom, client.top + (client.bottom - client.top + h) / 2);
  EXPECT_GT(f->top, client.top - h);
  pump.RunFor(200);
  const YRect end = *f;
  EXPECT_EQ(end.top, (client.top + client.bottom - h) / 2);  // centred once it has come in
  // A layout after the show places the frame at once.
  d->OnSize();
  EXPECT_EQ(f->top, end.top);
  TakeLog();

  ASSERT_EQ(d->Close(YDR_BUTTON1, 3), 1);
  EXPECT_EQ(d->Close(YDR_CANCEL, 0), 0);  // already closing
  EXPECT_TRUE(TakeLog().empty());         // the window stays while it moves out
  pump.RunFor(100);
  EXPECT_LT(f->top, end.top);
  EXPECT_GT(f->bottom, client.top);  // cubic: less than half of the way at half time
  EXPECT_TRUE(TakeLog().empty());
  pump.RunFor(300);
  const Log log = TakeLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].substr(0, 8), "5 2577 0");
  EXPECT_EQ(log[1].substr(0, 8), "5 2561 3");
  EXPECT_EQ(GetTopView(), view);
}

TEST_F(Dialogs, EveryMovementKindStartsOutsideTheClientAreaOrOnAnEdge) {
  struct Case {
    int kind;
    char edge;  // which edge of the start the end frame touches
  };
  const Case cases[] = {{1, 'l'}, {2, 'r'}, {3, 't'}, {4, 'b'}, {17, 'L'}, {18, 'R'}, {19, 'T'}, {20, 'B'}};
  for (const Case& c : cases) {
    CTestDialog* d = MakeDialog(u"OK", nullptr, nullptr);
    d->SetMovements(c.kind, 0);
    ASSERT_EQ(d->Show(), 1);
    pump.RunUntilIdle();
    YRect client;
    ASSERT_TRUE(d->GetClientRect(&client));
    const YRect s = d->GetRecord()->frame;
    pump.RunFor(300);
    const YRect e = d->GetRecord()->frame;
    switch (c.edge) {
      case 'l': EXPECT_EQ(s.right, client.left) << c.kind; break;
      case 'r': EXPECT_EQ(s.left, client.right) << c.kind; break;
      case 't': EXPECT_EQ(s.bottom, client.top) << c.kind; break;
      case 'b': EXPECT_EQ(s.top, client.bottom) << c.kind; break;
      case 'L': EXPECT_EQ(s.right, e.left) << c.kind; break;
      case 'R': EXPECT_EQ(s.left, e.right) << c.kind; break;
      case 'T': EXPECT_EQ(s.bottom, e.top) << c.kind; break;
      case 'B': EXPECT_EQ(s.top, e.bottom) << c.kind; break;
    }
    if (c.edge >= 'a') {
      EXPECT_EQ(s.right - s.left, e.right - e.left) << c.kind;
      EXPECT_EQ(s.bottom - s.top, e.bottom - e.top) << c.kind;
    } else {
      EXPECT_TRUE(s.left == s.right || s.top == s.bottom) << c.kind;
    }
    ASSERT_EQ(d->Close(YDR_CANCEL, 0), 1);
    pump.RunFor(100);
  }
}

}  // namespace
