// The toolkit window on the headless window layer: what the frame shows (a transparent child over
// its parent, the scroll thumbs), destruction from inside destroy handlers, keys and pointer
// messages through the window procedure, scrolling and creation failures.
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/ui/WndTestFixture.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/drawables/CYTextDrawable.h"

namespace {

using namespace wndtest;

constexpr uint32_t kBlue = 0xFFFF0000;  // 0xAABBGGRR
// Alpha 0x80 mixes about half and half, so each further blend over the same pixel changes it
// visibly. The tests use this to count how often a layer was painted.
constexpr uint32_t kHalfRed = 0x800000FF;
constexpr uint32_t kHalfGreen = 0x8000FF00;
constexpr uint32_t kWhitePixel = 0xFFFFFFFF;  // 0xAARRGGBB in the frame
constexpr uint32_t kBluePixel = 0xFF0000FF;

// --- painting ---

TEST_F(WndTest, ATransparentChildShowsItsParentAndIsBlendedOnceWhenPaintedAlone) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, kBlue, YWF_VIEW);
  CLogWnd* glass = Make("glass", view, {10, 10, 110, 110}, kHalfRed);
  // Child rectangles are relative to the parent: inner covers 30 to 70 on the screen. Pixel (40,
  // 40) therefore shows three layers, (15, 15) two and (5, 5) the view alone.
  CLogWnd* inner = Make("inner", glass, {20, 20, 60, 60}, kHalfGreen);
  // A hidden earlier sibling under the glass must not show.
  CLogWnd* hidden = Make("hidden", view, {0, 0, 50, 50}, 0xFF000000);
  hidden->Show(0);
  pump.RunUntilIdle();
  const uint32_t overBlue = Over(kHalfRed, kBluePixel);
  EXPECT_TRUE(Near(Pixel(15, 15), overBlue)) << std::hex << Pixel(15, 15);
  EXPECT_TRUE(Near(Pixel(40, 40), Over(kHalfGreen, overBlue))) << std::hex << Pixel(40, 40);
  EXPECT_EQ(Pixel(5, 5), kBluePixel);
  const uint32_t innerBefore = Pixel(40, 40), glassBefore = Pixel(15, 15);
  // Painting only the innermost window paints what lies behind it first, each layer once.
  const int viewPaints = view->PaintCount();
  inner->Invalidate(nullptr);
  pump.RunUntilIdle();
  // Had inner been blended over its own old result, the green would have grown stronger. The pixel
  // stays the same because the view and the glass were painted again first.
  EXPECT_EQ(Pixel(40, 40), innerBefore);
  EXPECT_EQ(view->PaintCount(), viewPaints + 1);
  glass->Invalidate(nullptr);
  pump.RunUntilIdle();
  EXPECT_EQ(Pixel(15, 15), glassBefore);
  // Painting the glass covers what inner had drawn, so inner has to be painted again after it.
  EXPECT_EQ(Pixel(40, 40), innerBefore);
  EXPECT_EQ(hidden->PaintCount(), 0);
  view->Destroy();
}

TEST_F(WndTest, AnOpaqueChildPaintsNothingBehindIt) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, kBlue, YWF_VIEW);
  // The opaque flag promises that the window covers what is behind it. The half-transparent colour
  // breaks that promise on purpose, to make a repaint without the background visible.
  CLogWnd* card = Make("card", view, {10, 10, 110, 110}, kHalfRed, YWF_STATIC_CONTROL | YWS_OPAQUE);
  pump.RunUntilIdle();
  const uint32_t first = Pixel(15, 15);
  const int viewPaints = view->PaintCount();
  card->Invalidate(nullptr);
  pump.RunUntilIdle();
  EXPECT_EQ(view->PaintCount(), viewPaints);
  // Half red blended once more over itself: not what a fresh paint over blue gives.
  EXPECT_TRUE(Near(Pixel(15, 15), Over(kHalfRed, first)));
  // none
  view->Destroy();
}

