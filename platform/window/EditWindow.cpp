/*
 * Implements the text field as a window class: EditProc receives the messages, finds the window's
 * EditState by handle and passes it to the typing, key, click and paint helpers. Edits finish in
 * Changed, which scrolls to the caret, repaints and notifies the parent; mere caret moves finish
 * in MovedCaret. Lines are not stored but found by searching the text for '\n' each time.
 * Painting, clicking and scrolling share the same margins, scroll offsets and TextArea, so a
 * change to the layout must be made in all three.
 */
#include "platform/window/EditWindow.h"

#include <map>
#include <string>

#include "platform/gfx/Font.h"
#include "platform/gfx/Surface.h"
#include "platform/window/KeyMap.h"
#include "platform/window/WindowInternal.h"

namespace plat {

namespace {

constexpr int32_t kMarginX = 3;
constexpr int32_t kMarginY = 2;
constexpr uint32_t kTextColour = 0x00222222;  // 0x00BBGGRR
constexpr uint32_t kFieldPixel = 0xFFFFFFFF;  // premultiplied BGRA
constexpr uint32_t kCaretPixel = 0xFF000000;

// Created on kMsgCreate and deleted on kMsgNcDestroy. The caret counts UTF-16 units from 0 to
// text.size(), where text.size() means after the last one.
struct EditState {
  uint32_t style = 0;
  std::u16string text;
  size_t caret = 0;
  // Borrowed from whoever sends kMsgSetFont and never deleted here. While it is null, widths are 0
  // and no text is drawn.
  Font* font = nullptr;
  int32_t scrollX = 0;   // pixels scrolled off at the left
  size_t firstLine = 0;  // several lines: the top line shown
};

// The states by window; the edit window's user word belongs to whoever wraps it.
std::map<WindowHandle, EditState*>& States() {
  static std::map<WindowHandle, EditState*> states;
  return states;
}

EditState* StateOf(WindowHandle w) {
  auto it = States().find(w);
  return it == States().end() ? nullptr : it->second;
}

bool Multi(const EditState& s) { return (s.style & kEditMultiLine) != 0; }

int32_t LineHeight(const EditState& s) { return s.font ? s.font->Height() : 16; }

// What is shown for text[from, to): the text, or a star per unit of a password.
std::u16string Shown(const EditState& s, size_t from, size_t to) {
  if (s.style & kEditPassword) return std::u16string(to - from, u'*');
  return s.text.substr(from, to - from);
}

// Measures the text as shown, so in a password field the caret lines up with the stars.
int32_t Width(EditState& s, size_t from, size_t to) {
  if (!s.font || to <= from) return 0;
  const std::u16string shown = Shown(s, from, to);
  return s.font->TextWidth(shown.data(), static_cast<int>(shown.size()));
}

// The search begins one unit before pos, so a caret standing on a '\n' belongs to the line that
// break ends. In "ab\ncd", position 2 gives 0 and position 3 gives 3. At position 0, pos - 1 would
// wrap round and search the whole text.
size_t LineStart(const EditState& s, size_t pos) {
  if (!Multi(s)) return 0;
  const size_t nl = pos == 0 ? std::u16string::npos : s.text.rfind(u'\n', pos - 1);
  return nl == std::u16string::npos ? 0 : nl + 1;
}

// The end is the position of the '\n' itself, or the text's size on the last line: in "ab\ncd", 2
// and then 5.
size_t LineEnd(const EditState& s, size_t pos) {
  if (!Multi(s)) return s.text.size();
  const size_t nl = s.text.find(u'\n', pos);
  return nl == std::u16string::npos ? s.text.size() : nl;
}

size_t LineIndex(const EditState& s, size_t pos) {
  size_t n = 0;
  for (size_t i = 0; i < pos && i < s.text.size(); ++i) n += s.text[i] == u'\n';
  return n;
}

// A line number past the last line gives text.size(), which is also the start of an empty last
// line. Callers have to tell the two apart.
size_t StartOfLine(const EditState& s, size_t line) {
  size_t pos = 0;
  for (size_t i = 0; i < line; ++i) {
    const size_t nl = s.text.find(u'\n', pos);
    if (nl == std::u16string::npos) return s.text.size();
    pos = nl + 1;
  }
  return pos;
}

// The position in [start, end) whose left edge lies nearest to x (pixels from the line's start).
size_t NearestInLine(EditState& s, size_t start, size_t end, int32_t x) {
  size_t best = start;
  int32_t bestDistance = x < 0 ? -x : x;
  // The end is tried as well, so a point beyond the text gives the position after its last unit.
  // On a tie the left one stays: with units 10 pixels wide, x = 15 is 5 away from both the first
  // and second edge and gives start + 1.
  for (size_t i = start + 1; i <= end; ++i) {
    const int32_t d = Width(s, start, i) - x;
    const int32_t distance = d < 0 ? -d : d;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

Rect ClientRect(WindowHandle w) {
  Rect r;
  if (!GetClientRect(w, &r)) r = Rect{};
  return r;
}

// The part of the client area that holds the text: whoever wraps the edit may keep a frame
// around it (kMsgNcCalcSize), which it paints on kMsgNcPaint.
Rect TextArea(WindowHandle w) {
  Rect r = ClientRect(w);
  // A wrapper shrinks the rectangle in place; the edit's own handler leaves it as it is, so the
  // whole client area holds text.
  SendToWindow(w, kMsgNcCalcSize, 1, reinterpret_cast<intptr_t>(&r));
  if (r.IsEmpty()) r = Rect{r.left, r.top, r.left, r.top};
  return r;
}

// Scrolls so that the caret is inside the client area.
void KeepCaretVisible(WindowHandle w, EditState& s) {
  const Rect client = TextArea(w);
  const int32_t room = client.Width() - 2 * kMarginX;
  const int32_t caretX = Width(s, LineStart(s, s.caret), s.caret);
  if (caretX < s.scrollX) s.scrollX = caretX;
  // Leaves the caret on the last visible column: with room 100 and caretX 250, scrollX becomes 151
  // and the caret shows at 99.
  if (room > 0 && caretX - s.scrollX > room - 1) s.scrollX = caretX - room + 1;
  if (s.scrollX < 0) s.scrollX = 0;
  if (Multi(s)) {
    const size_t line = LineIndex(s, s.caret);
    const int32_t rows = (client.Height() - 2 * kMarginY) / LineHeight(s);
    // A field lower than one row still counts as showing one, so the caret's line becomes the top
    // line.
    const size_t shown = rows > 0 ? static_cast<size_t>(rows) : 1;
    if (line < s.firstLine) s.firstLine = line;
    if (line >= s.firstLine + shown) s.firstLine = line - shown + 1;
  }
}

// Callers do this last and leave s alone afterwards, because the parent's handler may destroy the
// window and its state.
void Changed(WindowHandle w, EditState& s) {
  KeepCaretVisible(w, s);
  Invalidate(w, nullptr);
  if (WindowHandle parent = ParentOf(w)) {
    // The notification code goes in the upper 16 bits and the window's id in the lower 16.
    const uintptr_t wparam = (uintptr_t{kEditChanged} << 16) | (GetWindowId(w) & 0xFFFF);
    SendToWindow(parent, kMsgCommand, wparam, reinterpret_cast<intptr_t>(w));
  }
}

void MovedCaret(WindowHandle w, EditState& s) {
  KeepCaretVisible(w, s);
  Invalidate(w, nullptr);
}

char16_t Folded(const EditState& s, char16_t c) {
  if (s.style & kEditUpperCase) return EditUpperCase(c);
  if (s.style & kEditLowerCase) return EditLowerCase(c);
  return c;
}

void TypeChar(WindowHandle w, EditState& s, char16_t c) {
  if (c == 0x08) {
    if (s.caret == 0) return;
    size_t from = s.caret - 1;
    // When the unit before the caret is the second half of a surrogate pair, both halves go, so no
    // lone half stays behind.
    if (from > 0 && IsLowSurrogate(s.text[from])) --from;
    s.text.erase(from, s.caret - from);
    s.caret = from;
    Changed(w, s);
    return;
  }
  // Enter arrives as a carriage return but is stored as '\n', the one line break the line helpers
  // look for.
  if (c == 0x0D) {
    if (!Multi(s) || !(s.style & kEditWantReturn)) return;
    c = u'\n';
  } else if (c < 0x20 || c == 0x7F) {
    return;  // Tab, Escape and the other control characters type nothing
  } else if ((s.style & kEditNumber) && (c < u'0' || c > u'9')) {
    return;
  }
  s.text.insert(s.caret, 1, Folded(s, c));
  ++s.caret;
  Changed(w, s);
}

void PressKey(WindowHandle w, EditState& s, uint32_t vk) {
  const size_t before = s.caret;
  switch (vk) {
    case kVkLeft:
      if (s.caret > 0) --s.caret;
      // If the step landed between the halves of a surrogate pair, one more step takes the caret
      // out of it.
      if (s.caret > 0 && IsLowSurrogate(s.text[s.caret])) --s.caret;
      break;
    case kVkRight:
      if (s.caret < s.text.size()) ++s.caret;
      if (s.caret < s.text.size() && IsLowSurrogate(s.text[s.caret])) ++s.caret;
      break;
    case kVkHome: s.caret = LineStart(s, s.caret); break;
    case kVkEnd: s.caret = LineEnd(s, s.caret); break;
    case kVkUp:
    case kVkDown: {
      if (!Multi(s)) return;
      const size_t line = LineIndex(s, s.caret);
      if (vk == kVkUp && line == 0) return;
      const size_t target = vk == kVkUp ? line - 1 : line + 1;
      const size_t start = StartOfLine(s, target);
      // Tells "no line below" from "an empty last line". In "ab\n", Down from the first line also
      // finds start at the text's size, but that line ends at 2, not 3, so the caret moves.
      if (vk == kVkDown && start == s.text.size() && LineEnd(s, s.caret) == s.text.size()) return;
      // The column is measured afresh on each press, so going through a short line moves the caret
      // left for good.
      const int32_t x = Width(s, LineStart(s, s.caret), s.caret);
      s.caret = NearestInLine(s, start, LineEnd(s, start), x);
      break;
    }
    case kVkDelete: {
      if (s.caret >= s.text.size()) return;
      size_t to = s.caret + 1;
      if (to < s.text.size() && IsLowSurrogate(s.text[to])) ++to;
      s.text.erase(s.caret, to - s.caret);
      Changed(w, s);
      return;
    }
    default: return;
  }
  if (s.caret != before) MovedCaret(w, s);
}

void Click(WindowHandle w, EditState& s, int32_t x, int32_t y) {
  SetFocusWindow(w);
  const Rect area = TextArea(w);
  x -= area.left;
  y -= area.top;
  size_t start = 0;
  if (Multi(s)) {
    // Points above the first row, such as in the margin or frame, count as the top line shown.
    int32_t row = (y - kMarginY) / LineHeight(s);
    if (row < 0) row = 0;
    const size_t line = s.firstLine + static_cast<size_t>(row);
    start = StartOfLine(s, line);
    if (LineIndex(s, start) < line) start = LineStart(s, s.text.size());
  }
  // Undoes the offset Paint draws with, which is margin minus scroll, to get pixels from the
  // line's start.
  s.caret = NearestInLine(s, start, LineEnd(s, start), x - kMarginX + s.scrollX);
  MovedCaret(w, s);
}

void Paint(WindowHandle w, EditState& s) {
  PaintTarget t;
  if (!BeginPaint(w, &t)) return;
  const Rect client = TextArea(w);
  // Moves the text area from window to frame coordinates and limits it to the part being painted;
  // nothing below writes pixels outside it directly.
  const Rect area = Intersect(client.Offset(t.origin.x, t.origin.y), t.clip);
  // A text area smaller than the client area means a wrapper keeps a frame, which is asked to
  // paint itself even when no text area needs painting.
  if (!(client == ClientRect(w))) SendToWindow(w, kMsgNcPaint, 0, 0);
  if (area.IsEmpty()) return;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(t.frame.pixels + static_cast<ptrdiff_t>(y) * t.frame.stride);
    for (int32_t x = area.left; x < area.right; ++x) row[x] = kFieldPixel;
  }
  Surface surface;
  if (!surface.Wrap(t.frame.pixels, t.frame.width, t.frame.height, 32, t.frame.stride,
                    RowOrder::TopDown))
    return;
  const int32_t lineHeight = LineHeight(s);
  // A single line is centred vertically: a height of 30 with 16-pixel lines starts at 7.
  const int32_t top = client.top + (Multi(s) ? kMarginY : (client.Height() - lineHeight) / 2);
  const int32_t left = t.origin.x + client.left + kMarginX - s.scrollX;
  size_t lineStart = Multi(s) ? StartOfLine(s, s.firstLine) : 0;
  int32_t y = t.origin.y + top;
  while (s.font && y < area.bottom) {
    const size_t lineEnd = LineEnd(s, lineStart);
    const std::u16string shown = Shown(s, lineStart, lineEnd);
    s.font->Draw(surface, area, left, y, shown.data(), static_cast<int>(shown.size()), kTextColour);
    // Checked after drawing, so an empty line after a final '\n' still gets its turn and lineStart
    // never passes the text's size.
    if (lineEnd >= s.text.size()) break;
    lineStart = lineEnd + 1;
    y += lineHeight;
  }
  if (FocusWindow() == w) {
    const size_t line = Multi(s) ? LineIndex(s, s.caret) : 0;
    // A line scrolled off above the top has no caret to draw, and the unsigned subtraction below
    // relies on this check.
    if (line >= s.firstLine) {
      const int32_t cx = left + Width(s, LineStart(s, s.caret), s.caret);
      const int32_t cy = t.origin.y + top + static_cast<int32_t>(line - s.firstLine) * lineHeight;
      if (cx >= area.left && cx < area.right) {
        for (int32_t yy = cy; yy < cy + lineHeight; ++yy) {
          // The caret is written straight into the frame, so each of its rows is clipped here by
          // hand.
          if (yy < area.top || yy >= area.bottom) continue;
          reinterpret_cast<uint32_t*>(t.frame.pixels + static_cast<ptrdiff_t>(yy) *
                                                           t.frame.stride)[cx] = kCaretPixel;
        }
      }
    }
  }
}

intptr_t EditProc(WindowHandle w, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == kMsgCreate) {
    auto* state = new EditState;
    // For this class the creation parameter carries the kEdit style bits themselves, not a
    // pointer.
    state->style =
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(reinterpret_cast<void*>(lparam)));
    States()[w] = state;
    return 0;
  }
  EditState* s = StateOf(w);
  // Messages that arrive before kMsgCreate or after the state is gone get the default handling.
  if (!s) return DefaultWindowProc(w, msg, wparam, lparam);
  switch (msg) {
    case kMsgNcDestroy:
      // The entry goes before the state is deleted, so a later lookup gives null instead of a
      // dangling pointer.
      States().erase(w);
      delete s;
      return DefaultWindowProc(w, msg, wparam, lparam);
    case kMsgSetText: {
      const auto* text = reinterpret_cast<const char16_t*>(lparam);
      s->text = text ? std::u16string(text) : std::u16string();
      if (!Multi(*s)) {
        // One line holds no line breaks.
        for (char16_t& c : s->text) {
          if (c == u'\n' || c == u'\r') c = u' ';
        }
      }
      s->caret = 0;
      s->scrollX = 0;
      s->firstLine = 0;
      // Setting the text notifies the parent just as typing does, so a parent that sets the text
      // in its handler is called again.
      Changed(w, *s);
      return 1;
    }
    case kMsgGetText: {
      auto* out = reinterpret_cast<char16_t*>(lparam);
      if (!out || wparam == 0) return 0;
      size_t n = s->text.size();
      // wparam is the buffer's size in units, terminator included: five units of text with wparam
      // 4 copy three and a zero.
      if (n > wparam - 1) n = wparam - 1;
      s->text.copy(out, n);
      out[n] = 0;
      return static_cast<intptr_t>(n);
    }
    case kMsgGetTextLength: return static_cast<intptr_t>(s->text.size());
    case kMsgEditGetCaret: return static_cast<intptr_t>(s->caret);
    case kMsgSetFont:
      s->font = reinterpret_cast<Font*>(wparam);
      // A new font changes widths and line height, so the old scroll offsets may no longer show
      // the caret.
      KeepCaretVisible(w, *s);
      if (lparam) Invalidate(w, nullptr);
      return 0;
    case kMsgGetDialogCode: {
      // Tab is not asked for, so the dialog routine can move the focus with it. A field that takes
      // Enter asks for all keys and so keeps Tab from the dialog too.
      intptr_t code = kDialogWantChars | kDialogWantArrows;
      if (Multi(*s) && (s->style & kEditWantReturn)) code |= kDialogWantAllKeys;
      return code;
    }
    case kMsgChar: TypeChar(w, *s, static_cast<char16_t>(wparam)); return 0;
    case kMsgKeyDown: PressKey(w, *s, static_cast<uint32_t>(wparam)); return 0;
    case kMsgLButtonDown:
    case kMsgLButtonDoubleClick: Click(w, *s, PointX(lparam), PointY(lparam)); return 0;
    case kMsgSetFocus:
    case kMsgKillFocus: Invalidate(w, nullptr); return 0;
    case kMsgSize: KeepCaretVisible(w, *s); return 0;
    case kMsgPaint: Paint(w, *s); return 0;
    // Paint fills the text area itself, so there is no separate erase.
    case kMsgEraseBackground: return 1;
    case kMsgNcCalcSize:
    case kMsgNcPaint: return 0;  // no frame of its own
    default: return DefaultWindowProc(w, msg, wparam, lparam);
  }
}

}  // namespace

char16_t EditUpperCase(char16_t c) {
  // Latin-1 letters lie 0x20 apart. 0xF7 is the division sign and stays, as does the sharp s at
  // 0xDF, below the range.
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<char16_t>(c - 0x20);
  // The capital of 0xFF lies outside Latin-1, at U+0178.
  if (c == 0xFF) return 0x178;
  return c;
}

char16_t EditLowerCase(char16_t c) {
  // The mirror of the upper-case ranges; 0xD7 is the multiplication sign.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return static_cast<char16_t>(c + 0x20);
  if (c == 0x178) return 0xFF;
  return c;
}

bool EnsureEditClass() {
  WindowSystemState* s = OpenState();
  if (!s) return false;
  // Makes repeated calls harmless: the class is registered once per open window system.
  if (s->FindClass(kEditClassName)) return true;
  return RegisterWindowClass(kEditClassName, EditProc, 0);
}

}  // namespace plat
