#include "ui/views/ViewStack.h"

#include "base/containers/CYArray.h"
#include "base/core/YRect.h"
#include "platform/window/Window.h"
#include "ui/DeviceMetrics.h"
#include "ui/pointer/PointerGesture.h"
#include "ui/views/CYView.h"

namespace {

CYArray* g_views = nullptr;
CYView* g_shown[kShownStackSize];
int g_shownCount = 0;
CYView* g_top = nullptr;
YLastViewClosedFn g_lastClosed = nullptr;
// ShowView on the dialog path leaves the view below visible (disabled).
bool g_dialogPath = false;

CYView* ViewAt(int i) { return *static_cast<CYView**>(g_views->GetAt(i)); }

// The pointer's root hook: the top view sees the events first while it is the gesture view.
int RootGesture(CYWindow* from, int code, int x, int y, bool* present) {
  *present = false;
  CYView* top = g_top;
  if (!top || !(top->GetViewFlags() & YVF_GESTURE_VIEW) || !top->GetHwnd() || !from) return 0;
  plat::Point p{x, y};
  if (!plat::MapPoint(from->GetHwnd(), top->GetHwnd(), &p)) return 0;
  *present = true;
  return top->TrackEdgeGesture(code, p.x, p.y);
}

}  // namespace

void ViewStackInit() {
  if (!g_views) g_views = new CYArray(sizeof(CYView*), 32);
  g_top = nullptr;
  g_shownCount = 0;
  SetPointerRootHook(RootGesture);
}

void ViewStackTerm() {
  SetPointerRootHook(nullptr);
  delete g_views;
  g_views = nullptr;
  g_top = nullptr;
  g_shownCount = 0;
}

void SetLastViewClosedHandler(YLastViewClosedFn fn) { g_lastClosed = fn; }

int GetViewCount() { return g_views ? g_views->GetCount() : 0; }
CYView* GetViewAt(int index) {
  return index >= 0 && index < GetViewCount() ? ViewAt(index) : nullptr;
}
int GetShownCount() { return g_shownCount; }
CYView* GetShownAt(int index) {
  return index >= 0 && index < g_shownCount ? g_shown[index] : nullptr;
}

bool GetViewRect(const CYView* view, YRect* rect) {
  plat::Rect client;
  if (!plat::GetClientRect(plat::MainWindow(), &client)) return false;
  *rect = YRect{client.left, client.top, client.right, client.bottom};
  if (!(view->GetViewFlags() & YVF_FULL_SCREEN)) rect->top += GetDeviceMetric(6);
  return true;
}

int PushView(CYView* view) {
  if (!view || !g_views) return 0;
  for (int i = 0; i < g_views->GetCount(); ++i) {
    if (ViewAt(i) == view) return 0;
  }
  auto** slot = static_cast<CYView**>(g_views->Add());
  if (!slot) return 0;
  view->AddRef();
  if (g_views->GetCount() == 1) view->AddViewFlags(YVF_GESTURE_VIEW);
  *slot = view;
  return 1;
}

int ReplaceFirstView(CYView* from, CYView* to) {
  if (!from || !to || GetViewCount() < 2 || ViewAt(0) != from || ViewAt(1) != to) return 0;
  if (g_shownCount != 1 || g_shown[0] != from) return 0;
  g_views->RemoveAt(0, nullptr, nullptr);
  // The first registered view is the gesture view; the real first view inherits the role.
  if (from->GetViewFlags() & YVF_GESTURE_VIEW) to->AddViewFlags(YVF_GESTURE_VIEW);
  g_shown[0] = to;
  g_top = to;
  return 1;
}

CYView* FindView(uint32_t id) {
  for (int i = 0; i < GetViewCount(); ++i) {
    if (ViewAt(i)->GetViewId() == id) return ViewAt(i);
  }
  return nullptr;
}

CYView* GetTopView() { return g_top; }

int ShowView(CYView* view) {
  if (!view) return 0;
  if (!view->GetHwnd()) {
    if (!view->Create(0, view->GetViewId(), nullptr, YWF_VIEW)) return 0;
    YRect r;
    if (GetViewRect(view, &r)) view->Move(&r);
  }
  int back = 0;
  for (int i = 0; i < g_shownCount; ++i) {
    if (g_shown[i] != view) continue;
    for (int j = g_shownCount - 1; j > i; --j) {
      g_shown[j]->OnDeactivate(0);
      g_shown[j]->Show(0);
    }
    g_shownCount = i + 1;
    g_top = nullptr;
    back = 1;
    break;
  }
  if (g_top) {
    g_top->OnDeactivate(1);
    if (!g_dialogPath) g_top->Show(0);
  }
  if ((g_shownCount == 0 || g_shown[g_shownCount - 1] != view) && g_shownCount < kShownStackSize) {
    g_shown[g_shownCount++] = view;
  }
  g_top = view;
  view->OnActivate(back);
  view->Show(1);
  // The main window draws the status bar above the top view unless it is full screen.
  if (!(view->GetViewFlags() & YVF_FULL_SCREEN)) {
    plat::Rect client;
    if (plat::GetClientRect(plat::MainWindow(), &client)) {
      client.bottom = client.top + GetDeviceMetric(6);
      plat::Invalidate(plat::MainWindow(), &client);
    }
  }
  return 1;
}

int HideTopView(CYView* view) {
  if (!view || view != g_top) return 0;
  view->OnDeactivate(0);
  view->Show(0);
  // Past 16 shown views the top one was never recorded: only its own entry is popped.
  if (g_shownCount > 0 && g_shown[g_shownCount - 1] == view) --g_shownCount;
  g_top = nullptr;
  return 1;
}

int CloseTopView(CYView* view) {
  if (!g_top || view != g_top || !HideTopView(view)) return 0;
  if (g_shownCount > 0) return ShowView(g_shown[g_shownCount - 1]);
  return g_lastClosed ? g_lastClosed() : 1;
}

int ShowViewById(uint32_t id) {
  CYView* view = FindView(id);
  if (!view) return 0;
  return view == g_top ? 1 : ShowView(view);
}

int ShowDialogView(CYView* view) {
  if (!view) return 0;
  if (!view->GetHwnd()) {
    if (!view->Create(0, 0, nullptr, YWF_POPUP_VIEW)) return 0;
    YRect r;
    if (g_top && g_top->GetWindowRectInParent(&r)) view->Move(&r);
  }
  if (g_top) g_top->Enable(0);
  g_dialogPath = true;
  const int shown = ShowView(view);
  g_dialogPath = false;
  return shown;
}

int CloseDialogView(CYView* view) {
  if (!view || !view->GetHwnd() || view != g_top) return 0;
  HideTopView(view);
  if (g_shownCount == 0) return 1;
  CYView* below = g_shown[g_shownCount - 1];
  below->Enable(1);
  return ShowView(below);
}

void CloseAllViews() {
  for (int i = GetViewCount() - 1; i >= 0; --i) {
    CYView* view = ViewAt(i);
    view->Destroy();
    view->Release();
  }
  g_top = nullptr;
  g_shownCount = 0;
  if (g_views) g_views->RemoveAll(nullptr, nullptr);
}