TEST_F(WndTest, PrintClientPaintsIntoTheGivenTargetAtOnce) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, kBlue, YWF_VIEW);
  pump.RunUntilIdle();
  // Changes the colour without running the pump. The green read below can therefore come only from
  // the message, which is sent and finishes its painting before the call returns.
  view->SetColour(0xFF00FF00);
  plat::PaintTarget target;
  ASSERT_TRUE(plat::GetPaintTarget(view->GetHwnd(), &target));
  plat::SendToWindow(view->GetHwnd(), plat::kMsgPrintClient, reinterpret_cast<uintptr_t>(&target), 0);
  EXPECT_EQ(Pixel(100, 100), 0xFF00FF00u);
  // Column 250 lies outside the 200-wide view, so painting into the shared target must leave it
  // white.
  EXPECT_EQ(Pixel(250, 100), kWhitePixel);
  view->Destroy();
}

// A content size of 0 means no content in that direction, and an empty thumb rectangle means that
// no thumb is expected.
struct ThumbCase {
  const char* what;
  uint32_t flags;
  int contentW, contentH, x, y;
  // For content 800 high at offset 300 the length is 200 * 200 / 800 = 50 and the place (200 - 50)
  // * 300 / 600 = 75, so the thumb covers rows 75 to 125. Sideways, 400 wide at 150 gives length
  // 25 and place 75 * 150 / 300 = 37, cut down from 37.5.
  YRect thumb;  // client coordinates of the 100 x 200 window
};

class ScrollThumbs : public WndTest, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(ScrollThumbs, SitWhereTheOffsetSaysInTheirColour) {
  const ThumbCase& c = GetParam();
  CLogWnd* view = Make("view", nullptr, {50, 40, 150, 240}, 0, YWF_VIEW | c.flags);
  view->SetContentSize(c.contentW, c.contentH);
  view->SetScrollPos(c.x, c.y);
  pump.RunUntilIdle();
  // The window's own colour is 0, which paints nothing, so the half-transparent thumb lies
  // directly on white.
  const uint32_t thumb = Over(0x96c8c8c8, kWhitePixel);
  int inside = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The window sits at (50, 40) on the screen while the expected rectangles are in client
      // coordinates, hence the shift.
      const uint32_t p = Pixel(50 + x, 40 + y);
      const bool in = PointInRect(&c.thumb, x, y);
      if (!in) {
        ASSERT_EQ(p, kWhitePixel) << c.what << " at " << x << "," << y;
        continue;
      }
      // The rounded corners let some white through; the rest is the thumb's colour.
      const bool corner =
          (x == c.thumb.left || x == c.thumb.right - 1) && (y == c.thumb.top || y == c.thumb.bottom - 1);
      if (!corner) {
        ASSERT_TRUE(Near(p, thumb)) << c.what << " at " << x << "," << y << ": " << std::hex << p;
        ++inside;
      } else {
        ASSERT_NE(p, thumb) << c.what;
      }
    }
  }
  // Without this check a thumb that is never reached by the loop would pass unseen. Empty
  // rectangles are left out, since they have no inside.
  if (c.thumb.right > c.thumb.left && c.thumb.bottom > c.thumb.top) {
    EXPECT_GT(inside, 0);
  }
  view->Destroy();
}

// Client 100 x 200. Vertical: length max(12, 200 * 200 / H), place (200 - L) * y / (H - 200).
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollThumbs,
    ::testing::Values(
        ThumbCase{"vertical at the right", YWS_VSCROLL, 0, 800, 0, 300, {96, 75, 100, 125}},
        ThumbCase{"vertical at the left, at the end", YWS_VSCROLL | YWS_VSCROLL_LEFT, 0, 800, 0, 600, {0, 150, 4, 200}},
        ThumbCase{"short thumbs stay 12 long", YWS_VSCROLL, 0, 10000, 0, 0, {96, 0, 100, 12}},
        ThumbCase{"an offset past the end is clipped", YWS_VSCROLL, 0, 400, 0, 400, {96, 200, 100, 200}},
        ThumbCase{"horizontal at the bottom", YWS_HSCROLL, 400, 0, 150, 0, {37, 196, 62, 200}},
        ThumbCase{"horizontal at the top", YWS_HSCROLL | YWS_HSCROLL_TOP, 400, 0, 300, 0, {75, 0, 100, 4}},
        ThumbCase{"content that fits has none", YWS_VSCROLL | YWS_HSCROLL, 100, 200, 0, 0, {0, 0, 0, 0}}));

