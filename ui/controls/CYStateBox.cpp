/*
 * Implements the behaviour common to radio and check boxes: a box drawable beside a text, with
 * pressed, focused, disabled and checked looks held as style bits. Touch and key input set the
 * pressed bit, and a completed press calls Activate, where the two kinds differ. A radio box
 * checks itself and unchecks the others of its group, while a check box toggles. Both then notify
 * the parent, whereas SetCheck alone sends nothing.
 */
#include "ui/controls/CYStateBox.h"

#include "base/core/Memory.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/CYCanvas.h"

YIMPLEMENT_CLASS(CYStateBox, CYWindow)
YIMPLEMENT_CREATABLE(CYRadioBox, CYStateBox)
YIMPLEMENT_CREATABLE(CYCheckBox, CYStateBox)

namespace {

constexpr const YWCHAR* kControlFile = u"res/DrawableCtrl.xml";
constexpr int kKeySpace = 32;
constexpr int kKeySixteen = 16;  // taken like Enter and Space, as the push button does

bool IsActivationKey(int key) { return key == YK_ENTER || key == kKeySixteen || key == kKeySpace; }

// The drawable gets the available width as input and replaces it with its size. With no drawable
// the width passed in comes back, which is why Measure passes 0.
YSize SizeOf(CYDrawable* d, int availableWidth) {
  YSize s{availableWidth, 0};
  if (d) d->GetSize(&s);
  return s;
}

}  // namespace

CYStateBox::CYStateBox()
    : m_text(nullptr),
      m_textLength(0),
      m_frame(nullptr),
      m_textDrawable(nullptr),
      m_box(nullptr),
      m_checkedBox(nullptr) {}

CYStateBox::~CYStateBox() {
  MemFree(m_text);
  ReleaseDrawableSlot(&m_frame);
  ReleaseDrawableSlot(&m_textDrawable);
  ReleaseDrawableSlot(&m_box);
  ReleaseDrawableSlot(&m_checkedBox);
}

void CYStateBox::LoadBoxDefaults(const char* box, const char* checkedBox) {
  LoadDrawableSlot(&m_textDrawable, kControlFile, "DefStateBoxText",
                   YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_box, kControlFile, box, YRUNTIME_CLASS(CYDrawable));
  LoadDrawableSlot(&m_checkedBox, kControlFile, checkedBox, YRUNTIME_CLASS(CYDrawable));
}

int CYStateBox::SetText(const YWCHAR* text, int length) {
  bool ok = true;
  int n = 0;
  YWCHAR* copy = CopyControlText(text, length, &n, &ok);
  // The copy is made before the old text is freed, so the control's own text can be passed in. The
  // old text is gone even when copying fails.
  MemFree(m_text);
  m_text = copy;
  m_textLength = n;
  Repaint();
  return ok ? 1 : 0;
}

int CYStateBox::SetTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_textDrawable, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYStateBox::SetFrameDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_frame, d, YRUNTIME_CLASS(CYDrawable));
}
int CYStateBox::SetBoxDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_box, d, YRUNTIME_CLASS(CYDrawable));
}
int CYStateBox::SetCheckedBoxDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_checkedBox, d, YRUNTIME_CLASS(CYDrawable));
}

void CYStateBox::SetLook(uint32_t bit, bool on) {
  if (on) {
    SetStyleBits(bit);
  } else {
    ClearStyleBits(bit);
  }
}

void CYStateBox::Repaint() {
  if (IsRedraw()) Invalidate(nullptr);
}

// Look and alignment bits go to the drawables as they are, so these style bits have to match the
// drawable state values.
uint32_t CYStateBox::DrawState() const { return GetStyle() & (YSBS_STATE_MASK | YSBS_ALIGN_MASK); }

bool CYStateBox::Inside(int x, int y) const {
  YRect r;
  return GetClientRect(&r) && PointInRect(&r, x, y);
}

