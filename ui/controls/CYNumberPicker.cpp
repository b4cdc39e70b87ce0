/*
 * Lets the user step a number with two buttons stacked around a value field. OnSize lays out the
 * three parts, OnTouch finds the part under the pointer and keeps its pressed and inside bits in
 * the style word, and OnPaint turns those bits into drawable states. The field is sized from the
 * formatted maximum, so range, formatter and layout are tied together. Changes of the value by
 * touch are reported to the parent, while those made through SetValue are not.
 */
#include "ui/controls/CYNumberPicker.h"

#include "base/text/StrFormat.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/CYCanvas.h"

YIMPLEMENT_CREATABLE(CYNumberPicker, CYWindow)

namespace {

constexpr const YWCHAR* kPickerFile = u"res/DrawableNP.xml";
constexpr int kTextMax = 32;

// A missing drawable counts as 0 by 0, so its part takes no room in the layout.
YSize DrawableSize(CYDrawable* d) {
  YSize s{0, 0};
  if (d) d->GetSize(&s);
  return s;
}

// Drawing state of a part from its pressed and inside bits.
uint32_t PartState(uint32_t style, uint32_t pressed, uint32_t inside) {
  // Held with the pointer on it, a part gets both states. Dragged off while still held, it keeps
  // YDS_SELECTED and loses YDS_PRESSED.
  uint32_t state = 0;
  if (style & pressed) state |= YDS_SELECTED;
  if (style & inside) state |= YDS_PRESSED;
  return state;
}

int FormatWith(const YWCHAR* format, int value, YWCHAR* out, int size) {
  if (!out || size <= 0) return 0;
  YWCHAR buffer[kTextMax];
  // Formats into a local buffer first, because StrFormatW is given no size. The longest int,
  // -2147483648, takes 11 characters and fits in 32.
  int n = StrFormatW(buffer, format, value);
  // Cuts the text to leave room for the terminator: 4 characters into a size of 3 give 2
  // characters and the zero.
  if (n >= size) n = size - 1;
  for (int i = 0; i < n; ++i) out[i] = buffer[i];
  out[n] = 0;
  return n;
}

}  // namespace

int FormatNumberPlain(int value, YWCHAR* out, int size) {
  return FormatWith(u"%d", value, out, size);
}
int FormatNumberTwoDigits(int value, YWCHAR* out, int size) {
  return FormatWith(u"%02d", value, out, size);
}

CYNumberPicker::CYNumberPicker()
    : m_minimum(0),
      m_maximum(10),
      m_value(0),
      m_formatter(FormatNumberPlain),
      m_upRect{0, 0, 0, 0},
      m_downRect{0, 0, 0, 0},
      m_textRect{0, 0, 0, 0},
      m_up(nullptr),
      m_down(nullptr),
      m_text(nullptr),
      m_field(nullptr) {}

CYNumberPicker::~CYNumberPicker() {
  ReleaseDrawableSlot(&m_up);
  ReleaseDrawableSlot(&m_down);
  ReleaseDrawableSlot(&m_text);
  ReleaseDrawableSlot(&m_field);
}

void CYNumberPicker::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  LoadDrawableSlot(&m_up, kPickerFile, "DefNumberPickerUpBtn", YRUNTIME_CLASS(CYDrawable));
  LoadDrawableSlot(&m_down, kPickerFile, "DefNumberPickerDownBtn", YRUNTIME_CLASS(CYDrawable));
  LoadDrawableSlot(&m_text, kPickerFile, "DefNumberPickerText", YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_field, kPickerFile, "DefNumberPickerBkgnd", YRUNTIME_CLASS(CYDrawable));
}

int CYNumberPicker::SetUpDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_up, d, YRUNTIME_CLASS(CYDrawable));
}
int CYNumberPicker::SetDownDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_down, d, YRUNTIME_CLASS(CYDrawable));
}
int CYNumberPicker::SetTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_text, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYNumberPicker::SetFieldDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_field, d, YRUNTIME_CLASS(CYDrawable));
}

void CYNumberPicker::Repaint() {
  if (IsRedraw()) Invalidate(nullptr);
}

void CYNumberPicker::SetValue(int value) {
  if (value < m_minimum) value = m_minimum;
  // The maximum is applied last, so it wins if the bounds are crossed: with minimum 5 and maximum
  // 3, a value of 4 becomes 5 and then 3.
  if (value > m_maximum) value = m_maximum;
  if (value == m_value) return;
  m_value = value;
  Repaint();
}

