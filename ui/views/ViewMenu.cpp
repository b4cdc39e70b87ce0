// The side menu of a view: its offset, opening and closing, and the drag that moves it.
#include "ui/DeviceMetrics.h"
#include "ui/views/CYAniViewMenuCtrl.h"
#include "ui/views/CYContainer.h"
#include "ui/views/CYView.h"

namespace {

int g_pressX = 0;
int g_pressY = 0;

int Abs(int v) { return v < 0 ? -v : v; }

}  // namespace

int CYView::SetMenuOffset(int offset) {
  YRect client;
  if (!(m_viewFlags & YVF_SIDE_MENU) || !m_menu || !GetClientRect(&client) || !GetContent())
    return 0;
  const int m = m_menuWidth;
  if (m_viewFlags & YVF_MENU_RIGHT) {
    offset = offset < -m ? -m : (offset > 0 ? 0 : offset);
  } else {
    offset = offset < 0 ? 0 : (offset > m ? m : offset);
  }
  m_menuOffset = offset;
  PlaceBars(client);
  if (offset == 0) {
    m_menu->Enable(0);
    m_menu->Show(0);
  } else if (Abs(offset) == m) {
    m_menu->Enable(1);
    m_menu->Show(1);
  } else {
    if (m_menu->IsEnabled()) m_menu->Enable(0);
    if (!(m_menu->GetState() & YWS_VISIBLE)) m_menu->Show(1);
  }
  return 1;
}

int CYView::OpenMenu(int animated) {
  YRect client;
  if (!(m_viewFlags & YVF_SIDE_MENU) || !m_menu || !GetClientRect(&client)) return 0;
  const int to = MenuSign() * m_menuWidth;
  m_viewFlags |= YVF_MENU_OPEN;
  if (!animated) {
    SetMenuOffset(to);
    OnMenuShown(1);
    return 1;
  }
  StartAnimation(new CYAniViewMenuCtrl(this, m_menuOffset, to));
  return 1;
}

int CYView::CloseMenu(int animated) {
  YRect client;
  if (!(m_viewFlags & YVF_SIDE_MENU) || !m_menu || !GetClientRect(&client)) return 0;
  m_viewFlags &= ~YVF_MENU_OPEN;
  if (!animated) {
    SetMenuOffset(0);
    OnMenuShown(0);
    return 1;
  }
  StartAnimation(new CYAniViewMenuCtrl(this, m_menuOffset, 0));
  return 1;
}

int CYView::MenuDrag(int code, int x, int y) {
  const int m = m_menuWidth, s = MenuSign();
  const bool open = IsMenuOpen();
  if (code == YTOUCH_PRESS) {
    YRect client;
    if (!GetClientRect(&client)) return 0;
    bool accept = true;
    if (open) accept = s > 0 ? x >= client.left + m : x < client.right - m;
    if (accept) {
      g_pressX = x;
      g_pressY = y;
      m_viewFlags |= YVF_MENU_PRESSED;
    }
    return 0;
  }
  if (!(m_viewFlags & YVF_MENU_PRESSED)) return 0;
  if (code == YTOUCH_MOVE) {
    const int dx = x - g_pressX, dy = y - g_pressY;
    if (!(m_viewFlags & YVF_MENU_DRAGGING)) {
      if (Abs(dy) > UnitsToPixels(16, 1)) {
        m_viewFlags &= ~YVF_MENU_PRESSED;
        return 0;
      }
      const int along = open ? -s * dx : s * dx;
      const int t8 = UnitsToPixels(8, 1);
      if (along > t8) {
        m_viewFlags |= YVF_MENU_DRAGGING;
      } else {
        if (along < -t8) m_viewFlags &= ~YVF_MENU_PRESSED;
        return 0;
      }
    }
    int offset = dx;
    if (open) offset += s * m;
    SetMenuOffset(offset);
    return 1;
  }
  m_viewFlags &= ~YVF_MENU_PRESSED;
  if (!(m_viewFlags & YVF_MENU_DRAGGING)) return 0;
  m_viewFlags &= ~YVF_MENU_DRAGGING;
  const int d = x - g_pressX;
  if (open) {
    if (-s * d > m / 4) {
      CloseMenu(1);
    } else {
      OpenMenu(1);
    }
  } else if (s * d > m / 4) {
    OpenMenu(1);
  } else {
    CloseMenu(1);
  }
  return 1;
}
