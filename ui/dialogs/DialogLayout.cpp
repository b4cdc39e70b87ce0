// The dialog's frame: insets from the part drawables, the content's measure, the placement
// clamped into the client area, the three parts with the title and the buttons, and painting.
#include "ui/controls/CYButton.h"
#include "ui/controls/CYLabel.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/views/CYContainer.h"

namespace {

// The part's height: a window measured from (0, 0), grown by the drawable. Without the window the
// drawable alone, with only its own margin and padding on the inner side counted as inset.
void MeasurePart(CYWindow* window, CYDrawable* drawable, bool top, intptr_t* height, int* inset) {
  if (!drawable) return;
  YSize size{0, 0};
  if (window) {
    window->Measure(&size);
    drawable->GetSize(&size);
    *height += size.cy;
    *inset += size.cy;
    return;
  }
  drawable->GetSize(&size);
  *height += size.cy;
  *inset += top ? drawable->GetMargin().top + drawable->GetPadding().top
                : drawable->GetMargin().bottom + drawable->GetPadding().bottom;
}

}  // namespace

void CYDialog::Position(const YSize* frameSize, YPoint* position) {
  YRect client{0, 0, 0, 0};
  GetClientRect(&client);
  YPoint a{m_anchorX, m_anchorY};
  RootPointToClient(&a);
  switch (m_placement) {
    case 1: *position = a; break;
    case 2: *position = YPoint{a.x, a.y - frameSize->cy}; break;
    case 3: *position = YPoint{a.x - frameSize->cx, a.y}; break;
    case 4: *position = YPoint{a.x - frameSize->cx, a.y - frameSize->cy}; break;
    default:
      *position = YPoint{(client.left + client.right - frameSize->cx) / 2,
                         (client.top + client.bottom - frameSize->cy) / 2};
      break;
  }
}

void CYDialog::OnSize() {
  CYView::OnSize();
  CYContainer* content = GetContent();
  YRect client;
  if (!m_record || !content || !GetClientRect(&client)) return;
  YDialogRecord* r = m_record;
  YRect insets{0, 0, 0, 0};
  intptr_t topHeight = 0, bottomHeight = 0;
  MeasurePart(r->title, m_top, true, &topHeight, &insets.top);
  if (m_middle) {
    insets.left += m_middle->GetMargin().left + m_middle->GetPadding().left;
    insets.right += m_middle->GetMargin().right + m_middle->GetPadding().right;
  }
  MeasurePart(r->buttons[0], m_bottom, false, &bottomHeight, &insets.bottom);
  YSize available{client.right - client.left - insets.left - insets.right,
                  client.bottom - client.top - insets.top - insets.bottom};
  SendToListener(YDN_MEASURING, reinterpret_cast<intptr_t>(this));
  content->Measure(&available);
  const YSize frameSize{insets.left + insets.right + available.cx,
                        insets.top + insets.bottom + available.cy};
  YPoint at{0, 0};
  Position(&frameSize, &at);
  // Into the client area; the top and left edges win over the bottom and right ones.
  if (at.x + frameSize.cx > client.right) at.x = client.right - frameSize.cx;
  if (at.x < client.left) at.x = client.left;
  if (at.y + frameSize.cy > client.bottom) at.y = client.bottom - frameSize.cy;
  if (at.y < client.top) at.y = client.top;
  r->frame = YRect{at.x, at.y, at.x + frameSize.cx, at.y + frameSize.cy};
  r->insets = insets;
  r->topHeight = topHeight;
  r->bottomHeight = bottomHeight;
  RunShowStep();
}

void CYDialog::LayoutFrame() {
  YDialogRecord* r = m_record;
  if (!r) return;
  const YRect& f = r->frame;
  const int h = f.bottom - f.top;
  const int t = r->topHeight < h ? static_cast<int>(r->topHeight) : h;
  const int b = r->bottomHeight < h - t ? static_cast<int>(r->bottomHeight) : h - t;
  r->topRect = YRect{f.left, f.top, f.right, f.top + t};
  r->bottomRect = YRect{f.left, f.bottom - b, f.right, f.bottom};
  r->middleRect = YRect{f.left, f.top + t, f.right, f.bottom - b};
  if (r->title && m_top) {
    YRect area = r->topRect;
    m_top->DeflateRect(&area);
    r->title->Move(&area);
  }
  if (r->buttons[0] && m_bottom) {
    YRect area = r->bottomRect;
    m_bottom->DeflateRect(&area);
    const int count = r->buttons[2] ? 3 : (r->buttons[1] ? 2 : 1);
    const int width = area.right - area.left;
    const int w = width / count;
    if (count == 1) {
      r->buttons[0]->Move(&area);
    } else {
      YRect left{area.left, area.top, area.left + w, area.bottom};
      YRect right{area.right - w, area.top, area.right, area.bottom};
      r->buttons[0]->Move(&left);
      if (count == 3) {
        const int x = (area.left + area.right - w) / 2;
        YRect middle{x, area.top, x + w, area.bottom};
        r->buttons[1]->Move(&middle);
      }
      r->buttons[count - 1]->Move(&right);
    }
  }
  if (m_middle) {
    if (CYContainer* content = GetContent()) {
      YRect area{f.left + r->insets.left, f.top + r->insets.top, f.right - r->insets.right,
                 f.bottom - r->insets.bottom};
      content->Move(&area);
    }
  }
  Invalidate(nullptr);
}

void CYDialog::OnPaint(CYCanvas* canvas) {
  YRect client;
  if (!m_record || !canvas || !GetClientRect(&client)) return;
  if (CYDrawable* bkgnd = GetBkgndDrawable()) {
    bkgnd->SetState(0);
    bkgnd->Draw(canvas, &client, nullptr);
  }
  CYDrawable* parts[3] = {m_top, m_middle, m_bottom};
  YRect rects[3] = {m_record->topRect, m_record->middleRect, m_record->bottomRect};
  for (int i = 0; i < 3; ++i) {
    if (!parts[i] || rects[i].bottom <= rects[i].top) continue;
    parts[i]->SetState(0);
    parts[i]->Draw(canvas, &rects[i], nullptr);
  }
}
