#include "ui/views/CYView.h"

#include "base/text/CYStringW.h"
#include "base/text/StringResource.h"
#include "ui/DeviceMetrics.h"
#include "ui/app/CYApplication.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/CYTitle.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/views/CYContainer.h"
#include "ui/views/ViewBarTable.h"
#include "ui/views/ViewStack.h"

YIMPLEMENT_CLASS(CYView, CYWindow)

namespace {

const YWCHAR kViewDrawables[] = u"res/DrawableView.xml";

// Edge width E in pixels, taken by the first LoadDefaults of any view.
int g_edgeWidth = 0;
int g_edgeState = 0;
YEdgeGestureFn g_edgeHandler = nullptr;

}  // namespace

int GetEdgeWidth() { return g_edgeWidth; }
int GetEdgeGestureState() { return g_edgeState; }
void ResetEdgeGesture() { g_edgeState = 0; }
void SetEdgeGestureHandler(YEdgeGestureFn fn) { g_edgeHandler = fn; }

CYView::CYView()
    : m_userWord(0),
      m_viewId(0),
      m_viewFlags(0),
      m_bkgndColour(0xff000000),
      m_titleHeight(0),
      m_title(nullptr),
      m_menu(nullptr),
      m_menuOffset(0) {
  const int w = GetDeviceMetric(1), h = GetDeviceMetric(2);
  m_menuWidth = (w < h ? w : h) * 2 / 3;
}

CYView::~CYView() {
  if (m_title) m_title->Release();
  if (m_menu) m_menu->Release();
}

void CYView::SetMenuWindow(CYWindow* menu) {
  if (menu) menu->AddRef();
  if (m_menu) m_menu->Release();
  m_menu = menu;
}

int CYView::Setup(uint32_t viewFlags, uint32_t viewId) {
  m_viewId = viewId;
  m_viewFlags |= viewFlags;
  if (m_viewFlags & YVF_SIDE_MENU) m_viewFlags |= YVF_GESTURE_VIEW;
  if (!(m_viewFlags & YVF_NO_TITLE) && !m_title) {
    m_title = new CYTitle();
    m_title->EnableRefCount();
    m_title->AddRef();
  }
  const YViewBarRow* row = LookupViewBar(viewId);
  if (!row || !m_title) return 1;
  CYStringW text;
  if (LoadStringResource(viewId, text)) m_title->SetTitle(text.GetString());
  if (row->left.commandId) {
    CYStringW label;
    LoadStringResource(row->left.commandId, label);
    m_title->SetLeftButton(row->left.commandId, row->left.kind, label.GetString());
  }
  if (row->right.commandId) {
    CYStringW label;
    LoadStringResource(row->right.commandId, label);
    m_title->SetRightButton(row->right.commandId, row->right.kind, label.GetString());
  }
  return 1;
}

int CYView::OnBack() {
  if (IsMenuOpen()) {
    CloseMenu(1);
    return 1;
  }
  CYContainer* content = GetContent();
  if (content && content->OnBack()) return 1;
  return Close();
}

int CYView::TrackEdgeGesture(int code, int x, int y) {
  const int e = g_edgeWidth, w = GetDeviceMetric(1);
  if (y >= e) {
    g_edgeState = 0;
  } else if (code == YTOUCH_PRESS) {
    g_edgeState = x < e ? 1 : 0;
  } else if (code == YTOUCH_MOVE) {
    if (g_edgeState == 1 && x > w - e) {
      g_edgeState = 2;
    } else if (g_edgeState == 2 && x < e) {
      g_edgeState = 3;
    } else if (g_edgeState == 3 && x > e) {
      g_edgeState = 4;
    } else if (g_edgeState == 4 && (x < e || x > w - e)) {
      g_edgeState = 0;
    }
  } else if (code == YTOUCH_RELEASE) {
    const bool open = g_edgeState == 4 && x > e && x < w - e;
    g_edgeState = 0;
    if (open && g_edgeHandler) g_edgeHandler();
  } else {
    g_edgeState = 0;
  }
  if ((m_viewFlags & YVF_SIDE_MENU) && m_menu) return MenuDrag(code, x, y);
  return 0;
}

