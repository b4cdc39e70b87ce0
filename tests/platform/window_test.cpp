// The window layer on its headless backend: input routing, paint order and targets, destruction
// from inside destroy handlers, keys and the dialog routine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/window/KeyMap.h"
#include "platform/window/TestPump.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace {

using namespace plat;

// What each test window is and does; its address sits in the window's user word.
struct Info {
  std::string name;
  uint32_t colour = 0;  // premultiplied 0xAARRGGBB painted over the update rectangle
  bool blend = false;   // source-over instead of a plain fill
  // The answer given to kMsgGetDialogCode, which tells the dialog routine which keys the window
  // keeps for itself.
  intptr_t dialogCode = 0;
  bool captureOnPress = false;
};

// One message as TestProc received it. The window is stored by name, so an entry stays readable
// after its window is destroyed.
struct Logged {
  std::string window;
  uint32_t msg;
  uintptr_t wparam;
  intptr_t lparam;
};

// Shared by all tests. Setup clears it, and a test clears it again just before the step it wants
// to check.
std::vector<Logged> g_log;
// Runs inside kMsgDestroy, for the window it names.
std::string g_destroyHookFor;
// A plain function pointer, so the lambdas put here cannot capture and must reach their windows
// through globals.
void (*g_destroyHook)() = nullptr;

// Gives null for a window without a user word, as during creation, when messages arrive before
// Attach has run.
Info* InfoOf(WindowHandle w) { return reinterpret_cast<Info*>(GetUserWord(w)); }
std::string NameOf(WindowHandle w) {
  Info* info = InfoOf(w);
  return info ? info->name : "?";
}

// Paints the window's colour straight into the frame, so that tests can read pixels back and see
// origin, clip and painting order at work.
void FillTarget(const PaintTarget& t, const Info& info) {
  // The update rectangle is in client coordinates. It is moved to frame coordinates by the origin
  // and then cut to the clip, so nothing outside the clip is written.
  Rect r = Intersect(t.update.Offset(t.origin.x, t.origin.y), t.clip);
  uint32_t a = info.colour >> 24;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    // The stride counts bytes, so the row address is worked out before the cast to pixels.
    auto* row = reinterpret_cast<uint32_t*>(t.frame.pixels + y * t.frame.stride);
    for (int32_t x = r.left; x < r.right; ++x) {
      if (!info.blend) {
        row[x] = info.colour;
        continue;
      }
      uint32_t d = row[x];
      uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t s = (info.colour >> shift) & 0xFF;
        uint32_t dc = (d >> shift) & 0xFF;
        // The source is premultiplied, so only the frame's part is scaled, with 127 added for
        // rounding. For 0x80800000 over opaque blue, the blue channel is 0 + (255 * 127 + 127) /
        // 255 = 127 and alpha is 128 + 127 = 255, giving 0xFF80007F.
        out |= ((s + (dc * (255 - a) + 127) / 255) & 0xFF) << shift;
      }
      row[x] = out;
    }
  }
}

// The window procedure behind both test classes. It logs first and acts afterwards, so messages
// caused by a handler appear in the log after the one that caused them.
intptr_t TestProc(WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  Info* info = InfoOf(w);
  // These two are handled but kept out of the log, so the traces do not have to account for them.
  if (msg != kMsgNcDestroy && msg != kMsgGetDialogCode) {
    g_log.push_back({info ? info->name : "?", msg, wparam, lparam});
  }
  switch (msg) {
    case kMsgPaint: {
      PaintTarget t;
      // BeginPaint stands first in the condition so that it is called for a window without an Info
      // too; such a window is simply not filled.
      if (BeginPaint(w, &t) && info) FillTarget(t, *info);
      return 0;
    }
    case kMsgDestroy:
      // The hook runs in the middle of the destruction, which lets a test destroy further windows
      // from inside it.
      if (g_destroyHook && info && info->name == g_destroyHookFor) g_destroyHook();
      return 0;
    case kMsgLButtonDown:
      if (info && info->captureOnPress) SetCaptureWindow(w);
      return 0;
    case kMsgLButtonUp:
      // Releases the capture only if this window holds it, since a release of the button can also
      // reach a window that never captured.
      if (CaptureWindow() == w) ReleaseCaptureWindow();
      return 0;
    case kMsgGetDialogCode: return info ? info->dialogCode : 0;
    default: return DefaultWindowProc(w, msg, wparam, lparam);
  }
}

