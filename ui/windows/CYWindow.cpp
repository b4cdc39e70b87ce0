#include "ui/windows/CYWindow.h"

#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

#include "platform/window/Window.h"
#include "ui/animations/CYAnimate.h"
#include "ui/windows/WndModule.h"

YIMPLEMENT_CLASS(CYWindow, CYObject)

namespace {

YHWND HwndOf(const _YWndItem* item) { return item ? item->hwnd : nullptr; }
CYWindow* WindowOf(const _YWndItem* item) { return item ? item->window : nullptr; }

}  // namespace

CYWindow::CYWindow()
    : m_item(nullptr),
      m_state(0),
      m_style(0),
      m_id(0),
      m_animation(nullptr),
      m_bkgnd(nullptr),
      m_holdsNativeRef(false) {}

CYWindow* CYWindow::FromHwnd(YHWND hwnd) {
  auto* item = reinterpret_cast<_YWndItem*>(plat::GetUserWord(hwnd));
  return item ? item->window : nullptr;
}

YHWND CYWindow::GetHwnd() const { return HwndOf(m_item); }

int CYWindow::Create(uint32_t style, uint32_t id, CYWindow* parent, uint32_t flags) {
  if (!m_item) {
    _YWndItem* parentItem = nullptr;
    YHWND parentHwnd = plat::MainWindow();
    if (parent) {
      // A child needs its parent's node and native window.
      parentItem = parent->m_item;
      parentHwnd = HwndOf(parentItem);
      if (!parentHwnd) return 0;
    }
    if (!parentHwnd) return 0;
    _YWndItem* item = WndAllocItem(parentItem);
    if (!item) return 0;
    item->prevProc = plat::DefaultWindowProc;
    item->window = this;
    m_state |= flags | YWS_VISIBLE;
    m_style |= style;
    m_id = id;
    uint32_t native = plat::kWindowVisible;
    if (m_state & YWS_TAB_STOP) native |= plat::kWindowTabStop;
    if (!(m_state & YWS_OPAQUE)) {
      native |= plat::kWindowTransparent;
    } else if (m_state & YWS_CONTROL_PARENT) {
      native |= plat::kWindowControlParent;
    }
    YHWND hwnd = plat::CreateChildWindow(kLibraryWindowClass, parentHwnd, id, native, item);
    if (!hwnd) {
      WndReleaseItem(item);
      return 0;
    }
    item->hwnd = hwnd;
    m_item = item;
    plat::SetUserWord(hwnd, reinterpret_cast<uintptr_t>(item));
  }
  YHWND hwnd = m_item->hwnd;
  int result = OnCreate();
  if (!result && plat::WindowExists(hwnd)) {
    // OnDestroy gives back only a reference that OnCreate took; the window may go with it.
    plat::DestroyWindow(hwnd);
  }
  return result;
}

int CYWindow::SubclassNativeWindow(YHWND hwnd, CYWindow* parent, uint32_t flags) {
  if (m_item || !hwnd || !plat::WindowExists(hwnd) || plat::GetUserWord(hwnd)) return 0;
  _YWndItem* parentItem = parent ? parent->m_item : nullptr;
  if (parent && !parentItem) return 0;
  _YWndItem* item = WndAllocItem(parentItem);
  if (!item) return 0;
  item->window = this;
  item->hwnd = hwnd;
  item->prevProc = plat::GetWindowProc(hwnd);
  m_item = item;
  m_state |= flags | YWS_VISIBLE;
  m_id = plat::GetWindowId(hwnd);
  plat::SetUserWord(hwnd, reinterpret_cast<uintptr_t>(item));
  plat::SetWindowProc(hwnd, SubclassWndProc);
  if (OnCreate()) return 1;
  if (plat::WindowExists(hwnd)) plat::DestroyWindow(hwnd);
  return 0;
}

int CYWindow::HandOverWindow(CYWindow* to) {
  if (!m_item || !to || to == this || to->m_item) return 0;
  _YWndItem* item = m_item;
  m_item = nullptr;
  item->window = to;
  to->m_item = item;
  to->m_state |= m_state & (YWS_VISIBLE | YWS_TAB_STOP | YWS_CONTROL_PARENT | YWS_OPAQUE);
  if (m_holdsNativeRef) {
    m_holdsNativeRef = false;
    Release();  // may delete this window
  }
  return 1;
}

void CYWindow::Destroy() {
  if (YHWND hwnd = GetHwnd()) plat::DestroyWindow(hwnd);
}