void CYNumberPicker::SetMaximum(int maximum) {
  m_maximum = maximum;
  // Going through SetValue pulls the current value into the new range without notifying the
  // parent.
  SetValue(m_value);
}

void CYNumberPicker::SetMinimum(int minimum) {
  m_minimum = minimum;
  SetValue(m_value);
}

void CYNumberPicker::SetFormatter(YNumberFormatter formatter) {
  // m_formatter is never null, so FormatValue can call it unchecked.
  m_formatter = formatter ? formatter : FormatNumberPlain;
  Repaint();
}

int CYNumberPicker::FormatValue(int value, YWCHAR* out, int size) const {
  if (!out || size <= 0) return 0;
  // A formatter comes from the caller, so its result is forced into 0 to size - 1 before it is
  // used as an index. With size 32, a returned 40 becomes 31 and a returned -1 becomes 0.
  int n = m_formatter(value, out, size);
  if (n < 0) n = 0;
  if (n >= size) n = size - 1;
  out[n] = 0;
  return n;
}

void CYNumberPicker::OnSize() {
  YRect r;
  if (!GetClientRect(&r)) return;
  const int upHeight = DrawableSize(m_up).cy;
  // The field holds the widest value: the background's own height is only its paddings.
  const int fieldHeight = FieldSize().cy;
  const int downHeight = DrawableSize(m_down).cy;
  // Parts are stacked from the top at their own heights, each starting where the one above ends.
  // Heights 40, 50 and 40 from top 0 give 0 to 40, 40 to 90 and 90 to 130. The client's bottom is
  // not consulted.
  m_upRect = YRect{r.left, r.top, r.right, r.top + upHeight};
  m_textRect = YRect{r.left, m_upRect.bottom, r.right, m_upRect.bottom + fieldHeight};
  m_downRect = YRect{r.left, m_textRect.bottom, r.right, m_textRect.bottom + downHeight};
}

YSize CYNumberPicker::FieldSize() {
  YWCHAR text[kTextMax];
  const int n = FormatValue(m_maximum, text, kTextMax);
  YSize size{0, 0};
  if (m_text) {
    auto* td = static_cast<CYTextDrawable*>(m_text);
    // Measured in the plain state, so the size does not depend on what the last paint left in the
    // drawable.
    td->SetState(0);
    td->SetText(text, n);
    td->GetSize(&size);
    // Emptied again, because text is a local buffer that ends with this call.
    td->SetText(nullptr, 0);
  }
  // The text's size goes in and the field's size around it comes out, so the text has to be
  // measured first.
  if (m_field) m_field->GetSize(&size);
  return size;
}

void CYNumberPicker::Measure(YSize* size) {
  if (!size) return;
  const YSize up = DrawableSize(m_up);
  const YSize down = DrawableSize(m_down);
  const YSize field = FieldSize();
  // The buttons share the column with the field, so the wider one sets the width. Only the up
  // button and the field are compared.
  size->cx = up.cx > field.cx ? up.cx : field.cx;
  size->cy = up.cy + down.cy + field.cy;
}

void CYNumberPicker::OnStateChange(uint32_t mask) {
  CYWindow::OnStateChange(mask);
  if (mask & (YWS_FOCUSED | YWS_DISABLED)) Repaint();
}

// Returns both bits of the part, since a press starts with the pointer inside. The value field
// counts as a part too, so it can look pressed although it steps nothing.
uint32_t CYNumberPicker::PartAt(int x, int y) const {
  if (PointInRect(&m_upRect, x, y)) return YNPS_UP_PRESSED | YNPS_UP_INSIDE;
  if (PointInRect(&m_textRect, x, y)) return YNPS_TEXT_PRESSED | YNPS_TEXT_INSIDE;
  if (PointInRect(&m_downRect, x, y)) return YNPS_DOWN_PRESSED | YNPS_DOWN_INSIDE;
  return 0;
}

