/*
 * Lays out and paints a title bar and owns its two optional buttons. A button may be set before or
 * after the bar has a window: SetButton stores the object, id and kind, and MakeButtonWindow makes
 * the native window at once or, when the bar has none yet, from OnCreate. OnSize places the
 * buttons and works out the text rectangle that OnPaint draws in. Clicks arrive in OnCommand,
 * which compares them with the stored ids and passes them up.
 */
#include "ui/controls/CYTitle.h"

#include <initializer_list>

#include "ui/DeviceMetrics.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/drawables/YDrawableState.h"

YIMPLEMENT_CREATABLE(CYTitle, CYWindow)

namespace {

constexpr const YWCHAR* kTitleFile = u"res/DrawableTitle.xml";
constexpr int kTitleBarMetric = 7;

const char* ButtonFaceName(int kind) {
  switch (kind) {
    case YTBK_BACK: return "DefTitleBtnLeft";
    case YTBK_FORWARD: return "DefTitleBtnRight";
    default: return "DefTitleBtnFace";
  }
}

// 0 for a button that is missing or has no rectangle, so that it takes no margin in OnSize.
int Width(const CYButton* b) {
  YRect r;
  return b && b->GetWindowRectInParent(&r) ? r.right - r.left : 0;
}

}  // namespace

CYTitle::CYTitle()
    : m_textRect{0, 0, 0, 0},
      m_left(nullptr),
      m_leftId(0),
      m_leftKind(0),
      m_right(nullptr),
      m_rightId(0),
      m_rightKind(0),
      m_face(nullptr),
      m_text(nullptr),
      m_smallText(nullptr),
      m_lastText(nullptr) {}

// m_lastText is not released: it borrows m_text or m_smallText, whose slots hold the references.
CYTitle::~CYTitle() {
  delete m_left;
  delete m_right;
  ReleaseDrawableSlot(&m_face);
  ReleaseDrawableSlot(&m_text);
  ReleaseDrawableSlot(&m_smallText);
}

int CYTitle::Create(uint32_t style, uint32_t id, CYWindow* parent, uint32_t flags) {
  return CYWindow::Create(style, id, parent, flags | YWF_VIEW_CONTAINER);
}

void CYTitle::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  LoadDrawableSlot(&m_face, kTitleFile, "DefTitleFace", YRUNTIME_CLASS(CYFaceDrawable));
  LoadDrawableSlot(&m_text, kTitleFile, "DefTitleText", YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_smallText, kTitleFile, "DefTitleSmallText", YRUNTIME_CLASS(CYTextDrawable));
}

// Returns 1 also when there is nothing to do: no button, a button that has its window already, or
// a bar without a window, for which OnCreate calls again.
int CYTitle::MakeButtonWindow(CYButton* button, uint32_t id, int kind) {
  if (!button || button->GetHwnd() || !GetHwnd()) return 1;
  button->SetFaceDrawable(GetDrawable(kTitleFile, ButtonFaceName(kind)));
  button->SetTextDrawable(GetDrawable(kTitleFile, "DefTitleBtnText"));
  return button->Create(0, id, this, YWF_FOCUSABLE_CONTROL);
}

int CYTitle::OnCreate() {
  if (!CYWindow::OnCreate()) return 0;
  MakeButtonWindow(m_left, m_leftId, m_leftKind);
  MakeButtonWindow(m_right, m_rightId, m_rightKind);
  return 1;
}

int CYTitle::SetButton(CYButton** button, uint32_t* idSlot, int* kindSlot, uint32_t id, int kind,
                       const YWCHAR* text) {
  if (id == 0) {
    delete *button;
    *button = nullptr;
    *idSlot = 0;
    OnSize();
    return 1;
  }
  if (*button && *kindSlot != kind) {
    // Another kind wants another face.
    (*button)->SetFaceDrawable(GetDrawable(kTitleFile, ButtonFaceName(kind)));
  }
  *idSlot = id;
  *kindSlot = kind;
  if (!*button) {
    *button = new CYButton;
    if (!*button) return 0;
  }
  (*button)->SetText(text, -1);
  // On failure the button, id and kind stay stored, so a later call can try again.
  if (!MakeButtonWindow(*button, id, kind)) return 0;
  OnSize();
  return 1;
}

int CYTitle::SetLeftButton(uint32_t commandId, int kind, const YWCHAR* text) {
  return SetButton(&m_left, &m_leftId, &m_leftKind, commandId, kind, text);
}

int CYTitle::SetRightButton(uint32_t commandId, int kind, const YWCHAR* text) {
  return SetButton(&m_right, &m_rightId, &m_rightKind, commandId, kind, text);
}

void CYTitle::SetTitle(const YWCHAR* text) {
  m_title = text ? text : u"";
  Invalidate(nullptr);
}

void CYTitle::Measure(YSize* size) {
  if (size) size->cy = GetDeviceMetric(kTitleBarMetric);
}

void CYTitle::OnSize() {
  CYWindow::OnSize();
  YRect client;
  if (!GetClientRect(&client)) return;
  for (CYButton* b : {m_left, m_right}) {
    if (!b || !b->GetHwnd()) continue;
    YSize s{0, 0};
    b->Measure(&s);
    const int top = (client.top + client.bottom - s.cy) / 2;
    const int left = b == m_left ? client.left : client.right - s.cx;
    const YRect r{left, top, left + s.cx, top + s.cy};
    b->Move(&r);
  }
  // Read after the moves above. Both sides get the wider width, which keeps the text centred: in a
  // client from 0 to 320 with buttons 60 and 40 wide, the margin is 60 and the text gets 60 to
  // 260.
  const int lw = Width(m_left), rw = Width(m_right);
  const int margin = lw > rw ? lw : rw;
  m_textRect = YRect{client.left + margin, client.top, client.right - margin, client.bottom};
  Invalidate(nullptr);
}

void CYTitle::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  if (m_face) {
    m_face->SetState(0);
    m_face->Draw(canvas, &client, nullptr);
  }
  // Cleared before the early return, so an empty title does not report the drawable of an earlier
  // paint.
  m_lastText = nullptr;
  if (!m_text || m_title.IsEmpty()) return;
  auto* text = static_cast<CYTextDrawable*>(m_text);
  text->SetText(m_title, m_title.GetLength());
  text->SetState(0);
  YSize size{0, 0};
  text->GetSize(&size);
  CYTextDrawable* use = text;
  uint32_t state = 0;
  // The title is measured in the normal face. The small one is not measured but gets the ellipsis
  // state, in case it is too wide as well. Without a small drawable the normal one draws with
  // state 0.
  if (size.cx > m_textRect.right - m_textRect.left && m_smallText) {
    use = static_cast<CYTextDrawable*>(m_smallText);
    state = YDS_ELLIPSIS_END;
  }
  use->SetText(m_title, m_title.GetLength());
  use->SetState(state);
  use->Draw(canvas, &m_textRect, nullptr);
  m_lastText = use;
}

void CYTitle::OnCommand(uint32_t id, int code, intptr_t param) {
  CYWindow::OnCommand(id, code, param);
  // An empty button slot has id 0, so a command with id 0 would match it below.
  if (code != YBN_CLICKED || id == 0) return;
  if (id == m_leftId || id == m_rightId) NotifyParent(YBN_CLICKED, static_cast<intptr_t>(id), 0);
}