// Opens a window system with a main window of 480 by 320 on a virtual clock. Tests inject input,
// let the pump deliver it and then compare the log or the pixels.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    // The hook is a global that earlier tests leave set, so it is cleared before any window can be
    // destroyed.
    g_destroyHook = nullptr;
    system = WindowSystem::Open({}, queue);
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(RegisterWindowClass("Test", TestProc, 0));
    ASSERT_TRUE(RegisterWindowClass("TestDbl", TestProc, kClassDoubleClicks));
    main = CreateMainWindow("Test", "T", 480, 320);
    ASSERT_NE(main, nullptr);
    Attach(main, "main", 0xFF0000FF);
    // Takes the main window's first paint out of the way, so that each test starts with an idle
    // queue and an empty log.
    pump.RunUntilIdle();
    g_log.clear();
  }
  // A test may have replaced the system or left it null, and deleting null does nothing.
  void TearDown() override { delete system; }

  Info& Attach(WindowHandle w, const std::string& name, uint32_t colour) {
    // Allocated one by one because windows hold the address; elements stored directly in the
    // vector would move when it grows.
    infos.push_back(new Info{name, colour});
    SetUserWord(w, reinterpret_cast<uintptr_t>(infos.back()));
    return *infos.back();
  }

  WindowHandle Child(WindowHandle parent, const std::string& name, Rect r, uint32_t colour = 0,
                     uint32_t flags = kWindowVisible, const char* cls = "Test") {
    WindowHandle w = CreateChildWindow(cls, parent, 0, flags, nullptr);
    EXPECT_NE(w, nullptr);
    // Comes before the placement, so that the move and size messages are logged under the window's
    // name.
    Attach(w, name, colour);
    // The rectangle gives edges in the parent's client area, while PlaceWindow wants a width and
    // height: {10, 10, 110, 110} becomes 100 by 100 at (10, 10).
    PlaceWindow(w, r.left, r.top, r.Width(), r.Height(), true);
    return w;
  }

  // "name:msg" for each logged message with one of the given ids.
  std::vector<std::string> Trace(std::initializer_list<uint32_t> ids) const {
    std::vector<std::string> out;
    for (const Logged& l : g_log) {
      for (uint32_t id : ids) {
        // Entries keep the order of the log, whatever the order of the ids asked for.
        if (l.msg == id) out.push_back(l.window + ":" + std::to_string(l.msg));
      }
    }
    return out;
  }

  uint32_t Pixel(int x, int y) const {
    Frame f = system->GetFrame();
    uint32_t v;
    // Coordinates are those of the whole frame, with 4 bytes to a pixel, and the bytes are copied
    // out to avoid reading through a cast pointer.
    std::memcpy(&v, f.pixels + y * f.stride + x * 4, 4);
    return v;
  }

  ~WindowTest() override {
    // Runs after TearDown has deleted the system, so no window can still refer to an Info when it
    // is freed.
    for (Info* i : infos) delete i;
  }

  // Clock, queue and pump are declared in this order because each one is built on those before it.
  VirtualClock clock{1000};
  MessageQueue queue{&clock};
  TestPump pump{queue, clock};
  WindowSystem* system = nullptr;
  WindowHandle main = nullptr;
  std::vector<Info*> infos;
};

// Builds the same "name:id" text as Trace, for use in expected lists.
std::string Msg(const std::string& w, uint32_t id) { return w + ":" + std::to_string(id); }

// --- input ---

struct Step {
  // For kWait, x is the number of milliseconds and y is unused. For the other kinds both are a
  // point in the main window.
  enum Kind { kMove, kDown, kUp, kWait } kind;
  int32_t x;
  int32_t y;
};

// The point is relative to the window that receives the message, so it may be negative under
// capture.
struct Expected {
  const char* window;
  uint32_t msg;
  int32_t x;
  int32_t y;
};

struct InputCase {
  const char* what;
  std::vector<Step> steps;
  std::vector<Expected> expected;
};

class InputTable : public WindowTest, public ::testing::WithParamInterface<InputCase> {};

// Builds one fixed set of windows, replays the steps of the case and compares every mouse message
// that arrived, with its window and point.
TEST_P(InputTable, MessagesReachTheRightWindowAtTheRightPoint) {
  // a: plain, captures on a press; b: double clicks; c: disabled; d over b (made later).
  WindowHandle a = Child(main, "a", {10, 10, 110, 110});
  InfoOf(a)->captureOnPress = true;
  Child(a, "a1", {50, 50, 90, 90});
  Child(main, "b", {200, 10, 300, 110}, 0, kWindowVisible, "TestDbl");
  WindowHandle c = Child(main, "c", {10, 150, 110, 250}, 0, kWindowVisible | kWindowDisabled);
  Child(c, "c1", {0, 0, 50, 50});
  Child(main, "d", {280, 90, 330, 140});
  pump.RunUntilIdle();
  g_log.clear();
  for (const Step& s : GetParam().steps) {
    switch (s.kind) {
      case Step::kMove: system->InjectMouseMove(s.x, s.y); break;
      case Step::kDown: system->InjectButton(s.x, s.y, true); break;
      case Step::kUp: system->InjectButton(s.x, s.y, false); break;
      case Step::kWait: clock.AdvanceBy(static_cast<uint64_t>(s.x)); break;
    }
    // Moves are left waiting so that neighbouring ones can merge. Each other step empties the
    // queue, which ends such a run.
    if (s.kind != Step::kMove) pump.RunUntilIdle();
  }
  pump.RunUntilIdle();
  std::vector<std::string> got;
  for (const Logged& l : g_log) {
    // Relies on the mouse message ids lying together, from the move up to the double click.
    if (l.msg >= kMsgMouseMove && l.msg <= kMsgLButtonDoubleClick) {
      got.push_back(l.window + ":" + std::to_string(l.msg) + "@" + std::to_string(PointX(l.lparam)) + "," +
                    std::to_string(PointY(l.lparam)));
    }
  }
  std::vector<std::string> want;
  for (const Expected& e : GetParam().expected) {
    want.push_back(std::string(e.window) + ":" + std::to_string(e.msg) + "@" + std::to_string(e.x) + "," +
                   std::to_string(e.y));
  }
  EXPECT_EQ(got, want) << GetParam().what;
}