// Returns a face with reference counting switched on and no reference taken yet. Passed straight
// to SetBkgndDrawable it belongs to the window alone; a caller that wants to keep it must call
// AddRef first.
CYColorDrawable* SolidFace(uint32_t colour) {
  auto* face = new CYColorDrawable;
  const YFillStyle fill{FillModeBits(YFILL_SOLID), 0, 0, colour, 0, 0, 0};
  face->SetStateFill(0, &fill);
  face->EnableRefCount();
  return face;
}

struct BackgroundCase {
  const char* what;
  uint32_t flags;
  int contentW, contentH, x, y;
  YRect face;  // client coordinates of the 100 x 200 window that show the face
};

class ScrollBackground : public WndTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(ScrollBackground, FillsOnlyTheBandsBesideTheContent) {
  const BackgroundCase& c = GetParam();
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 200}, 0, YWF_VIEW | c.flags);
  // Red in drawing order, which the frame shows as 0xFFFF0000.
  ASSERT_EQ(view->SetBkgndDrawable(SolidFace(0xFF0000FF)), 1);
  view->SetContentSize(c.contentW, c.contentH);
  view->SetScrollPos(c.x, c.y);
  pump.RunUntilIdle();
  // Every fifth pixel is enough, because the bands' edges at 30, 60 and 120 are multiples of five:
  // rows 115 and 120 fall on either side of the edge at 120.
  for (int y = 0; y < 200; y += 5) {
    for (int x = 0; x < 100; x += 5) {
      // No thumbs: the content never exceeds the client here.
      const uint32_t want = PointInRect(&c.face, x, y) ? 0xFFFF0000 : kWhitePixel;
      ASSERT_EQ(Pixel(x, y), want) << c.what << " at " << x << "," << y;
    }
  }
  view->Destroy();
}

// The face shows where the content leaves the client bare along the scrolling direction. Content
// 120 high in a client of 200 leaves rows 120 to 200, an offset of -30 leaves rows 0 to 30, and
// content 60 wide leaves columns 60 to 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBackground,
    ::testing::Values(BackgroundCase{"no vertical content: all of it", YWS_VSCROLL, 0, 0, 0, 0, {0, 0, 100, 200}},
                      BackgroundCase{"below short content", YWS_VSCROLL, 0, 120, 0, 0, {0, 120, 100, 200}},
                      BackgroundCase{"above content pulled down", YWS_VSCROLL, 0, 200, 0, -30, {0, 0, 100, 30}},
                      BackgroundCase{"content that fills the client: none", YWS_VSCROLL, 0, 200, 0, 0, {0, 0, 0, 0}},
                      BackgroundCase{"right of short content", YWS_HSCROLL, 60, 0, 0, 0, {60, 0, 100, 200}},
                      BackgroundCase{"not scrolling: none", 0, 0, 0, 0, 0, {0, 0, 0, 0}}));

TEST_F(WndTest, TheBackgroundMustBeAFaceAndIsHeldWhileSet) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 200}, 0, YWF_VIEW);
  auto* text = new CYTextDrawable;
  // A refused drawable is not taken over: the background stays null and the caller still has to
  // delete it.
  EXPECT_EQ(view->SetBkgndDrawable(text), 0);
  EXPECT_EQ(view->GetBkgndDrawable(), nullptr);
  delete text;
  CYColorDrawable* face = SolidFace(0xFF00FF00);
  face->AddRef();
  EXPECT_EQ(view->SetBkgndDrawable(face), 1);
  // One reference is the test's and one the window's. Setting null gives back the window's, which
  // leaves 1.
  EXPECT_EQ(face->GetRefCount(), 2);
  EXPECT_EQ(view->SetBkgndDrawable(nullptr), 1);
  EXPECT_EQ(face->GetRefCount(), 1);
  // Set again so that the window holds a reference when the test releases its own. After that the
  // window's is the last one, and Destroy has to free the face.
  view->SetBkgndDrawable(face);
  face->Release();
  view->Destroy();  // the last reference goes with the window
}

// --- destruction ---