void CYStateBox::Measure(YSize* size) {
  if (!size) return;
  const uint32_t state = DrawState();
  // The offered width goes in so that the text drawable can measure against it.
  YSize text{size->cx, 0};
  if (m_textDrawable) {
    auto* td = static_cast<CYTextDrawable*>(m_textDrawable);
    td->SetState(state);
    td->SetText(m_text, m_textLength);
    td->GetSize(&text);
    // The drawable carries this control's text during the call and no longer; OnPaint does the
    // same.
    td->SetText(nullptr, 0);
  } else {
    // Without this the offered width would be counted as text.
    text.cx = 0;
  }
  CYDrawable* boxDrawable = BoxDrawable();
  if (boxDrawable) boxDrawable->SetState(state);
  const YSize box = SizeOf(boxDrawable, 0);
  // Box and text sit side by side: widths add up and the taller one sets the height. Text 80 by 20
  // with a box of 24 by 24 gives 104 by 24, and frame margins of 4 on each side make it 112 by 32.
  size->cx = text.cx + box.cx;
  size->cy = text.cy > box.cy ? text.cy : box.cy;
  if (m_frame) {
    const YRect& m = m_frame->GetMargin();
    size->cx += m.left + m.right;
    size->cy += m.top + m.bottom;
  }
}

void CYStateBox::OnStateChange(uint32_t mask) {
  CYWindow::OnStateChange(mask);
  if (mask & YWS_FOCUSED) {
    // Copies the window state into the look bits, because DrawState reads the style and not the
    // window state.
    SetLook(YSBS_FOCUSED, (GetState() & YWS_FOCUSED) != 0);
    Repaint();
  }
  if (mask & YWS_DISABLED) {
    SetLook(YSBS_DISABLED, !IsEnabled());
    Repaint();
  }
}

void CYStateBox::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  DrawBackground(canvas, &client, 0);
  YRect rest = client;
  if (m_frame) {
    m_frame->SetState(0);
    m_frame->Draw(canvas, &client, &rest);
  }
  const uint32_t state = DrawState();
  // A checked control without a checked drawable falls back to the plain box.
  CYDrawable* box = IsChecked() && CheckedBoxDrawable() ? CheckedBoxDrawable() : BoxDrawable();
  if (box) {
    box->SetState(state);
    // Draws into rest and gets back in it what the box leaves free. The text is drawn there
    // afterwards, so the order matters.
    box->Draw(canvas, &rest, &rest);
  }
  if (m_textDrawable) {
    auto* td = static_cast<CYTextDrawable*>(m_textDrawable);
    td->SetState(state);
    td->SetText(m_text, m_textLength);
    td->Draw(canvas, &rest, nullptr);
    td->SetText(nullptr, 0);
  }
}

void CYStateBox::OnKey(int kind, int key, uint32_t) {
  if (!IsEnabled() || !IsActivationKey(key)) return;
  if (kind == YKEY_DOWN) {
    // A held key can send repeated downs; those after the first change nothing.
    if (!IsPressed()) {
      SetLook(YSBS_PRESSED, true);
      Repaint();
    }
  } else if (kind == YKEY_UP && IsPressed()) {
    SetLook(YSBS_PRESSED, false);
    Repaint();
    Activate();
  }
}

void CYStateBox::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  // The base class has already seen the touch by now; disabled controls and further pointers stop
  // here.
  if (!IsEnabled() || pointer != 0 || !GetItem()) return;
  const bool inside = Inside(x, y);
  switch (code) {
    case YTOUCH_PRESS:
    case YTOUCH_DOUBLE_CLICK:
      if (!inside) break;
      SetLook(YSBS_PRESSED, true);
      Repaint();
      break;
    case YTOUCH_MOVE:
      // Moves come only while the press lasts: the pressed look follows the pointer.
      if (inside != (IsPressed() != 0)) {
        SetLook(YSBS_PRESSED, inside);
        Repaint();
      }
      break;
    case YTOUCH_RELEASE:
      // Pressed is already off when the pointer was last seen outside, so such a release does not
      // activate.
      if (!IsPressed()) break;
      SetLook(YSBS_PRESSED, false);
      Repaint();
      // Runs after the pressed look is cleared, so the parent is notified with the control back at
      // rest.
      if (inside) Activate();
      break;
    case YTOUCH_CANCEL:
      if (IsPressed()) {
        SetLook(YSBS_PRESSED, false);
        Repaint();
      }
      break;
    default: break;
  }
}

// --- radio box ---