constexpr uint32_t M = kMsgMouseMove, D = kMsgLButtonDown, U = kMsgLButtonUp, DBL = kMsgLButtonDoubleClick;

// Expected points are the injected ones less the origins of the window and its ancestors: (65, 70)
// in a1 is 65 - 10 - 50 = 5 and 70 - 10 - 50 = 10. In the capture case the move to (470, 30) is
// missing because it merges into the one to (-20, 400). In the double click case the third press
// is a plain one again, so a double click does not count as the first half of another.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputTable,
    ::testing::Values(
        InputCase{"press and release in a child's child",
                  {{Step::kDown, 65, 70}, {Step::kUp, 65, 70}},
                  {{"a1", D, 5, 10}, {"a1", U, 5, 10}}},
        InputCase{"capture keeps moves and the release outside the window, signed",
                  {{Step::kDown, 20, 20},
                   {Step::kMove, 470, 30},
                   {Step::kMove, -20, 400},
                   {Step::kUp, -20, 400},
                   {Step::kMove, 20, 20}},
                  {{"a", D, 10, 10}, {"a", M, -30, 390}, {"a", U, -30, 390}, {"a", M, 10, 10}}},
        InputCase{"moves waiting together come as one, at the last place",
                  {{Step::kMove, 20, 20}, {Step::kMove, 30, 30}, {Step::kMove, 40, 45}},
                  {{"a", M, 30, 35}}},
        InputCase{"a disabled window's mouse goes to its parent, also over its children",
                  {{Step::kDown, 20, 160}, {Step::kUp, 100, 240}},
                  {{"main", D, 20, 160}, {"main", U, 100, 240}}},
        InputCase{"the later sibling lies on top",
                  {{Step::kDown, 290, 100}, {Step::kUp, 290, 100}},
                  {{"d", D, 10, 10}, {"d", U, 10, 10}}},
        InputCase{"double click by class, within 500 ms and 2 px",
                  {{Step::kDown, 210, 20},
                   {Step::kUp, 210, 20},
                   {Step::kWait, 500, 0},
                   {Step::kDown, 212, 18},
                   {Step::kUp, 212, 18},
                   {Step::kDown, 212, 18}},
                  {{"b", D, 10, 10}, {"b", U, 10, 10}, {"b", DBL, 12, 8}, {"b", U, 12, 8}, {"b", D, 12, 8}}},
        InputCase{"no double click after 501 ms or 3 px away",
                  {{Step::kDown, 210, 20},
                   {Step::kUp, 210, 20},
                   {Step::kWait, 501, 0},
                   {Step::kDown, 210, 20},
                   {Step::kUp, 210, 20},
                   {Step::kDown, 213, 20}},
                  {{"b", D, 10, 10}, {"b", U, 10, 10}, {"b", D, 10, 10}, {"b", U, 10, 10}, {"b", D, 13, 10}}},
        InputCase{"no double click for a class without them",
                  {{Step::kDown, 20, 20}, {Step::kUp, 20, 20}, {Step::kDown, 20, 20}},
                  {{"a", D, 10, 10}, {"a", U, 10, 10}, {"a", D, 10, 10}}},
        InputCase{"outside the main window without capture nothing comes",
                  {{Step::kMove, 500, 20}, {Step::kDown, -1, 5}},
                  {}}));

// A move made before the press and one made after it stay separate, each with the button state of
// its own moment.
TEST_F(WindowTest, ButtonFlagsFollowTheLeftButton) {
  Child(main, "a", {0, 0, 100, 100});
  system->InjectMouseMove(5, 5);
  system->InjectButton(5, 5, true);
  system->InjectMouseMove(6, 6);
  system->InjectButton(6, 6, false);
  pump.RunUntilIdle();
  std::vector<uintptr_t> flags;
  for (const Logged& l : g_log) {
    if (l.msg >= kMsgMouseMove && l.msg <= kMsgLButtonUp) flags.push_back(l.wparam);
  }
  // The flag tells the state after the event: the press already has it and the release no longer
  // does.
  EXPECT_EQ(flags, (std::vector<uintptr_t>{0, kMouseLeftButton, kMouseLeftButton, 0}));
}