TEST_F(WndTest, DestroyHandlersMayDestroyParentsSiblingsAndThemselves) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW);
  CLogWnd* p = Make("p", view, {0, 0, 100, 100});
  CLogWnd* c1 = Make("c1", p, {0, 0, 10, 10});
  CLogWnd* c2 = Make("c2", p, {0, 0, 10, 10});
  Make("c2a", c2, {0, 0, 5, 5});
  CLogWnd* c3 = Make("c3", p, {0, 0, 10, 10});
  // c1, going down, destroys its parent (already going), its later sibling and itself again.
  c1->onDestroy = [=] {
    // p is already being destroyed, so this call must return without starting over; the same goes
    // for c1's call on itself. c3 is not yet going and is destroyed right here, from within c1's
    // handler.
    p->Destroy();
    c3->Destroy();
    c1->Destroy();
  };
  g_log.clear();
  p->Destroy();
  // Each name appears once, although p, c1 and c3 are each reached twice. c3 comes before c2
  // because c1's handler took it out of turn, and a parent's handler runs before those of its
  // children.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p:destroy", "c1:destroy", "c3:destroy", "c2:destroy", "c2a:destroy"}));
  // Just the view is left, both as an object and, two lines on, as a node.
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(view->GetFirstChild(), nullptr);
  EXPECT_EQ(WndItemCount(), 1);
  view->Destroy();
}

TEST_F(WndTest, AChildsDestroyHandlerMayDestroyItsParentFirst) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW);
  CLogWnd* p = Make("p", view, {0, 0, 100, 100});
  CLogWnd* c1 = Make("c1", p, {0, 0, 10, 10});
  Make("c2", p, {0, 0, 10, 10});
  // Here the destruction starts at the child and climbs: p goes down while c1 is still in its own
  // handler, and takes c2 along.
  c1->onDestroy = [=] { p->Destroy(); };
  g_log.clear();
  c1->Destroy();
  // p lets go of its node while c1 still holds one below it; c1's finishing frees both.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c1:destroy", "p:destroy", "c2:destroy"}));
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(WndItemCount(), 1);
  view->Destroy();
}

TEST_F(WndTest, AWindowMayDestroyItselfFromAPointerHandler) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW);
  CLogWnd* button = Make("button", view, {10, 10, 60, 60}, 0, YWF_FOCUSABLE_CONTROL);
  button->onTouch = [=](int code) {
    // The window goes while its own press is being handled, and the release is still queued.
    // Neither the rest of the press nor the release may touch the object afterwards.
    if (code == YTOUCH_PRESS) button->Destroy();
  };
  system->InjectButton(20, 20, true);
  system->InjectButton(20, 20, false);
  pump.RunUntilIdle();
  EXPECT_EQ(g_alive, 1);
  view->Destroy();
}

TEST_F(WndTest, DeletingAnUncountedWindowTakesItsNativeWindowAlong) {
  auto* plain = new CYWindow;
  ASSERT_EQ(plain->Create(0, 5, nullptr, YWF_VIEW), 1);
  CLogWnd* child = Make("child", plain, {0, 0, 10, 10});
  plat::WindowHandle hwnd = plain->GetHwnd();
  EXPECT_EQ(plat::GetWindowId(hwnd), 5u);
  // The destructor has to destroy the native window, and through it the child, whose destroy
  // handler still runs.
  delete plain;
  EXPECT_FALSE(plat::WindowExists(hwnd));
  EXPECT_EQ(g_log.back(), "child:destroy");
  (void)child;
}

// Fails creation in two ways: before the base class has done its part, or after it.
class FailingCreate : public CLogWnd {
 public:
  FailingCreate(bool callBase) : CLogWnd("failing"), m_callBase(callBase) {}
  int OnCreate() override {
    if (m_callBase) CYWindow::OnCreate();
    return 0;
  }

 private:
  bool m_callBase;
};

TEST_F(WndTest, AFailedOnCreateDestroysTheNativeWindowAndReleasesOnlyItsOwnReference) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW);
  for (bool callBase : {false, true}) {
    auto* w = new FailingCreate(callBase);
    // Keeps the object alive through the failed Create so that it can be looked at. The count must
    // be back at exactly 1 in both variants: a higher one would leak the object, a lower one would
    // free it under the caller.
    w->AddRef();  // the caller's
    EXPECT_EQ(w->Create(0, 1, view, YWF_STATIC_CONTROL), 0);
    EXPECT_EQ(w->GetHwnd(), nullptr);
    EXPECT_EQ(w->GetRefCount(), 1) << callBase;
    EXPECT_EQ(view->GetFirstChild(), nullptr);
    w->Release();
  }
  // Both failing windows were deleted by the Release that ended their round.
  EXPECT_EQ(g_alive, 1);
  // Without a parent's native window nothing is made.
  CYWindow orphanParent;
  CYWindow child;
  // orphanParent was never created and has no native window to hold a child, so Create returns 0
  // and adds no node.
  EXPECT_EQ(child.Create(0, 1, &orphanParent, 0), 0);
  EXPECT_EQ(WndItemCount(), 1);
  view->Destroy();
}

