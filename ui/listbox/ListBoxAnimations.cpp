#include "ui/listbox/ListBoxAnimations.h"

#include "ui/controls/CYButtonGroup.h"
#include "ui/listbox/CYListBox.h"

YIMPLEMENT_CLASS(CYAniListBoxExpand, CYAnimate)
YIMPLEMENT_CLASS(CYAniListBoxDelete, CYAnimate)

namespace {

int AttachmentHeight(const YListItem* item) {
  return item && item->attachment ? item->attachment->GetContentHeight() : 0;
}

}  // namespace

// --- expand ---

CYAniListBoxExpand::CYAniListBoxExpand(CYListBox* list) : CYAnimate(list) {}

CYListBox* CYAniListBoxExpand::List() const { return static_cast<CYListBox*>(GetWindow()); }

void CYAniListBoxExpand::SetItems(int collapse, int expand) {
  CYListBox* list = List();
  m_collapse = collapse;
  m_expand = expand;
  m_collapseHeight = list ? AttachmentHeight(list->GetItem(collapse)) : 0;
  m_expandHeight = list ? AttachmentHeight(list->GetItem(expand)) : 0;
}

void CYAniListBoxExpand::OnBegin() {
  CYListBox* list = List();
  if (!list || !list->GetItem(m_expand)) return;
  const int r = list->GetRowHeight();
  int sx = 0;
  list->GetScrollPos(&sx, &m_startScroll);
  m_endScroll = m_startScroll;
  YListItem* expand = list->GetItem(m_expand);
  YListItem* collapse = list->GetItem(m_collapse);
  // The final state, to find where the expanding row ends up.
  list->SetRedrawBit(false);
  expand->flags |= YLI_EXPANDED;
  expand->height = r + m_expandHeight;
  if (collapse) {
    collapse->flags &= ~static_cast<uintptr_t>(YLI_EXPANDED);
    collapse->height = r;
  }
  list->Layout();
  YRect rect, client;
  if (list->GetItemRect(m_expand, &rect) == 3 && list->GetClientRect(&client)) {
    if (rect.top < client.top) {
      m_endScroll = static_cast<int>(expand->y);
    } else if (rect.bottom > client.bottom) {
      m_endScroll = static_cast<int>(expand->y + expand->height) - (client.bottom - client.top);
    }
  }
  // The start state.
  expand->height = r;
  if (collapse) {
    collapse->flags |= YLI_EXPANDED;
    collapse->height = r + m_collapseHeight;
  }
  list->Layout();
  list->SetRedrawBit(true);
  list->Invalidate(nullptr);
}

void CYAniListBoxExpand::Apply(int p) {
  CYListBox* list = List();
  const int r = list->GetRowHeight();
  if (YListItem* expand = list->GetItem(m_expand)) expand->height = r + p * m_expandHeight / 1000;
  if (YListItem* collapse = list->GetItem(m_collapse))
    collapse->height = r + m_collapseHeight - p * m_collapseHeight / 1000;
  list->Layout();
  if (m_startScroll != m_endScroll)
    list->SetScrollPos(0, Interpolate(m_startScroll, m_endScroll, p));
  list->Invalidate(nullptr);
}

void CYAniListBoxExpand::OnFrame(int perMille) {
  if (List()) Apply(perMille);
}

void CYAniListBoxExpand::OnFinish() {
  CYListBox* list = List();
  if (!list) return;
  const int r = list->GetRowHeight();
  YListItem* expand = list->GetItem(m_expand);
  if (expand) {
    expand->flags |= YLI_EXPANDED;
    expand->height = r + m_expandHeight;
  }
  if (YListItem* collapse = list->GetItem(m_collapse)) {
    collapse->flags &= ~static_cast<uintptr_t>(YLI_EXPANDED);
    collapse->height = r;
  }
  list->Layout();
  if (m_startScroll != m_endScroll) list->SetScrollPos(0, m_endScroll);
  list->SetExpandedIndex(expand ? m_expand : -1);
  list->Invalidate(nullptr);
}

// --- slide and delete ---

CYAniListBoxDelete::CYAniListBoxDelete(CYListBox* list) : CYAnimate(list) {}

CYListBox* CYAniListBoxDelete::List() const { return static_cast<CYListBox*>(GetWindow()); }

void CYAniListBoxDelete::SetSlide(int item, int from, int to) {
  m_mode = 0;
  m_item = item;
  m_from = from;
  m_to = to;
}

void CYAniListBoxDelete::SetDelete(int item) {
  m_mode = 1;
  m_item = item;
}

void CYAniListBoxDelete::OnBegin() {
  CYListBox* list = List();
  YListItem* row = list ? list->GetItem(m_item) : nullptr;
  if (!row) return;
  if (m_mode == 0) {
    row->flags |= YLI_DELETE_SHOWING;
    row->x = -m_from;
    list->InvalidateRow(m_item);
  } else {
    m_width = static_cast<int>(row->width);
    m_height = static_cast<int>(row->height);
  }
}

void CYAniListBoxDelete::OnFrame(int p) {
  CYListBox* list = List();
  YListItem* row = list ? list->GetItem(m_item) : nullptr;
  if (!row) return;
  if (m_mode == 0) {
    row->x = -Interpolate(m_from, m_to, p);
    list->InvalidateRow(m_item);
    return;
  }
  const int height = m_height - p * m_height / 1000;
  const int shrink = static_cast<int>(row->height) - height;
  row->height = height;
  for (int i = m_item + 1; i < list->GetItemCount(); ++i) list->GetItem(i)->y -= shrink;
  YRect client;
  int sx = 0, sy = 0;
  list->GetScrollPos(&sx, &sy);
  if (list->GetClientRect(&client)) {
    int limit = list->GetContentHeightOfItems() - m_height + height - (client.bottom - client.top);
    if (limit < 0) limit = 0;
    if (limit < sy) list->SetScrollPos(0, limit);
  }
  list->Invalidate(nullptr);
}

void CYAniListBoxDelete::OnFinish() {
  CYListBox* list = List();
  YListItem* row = list ? list->GetItem(m_item) : nullptr;
  if (!row) return;
  if (m_mode == 0) {
    if (m_to) {
      row->x = -m_to;
    } else {
      row->flags &= ~static_cast<uintptr_t>(YLI_DELETE_SHOWING);
      row->x = 0;
    }
    list->InvalidateRow(m_item);
    return;
  }
  // The item may go while this runs (the parent's handler): so the index is taken once.
  const int item = m_item;
  m_item = -1;
  list->NotifyParent(YLBN_DELETE, item, 0);
  list->DoDeleteItem(item);
}