void CYRadioBox::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  LoadBoxDefaults("DefRadioBoxIcon", "DefRadioBoxCheck");
}

namespace {

CYRadioBox* AsRadio(CYWindow* w) {
  // Gives null for the end of the siblings and for a window of another class. Either one ends the
  // walks in SetCheck, so a group has to be an unbroken run of radio boxes.
  return w && w->IsKindOf(YRUNTIME_CLASS(CYRadioBox)) ? static_cast<CYRadioBox*>(w) : nullptr;
}

}  // namespace

void CYRadioBox::SetCheck(int on) {
  // The group is found through sibling windows, so without a window item there is nothing to do,
  // not even for the box itself.
  if (!GetItem()) return;
  if (!on) {
    SetLook(YSBS_CHECKED, false);
    Repaint();
    return;
  }
  if (IsChecked()) return;
  // The group bit marks the first radio box of a group, so a box that has it does not look back.
  // For A (group), B, C, D (group), E, checking C clears B and A going back and stops at D going
  // forward.
  if (!(GetStyle() & YSBS_GROUP)) {
    for (CYRadioBox* r = AsRadio(GetPrevSibling()); r; r = AsRadio(r->GetPrevSibling())) {
      if (r->IsChecked()) {
        r->SetLook(YSBS_CHECKED, false);
        r->Repaint();
      }
      // Tested after clearing, since the box with the bit still belongs to this group.
      if (r->GetStyle() & YSBS_GROUP) break;
    }
  }
  for (CYRadioBox* r = AsRadio(GetNextSibling()); r; r = AsRadio(r->GetNextSibling())) {
    // Tested before clearing, since here the bit starts the next group, whose choice must stay.
    if (r->GetStyle() & YSBS_GROUP) break;
    if (r->IsChecked()) {
      r->SetLook(YSBS_CHECKED, false);
      r->Repaint();
    }
  }
  SetLook(YSBS_CHECKED, true);
  Repaint();
}

void CYRadioBox::Activate() {
  if (!IsChecked()) SetCheck(1);
  // Sent even when the box was already checked, so the parent hears of each activation and not
  // just of changes.
  NotifyParent(YRBN_ACTIVATED, 0, 0);
}

// --- check box ---

CYCheckBox::CYCheckBox() : m_deleteBox(nullptr), m_checkedDeleteBox(nullptr) {}

CYCheckBox::~CYCheckBox() {
  ReleaseDrawableSlot(&m_deleteBox);
  ReleaseDrawableSlot(&m_checkedDeleteBox);
}

void CYCheckBox::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  LoadBoxDefaults("DefCheckBoxIcon", "DefCheckBoxCheck");
  LoadDrawableSlot(&m_deleteBox, kControlFile, "DefDeleteBoxIcon", YRUNTIME_CLASS(CYDrawable));
  LoadDrawableSlot(&m_checkedDeleteBox, kControlFile, "DefDeleteBoxCheck",
                   YRUNTIME_CLASS(CYDrawable));
}

int CYCheckBox::SetDeleteBoxDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_deleteBox, d, YRUNTIME_CLASS(CYDrawable));
}
int CYCheckBox::SetCheckedDeleteBoxDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_checkedDeleteBox, d, YRUNTIME_CLASS(CYDrawable));
}

CYDrawable* CYCheckBox::BoxDrawable() const {
  // On a check box the group bit has another meaning than on a radio box: it selects the delete
  // drawables. Measure and OnPaint fetch the box through these methods and so follow the style.
  return (GetStyle() & YSBS_GROUP) ? m_deleteBox : CYStateBox::BoxDrawable();
}
CYDrawable* CYCheckBox::CheckedBoxDrawable() const {
  return (GetStyle() & YSBS_GROUP) ? m_checkedDeleteBox : CYStateBox::CheckedBoxDrawable();
}

void CYCheckBox::SetCheck(int on) {
  SetLook(YSBS_CHECKED, on != 0);
  Repaint();
}

void CYCheckBox::Activate() {
  // Toggled before the notification, which carries no value, so a parent that asks IsChecked reads
  // the new state.
  SetCheck(!IsChecked());
  NotifyParent(YCBN_TOGGLED, 0, 0);
}
