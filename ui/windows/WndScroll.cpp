// Scrollable content: its size and offsets in the node, and the children that follow the offsets.
#include "platform/window/Window.h"
#include "ui/windows/CYWindow.h"
#include "ui/windows/WndModule.h"

namespace {

int ClampOffset(int offset, int content, int client) {
  const int most = content - client > 0 ? content - client : 0;
  if (offset > most) offset = most;
  return offset < 0 ? 0 : offset;
}

// Every child window moves by (dx, dy) and is repainted.
void MoveChildren(_YWndItem* item, int dx, int dy) {
  for (_YWndItem* c = WndFirstChildItem(item); c; c = WndNextItem(c)) {
    if (!c->hwnd) continue;
    plat::Rect r;
    if (!plat::GetWindowRect(c->hwnd, &r)) continue;
    plat::PlaceWindow(c->hwnd, r.left + dx, r.top + dy, r.Width(), r.Height(), true);
    plat::Invalidate(c->hwnd, nullptr);
  }
}

}  // namespace

int CYWindow::GetContentSize(int* width, int* height) const {
  if (!m_item) return 0;
  if (width) *width = m_item->contentWidth;
  if (height) *height = m_item->contentHeight;
  return 1;
}

int CYWindow::GetScrollPos(int* x, int* y) const {
  if (!m_item) return 0;
  if (x) *x = m_item->horzOffset;
  if (y) *y = m_item->vertOffset;
  return 1;
}

int CYWindow::SetContentSize(int width, int height) {
  if (!m_item) return 0;
  YRect client{0, 0, 0, 0};
  GetClientRect(&client);
  if (width < 0) {
    m_item->contentWidth = 0;
    m_item->horzOffset = 0;
  } else {
    m_item->contentWidth = width;
    m_item->horzOffset = ClampOffset(m_item->horzOffset, width, client.right - client.left);
  }
  if (height < 0) {
    m_item->contentHeight = 0;
    m_item->vertOffset = 0;
  } else {
    m_item->contentHeight = height;
    m_item->vertOffset = ClampOffset(m_item->vertOffset, height, client.bottom - client.top);
  }
  return 1;
}

int CYWindow::SetScrollPos(int x, int y) {
  if (!m_item) return 0;
  if (m_state & YWS_HSCROLL) {
    m_item->horzOffset = m_item->contentWidth <= 0 ? 0 : x;
    OnScroll(YSCROLL_SET_HORZ, x, m_item ? m_item->vertOffset : 0);
    Invalidate(nullptr);
  }
  if (m_item && (m_state & YWS_VSCROLL)) {
    m_item->vertOffset = m_item->contentHeight <= 0 ? 0 : y;
    OnScroll(YSCROLL_SET_VERT, m_item->horzOffset, y);
    Invalidate(nullptr);
  }
  return 1;
}

void CYWindow::OnScroll(int, int, int) {
  _YWndItem* item = m_item;
  if (!item) return;
  if (m_state & YWS_VSCROLL) {
    const int dy = item->vertOffset - item->appliedVertOffset;
    if (dy) MoveChildren(item, 0, -dy);
    item->appliedVertOffset = item->vertOffset;
  }
  if (m_state & YWS_HSCROLL) {
    const int dx = item->horzOffset - item->appliedHorzOffset;
    if (dx) MoveChildren(item, -dx, 0);
    item->appliedHorzOffset = item->horzOffset;
  }
}