// --- keys and pointer ---

TEST_F(WndTest, KeysReachOnKeyThroughTheKeyMapAndCharactersAsTheyAre) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW);
  view->SetFocus();
  g_log.clear();
  const uint32_t keys[] = {'a',          0xFFBE /* F1 */, ',', 0xFFE1 /* Shift */, 0xFF51 /* Left */,
                           0xE9 /* é */, 0x0101F3B9 /* U+1F3B9 */};
  // Keys are queued as presses; the one release after the loop gives the last entry of the log.
  for (uint32_t k : keys) system->InjectKey(k, true);
  system->InjectKey('a', false);
  pump.RunUntilIdle();
  // The numbers are hexadecimal: 17 is a key going up, 18 one going down and 19 a character. F1,
  // Shift and Left give no character, é gives a character and no key. U+1F3B9 does not fit 16 bits
  // and comes as the surrogate pair d83c dfb9. The comma's key 29 is 41 in the table of the next
  // test.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"view:key 18 41 0", "view:key 19 61 0", "view:key 18 70 0", "view:key 18 29 0",
                                      "view:key 19 2c 0", "view:key 18 a 0", "view:key 18 11 0", "view:key 19 e9 0",
                                      "view:key 19 d83c 0", "view:key 19 dfb9 0", "view:key 17 41 c000"}));
  view->Destroy();
}

// A result of 0 means that the key has no mapping. Digits and letters map to themselves, and the
// left or right form of a modifier gives the same key as its plain form, as 0xA1 and 0x10 both
// give 10.
TEST(WndKeyMapTest, MapsTheKnownKeysAndNothingElse) {
  struct {
    uintptr_t vk;
    int key;
  } cases[] = {{0x08, 8},  {0x09, 9},  {0x0D, 13}, {0x10, 10}, {0xA1, 10},        {0x11, 11},   {0xA3, 11},
               {0x12, 12}, {0xA5, 12}, {0x1B, 14}, {0x20, 32}, {0x21, 25},        {0x22, 26},   {0x23, 24},
               {0x24, 23}, {0x25, 17}, {0x26, 18}, {0x27, 19}, {0x28, 20},        {0x2D, 21},   {0x2E, 22},
               {'0', '0'}, {'9', '9'}, {'A', 'A'}, {'Z', 'Z'}, {0x60, 0x60},      {0x87, 0x87}, {0xBA, 39},
               {0xBB, 35}, {0xBC, 41}, {0xBD, 34}, {0xBE, 42}, {0xBF, 43},        {0xC0, 33},   {0xDB, 36},
               {0xDC, 38}, {0xDD, 37}, {0xDE, 40}, {0x0C, 0},  {0x2C, 0},         {0x40, 0},    {0x5B, 0},
               {0x88, 0},  {0xFF, 0},  {0x100, 0}, {0x141, 0}, {~uintptr_t{0}, 0}};
  // Values over 0xFF check that the argument is not cut to a byte: 0x141 would otherwise turn into
  // 'A'.
  for (const auto& c : cases) EXPECT_EQ(WndKeyMap(c.vk), c.key) << std::hex << c.vk;
}

