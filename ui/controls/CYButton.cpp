/*
 * Turns touch, key and window state changes into look bits in the style word, and paints a push
 * button from those bits. Input handlers change a bit, ask for a repaint and then notify the
 * parent; OnPaint later reads the style and picks the face and text drawables. The button owns its
 * text copy and holds its drawables in slots that are filled by LoadDefaults or the setters and
 * released in the destructor.
 */
#include "ui/controls/CYButton.h"

#include "base/core/Memory.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/CYCanvas.h"

YIMPLEMENT_CREATABLE(CYButton, CYWindow)

namespace {
constexpr const YWCHAR* kButtonFile = u"res/DrawableBT.xml";
}

CYButton::CYButton()
    : m_text(nullptr),
      m_textLength(0),
      m_imgList(nullptr),
      m_cells{-1, -1, -1, -1},
      m_face(nullptr),
      m_textDrawable(nullptr),
      m_checkedFace(nullptr),
      m_checkedText(nullptr),
      m_icon(nullptr) {}

CYButton::~CYButton() {
  MemFree(m_text);
  ReleaseDrawableSlot(&m_face);
  ReleaseDrawableSlot(&m_textDrawable);
  ReleaseDrawableSlot(&m_checkedFace);
  ReleaseDrawableSlot(&m_checkedText);
  ReleaseDrawableSlot(&m_icon);
}

void CYButton::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  LoadDrawableSlot(&m_face, kButtonFile, "DefButtonFace", YRUNTIME_CLASS(CYFaceDrawable));
  LoadDrawableSlot(&m_checkedFace, kButtonFile, "DefButtonFaceCheck",
                   YRUNTIME_CLASS(CYFaceDrawable));
  LoadDrawableSlot(&m_textDrawable, kButtonFile, "DefButtonText", YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_checkedText, kButtonFile, "DefButtonTextCheck",
                   YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_icon, kButtonFile, "DefButtonIcon", YRUNTIME_CLASS(CYIconDrawable));
}

void CYButton::OnDestroy() {
  // The icon drawable is shared: it must not keep this button's pictures.
  if (m_icon) static_cast<CYIconDrawable*>(m_icon)->SetImgList(nullptr, nullptr);
  CYWindow::OnDestroy();
}

int CYButton::SetText(const YWCHAR* text, int length) {
  bool ok = true;
  int n = 0;
  // The copy is made before the old text is freed, so `text` may point into the button's current
  // text. If copying fails the old text is still dropped and the result is 0.
  YWCHAR* copy = CopyControlText(text, length, &n, &ok);
  MemFree(m_text);
  m_text = copy;
  m_textLength = n;
  if (IsRedraw()) Invalidate(nullptr);
  return ok ? 1 : 0;
}

int CYButton::SetFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_face, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYButton::SetCheckedFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_checkedFace, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYButton::SetTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_textDrawable, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYButton::SetCheckedTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_checkedText, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYButton::SetIconDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_icon, d, YRUNTIME_CLASS(CYIconDrawable));
}

void CYButton::SetCheck(int checked) {
  // Both sides are reduced to bool, so any nonzero `checked` counts as on and an unchanged state
  // costs no repaint.
  if (((GetStyle() & YBS_CHECKED) != 0) == (checked != 0)) return;
  SetLook(YBS_CHECKED, checked != 0);
  Repaint();
}

void CYButton::SetLook(uint32_t bit, bool on) {
  if (on) {
    SetStyleBits(bit);
  } else {
    ClearStyleBits(bit);
  }
}

void CYButton::Repaint() {
  if (IsRedraw()) Invalidate(nullptr);
}

// Also false when the client rectangle cannot be read, so such a button cannot be pressed by
// touch.
bool CYButton::Inside(int x, int y) const {
  YRect r;
  return GetClientRect(&r) && PointInRect(&r, x, y);
}