void CYView::Destroy() {
  if (m_title) m_title->Release();
  m_title = nullptr;
  if (m_menu) m_menu->Release();
  m_menu = nullptr;
  CYWindow::Destroy();
}

void CYView::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  m_viewFlags |= style;
  CYDrawable* bkgnd = GetDrawable(kViewDrawables, "DefViewBkgnd");
  if (bkgnd && bkgnd->IsKindOf(YRUNTIME_CLASS(CYColorDrawable))) {
    m_bkgndColour = static_cast<CYColorDrawable*>(bkgnd)->GetStateFill(0).colour1;
  }
  if (!g_edgeWidth) g_edgeWidth = UnitsToPixels(32, 1);
  if (m_title) m_title->LoadDefaults(0);
  if (m_menu) m_menu->LoadDefaults(0);
  if (CYContainer* content = GetContent()) {
    content->SetView(this);
    content->LoadDefaults(0);
  }
}

int CYView::OnCreate() {
  if ((m_viewFlags & YVF_SIDE_MENU) && !m_menu) CreateMenu();
  if (!(m_viewFlags & YVF_NO_TITLE) && m_title) {
    if (!m_title->Create(0, kTitleBarId, this, YWF_POPUP_VIEW)) return 0;
  }
  CYContainer* content = GetContent();
  if (content && !content->GetHwnd()) {
    if (!content->AttachToView(this, YWF_POPUP_VIEW)) return 0;
  }
  return CYWindow::OnCreate();
}

void CYView::OnDestroy() {
  if ((m_viewFlags & YVF_SIDE_MENU) && m_menu) {
    CYWindow* menu = m_menu;
    m_menu = nullptr;
    menu->Destroy();
    menu->Release();
  }
  if (!(m_viewFlags & YVF_NO_TITLE) && m_title) m_title->Destroy();
  CYWindow::OnDestroy();
}

void CYView::OnScreenChange(int type) {
  if (type == 3 && GetHwnd()) {
    YRect r;
    if (GetViewRect(this, &r)) Move(&r);
  }
  CYWindow::OnScreenChange(type);
}

void CYView::PlaceBars(const YRect& client) {
  if (!(m_viewFlags & YVF_NO_TITLE) && m_title) {
    const YRect bar{client.left + m_menuOffset, client.top, client.right + m_menuOffset,
                    client.top + m_titleHeight};
    m_title->Move(&bar);
  }
  if (CYContainer* content = GetContent()) {
    const YRect r{client.left + m_menuOffset, client.top + m_titleHeight,
                  client.right + m_menuOffset, client.bottom};
    content->Move(&r);
  }
}

void CYView::OnSize() {
  CYWindow::OnSize();
  YRect client;
  if (!GetClientRect(&client)) return;
  if ((m_viewFlags & YVF_SIDE_MENU) && m_menu) {
    YRect r{client.left, client.top, client.left + m_menuWidth, client.bottom};
    if (m_viewFlags & YVF_MENU_RIGHT)
      r = YRect{client.right - m_menuWidth, client.top, client.right, client.bottom};
    m_menu->Move(&r);
  }
  m_titleHeight = 0;
  if (!(m_viewFlags & YVF_NO_TITLE) && m_title) {
    YSize size{client.right - client.left, client.bottom - client.top};
    m_title->Measure(&size);
    m_titleHeight = size.cy;
  }
  PlaceBars(client);
}

void CYView::OnCommand(uint32_t id, int code, intptr_t param) {
  CYWindow::OnCommand(id, code, param);
  if (id == kTitleBarId && code == YBN_CLICKED && m_title) {
    if (CYContainer* content = GetContent()) content->OnTitleCommand(param);
  }
}

void CYView::OnPaint(CYCanvas* canvas) { (void)canvas; }

int CYView::Close() { return CloseTopView(this); }

CYApplication* CYView::GetApp() const { return ::GetApp(); }
