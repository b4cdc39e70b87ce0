// Painting of the tree: the rows in the clip box level by level (children first, so that a sticky
// row covers them), the background beside the rows, and each row's face, connector lines, expand
// button, state box, icon and text.
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYImageDrawable.h"
#include "ui/drawables/CYStateBoxDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/images/CYImgList.h"
#include "ui/tree/CYAniTreeExpand.h"
#include "ui/tree/CYTreeCtrl.h"

namespace {

constexpr uint32_t kStateBits = 0xF0000000;
constexpr uint32_t kBoxBits = 0xF000F000;
// Cells of the button drawable's image list.
constexpr int kCellLine = 0;
constexpr int kCellLastChild = 1;
constexpr int kCellChild = 2;
constexpr int kCellCollapsed = 3;
constexpr int kCellExpanded = 4;

bool Overlaps(int top, int bottom, const YRect& clip) {
  return bottom > clip.top && top < clip.bottom;
}

}  // namespace

void CYTreeCtrl::OnPaint(CYCanvas* canvas) {
  YRect client, clip;
  if (!canvas || !GetHwnd() || !GetClientRect(&client)) return;
  m_bandTop = m_bandBottom = -1;
  if (!canvas->GetClipBox(&clip)) clip = client;
  int s = 0;
  GetScrollPos(nullptr, &s);
  PaintLevel(canvas, GetFirstRoot(), s, clip);
}

void CYTreeCtrl::PaintLevel(CYCanvas* canvas, YTreeItem* first, int scrollY, const YRect& clip) {
  YRect client;
  if (!GetClientRect(&client)) return;
  for (YTreeItem* row = FirstShown(first); row; row = FirstShown(GetNextSibling(row))) {
    if (row->flags & YTI_EXPANDED) {
      CYAnimate* a = GetAnimation();
      if ((row->flags & YTI_ANIMATING) && a && a->IsKindOf(YRUNTIME_CLASS(CYAniTreeExpand))) {
        static_cast<CYAniTreeExpand*>(a)->DrawChildren(canvas);
      } else {
        PaintLevel(canvas, GetFirstChild(row), scrollY, clip);
      }
    }
    const YRect r{client.left, client.top + static_cast<int>(row->y) - scrollY, client.right,
                  client.top + static_cast<int>(row->y + row->height) - scrollY};
    if (r.top >= clip.bottom) return;
    const bool spanShows = row->height == 0 && (row->flags & YTI_EXPANDED) &&
                           Overlaps(client.top + static_cast<int>(row->spanStart) - scrollY,
                                    client.top + static_cast<int>(row->spanEnd) - scrollY, clip);
    if (Overlaps(r.top, r.bottom, clip) || spanShows) DrawItem(canvas, row, &r);
  }
}

void CYTreeCtrl::DrawButtonCell(CYCanvas* canvas, const YRect& cell, int value) {
  if (!m_button) return;
  if (m_button->IsKindOf(YRUNTIME_CLASS(CYImageDrawable))) {
    auto* image = static_cast<CYImageDrawable*>(m_button);
    CYImage* picture = image->GetPicture().GetImage();
    if (picture && picture->IsKindOf(YRUNTIME_CLASS(CYImgList))) {
      const int cells[4] = {value, value, value, value};
      image->SetImgList(static_cast<CYImgList*>(picture), cells);
    }
  }
  YRect r = cell;
  m_button->SetState(0);
  m_button->Draw(canvas, &r, nullptr);
}

void CYTreeCtrl::DrawIndent(CYCanvas* canvas, YTreeItem* item, const YRect& row, int x) {
  const int i = GetIndent();
  auto column = [&](int right) {
    return YRect{row.left + right - i, row.top, row.left + right, row.bottom};
  };
  if (Style() & YTCS_LINES) {
    DrawButtonCell(canvas, column(x),
                   FirstShown(GetNextSibling(item)) ? kCellChild : kCellLastChild);
    for (YTreeItem* a = GetParentItem(item); a; a = GetParentItem(a)) {
      if (FirstShown(GetNextSibling(a))) DrawButtonCell(canvas, column(IndentOf(a)), kCellLine);
    }
  }
  if ((Style() & YTCS_BUTTONS) && HasChildrenOrExpandable(item))
    DrawButtonCell(canvas, column(x),
                   (item->flags & YTI_EXPANDED) ? kCellExpanded : kCellCollapsed);
}