// --- painting ---

TEST_F(WindowTest, PaintsInPreOrderAfterPostedMessagesAndInputBeforeTimers) {
  WindowHandle a = Child(main, "a", {0, 0, 100, 100});
  Child(a, "a1", {10, 10, 20, 20});
  WindowHandle b = Child(main, "b", {200, 0, 300, 100});
  Child(main, "hidden", {0, 0, 50, 50}, 0, 0);
  pump.RunUntilIdle();
  g_log.clear();
  std::vector<std::string> order;
  // The timer is started first and yet expected last, so the order below comes from priority and
  // not from the order of the calls.
  queue.StartTimer(0, [](uint32_t, uint64_t) {});
  Invalidate(main, nullptr);
  PostToWindow(b, kMsgUser, 0, 0);
  system->InjectKey('x', true);
  // Set after the key was injected, and still b receives it: the focus is looked up when the key
  // is taken from the queue.
  SetFocusWindow(b);
  g_log.clear();
  // Makes the timer due, so that it competes with the paints from the first Peek on.
  clock.AdvanceBy(1);
  Message msg;
  // Eight is the length of the expected list; the bound ends the loop even if the timer keeps
  // coming due.
  for (int i = 0; i < 8 && queue.Peek(&msg); ++i) {
    if (msg.window) {
      order.push_back(NameOf(msg.window) + ":" + std::to_string(msg.id));
    } else if (msg.id == kMsgTimer) {
      order.push_back("timer");
      continue;
    }
    queue.Dispatch(msg);
  }
  EXPECT_EQ(order, (std::vector<std::string>{Msg("b", kMsgUser), Msg("b", kMsgKeyDown), Msg("b", kMsgChar),
                                             Msg("main", kMsgPaint), Msg("a", kMsgPaint), Msg("a1", kMsgPaint),
                                             Msg("b", kMsgPaint), "timer"}));
}

TEST_F(WindowTest, AnInvalidatedPartRepaintsOnlyTheWindowsUnderIt) {
  Child(main, "a", {0, 0, 100, 100});
  WindowHandle b = Child(main, "b", {200, 0, 300, 100});
  pump.RunUntilIdle();
  g_log.clear();
  // In the main window's coordinates, and inside b (200 to 300 across) but clear of a, so a must
  // not be painted.
  Rect part{250, 50, 260, 60};
  Invalidate(main, &part);
  pump.RunUntilIdle();
  EXPECT_EQ(Trace({kMsgPaint}), (std::vector<std::string>{Msg("main", kMsgPaint), Msg("b", kMsgPaint)}));
  // Painting used up the request, so nothing is left to repaint in b.
  Rect inB;
  GetUpdateRect(b, &inB);
  EXPECT_TRUE(inB.IsEmpty());
  EXPECT_EQ(system->LastPresented(), part);
}

TEST_F(WindowTest, UpdateWindowPaintsAWindowAndItsChildrenAtOnce) {
  WindowHandle a = Child(main, "a", {0, 0, 100, 100});
  Child(a, "a1", {0, 0, 10, 10});
  WindowHandle b = Child(main, "b", {200, 0, 300, 100});
  g_log.clear();
  // The pump does not run before the check, so these paints must have happened inside the call.
  UpdateWindow(a);
  EXPECT_EQ(Trace({kMsgPaint}), (std::vector<std::string>{Msg("a", kMsgPaint), Msg("a1", kMsgPaint)}));
  EXPECT_TRUE(GetUpdateRect(b, nullptr));  // left for the loop
  // A hidden window is not painted, and showing it asks for a paint.
  ShowWindow(b, false);
  g_log.clear();
  pump.RunUntilIdle();
  // Only the main window is left to paint: a and a1 were done by UpdateWindow, and b is hidden.
  EXPECT_EQ(Trace({kMsgPaint}), (std::vector<std::string>{Msg("main", kMsgPaint)}));
  ShowWindow(b, true);
  g_log.clear();
  pump.RunUntilIdle();
  EXPECT_EQ(Trace({kMsgPaint}), (std::vector<std::string>{Msg("b", kMsgPaint)}));
}