int CYWindow::NotifyParent(int code, intptr_t param, uint32_t id) {
  CYWindow* parent = GetParent();
  if (!m_item || !parent) return 0;
  parent->OnCommand(id ? id : m_id, code, param);
  return 1;
}

void CYWindow::LoadDefaults(uint32_t style) {
  m_style |= style;
  m_state |= YWS_DEFAULTS_LOADED;
}

int CYWindow::OnCreate() {
  if (!m_item) return 0;
  if (!(m_state & YWS_DEFAULTS_LOADED)) LoadDefaults(0);
  if (!m_holdsNativeRef) {
    m_holdsNativeRef = true;
    AddRef();
  }
  return 1;
}

void CYWindow::OnDestroy() {
  _YWndItem* item = m_item;
  if (!item) return;
  plat::SetUserWord(item->hwnd, 0);
  // Destroy the first child until none is left: a child's handlers may destroy its siblings. A
  // child already going down (in an outer destroy handler) is skipped; it lets go of its node
  // itself.
  _YWndItem* child = WndFirstChildItem(item);
  while (child) {
    if (child->hwnd && plat::DestroyWindow(child->hwnd)) {
      child = WndFirstChildItem(item);
      continue;
    }
    child = WndNextItem(child);
  }
  m_item = nullptr;
  WndReleaseItem(item);
  if (m_holdsNativeRef) {
    m_holdsNativeRef = false;
    Release();  // may delete this window
  }
}

int CYWindow::OnActivate(int back) {
  if (!m_item) return 0;
  m_state |= YWS_ACTIVE;
  for (CYWindow* c = GetFirstChild(); c; c = c->GetNextSibling()) c->OnActivate(back);
  return 1;
}

void CYWindow::OnDeactivate(int covered) {
  if (!m_item) return;
  m_state &= ~YWS_ACTIVE;
  for (CYWindow* c = GetFirstChild(); c; c = c->GetNextSibling()) c->OnDeactivate(covered);
}

void CYWindow::OnScreenChange(int type) {
  for (CYWindow* c = GetFirstChild(); c; c = c->GetNextSibling()) c->OnScreenChange(type);
}

void CYWindow::Measure(YSize*) {}
void CYWindow::OnSize() {}
void CYWindow::OnMove() {}

void CYWindow::OnStateChange(uint32_t mask) {
  if (mask & YWS_DISABLED) NotifyParent((m_state & YWS_DISABLED) ? YWN_DISABLE : YWN_ENABLE, 0, 0);
  if (mask & YWS_FOCUSED) {
    NotifyParent((m_state & YWS_FOCUSED) ? YWN_SETFOCUS : YWN_KILLFOCUS, 0, 0);
    // The control border is lit with the focus.
    if (m_state & YWS_CTRL_BORDER) Invalidate(nullptr);
  }
}

void CYWindow::OnHook(uintptr_t) {}
void CYWindow::OnCommand(uint32_t, int, intptr_t) {}
void CYWindow::OnTitleCommand(intptr_t) {}
void CYWindow::UpdateMenu(CYMenu*) {}
void CYWindow::OnUpdateMenuItem(CYMenu*, int) {}
void CYWindow::OnKey(int, int, uint32_t) {}

void CYWindow::OnTouch(int code, int, int, int pointer) {
  if (code == YTOUCH_PRESS && pointer == 0 && m_item && IsEnabled() && (m_state & YWS_TAB_STOP) &&
      !(m_state & YWS_FOCUSED)) {
    SetFocus();
  }
}

void CYWindow::OnPaint(CYCanvas*) {}
void CYWindow::OnAnimationStart(CYAnimate*) {}

// --- place and tree ---

int CYWindow::Move(const YRect* rect) {
  if (!m_item || !rect) return 0;
  return plat::PlaceWindow(m_item->hwnd, rect->left, rect->top, rect->right - rect->left,
                           rect->bottom - rect->top, true);
}

int CYWindow::GetClientRect(YRect* rect) const {
  plat::Rect r;
  if (!m_item || !rect || !plat::GetClientRect(m_item->hwnd, &r)) return 0;
  *rect = YRect{r.left, r.top, r.right, r.bottom};
  return 1;
}

int CYWindow::GetWindowRectInParent(YRect* rect) const {
  plat::Rect r;
  if (!m_item || !rect || !plat::GetWindowRect(m_item->hwnd, &r)) return 0;
  *rect = YRect{r.left, r.top, r.right, r.bottom};
  return 1;
}