TEST_F(WndTest, PressesTakeTheFocusOfTabStopsAndDoubleClicksFollowTheStateBit) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 300, 200}, 0, YWF_VIEW);
  Make("stop", view, {10, 10, 60, 60}, 0, YWF_FOCUSABLE_CONTROL, 7);
  Make("dbl", view, {100, 10, 150, 60}, 0, YWF_STATIC_CONTROL | YWS_DOUBLE_CLICKS);
  CLogWnd* off = Make("off", view, {200, 10, 250, 60}, 0, YWF_FOCUSABLE_CONTROL, 9);
  // Disabled before the log is cleared, so the notices checked at the end belong to the later
  // Enable and SetFocus.
  off->Enable(0);
  pump.RunUntilIdle();
  g_log.clear();
  auto click = [&](int x, int y) {
    system->InjectButton(x, y, true);
    system->InjectButton(x, y, false);
    pump.RunUntilIdle();
  };
  click(20, 20);
  // Pressed again at once in the same place, yet it arrives as a plain press (33), because "stop"
  // was made without YWS_DOUBLE_CLICKS. The focus is already there, so no second focus notice is
  // logged.
  system->InjectButton(20, 20, true);
  system->InjectMouseMove(25, 22);
  system->InjectButton(25, 22, false);
  pump.RunUntilIdle();
  // Moves the test clock on, so that the following click is not paired with an earlier one.
  clock.AdvanceBy(1000);
  // A static window's press belongs to its tab-stop parent, which takes the focus; the double
  // click comes to the window itself, and so does the release without a capture.
  click(110, 20);
  click(110, 20);
  EXPECT_TRUE(view->GetState() & YWS_FOCUSED);
  clock.AdvanceBy(1000);
  click(210, 20);  // disabled: its parent gets it
  // Touches are logged in the receiver's coordinates: (20, 20) is 10,10 in "stop", while (110, 20)
  // is 110,20 in the view and 10,10 in "dbl". Commands carry the child's id and a notice, 1 for
  // focus gained and 2 for focus lost.
  EXPECT_EQ(g_log, (std::vector<std::string>{"stop:touch 33 10,10 0", "view:command 7 1 0", "stop:touch 35 10,10 0",
                                             "stop:touch 33 10,10 0", "stop:touch 34 15,12 0", "stop:touch 35 15,12 0",
                                             "view:touch 33 110,20 0", "view:command 7 2 0", "view:touch 35 110,20 0",
                                             "dbl:touch 36 10,10 0", "dbl:touch 35 10,10 0", "view:touch 33 210,20 0",
                                             "view:touch 35 210,20 0"}));
  EXPECT_TRUE(view->GetState() & YWS_FOCUSED);
  // Enabling notifies the parent, and so does the focus coming.
  g_log.clear();
  off->Enable(1);
  off->SetFocus();
  // Notice 3 reports the enabling and 1 the focus, both with the child's id 9.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 9 3 0", "view:command 9 1 0"}));
  view->Destroy();
}

// --- wrapping a window of another class ---

intptr_t NativeProc(plat::WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == plat::kMsgKeyDown || msg == plat::kMsgDestroy || msg == plat::kMsgSetFocus) {
    g_log.push_back("native:" + std::to_string(msg));
  }
  return plat::DefaultWindowProc(w, msg, wparam, lparam);
}

// Attaches a node to a native window that already exists, where Make creates both together.
class CWrapper : public CLogWnd {
 public:
  CWrapper() : CLogWnd("wrapper") {}
  int Wrap(plat::WindowHandle hwnd, CYWindow* parent) {
    return SubclassNativeWindow(hwnd, parent, YWF_FOCUSABLE_CONTROL);
  }
};

TEST_F(WndTest, AWrappedWindowKeepsItsOwnProcedureAndTheNodesBookkeeping) {
  ASSERT_TRUE(plat::RegisterWindowClass("Native", NativeProc, 0));
  CLogWnd* view = Make("view", nullptr, {0, 0, 200, 200}, 0, YWF_VIEW);
  // Made directly on the window layer, so no node knows this window until it is wrapped.
  plat::WindowHandle edit = plat::CreateChildWindow("Native", view->GetHwnd(), 12, plat::kWindowVisible, nullptr);
  auto* wrapper = new CWrapper;
  ASSERT_EQ(wrapper->Wrap(edit, view), 1);
  // A second wrap is refused and must leave the first one as it was, which the checks below
  // confirm. The id 12 was taken over from the native window.
  EXPECT_EQ(wrapper->Wrap(edit, view), 0);
  EXPECT_EQ(wrapper->GetId(), 12u);
  EXPECT_EQ(view->GetFirstChild(), wrapper);
  g_log.clear();
  wrapper->SetFocus();
  system->InjectKey('a', true);
  pump.RunUntilIdle();
  // Keys stay the control's own; the focus bit and the parent's notice come from the node.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 12 1 0", "native:7", "native:256"}));
  EXPECT_TRUE(wrapper->GetState() & YWS_FOCUSED);
  // Its text-changed notice reaches the parent as 1025.
  g_log.clear();
  // The first argument packs two values, the notice in the upper half and the control's id 12 in
  // the lower; the second names the window that sends it.
  plat::SendToWindow(view->GetHwnd(), plat::kMsgCommand, (uintptr_t{plat::kEditChanged} << 16) | 12,
                     reinterpret_cast<intptr_t>(edit));
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:command 12 1025 0"}));
  g_log.clear();
  view->Destroy();
  // The node's destroy handler runs before the native procedure gets its destroy message (2), so
  // the wrapper can still use the window in its handler.
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:destroy", "wrapper:destroy", "native:2"}));
}