TEST_F(WindowTest, PaintTargetsSitAtTheClientOriginClippedByAncestorsNotSiblings) {
  WindowHandle a = Child(main, "a", {100, 100, 200, 200}, 0xFF00FF00);
  // Reaches beyond its parent on two sides. In the frame it covers 180 to 280 by 90 to 150, and a
  // covers 100 to 200 both ways, which leaves {180, 100, 200, 150} as the clip while the origin
  // stays at (180, 90).
  WindowHandle a1 = Child(a, "a1", {80, -10, 180, 50}, 0xFFFF0000);
  Child(main, "sib", {150, 150, 250, 250}, 0xFF00FFFF);
  pump.RunUntilIdle();
  PaintTarget t;
  ASSERT_TRUE(GetPaintTarget(a1, &t));
  EXPECT_EQ(t.origin.x, 180);
  EXPECT_EQ(t.origin.y, 90);
  EXPECT_EQ(t.clip, (Rect{180, 100, 200, 150}));
  // Pixels from the frame: a1 shows only inside a; the later sibling covers both.
  EXPECT_EQ(Pixel(190, 95), 0xFF0000FFu);   // main: a1 is cut off above a
  EXPECT_EQ(Pixel(190, 120), 0xFFFF0000u);  // a1 inside a
  EXPECT_EQ(Pixel(210, 120), 0xFF0000FFu);  // a1 is cut off right of a
  EXPECT_EQ(Pixel(120, 120), 0xFF00FF00u);  // a
  EXPECT_EQ(Pixel(190, 160), 0xFF00FFFFu);  // sib over a
  EXPECT_EQ(system->PresentCount(), 2u);    // the first showing, then this one
  // One rectangle around a and sib; the parts of a1 that are cut off add nothing to it.
  EXPECT_EQ(system->LastPresented(), (Rect{100, 100, 250, 250}));
}

TEST_F(WindowTest, ATransparentChildShowsItsParentsPixels) {
  WindowHandle p = Child(main, "p", {0, 0, 100, 100}, 0xFF0000FF);  // opaque blue
  // Half-transparent red, blended over whatever the frame holds.
  WindowHandle c = Child(p, "glass", {10, 10, 30, 30}, 0x80800000, kWindowVisible | kWindowTransparent);
  InfoOf(c)->blend = true;
  pump.RunUntilIdle();
  // Half red over blue: the parent's blue shows through.
  EXPECT_EQ(Pixel(15, 15), 0xFF80007Fu);
  EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
  EXPECT_TRUE(GetWindowFlags(c) & kWindowTransparent);
}

TEST_F(WindowTest, MoveAndSizeComeOnlyForWhatChanged) {
  // Created directly because Child would place the window at once, and the empty rectangle from
  // before the placement is checked here.
  WindowHandle a = CreateChildWindow("Test", main, 7, kWindowVisible, nullptr);
  Attach(a, "a", 0);
  Rect r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
  EXPECT_EQ(GetWindowId(a), 7u);
  // Changes the size only, as the window already sits at (0, 0). The repeated call sends nothing,
  // the third sends a move alone, and the last a size alone.
  PlaceWindow(a, 0, 0, 10, 10, true);
  PlaceWindow(a, 0, 0, 10, 10, true);
  PlaceWindow(a, 5, 6, 10, 10, true);
  PlaceWindow(a, 5, 6, 20, 10, true);
  std::vector<std::string> got;
  for (const Logged& l : g_log) {
    if (l.msg == kMsgMove || l.msg == kMsgSize) {
      got.push_back(std::to_string(l.msg) + "@" + std::to_string(PointX(l.lparam)) + "," +
                    std::to_string(PointY(l.lparam)));
    }
  }
  EXPECT_EQ(got, (std::vector<std::string>{"5@10,10", "3@5,6", "5@20,10"}));
}

// --- destruction ---

WindowHandle g_p, g_c1, g_c2;

TEST_F(WindowTest, DestroyReachesTheWindowThenItsChildrenAndSurvivesDestroysInsideHandlers) {
  g_p = Child(main, "p", {0, 0, 100, 100});
  g_c1 = Child(g_p, "c1", {0, 0, 10, 10});
  g_c2 = Child(g_p, "c2", {0, 0, 10, 10});
  Child(g_c2, "c2a", {0, 0, 5, 5});
  g_log.clear();
  // c1's handler destroys its parent (already going), its sibling and itself again.
  g_destroyHookFor = "c1";
  // The handles are globals because this lambda must convert to a plain function pointer.
  g_destroyHook = [] {
    // Destroying a window that is already on its way out returns false and does not start a second
    // round.
    EXPECT_FALSE(DestroyWindow(g_p));
    EXPECT_TRUE(DestroyWindow(g_c2));
    EXPECT_FALSE(DestroyWindow(g_c1));
  };
  EXPECT_TRUE(DestroyWindow(g_p));
  // Though c2 went inside the handler of c1, each window is told exactly once, so the outer
  // destruction must notice that c2 is gone.
  EXPECT_EQ(Trace({kMsgDestroy}), (std::vector<std::string>{Msg("p", kMsgDestroy), Msg("c1", kMsgDestroy),
                                                            Msg("c2", kMsgDestroy), Msg("c2a", kMsgDestroy)}));
  EXPECT_FALSE(WindowExists(g_p));
  EXPECT_FALSE(WindowExists(g_c1));
  EXPECT_FALSE(WindowExists(g_c2));
  EXPECT_EQ(FirstChildOf(main), nullptr);
  // Lets anything still queued for the destroyed windows come out and be dropped.
  pump.RunUntilIdle();
}