CYWindow* CYWindow::GetRoot() const {
  if (!m_item) return nullptr;
  _YWndItem* item = m_item;
  while (_YWndItem* up = WndParentItem(item)) item = up;
  return item->window;
}

int CYWindow::ClientPointToRoot(YPoint* point) const {
  CYWindow* root = GetRoot();
  if (!root || !point) return 0;
  plat::Point p{point->x, point->y};
  if (!plat::MapPoint(m_item->hwnd, root->GetHwnd(), &p)) return 0;
  *point = YPoint{p.x, p.y};
  return 1;
}

int CYWindow::RootPointToClient(YPoint* point) const {
  CYWindow* root = GetRoot();
  if (!root || !point) return 0;
  plat::Point p{point->x, point->y};
  if (!plat::MapPoint(root->GetHwnd(), m_item->hwnd, &p)) return 0;
  *point = YPoint{p.x, p.y};
  return 1;
}

int CYWindow::ClientRectToRoot(YRect* rect) const {
  if (!rect) return 0;
  YPoint origin{0, 0};
  if (!ClientPointToRoot(&origin)) return 0;
  rect->left += origin.x;
  rect->right += origin.x;
  rect->top += origin.y;
  rect->bottom += origin.y;
  return 1;
}

CYWindow* CYWindow::GetParent() const { return WindowOf(WndParentItem(m_item)); }
CYWindow* CYWindow::GetFirstChild() const {
  for (_YWndItem* c = WndFirstChildItem(m_item); c; c = WndNextItem(c)) {
    if (c->window) return c->window;
  }
  return nullptr;
}
CYWindow* CYWindow::GetNextSibling() const {
  for (_YWndItem* c = WndNextItem(m_item); c; c = WndNextItem(c)) {
    if (c->window) return c->window;
  }
  return nullptr;
}
CYWindow* CYWindow::GetPrevSibling() const {
  for (_YWndItem* c = WndPrevItem(m_item); c; c = WndPrevItem(c)) {
    if (c->window) return c->window;
  }
  return nullptr;
}

// --- showing, enabling, focus, painting ---

int CYWindow::Show(int show) {
  if (!m_item) return 0;
  plat::ShowWindow(m_item->hwnd, show != 0);
  SetStateBits(YWS_VISIBLE, show != 0);
  return 1;
}

int CYWindow::Enable(int enable) {
  if (!m_item) return 0;
  YHWND hwnd = m_item->hwnd;
  plat::EnableWindow(hwnd, enable != 0);
  const bool disabled = enable == 0;
  if (disabled != ((m_state & YWS_DISABLED) != 0)) {
    SetStateBits(YWS_DISABLED, disabled);
    OnStateChange(YWS_DISABLED);
    if (plat::WindowExists(hwnd)) plat::Invalidate(hwnd, nullptr);
  }
  return 1;
}

int CYWindow::IsShownOnTop() const {
  if (!m_item) return 0;
  // A window inside a view counts only while that view is the top view.
  const CYWindow* root = GetRoot();
  if (root && root->IsKindOf(YRUNTIME_CLASS(CYView)) && root != GetTopView()) return 0;
  for (const _YWndItem* item = m_item; item; item = WndParentItem(item)) {
    if (item->window && !(item->window->m_state & YWS_VISIBLE)) return 0;
  }
  return 1;
}

int CYWindow::SetFocus() {
  if (!m_item) return 0;
  plat::SetFocusWindow(m_item->hwnd);
  return 1;
}

int CYWindow::Invalidate(const YRect* rect) {
  if (!m_item) return 0;
  if (plat::GetWindowFlags(m_item->hwnd) & plat::kWindowVisible) {
    if (rect) {
      const plat::Rect r{rect->left, rect->top, rect->right, rect->bottom};
      plat::Invalidate(m_item->hwnd, &r);
    } else {
      plat::Invalidate(m_item->hwnd, nullptr);
    }
  }
  return 1;
}

CYWindow::~CYWindow() {
  if (m_animation) {
    CYAnimate* animation = m_animation;
    m_animation = nullptr;
    animation->SetWindow(nullptr);
    animation->Release();
  }
  SetBkgndDrawable(nullptr);
  if (_YWndItem* item = m_item) {
    // Deleted while its native window still exists: the window goes without reaching us.
    m_item = nullptr;
    YHWND hwnd = item->hwnd;
    plat::SetUserWord(hwnd, 0);
    WndReleaseItem(item);
    plat::DestroyWindow(hwnd);
  }
}
