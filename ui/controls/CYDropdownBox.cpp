/*
 * Draws a box with an optional border, a face and a drop icon, and turns a press and release on it
 * into a YDDN_DROPDOWN notice. Focused, disabled and pressed looks are kept as style bits:
 * OnStateChange and OnTouch set them, and OnPaint passes them to the drawables as state. OnSize
 * works out the content and button rectangles, and touches are tested against the latter. Derived
 * classes add their content through DrawContent.
 */
#include "ui/controls/CYDropdownBox.h"

#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/graphics/CYCanvas.h"

YIMPLEMENT_CREATABLE(CYDropdownBox, CYWindow)

namespace {

constexpr const YWCHAR* kControlFile = u"res/DrawableCtrl.xml";

YSize SizeOf(CYDrawable* d) {
  YSize s{0, 0};
  if (d) d->GetSize(&s);
  return s;
}

}  // namespace

CYDropdownBox::CYDropdownBox()
    : m_contentRect{0, 0, 0, 0},
      m_buttonRect{0, 0, 0, 0},
      m_face(nullptr),
      m_dropIcon(nullptr),
      m_border(nullptr) {}

CYDropdownBox::~CYDropdownBox() {
  ReleaseDrawableSlot(&m_face);
  ReleaseDrawableSlot(&m_dropIcon);
  ReleaseDrawableSlot(&m_border);
}

void CYDropdownBox::DrawContent(CYCanvas*, const YRect*) {}

void CYDropdownBox::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  // No default face is loaded here; OnPaint skips the slot while it is empty.
  LoadDrawableSlot(&m_dropIcon, kControlFile, "DefDropdownBoxIcon", YRUNTIME_CLASS(CYIconDrawable));
  LoadDrawableSlot(&m_border, kControlFile, "DefCtrlBorder", YRUNTIME_CLASS(CYDrawable));
}

int CYDropdownBox::SetFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_face, d, YRUNTIME_CLASS(CYDrawable));
}
int CYDropdownBox::SetIconDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_dropIcon, d, YRUNTIME_CLASS(CYIconDrawable));
}
int CYDropdownBox::SetBorderDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_border, d, YRUNTIME_CLASS(CYDrawable));
}

void CYDropdownBox::SetLook(uint32_t bit, bool on) {
  if (on) {
    SetStyleBits(bit);
  } else {
    ClearStyleBits(bit);
  }
}

void CYDropdownBox::Repaint() {
  if (IsRedraw()) Invalidate(nullptr);
}

// The total for both sides, which is why OnSize takes half of it off each edge. It is 0 by 0
// unless both the style bit and a border drawable are present.
YSize CYDropdownBox::BorderSize() const {
  if (!(GetStyle() & YDDS_BORDER) || !m_border) return YSize{0, 0};
  return SizeOf(m_border);
}

void CYDropdownBox::OnSize() {
  YRect r;
  if (!GetClientRect(&r)) return;
  const YSize border = BorderSize();
  r.left += border.cx / 2;
  r.right -= border.cx / 2;
  r.top += border.cy / 2;
  r.bottom -= border.cy / 2;
  const YSize icon = SizeOf(m_dropIcon);
  // Centres the icon vertically inside the border: between 2 and 42, an icon 20 high starts at 2 +
  // (40 - 20) / 2 = 12.
  const int top = r.top + (r.bottom - r.top - icon.cy) / 2;
  m_contentRect = r;
  // The button takes the icon's width at one side, and the content keeps the rest.
  if (GetStyle() & YDDS_BUTTON_LEFT) {
    m_buttonRect = YRect{r.left, top, r.left + icon.cx, top + icon.cy};
    m_contentRect.left = m_buttonRect.right;
  } else {
    m_buttonRect = YRect{r.right - icon.cx, top, r.right, top + icon.cy};
    m_contentRect.right = m_buttonRect.left;
  }
}

void CYDropdownBox::Measure(YSize* size) {
  if (!size) return;
  const YSize border = BorderSize();
  const YSize icon = SizeOf(m_dropIcon);
  size->cx = border.cx + icon.cx;
  size->cy = border.cy + icon.cy;
}

void CYDropdownBox::OnStateChange(uint32_t mask) {
  CYWindow::OnStateChange(mask);
  if (mask & YWS_FOCUSED) {
    SetLook(YDDS_FOCUSED, (GetState() & YWS_FOCUSED) != 0);
    Repaint();
  }
  if (mask & YWS_DISABLED) {
    SetLook(YDDS_DISABLED, !IsEnabled());
    Repaint();
  }
}

// With YDDS_WHOLE a press anywhere on the box counts, not just one on the button.
bool CYDropdownBox::Reacts(int x, int y) const {
  return (GetStyle() & YDDS_WHOLE) || PointInRect(&m_buttonRect, x, y);
}

void CYDropdownBox::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  // Only pointer 0 works the box, so a second finger can neither press nor release it.
  if (!IsEnabled() || pointer != 0 || !GetItem()) return;
  switch (code) {
    case YTOUCH_PRESS:
    // A double click counts as a press, so the second of two quick clicks works like the first.
    case YTOUCH_DOUBLE_CLICK:
      if (!Reacts(x, y)) break;
      SetLook(YDDS_PRESSED, true);
      Repaint();
      break;
    case YTOUCH_RELEASE:
      // A release without an accepted press before it is ignored. The pressed look is cleared
      // before the notice, so the box is not left looking pressed while the parent reacts. Sliding
      // off the button before letting go clears the look and sends nothing.
      if (!IsPressed()) break;
      SetLook(YDDS_PRESSED, false);
      Repaint();
      if (Reacts(x, y)) NotifyParent(YDDN_DROPDOWN, 0, 0);
      break;
    case YTOUCH_CANCEL:
      if (IsPressed()) {
        SetLook(YDDS_PRESSED, false);
        Repaint();
      }
      break;
    default: break;
  }
}

void CYDropdownBox::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  DrawBackground(canvas, &client, 0);
  uint32_t state = GetStyle() & YDDS_STATE_MASK;
  // The low bits tell the drawables the button's side: 1 for left, 2 for right.
  state |= (GetStyle() & YDDS_BUTTON_LEFT) ? 1u : 2u;
  // Later parts are drawn over earlier ones: border, face, drop icon, then the content. Each is
  // given the whole client rectangle.
  CYDrawable* parts[3] = {(GetStyle() & YDDS_BORDER) ? m_border : nullptr, m_face, m_dropIcon};
  for (CYDrawable* d : parts) {
    if (!d) continue;
    d->SetState(state);
    d->Draw(canvas, &client, nullptr);
  }
  DrawContent(canvas, &client);
}