void CYTreeCtrl::DrawItem(CYCanvas* canvas, YTreeItem* item, const YRect* rect) {
  if (!canvas || !item || !rect) return;
  const uint32_t flags = static_cast<uint32_t>(item->flags);
  const uint32_t state = flags & kStateBits;
  YRect r = *rect;
  if (CYDrawable* bkgnd = GetBkgndDrawable()) {
    bkgnd->SetState(0);
    bkgnd->Draw(canvas, &r, nullptr);
  }
  if (m_face) {
    m_face->SetState(state);
    m_face->Draw(canvas, &r, nullptr);
  }
  const int x = IndentOf(item);
  if (m_button && x > 0 && GetIndent() > 0) DrawIndent(canvas, item, r, x);
  r.left += x;
  const uint32_t align = (flags & YTI_ALIGN_RIGHT) ? 2 : 1;
  if ((flags & YTI_BOX_MASK) && m_stateBox) {
    YRect box = r;
    m_stateBox->SetState(((flags & YTI_BOX_RIGHT) ? 2 : 1) | (flags & kBoxBits));
    m_stateBox->Draw(canvas, &box, &r);
  }
  if (m_icon && item->image) {
    auto* icon = static_cast<CYIconDrawable*>(m_icon);
    const int cell = static_cast<int>(
        (flags & YTI_EXPANDED) && item->expandedCell != -1 ? item->expandedCell : item->cell);
    SetIconPicture(icon, item->image, cell);
    icon->SetState(state | align);
    icon->Draw(canvas, &r, &r);
  }
  if (m_text) {
    auto* text = static_cast<CYTextDrawable*>(m_text);
    text->SetText(item->text, static_cast<int>(item->textLength));
    text->SetState(state | align);
    text->Draw(canvas, &r, nullptr);
    text->SetText(nullptr, 0);
  }
}

void CYTreeCtrl::DrawBackground(CYCanvas* canvas, const YRect* rect, intptr_t extra) {
  CYDrawable* bkgnd = GetBkgndDrawable();
  if (extra || !bkgnd || !canvas) return;
  bkgnd->SetState(0);
  if (rect) {
    YRect r = *rect;
    bkgnd->Draw(canvas, &r, nullptr);
    return;
  }
  YRect client, clip;
  if (!GetClientRect(&client)) return;
  if (!canvas->GetClipBox(&clip)) clip = client;
  if (!GetFirstRoot() || m_contentHeight <= 0) {
    bkgnd->Draw(canvas, &clip, nullptr);
    return;
  }
  int s = 0;
  GetScrollPos(nullptr, &s);
  const int top = client.top - s;
  const int bottom = top + m_contentHeight;
  if (clip.top < top) {
    YRect r{clip.left, clip.top, clip.right, top < clip.bottom ? top : clip.bottom};
    bkgnd->Draw(canvas, &r, nullptr);
  }
  if (clip.bottom > bottom) {
    YRect r{clip.left, bottom > clip.top ? bottom : clip.top, clip.right, clip.bottom};
    bkgnd->Draw(canvas, &r, nullptr);
  }
}

void CYTreeCtrl::Measure(YSize* size) {
  if (!size) return;
  YTreeItem* row = GetFirstRoot();
  if (!row) {
    *size = YSize{0, 0};
    return;
  }
  const uint32_t flags = static_cast<uint32_t>(row->flags);
  YSize icon{0, 0}, text{0, 0}, box{0, 0};
  if (m_icon && row->image) {
    auto* d = static_cast<CYIconDrawable*>(m_icon);
    SetIconPicture(d, row->image, static_cast<int>(row->cell));
    d->SetState(flags & kStateBits);
    d->GetSize(&icon);
  }
  if (m_text) {
    auto* t = static_cast<CYTextDrawable*>(m_text);
    t->SetText(row->text, static_cast<int>(row->textLength));
    t->SetState(flags & kStateBits);
    t->GetSize(&text);
    t->SetText(nullptr, 0);
  }
  if ((flags & YTI_BOX_MASK) && m_stateBox) {
    m_stateBox->SetState(flags & kBoxBits);
    m_stateBox->GetSize(&box);
  }
  YSize result{icon.cx + text.cx, icon.cy};
  if (text.cy > result.cy) result.cy = text.cy;
  if (box.cy > result.cy) result.cy = box.cy;
  if (m_face) {
    result.cx += m_face->GetMargin().left + m_face->GetMargin().right;
    result.cy += m_face->GetMargin().top + m_face->GetMargin().bottom;
  }
  *size = result;
}
