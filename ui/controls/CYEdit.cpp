/*
 * Wraps the platform's edit window as a toolkit window and keeps a copy of its text. Create makes
 * the native window and hands it to the toolkit, and OnCreate gives it the font and any text
 * stored before it existed. SetText works with or without a window, and GetText refreshes the copy
 * from the native window while there is one.
 */
#include "ui/controls/CYEdit.h"

#include "platform/window/EditWindow.h"
#include "platform/window/Window.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/Graphics.h"

YIMPLEMENT_CREATABLE(CYEdit, CYWindow)

namespace {

constexpr int kPaddingUnits = 8;

uint32_t EditStyleOf(uint32_t style) {
  uint32_t s = 0;
  if (style & YES_DIGITS) s |= plat::kEditNumber;
  if (style & YES_UPPER_CASE) s |= plat::kEditUpperCase;
  if (style & YES_LOWER_CASE) s |= plat::kEditLowerCase;
  if (style & YES_PASSWORD) s |= plat::kEditPassword;
  if (style & YES_MULTI_LINE) s |= plat::kEditMultiLine | plat::kEditWantReturn;
  return s;
}

}  // namespace

CYEdit::CYEdit() : m_font(nullptr) {}

int CYEdit::Create(uint32_t style, uint32_t id, CYWindow* parent, uint32_t flags) {
  // With an item already present the base class handles the call, so no second edit window is made
  // here.
  if (GetItem()) return CYWindow::Create(style, id, parent, flags);
  const YHWND parentHwnd = parent ? parent->GetHwnd() : plat::MainWindow();
  if (!parentHwnd || !plat::EnsureEditClass()) return 0;
  uint32_t native = plat::kWindowVisible;
  if (flags & YWS_TAB_STOP) native |= plat::kWindowTabStop;
  if (flags & YWS_CONTROL_PARENT) native |= plat::kWindowControlParent;
  if (style & YES_BORDER) flags |= YWS_CTRL_BORDER;
  // The translated edit style travels as the creation parameter, apart from the window style bits
  // in native.
  const uintptr_t editStyle = EditStyleOf(style);
  YHWND hwnd = plat::CreateChildWindow(plat::kEditClassName, parentHwnd, id, native,
                                       reinterpret_cast<void*>(editStyle));
  if (!hwnd) return 0;
  SetStyleBits(style);
  if (!SubclassNativeWindow(hwnd, parent, flags)) {
    // The window can already be gone after a failed wrap, so it is looked up before it is
    // destroyed.
    if (plat::WindowExists(hwnd)) plat::DestroyWindow(hwnd);
    return 0;
  }
  return 1;
}

int CYEdit::OnCreate() {
  if (!CYWindow::OnCreate()) return 0;
  if (!m_font) m_font = GetDefaultFont();
  const YHWND hwnd = GetHwnd();
  if (m_font)
    plat::SendToWindow(hwnd, plat::kMsgSetFont, reinterpret_cast<uintptr_t>(m_font->GetHandle()),
                       0);
  // Delivers text that SetText stored while there was no window to send it to.
  if (!m_text.IsEmpty())
    plat::SendToWindow(hwnd, plat::kMsgSetText, 0, reinterpret_cast<intptr_t>(m_text.GetString()));
  return 1;
}

void CYEdit::Measure(YSize* size) {
  if (!size) return;
  CYFont* font = m_font ? m_font : GetDefaultFont();
  const int fontHeight = font ? font->GetHeight(nullptr) : 0;
  size->cy = fontHeight + UnitsToPixels(kPaddingUnits, 1);
}

void CYEdit::FoldCase() {
  const int n = m_text.GetLength();
  if (n == 0 || !(GetStyle() & (YES_UPPER_CASE | YES_LOWER_CASE))) return;
  YWCHAR* chars = m_text.GetBuffer(n);
  if (!chars) return;
  for (int i = 0; i < n; ++i) {
    // Upper case wins when both case bits are set.
    chars[i] = (GetStyle() & YES_UPPER_CASE) ? plat::EditUpperCase(chars[i])
                                             : plat::EditLowerCase(chars[i]);
  }
  m_text.SetLength(n);
}

int CYEdit::SetText(const YWCHAR* text, int length) {
  // Null, length 0 and a string that starts with its terminator all clear the text.
  const bool empty = !text || length == 0 || (length < 0 && text[0] == 0);
  if (empty) {
    m_text.Clear();
  } else if (!m_text.Assign(text, length)) {
    // Returns before anything is sent, so the edit window goes on showing its previous text.
    return 0;
  }
  FoldCase();
  if (const YHWND hwnd = GetHwnd())
    plat::SendToWindow(hwnd, plat::kMsgSetText, 0, reinterpret_cast<intptr_t>(m_text.GetString()));
  return 1;
}

int CYEdit::GetText(CYStringW& out) {
  if (const YHWND hwnd = GetHwnd()) {
    const int length = static_cast<int>(plat::SendToWindow(hwnd, plat::kMsgGetTextLength, 0, 0));
    if (length <= 0) {
      m_text.Clear();
    } else if (YWCHAR* buffer = m_text.GetBuffer(length)) {
      // The size counts the terminator: 5 characters ask for 6 units. The count that comes back
      // sets the stored length.
      const intptr_t got =
          plat::SendToWindow(hwnd, plat::kMsgGetText, static_cast<uintptr_t>(length) + 1,
                             reinterpret_cast<intptr_t>(buffer));
      m_text.SetLength(static_cast<int>(got));
    }
  }
  out = m_text;
  return out.GetLength();
}