// --- scrolling ---

TEST_F(WndTest, ScrollOffsetsAreClampedBySetContentSizeAndMoveTheChildren) {
  CLogWnd* view = Make("view", nullptr, {0, 0, 100, 200}, 0, YWF_VIEW | YWS_VSCROLL);
  CLogWnd* row = Make("row", view, {0, 50, 100, 80});
  // A negative size counts as no content in that direction.
  view->SetContentSize(-1, 500);
  g_log.clear();
  view->SetScrollPos(7, 120);  // no horizontal scrolling: x is left alone
  int x = -1, y = -1;
  view->GetScrollPos(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 120);
  YRect r;
  row->GetWindowRectInParent(&r);
  // The row was placed at 50 and moves up by the offset: 50 - 120 = -70.
  EXPECT_EQ(r.top, -70);
  EXPECT_EQ(g_log, (std::vector<std::string>{"view:scroll 50 0,120"}));
  // Not clamped by SetScrollPos; SetContentSize clamps to content - client.
  view->SetScrollPos(0, 900);
  // The offset 900 was accepted as given. With content 400 high in a client of 200, the largest
  // offset is 200, and it is cut to that here.
  view->SetContentSize(-1, 400);
  view->GetScrollPos(nullptr, &y);
  EXPECT_EQ(y, 200);
  view->OnScroll(YSCROLL_END, 0, 0);
  row->GetWindowRectInParent(&r);
  // The children follow the clamped offset: 50 - 200 = -150.
  EXPECT_EQ(r.top, -150);
  view->SetContentSize(-1, -1);
  int w = -1, h = -1;
  view->GetContentSize(&w, &h);
  view->GetScrollPos(nullptr, &y);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // Without content there is nothing to scroll, so the offset goes back to 0 together with the
  // size.
  EXPECT_EQ(y, 0);
  view->Destroy();
}

TEST_F(WndTest, TreeNavigationAndRootCoordinates) {
  CLogWnd* view = Make("view", nullptr, {30, 20, 330, 220}, 0, YWF_VIEW);
  CLogWnd* a = Make("a", view, {10, 10, 100, 100});
  CLogWnd* b = Make("b", view, {110, 10, 200, 100});
  CLogWnd* a1 = Make("a1", a, {5, 6, 20, 20});
  EXPECT_EQ(view->GetFirstChild(), a);
  // Siblings are linked in the order they were made.
  EXPECT_EQ(a->GetNextSibling(), b);
  EXPECT_EQ(b->GetPrevSibling(), a);
  EXPECT_EQ(a1->GetParent(), a);
  EXPECT_EQ(a1->GetRoot(), view);
  EXPECT_EQ(view->GetParent(), nullptr);
  YPoint p{1, 2};
  a1->ClientPointToRoot(&p);
  // a1 lies at (5, 6) in a, and a at (10, 10) in the view, so (1, 2) becomes (16, 18). The view's
  // own place at (30, 20) is not added, since the result is relative to the root.
  EXPECT_EQ(p.x, 16);
  EXPECT_EQ(p.y, 18);
  a1->RootPointToClient(&p);
  EXPECT_EQ(p.x, 1);
  YRect r;
  view->GetWindowRectInParent(&r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(CYWindow::FromHwnd(a1->GetHwnd()), a1);
  EXPECT_TRUE(a1->IsShownOnTop());
  a->Show(0);
  // Just the parent was hidden; a1 is not shown because the check looks at the windows above it as
  // well.
  EXPECT_FALSE(a1->IsShownOnTop());
  EXPECT_EQ(a1->NotifyParent(257, 4, 0), 1);
  // The parent receives the child's id, 0 here, followed by the notice and its parameter.
  EXPECT_EQ(g_log.back(), "a:command 0 257 4");
  // A root has no parent to tell, so the call returns 0.
  EXPECT_EQ(view->NotifyParent(257, 4, 0), 0);
  view->Destroy();
}

}  // namespace