TEST_F(WindowTest, AChildsDestroyHandlerMayDestroyItsParent) {
  g_p = Child(main, "p", {0, 0, 100, 100});
  g_c1 = Child(g_p, "c1", {0, 0, 10, 10});
  g_c2 = Child(g_p, "c2", {0, 0, 10, 10});
  SetFocusWindow(g_c1);
  g_log.clear();
  g_destroyHookFor = "c1";
  g_destroyHook = [] {
    // The parent is not being destroyed yet, so this succeeds and takes c2 along, while c1 is not
    // told a second time.
    EXPECT_TRUE(DestroyWindow(g_p));
    // The focus was on c1 and is cleared, not passed on to another window.
    EXPECT_EQ(FocusWindow(), nullptr);
  };
  // Reports success even though the window's parent disappeared in the middle of the call.
  EXPECT_TRUE(DestroyWindow(g_c1));
  EXPECT_EQ(Trace({kMsgDestroy}),
            (std::vector<std::string>{Msg("c1", kMsgDestroy), Msg("p", kMsgDestroy), Msg("c2", kMsgDestroy)}));
  EXPECT_FALSE(WindowExists(g_p));
  EXPECT_FALSE(WindowExists(g_c1));
  EXPECT_EQ(GetUserWord(g_c2), 0u);  // a stale handle is harmless
  EXPECT_FALSE(Invalidate(g_c2, nullptr));
  // A message posted to a destroyed window is dropped.
  PostToWindow(g_c1, kMsgUser, 0, 0);
  g_log.clear();
  pump.RunUntilIdle();
  EXPECT_TRUE(Trace({kMsgUser}).empty());
}

TEST_F(WindowTest, ACloseRequestDestroysTheMainWindowByDefault) {
  Child(main, "a", {0, 0, 10, 10});
  // TestProc does not handle the request itself, so the default procedure is what destroys the
  // window.
  system->InjectClose();
  pump.RunUntilIdle();
  EXPECT_EQ(Trace({kMsgClose, kMsgDestroy}),
            (std::vector<std::string>{Msg("main", kMsgClose), Msg("main", kMsgDestroy), Msg("a", kMsgDestroy)}));
  EXPECT_EQ(MainWindow(), nullptr);
  // Without a main window there is no frame to read, so its pixels are null.
  EXPECT_EQ(system->GetFrame().pixels, nullptr);
}

TEST_F(WindowTest, TheMainWindowGetsItsClientSizeAfterCreation) {
  // Only one system can be open, so the fixture's own has to go first.
  delete system;
  g_log.clear();
  system = WindowSystem::Open({}, queue);
  // Succeeds although SetUp registered the same name, because registrations end with their system.
  ASSERT_TRUE(RegisterWindowClass("Test", TestProc, 0));
  WindowHandle w = CreateMainWindow("Test", "Títle", 320, 200);
  ASSERT_NE(w, nullptr);
  ASSERT_GE(g_log.size(), 2u);
  EXPECT_EQ(g_log[0].msg, kMsgCreate);
  EXPECT_EQ(g_log[1].msg, kMsgSize);
  EXPECT_EQ(g_log[1].lparam, PackPoint(320, 200));
  // A second main window is refused, and the frame below still has the size of the first.
  EXPECT_EQ(CreateMainWindow("Test", "again", 10, 10), nullptr);
  Frame f = system->GetFrame();
  EXPECT_EQ(f.width, 320);
  EXPECT_EQ(f.stride, 320 * 4);
}

// Returns -1 from kMsgCreate, which refuses the window. It logs every message, so the teardown
// that follows can be checked in full.
intptr_t RefuseCreate(WindowHandle, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  g_log.push_back({"refused", msg, wparam, lparam});
  return msg == kMsgCreate ? -1 : 0;
}

TEST_F(WindowTest, ARefusedCreationDestroysTheNewWindow) {
  ASSERT_TRUE(RegisterWindowClass("Refuse", RefuseCreate, 0));
  EXPECT_FALSE(RegisterWindowClass("Refuse", RefuseCreate, 0));
  int param = 0;
  EXPECT_EQ(CreateChildWindow("Refuse", main, 1, kWindowVisible, &param), nullptr);
  EXPECT_EQ(FirstChildOf(main), nullptr);
  // Creation, destruction and the final message, with no move, size or paint between them.
  ASSERT_EQ(g_log.size(), 3u);
  EXPECT_EQ(g_log[0].msg, kMsgCreate);
  // The pointer given at creation reaches the procedure untouched in lparam.
  EXPECT_EQ(g_log[0].lparam, reinterpret_cast<intptr_t>(&param));
  EXPECT_EQ(g_log[1].msg, kMsgDestroy);
  EXPECT_EQ(g_log[2].msg, kMsgNcDestroy);
  EXPECT_EQ(CreateChildWindow("Unknown", main, 1, kWindowVisible, nullptr), nullptr);
}

