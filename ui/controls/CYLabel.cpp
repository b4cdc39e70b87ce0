/*
 * Shows a text and an icon by handing both, with the style bits that matter, to the shared
 * icon-and-text helpers. Measure and OnPaint build the same content and the same state, so the
 * size asked for matches what is drawn. The label owns its text copy and its two drawable slots
 * and gives them up in the destructor.
 */
#include "ui/controls/CYLabel.h"

#include "base/core/Memory.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/YDrawableState.h"

YIMPLEMENT_CREATABLE(CYLabel, CYWindow)

namespace {
// Style bits that reach the drawables unchanged: alignment, icon stacking, wrapping and the
// ellipsis choices. Other style bits are masked out in PaintState.
constexpr uint32_t kPassedStyle = 0x0F | 0x30 | YDS_WRAP | YDS_ELLIPSIS_END | YDS_ELLIPSIS_START;
}

CYLabel::CYLabel()
    : m_text(nullptr),
      m_textLength(0),
      m_imgList(nullptr),
      m_cell(-1),
      m_textDrawable(nullptr),
      m_icon(nullptr) {}

CYLabel::~CYLabel() {
  MemFree(m_text);
  ReleaseDrawableSlot(&m_textDrawable);
  ReleaseDrawableSlot(&m_icon);
}

void CYLabel::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  LoadDrawableSlot(&m_textDrawable, u"res/DrawableCtrl.xml", "DefLabelText",
                   YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_icon, u"res/DrawableCtrl.xml", "DefLabelIcon",
                   YRUNTIME_CLASS(CYIconDrawable));
}

int CYLabel::SetText(const YWCHAR* text, int length) {
  bool ok = true;
  int n = 0;
  YWCHAR* copy = CopyControlText(text, length, &n, &ok);
  // Freed after the copy is made, so a caller may pass the label's own GetText() back in. The old
  // text goes even when the copy fails.
  MemFree(m_text);
  m_text = copy;
  m_textLength = n;
  Invalidate(nullptr);
  return ok ? 1 : 0;
}

int CYLabel::SetTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_textDrawable, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYLabel::SetIconDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_icon, d, YRUNTIME_CLASS(CYIconDrawable));
}

uint32_t CYLabel::PaintState() const {
  uint32_t state = GetStyle() & kPassedStyle;
  if (!IsEnabled()) state |= YDS_DISABLED;
  return state;
}

void CYLabel::Measure(YSize* size) {
  if (!size) return;
  // The same cell fills all four entries, so the icon does not change with the state.
  const int cells[4] = {m_cell, m_cell, m_cell, m_cell};
  const YIconText content{
      m_textDrawable, m_text, m_textLength, static_cast<CYIconDrawable*>(m_icon), m_imgList, cells};
  MeasureIconText(content, PaintState(), GetBkgndDrawable(), size);
}

void CYLabel::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  DrawBackground(canvas, &client, 0);
  const int cells[4] = {m_cell, m_cell, m_cell, m_cell};
  const YIconText content{
      m_textDrawable, m_text, m_textLength, static_cast<CYIconDrawable*>(m_icon), m_imgList, cells};
  DrawIconText(canvas, content, PaintState(), client);
}