void CYButton::Measure(YSize* size) {
  if (!size) return;
  // Measured with the plain face and text even while checked, so toggling the check does not
  // change the wanted size.
  const YIconText content{m_textDrawable, m_text,
                          m_textLength,   static_cast<CYIconDrawable*>(m_icon),
                          m_imgList,      m_cells};
  MeasureIconText(content, GetStyle() & YBS_CONTENT_MASK, m_face, size);
}

// Copies focus and disabled from the window's state word into the style word, the one OnPaint
// reads. The mask says which bits changed; the new values come from GetState.
void CYButton::OnStateChange(uint32_t mask) {
  CYWindow::OnStateChange(mask);
  if (mask & YWS_FOCUSED) {
    SetLook(YBS_FOCUSED, (GetState() & YWS_FOCUSED) != 0);
    Repaint();
  }
  if (mask & YWS_DISABLED) {
    SetLook(YBS_DISABLED, (GetState() & YWS_DISABLED) != 0);
    Repaint();
  }
}

void CYButton::OnKey(int kind, int key, uint32_t) {
  if (!IsEnabled() || (key != YK_ENTER && key != 16)) return;
  if (kind == YKEY_DOWN) {
    // Repeated key-down messages while the key is held find the button pressed and cause no
    // further repaint.
    if (!IsPressed()) {
      SetLook(YBS_PRESSED, true);
      Repaint();
    }
  } else if (kind == YKEY_UP && IsPressed()) {
    SetLook(YBS_PRESSED, false);
    Repaint();
    NotifyParent(YBN_CLICKED, 0, 0);
  }
}

void CYButton::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  if (!IsEnabled() || pointer != 0 || !GetItem()) return;
  // A press inside sets the pressed look, sliding out removes it and sliding back restores it. A
  // release clicks only when the button still looks pressed and the point is inside.
  const bool inside = Inside(x, y);
  switch (code) {
    case YTOUCH_PRESS:
      if (!inside) break;
      SetLook(YBS_PRESSED, true);
      Repaint();
      NotifyParent(YBN_PRESSED, 0, 0);
      break;
    case YTOUCH_MOVE:
      if (inside != IsPressed()) {
        SetLook(YBS_PRESSED, inside);
        Repaint();
      }
      break;
    case YTOUCH_RELEASE:
      if (!IsPressed()) break;
      // The look is reset before the parent is told, so its handler sees a released button.
      // NotifyParent comes last in each case, and this method does not touch the button
      // afterwards.
      SetLook(YBS_PRESSED, false);
      Repaint();
      if (inside) NotifyParent(YBN_CLICKED, 0, 0);
      break;
    case YTOUCH_DOUBLE_CLICK:
      if (inside) NotifyParent(YBN_DOUBLE_CLICKED, 0, 0);
      break;
    case YTOUCH_CANCEL:
      if (IsPressed()) {
        SetLook(YBS_PRESSED, false);
        Repaint();
      }
      break;
    default: break;
  }
}

void CYButton::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  DrawBackground(canvas, &client, 0);
  const uint32_t style = GetStyle();
  const bool checked = (style & YBS_CHECKED) != 0;
  CYDrawable* face = m_face;
  uint32_t faceState = style & YBS_STATE_MASK;
  // Without a checked face, a checked button shows the plain face in its pressed state: a style
  // with just YBS_CHECKED gives the face 0x50000000 instead of 0x10000000.
  if (checked && m_checkedFace) {
    face = m_checkedFace;
  } else if (checked) {
    faceState |= YBS_PRESSED;
  }
  // Starts as the whole client area and is passed to the face's Draw, which can narrow it. The
  // text and icon go into the result; without a face they get the full area.
  YRect content = client;
  if (face) {
    face->SetState(faceState);
    face->Draw(canvas, &client, &content);
  }
  // The checked text falls back to the plain one independently of the face, so a button may have
  // just one of the two.
  CYDrawable* text = checked && m_checkedText ? m_checkedText : m_textDrawable;
  const YIconText item{text,      m_text, m_textLength, static_cast<CYIconDrawable*>(m_icon),
                       m_imgList, m_cells};
  DrawIconText(canvas, item, style & YBS_CONTENT_MASK, content);
}