TEST_F(WindowTest, OneSystemAtATimeAndOnlyKnownBackends) {
  MessageQueue other{&clock};
  EXPECT_EQ(WindowSystem::Open({}, other), nullptr);
  // With the first system gone, the next refusal can only be due to the backend's name.
  delete system;
  WindowSystemOptions options;
  options.backend = "nonsense";
  system = WindowSystem::Open(options, queue);
  EXPECT_EQ(system, nullptr);
  EXPECT_EQ(MainWindow(), nullptr);
  // The handle comes from the deleted system and is turned down like that of any destroyed window.
  EXPECT_FALSE(Invalidate(main, nullptr));
}

// --- keys ---

TEST(KeyMapTest, KeysymsGiveTheVirtualKeysAndCharacters) {
  // A 0 in the second or third column means no key or no character. Keysyms from 0x01000000 up
  // carry a code point, so 0x0101F3B9 gives 0x1F3B9, while 0x0100D800 gives none because it is
  // half of a surrogate pair. Both cases of a letter share one key, as do ',' and '<'.
  struct {
    uint32_t keysym, vk, cp;
  } cases[] = {
      {'a', 0x41, 'a'},     {'A', 0x41, 'A'},         {0xFFBE, 0x70, 0},  // F1
      {0xFFD5, 0x87, 0},    {',', 0xBC, ','},         {'<', 0xBC, '<'},   // comma key
      {'5', 0x35, '5'},     {0xFFB7, 0x67, '7'},      {0xFF95, 0x24, 0},  // KP_7, KP_Home
      {0xFF0D, 0x0D, 0x0D}, {0xFF1B, 0x1B, 0x1B},     {0xFF09, 0x09, 0x09}, {0xFE20, 0x09, 0x09}, {0xFFE1, 0x10, 0},
      {0xFFE4, 0x11, 0},    {0xFFFF, 0x2E, 0},        {0xFF51, 0x25, 0},    {0xFF56, 0x22, 0},    {'\'', 0xDE, '\''},
      {0xE9, 0, 0xE9},      {0x0101F3B9, 0, 0x1F3B9}, {0x0100D800, 0, 0},   {0x1234, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
    EXPECT_EQ(CodePointFromKeysym(c.keysym), c.cp) << std::hex << c.keysym;
  }
}

TEST_F(WindowTest, KeysGoToTheFocusWithRepeatAndUpBitsAndUtf16Characters) {
  WindowHandle a = Child(main, "a", {0, 0, 10, 10});
  system->InjectKey('a', true);  // no focus yet: the main window
  system->InjectKey('a', false);
  pump.RunUntilIdle();
  EXPECT_EQ(Trace({kMsgKeyDown, kMsgChar, kMsgKeyUp}),
            (std::vector<std::string>{Msg("main", kMsgKeyDown), Msg("main", kMsgChar), Msg("main", kMsgKeyUp)}));
  SetFocusWindow(a);
  g_log.clear();
  system->InjectKey('a', true);
  // No release came in between, so the messages of this press carry 0x4000 in the high word; the
  // release carries 0xC000.
  system->InjectKey('a', true);  // held: a repeat
  system->InjectKey('a', false);
  system->InjectKey(0xFFBE, true);
  system->InjectKey(0xE9, true);        // é
  system->InjectKey(0x0101F3B9, true);  // U+1F3B9
  pump.RunUntilIdle();
  std::vector<std::string> got;
  for (const Logged& l : g_log) {
    if (l.msg < kMsgKeyDown || l.msg > kMsgChar) continue;
    char line[64];
    std::snprintf(line, sizeof line, "%s:%x:%x:%x", l.window.c_str(), l.msg, static_cast<unsigned>(l.wparam),
                  static_cast<unsigned>(HighWord(l.lparam)));
    got.push_back(line);
  }
  // A key without a character, 0x70, sends no character message, and a character without a key,
  // 0xE9, sends no key message. U+1F3B9 arrives as two UTF-16 units: 0xF3B9 remains after taking
  // off 0x10000, which splits into 0xD83C and 0xDFB9.
  EXPECT_EQ(got,
            (std::vector<std::string>{"a:100:41:0", "a:102:61:0", "a:100:41:4000", "a:102:61:4000", "a:101:41:c000",
                                      "a:100:70:0", "a:102:e9:0", "a:102:d83c:0", "a:102:dfb9:0"}));
  EXPECT_FALSE(IsKeyDown(0x41));
  EXPECT_TRUE(IsKeyDown(0x70));
  // Keys let go while another window had the keyboard do not stay held.
  system->InjectKeyboardLost();
  pump.RunUntilIdle();
  EXPECT_FALSE(IsKeyDown(0x70));
}

TEST_F(WindowTest, FocusChangesSayWhoLostAndWhoGot) {
  WindowHandle a = Child(main, "a", {0, 0, 10, 10});
  WindowHandle b = Child(main, "b", {0, 0, 10, 10});
  SetFocusWindow(a);
  g_log.clear();
  // Returns the window that had the focus before.
  EXPECT_EQ(SetFocusWindow(b), a);
  ASSERT_EQ(Trace({kMsgKillFocus, kMsgSetFocus}),
            (std::vector<std::string>{Msg("a", kMsgKillFocus), Msg("b", kMsgSetFocus)}));
  // Each message names the other window: the loser learns who gets the focus, and the winner who
  // had it.
  EXPECT_EQ(g_log[0].wparam, reinterpret_cast<uintptr_t>(b));
  EXPECT_EQ(g_log[1].wparam, reinterpret_cast<uintptr_t>(a));
  // The main window was enabled already, and the call reports that with false.
  EXPECT_TRUE(EnableWindow(main, true) == false);
  // Disabling the window that has the focus leaves no window with it.
  EnableWindow(b, false);
  EXPECT_EQ(FocusWindow(), nullptr);
  EXPECT_FALSE(IsEnabled(b));
}

// --- dialog keys ---

TEST_F(WindowTest, TheDialogRoutineCyclesTabStopsInsideControlParentsAndKeepsArrows) {
  WindowHandle dlg = Child(main, "dlg", {0, 0, 200, 200}, 0, kWindowVisible | kWindowControlParent | kWindowTabStop);
  WindowHandle e1 = Child(dlg, "e1", {0, 0, 10, 10}, 0, kWindowVisible | kWindowTabStop);
  // Has the tab stop flag itself, but as a control parent it is entered and not stopped at, so Tab
  // goes from e1 straight to e2.
  WindowHandle group =
      Child(dlg, "group", {0, 20, 100, 100}, 0, kWindowVisible | kWindowControlParent | kWindowTabStop);
  WindowHandle e2 = Child(group, "e2", {0, 0, 10, 10}, 0, kWindowVisible | kWindowTabStop);
  Child(group, "off", {0, 0, 10, 10}, 0, kWindowVisible | kWindowTabStop | kWindowDisabled);
  Child(group, "label", {0, 0, 10, 10});
  WindowHandle list = Child(dlg, "list", {0, 0, 10, 10}, 0, kWindowVisible | kWindowTabStop);
  InfoOf(list)->dialogCode = kDialogWantArrows;
  WindowHandle edit = Child(dlg, "edit", {0, 0, 10, 10}, 0, kWindowVisible | kWindowTabStop);
  InfoOf(edit)->dialogCode = kDialogWantTab;
  // A tab stop outside the dialog, which the cycle must never reach.
  Child(main, "outside", {0, 0, 10, 10}, 0, kWindowVisible | kWindowTabStop);
  SetFocusWindow(dlg);
  // Presses and releases one key, offers each message to the dialog routine first and dispatches
  // only those it leaves, then names the window that has the focus.
  auto press = [&](uint32_t keysym) {
    system->InjectKey(keysym, true);
    system->InjectKey(keysym, false);
    Message msg;
    while (queue.Peek(&msg)) {
      if (!RouteDialogMessage(dlg, msg)) queue.Dispatch(msg);
    }
    return NameOf(FocusWindow());
  };
  EXPECT_EQ(press(0xFF09), "e1");
  EXPECT_EQ(press(0xFF09), "e2");
  // The disabled "off" and the "label" without a tab stop are passed over.
  EXPECT_EQ(press(0xFF09), "list");
  EXPECT_EQ(press(0xFF09), "edit");
  g_log.clear();
  EXPECT_EQ(press(0xFF09), "edit");  // it wants Tab for itself
  EXPECT_EQ(Trace({kMsgKeyDown, kMsgChar}),
            (std::vector<std::string>{Msg("edit", kMsgKeyDown), Msg("edit", kMsgChar)}));
  SetFocusWindow(e2);
  // Only queued here; the next press delivers it ahead of its Tab, and Shift then stays held for
  // both presses.
  system->InjectKey(0xFFE1, true);  // Shift held
  EXPECT_EQ(press(0xFF09), "e1");
  // From the first stop the cycle wraps to the last one. That edit wants Tab does not matter, as
  // the focus is on e1 when the key comes.
  EXPECT_EQ(press(0xFF09), "edit");  // backwards past the start
  system->InjectKey(0xFFE1, false);
  SetFocusWindow(list);
  g_log.clear();
  EXPECT_EQ(press(0xFF52), "list");  // Up reaches the list, which asks for arrows
  SetFocusWindow(e1);
  EXPECT_EQ(press(0xFF52), "e1");  // and not e1, which does not
  EXPECT_EQ(press('q'), "e1");
  // The list got its arrow and e1 only the letter, so the arrow pressed on e1 was swallowed by the
  // dialog routine.
  EXPECT_EQ(Trace({kMsgKeyDown}), (std::vector<std::string>{Msg("list", kMsgKeyDown), Msg("e1", kMsgKeyDown)}));
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.back().window, "e1");
}

}  // namespace