void CYNumberPicker::OnTouch(int code, int x, int y, int pointer) {
  CYWindow::OnTouch(code, x, y, pointer);
  if (!IsEnabled() || pointer != 0 || !GetItem()) return;
  // A snapshot taken before the switch. The release case clears the live bits first and still
  // reads from here which part was held.
  const uint32_t style = GetStyle();
  switch (code) {
    case YTOUCH_PRESS:
    case YTOUCH_DOUBLE_CLICK: {
      const uint32_t part = PartAt(x, y);
      if (!part) return;
      // Dropping the old bits first keeps at most one part pressed, even if an earlier press never
      // saw its release.
      ClearStyleBits(YNPS_POINTER_MASK);
      SetStyleBits(part);
      Repaint();
      break;
    }
    case YTOUCH_MOVE: {
      // The pressed part's inside bit follows the pointer.
      const struct {
        uint32_t pressed, inside;
        const YRect& rect;
      } parts[] = {{YNPS_UP_PRESSED, YNPS_UP_INSIDE, m_upRect},
                   {YNPS_TEXT_PRESSED, YNPS_TEXT_INSIDE, m_textRect},
                   {YNPS_DOWN_PRESSED, YNPS_DOWN_INSIDE, m_downRect}};
      for (const auto& p : parts) {
        if (!(style & p.pressed)) continue;
        const bool inside = PointInRect(&p.rect, x, y);
        // Repaints when the pointer crosses the part's edge and not on each move.
        if (inside == ((style & p.inside) != 0)) continue;
        if (inside) {
          SetStyleBits(p.inside);
        } else {
          ClearStyleBits(p.inside);
        }
        Repaint();
      }
      break;
    }
    case YTOUCH_RELEASE: {
      // A release with no part held does nothing, such as one whose press landed outside the three
      // parts.
      if (!(style & (YNPS_UP_PRESSED | YNPS_TEXT_PRESSED | YNPS_DOWN_PRESSED))) return;
      ClearStyleBits(YNPS_POINTER_MASK);
      Repaint();
      int step = 0;
      // A step needs the press and the release on the same button and room left in the range. With
      // maximum 10, a release on the up button at 9 gives 10, and the next one changes nothing and
      // sends nothing.
      if ((style & YNPS_UP_PRESSED) && PointInRect(&m_upRect, x, y) && m_value < m_maximum)
        step = 1;
      if ((style & YNPS_DOWN_PRESSED) && PointInRect(&m_downRect, x, y) && m_value > m_minimum)
        step = -1;
      if (step) {
        m_value += step;
        Repaint();
        // Sent last, so a parent that calls GetValue from its handler already reads the new value.
        NotifyParent(YNPN_CHANGED, m_value, 0);
      }
      break;
    }
    case YTOUCH_CANCEL:
      if (style & YNPS_POINTER_MASK) {
        ClearStyleBits(YNPS_POINTER_MASK);
        Repaint();
      }
      break;
    default: break;
  }
}

void CYNumberPicker::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!canvas || !GetClientRect(&client)) return;
  DrawBackground(canvas, &client, 0);
  const uint32_t style = GetStyle();
  if (m_up) {
    uint32_t state = PartState(style, YNPS_UP_PRESSED, YNPS_UP_INSIDE);
    if (m_value >= m_maximum) state |= YDS_DISABLED;
    m_up->SetState(state);
    m_up->Draw(canvas, &m_upRect, nullptr);
  }
  YWCHAR text[kTextMax];
  const int n = FormatValue(m_value, text, kTextMax);
  uint32_t textState = PartState(style, YNPS_TEXT_PRESSED, YNPS_TEXT_INSIDE);
  // Focus uses the same drawable state as a held part, so a focused field looks selected with no
  // pointer on it.
  if (GetState() & YWS_FOCUSED) textState |= YDS_SELECTED;
  // Falls back to the whole text rectangle; a field drawable narrows it to the area left for the
  // text.
  YRect inner = m_textRect;
  if (m_field) {
    m_field->SetState(textState);
    m_field->Draw(canvas, &m_textRect, &inner);
  }
  if (m_text) {
    auto* td = static_cast<CYTextDrawable*>(m_text);
    td->SetState(textState);
    td->SetText(text, n);
    td->Draw(canvas, &inner, nullptr);
    // The drawable must not keep the local buffer after this paint.
    td->SetText(nullptr, 0);
  }
  if (m_down) {
    uint32_t state = PartState(style, YNPS_DOWN_PRESSED, YNPS_DOWN_INSIDE);
    if (m_minimum >= m_value) state |= YDS_DISABLED;
    m_down->SetState(state);
    m_down->Draw(canvas, &m_downRect, nullptr);
  }
}
