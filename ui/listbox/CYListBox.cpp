/*
 * Keeps the list's items in an array, works out their places in content coordinates, and answers
 * hit tests, selection, checks and expansion from them. Inserting and deleting share a path: a
 * running expand or delete animation is stopped, the array changes, the stored indices are shifted
 * or reset, and a layout and repaint follow while redraw is on. Layout writes positions and sizes
 * into the items; GetItemRect and the row hit test read them back with the scroll position
 * applied, so both depend on an up-to-date layout. Changes are reported through NotifyParent,
 * which can itself start an expansion on a click.
 */
#include "ui/listbox/CYListBox.h"

#include "base/core/Memory.h"
#include "ui/DeviceMetrics.h"
#include "ui/animations/CYAniScroll.h"
#include "ui/controls/CYButtonGroup.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYStateBoxDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYFont.h"
#include "ui/images/CYImage.h"
#include "ui/listbox/ListBoxAnimations.h"

YIMPLEMENT_CREATABLE(CYListBox, CYWindow)

namespace {

constexpr int kItemGrowStep = 32;
constexpr int kDefaultRowUnits = 32;  // 8 mm
constexpr YWCHAR kDeleteText[] = u"Delete";
const YWCHAR* const kDrawableFile = u"res/DrawableLB.xml";

}  // namespace

CYListBox::CYListBox()
    : m_items(kItemGrowStep),
      m_selected(-1),
      m_pressed(-1),
      m_swiped(-1),
      m_contentWidth(0),
      m_contentHeight(0),
      m_rowHeight(UnitsToPixels(kDefaultRowUnits, 0)),
      m_cellWidth(UnitsToPixels(kDefaultRowUnits, 0)),
      m_deleteText(nullptr),
      m_deleteTextLength(0),
      m_columns(1),
      m_expanded(-1),
      m_attachmentPress(-1),
      m_lastRemoved(-1),
      m_pressX(0),
      m_pressY(0),
      m_face(nullptr),
      m_icon(nullptr),
      m_text1(nullptr),
      m_text2(nullptr),
      m_groupItemFace(nullptr),
      m_groupItemText(nullptr),
      m_stateBox(nullptr) {
  // Needs m_deleteText to be null already, because SetDeleteText frees the old pointer before
  // storing the new copy.
  SetDeleteText(kDeleteText, -1);
}

CYListBox::~CYListBox() {
  // While this destructor runs, OnDeleteItem resolves to the list's own version, because any
  // derived part of the object has already been destroyed.
  m_items.RemoveAll(FreeItemCallback, this);
  MemFree(m_deleteText);
  ReleaseDrawableSlot(&m_face);
  ReleaseDrawableSlot(&m_icon);
  ReleaseDrawableSlot(&m_text1);
  ReleaseDrawableSlot(&m_text2);
  ReleaseDrawableSlot(&m_groupItemFace);
  ReleaseDrawableSlot(&m_groupItemText);
  if (m_stateBox) {
    m_stateBox->Release();
    m_stateBox = nullptr;
  }
}

int CYListBox::FreeItemCallback(YListItem* item, void* user) {
  static_cast<CYListBox*>(user)->FreeItem(item);
  return 1;
}

void CYListBox::FreeItem(YListItem* item) {
  // Called before anything is released, so an override still sees the item's texts, image,
  // attachment and user data.
  OnDeleteItem(item);
  // Borrowed texts belong to the caller and are just forgotten. The flag decides who frees, so it
  // must not change while the item holds text.
  if (!(item->flags & YLI_BORROWED_TEXT)) {
    MemFree(item->text1);
    MemFree(item->text2);
  }
  item->text1 = item->text2 = nullptr;
  if (item->image) item->image->Release();
  item->image = nullptr;
  delete item->attachment;
  item->attachment = nullptr;
}

void CYListBox::OnDeleteItem(YListItem* item) { (void)item; }

void CYListBox::Destroy() {
  // Skips the base teardown when the list has neither a window-tree node nor a native window.
  if (GetItem() || GetHwnd()) CYWindow::Destroy();
}

int CYListBox::OnCreate() { return CYWindow::OnCreate() ? 1 : 0; }

void CYListBox::OnDestroy() {
  // The list holds m_icon until its destructor, so the image is taken off here instead of staying
  // set on the drawable after the window has gone.
  if (m_icon) static_cast<CYIconDrawable*>(m_icon)->SetImage(nullptr);
  CYWindow::OnDestroy();
}

void CYListBox::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  if (!GetBkgndDrawable()) SetBkgndDrawable(GetDrawable(kDrawableFile, "DefListBoxBkgnd"));
  const YRuntimeClass* face = YRUNTIME_CLASS(CYFaceDrawable);
  const YRuntimeClass* icon = YRUNTIME_CLASS(CYIconDrawable);
  const YRuntimeClass* text = YRUNTIME_CLASS(CYTextDrawable);
  // The mode decides which slots are filled: groups need an extra face and text for the items
  // under a header, while a grid cell has a single text.
  switch (Mode()) {
    case YLBS_ROWS:
      LoadDrawableSlot(&m_face, kDrawableFile, "DefListBoxFace", face);
      LoadDrawableSlot(&m_icon, kDrawableFile, "DefListBoxIcon", icon);
      LoadDrawableSlot(&m_text1, kDrawableFile, "DefListBoxText1", text);
      LoadDrawableSlot(&m_text2, kDrawableFile, "DefListBoxText2", text);
      break;
    case YLBS_GROUPS:
      LoadDrawableSlot(&m_face, kDrawableFile, "DefListBoxGroupFace", face);
      LoadDrawableSlot(&m_icon, kDrawableFile, "DefListBoxGroupIcon", icon);
      LoadDrawableSlot(&m_text1, kDrawableFile, "DefListBoxGroupText1", text);
      LoadDrawableSlot(&m_text2, kDrawableFile, "DefListBoxGroupText2", text);
      LoadDrawableSlot(&m_groupItemFace, kDrawableFile, "DefListBoxGroupItemFace", face);
      LoadDrawableSlot(&m_groupItemText, kDrawableFile, "DefListBoxGroupItemText", text);
      break;
    case YLBS_GRID:
      LoadDrawableSlot(&m_face, kDrawableFile, "DefListBoxGridFace", face);
      LoadDrawableSlot(&m_icon, kDrawableFile, "DefListBoxGridIcon", icon);
      LoadDrawableSlot(&m_text1, kDrawableFile, "DefListBoxGridText", text);
      break;
    default: break;
  }
  // Fetched once and kept with a reference of the list's own, which the destructor gives back.
  // Later calls leave the existing box drawable in place.
  if (!m_stateBox) {
    m_stateBox = GetStateBoxDrawable();
    if (m_stateBox) m_stateBox->AddRef();
  }
}

int CYListBox::SetFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_face, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYListBox::SetIconDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_icon, d, YRUNTIME_CLASS(CYIconDrawable));
}
int CYListBox::SetText1Drawable(CYDrawable* d) {
  return SetDrawableSlot(&m_text1, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYListBox::SetText2Drawable(CYDrawable* d) {
  return SetDrawableSlot(&m_text2, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYListBox::SetGroupItemFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_groupItemFace, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYListBox::SetGroupItemTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_groupItemText, d, YRUNTIME_CLASS(CYTextDrawable));
}

int CYListBox::SetDeleteText(const YWCHAR* text, int length) {
  bool ok = true;
  int n = 0;
  YWCHAR* copy = CopyControlText(text, length, &n, &ok);
  // Leaving before the old text is freed means that a failed copy keeps the previous text and
  // length.
  if (!ok) return 0;
  MemFree(m_deleteText);
  m_deleteText = copy;
  m_deleteTextLength = n;
  return 1;
}

// --- items ---

YListItem* CYListBox::GetItem(int index) const {
  // Other methods rely on this check: -1, the "none" value of m_selected and m_expanded, yields
  // null, so they can look up those indices without testing them first.
  if (index < 0 || index >= m_items.GetCount()) return nullptr;
  return m_items.GetAt(index);
}

int CYListBox::StopItemAnimation() {
  // Cleared first so that a removal from long ago is not reported. If stopping the animation makes
  // it finish its delete, DoDeleteItem stores the row here before the return below.
  m_lastRemoved = -1;
  CYAnimate* a = GetAnimation();
  if (a && (a->IsKindOf(YRUNTIME_CLASS(CYAniListBoxExpand)) ||
            a->IsKindOf(YRUNTIME_CLASS(CYAniListBoxDelete)))) {
    StopAnimation();
  }
  return m_lastRemoved;
}

int CYListBox::AfterRemoval(int index, int removed) {
  // With row 2 removed, index 5 becomes 4, index 1 stays 1 and index 2 becomes -1. A removed value
  // of -1 leaves the index as it was.
  if (removed < 0 || index < removed) return index;
  return index == removed ? -1 : index - 1;
}

void CYListBox::AdjustIndices(int index, int delta) {
  // Any new member that stores an item index belongs in this table, or it will point at the wrong
  // row after an insertion or removal. Inserting at 2 moves a selection of 2 to 3; removing row 2
  // turns it into -1 and moves a selection of 5 to 4.
  int* const indices[] = {&m_selected, &m_pressed, &m_swiped, &m_expanded, &m_attachmentPress};
  for (int* i : indices) {
    if (*i < 0) continue;
    if (delta > 0) {
      if (*i >= index) ++*i;
    } else if (*i == index) {
      *i = -1;
    } else if (*i > index) {
      --*i;
    }
  }
  // The swipe bits describe the swiped row, so they must not outlive it.
  if (m_swiped < 0) ClearStyleBits(YLBS_SWIPE_OPEN | YLBS_SWIPE_MOVING | YLBS_SWIPE_CANDIDATE);
}

int CYListBox::InsertItem(int index, uint32_t flags) {
  const int removed = StopItemAnimation();
  // The caller's index refers to the list before the animation stopped, hence the extra one in the
  // limit. With four rows, index 4 means append; if row 1 has just gone, the count is 3, 4 still
  // passes and becomes 3, which again appends.
  if (index >= 0 && index <= m_items.GetCount() + (removed >= 0 ? 1 : 0)) {
    const int moved = AfterRemoval(index, removed);
    // The row at the insertion point was itself removed, so the new item takes its place instead
    // of being appended.
    index = moved < 0 ? removed : moved;
  }
  YListItem item{};
  item.flags = flags;
  // The item starts zero-filled, but cell 0 would name the first cell of an image list, so "whole
  // image" has to be set explicitly.
  item.cell = -1;
  item.height = m_rowHeight;
  item.width = m_cellWidth;
  if (index < 0 || index > m_items.GetCount()) index = m_items.GetCount();
  if (m_items.InsertAt(index, item) < 0) return -1;
  // Must follow a successful insertion; on failure the rows have not moved and the indices are
  // still right.
  AdjustIndices(index, 1);
  if (m_stateBox && (flags & YLI_BOX_MASK))
    LoadDefaultCtrlDrawables(m_stateBox, flags & YLI_BOX_MASK);
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
  return index;
}

int CYListBox::DoDeleteItem(int index) {
  if (!GetItem(index)) return 0;
  m_items.RemoveAt(index, FreeItemCallback, this);
  // Read by StopItemAnimation, which learns from it that a delete animation ended by removing this
  // row.
  m_lastRemoved = index;
  AdjustIndices(index, -1);
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
  return 1;
}

int CYListBox::DeleteItem(int index) {
  if (!GetItem(index)) return 0;
  // A delete animation that finishes now removes its row first.
  index = AfterRemoval(index, StopItemAnimation());
  // A negative index means the stopped animation has already removed the very row asked for, which
  // counts as success. Going on with the old index would delete its neighbour.
  return index < 0 ? 1 : DoDeleteItem(index);
}

void CYListBox::DeleteAllItems() {
  StopItemAnimation();
  m_items.RemoveAll(FreeItemCallback, this);
  // No item is left to shift against, so the indices are reset directly instead of through
  // AdjustIndices.
  m_selected = m_pressed = m_swiped = m_expanded = m_attachmentPress = -1;
  ClearStyleBits(YLBS_SWIPE_OPEN | YLBS_SWIPE_MOVING | YLBS_SWIPE_CANDIDATE);
  SetScrollPos(-1, 0);
  SetContentSize(0, 0);
  m_contentWidth = m_contentHeight = 0;
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
}

uintptr_t CYListBox::GetItemData(int index) const {
  YListItem* item = GetItem(index);
  return item ? item->userData : 0;
}

int CYListBox::SetItemData(int index, uintptr_t data) {
  YListItem* item = GetItem(index);
  if (!item) return 0;
  item->userData = data;
  return 1;
}

int CYListBox::GetItemCheck(int index) const {
  YListItem* item = GetItem(index);
  // Zero stands for an unchecked box, an item without a box and a bad index alike.
  if (!item || !(item->flags & YLI_BOX_MASK)) return 0;
  return (item->flags & YLI_CHECKED) ? 1 : 0;
}

int CYListBox::GetTotalHeight() {
  int total = 0;
  for (int i = 0; i < m_items.GetCount(); ++i) {
    YListItem* item = m_items.GetAt(i);
    if (!(item->flags & YLI_OWN_HEIGHT)) item->height = m_rowHeight;
    if (item->height > 0) total += static_cast<int>(item->height);
  }
  return total;
}

void CYListBox::SetRowHeight(int height) {
  m_rowHeight = height;
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
}

void CYListBox::SetCellWidth(int width) {
  // At least 1, because Layout divides the client width by this value in grid mode.
  m_cellWidth = width > 0 ? width : 1;
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
}

int CYListBox::SetItemHeight(int index, int height) {
  YListItem* item = GetItem(index);
  if (!item) return 0;
  if (height <= 0) {
    // The cast widens the bit before it is inverted. Inverting the 32-bit value would clear the
    // upper half of a 64-bit flags word. The same cast is used wherever a bit is cleared in this
    // class.
    item->flags &= ~static_cast<uintptr_t>(YLI_OWN_HEIGHT);
    item->height = m_rowHeight;
  } else {
    item->flags |= YLI_OWN_HEIGHT;
    item->height = height;
  }
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
  return 1;
}

int CYListBox::SetItemText(int index, const YWCHAR* text1, int length1, const YWCHAR* text2,
                           int length2) {
  YListItem* item = GetItem(index);
  if (!item) return 0;
  int ok = 1;
  if (item->flags & YLI_BORROWED_TEXT) {
    // The pointers are stored as they are, so the caller must keep both texts alive as long as the
    // item shows them.
    item->text1 = const_cast<YWCHAR*>(text1);
    item->text2 = const_cast<YWCHAR*>(text2);
    item->text1Length = TextLength(text1, length1);
    item->text2Length = TextLength(text2, length2);
  } else {
    bool ok1 = true, ok2 = true;
    int n1 = 0, n2 = 0;
    // Both copies are made before the old texts are freed, so a caller may pass the item's own
    // text back in, for example to change just one of the two lines.
    YWCHAR* c1 = CopyControlText(text1, length1, &n1, &ok1);
    YWCHAR* c2 = CopyControlText(text2, length2, &n2, &ok2);
    MemFree(item->text1);
    MemFree(item->text2);
    item->text1 = c1;
    item->text2 = c2;
    item->text1Length = n1;
    item->text2Length = n2;
    ok = ok1 && ok2;
  }
  InvalidateItem(index);
  return ok;
}

int CYListBox::SetItemIcon(int index, CYImage* imageList, int cell) {
  YListItem* item = GetItem(index);
  if (!item) return 0;
  // The new reference is taken before the old one is dropped, so setting the same image again
  // cannot free it in between.
  if (imageList) imageList->AddRef();
  if (item->image) item->image->Release();
  item->image = imageList;
  item->cell = cell;
  InvalidateItem(index);
  return 1;
}

int CYListBox::SetItemAttachment(int index, CYButtonGroup* attachment) {
  YListItem* item = GetItem(index);
  if (!item) return 0;
  // Setting the same group again must not delete it. A different or null group deletes the old
  // one, so callers must not keep using that pointer.
  if (item->attachment != attachment) delete item->attachment;
  item->attachment = attachment;
  if (attachment) attachment->SetOwner(this);
  return 1;
}

int CYListBox::InvalidateItem(int index) {
  YRect r;
  if (GetItemRect(index, &r) != 3) return 0;
  return Invalidate(&r);
}

void CYListBox::InvalidateRow(int index) {
  YRect r, client;
  if (GetItemRect(index, &r) != 3 || !GetClientRect(&client)) return;
  // The item's rectangle moves with its swipe offset. Widening it to the client edges also
  // repaints the strip that the moved row has uncovered.
  r.left = client.left;
  r.right = client.right;
  Invalidate(&r);
}

int CYListBox::SetRedraw(int on) {
  if (!GetHwnd()) return 0;
  // While redraw is off, insertions, deletions and size changes skip their layout, so item
  // positions are stale. A caller adding many items can switch it off and pay for one layout when
  // it is switched on again.
  SetStateBits(YWS_REDRAW, on != 0);
  if (on) {
    Layout();
    Invalidate(nullptr);
  }
  return 1;
}

// --- checks, enabling, selection ---

int CYListBox::SetItemCheck(int index, int on) {
  YListItem* item = GetItem(index);
  if (!item) return 0;
  const uintptr_t kind = item->flags & YLI_BOX_MASK;
  if (!kind) return 0;
  const bool checked = (item->flags & YLI_CHECKED) != 0;
  if (kind & YLI_BOX_RADIO) {
    if (!on) {
      if (checked) {
        item->flags &= ~static_cast<uintptr_t>(YLI_CHECKED);
        InvalidateItem(index);
        NotifyParent(YLBN_ITEMCHANGE, index, 0);
      }
      return 1;
    }
    if (checked) return 1;
    // The radio items of the run lose their check: back to the run's first item, forward to the
    // next run or an item of another kind.
    auto clear = [this](int i) {
      YListItem* other = m_items.GetAt(i);
      if ((other->flags & YLI_BOX_MASK) == YLI_BOX_RADIO && (other->flags & YLI_CHECKED)) {
        other->flags &= ~static_cast<uintptr_t>(YLI_CHECKED);
        InvalidateItem(i);
      }
    };
    // Suppose items 2, 3 and 4 are radio items, 2 starts the run and 5 starts the next. Checking 4
    // clears 3 and 2 and stops there, and the forward walk stops at 5 at once. A run's first item
    // skips the backward walk, which would otherwise enter the previous run. Cleared items are
    // repainted, but the parent hears just about the newly checked one.
    if (!(item->flags & YLI_RADIO_FIRST)) {
      for (int i = index - 1; i >= 0; --i) {
        clear(i);
        if (m_items.GetAt(i)->flags & YLI_RADIO_FIRST) break;
      }
    }
    for (int i = index + 1; i < m_items.GetCount(); ++i) {
      const uintptr_t f = m_items.GetAt(i)->flags;
      if ((f & YLI_RADIO_FIRST) || (f & YLI_BOX_MASK) != kind) break;
      clear(i);
    }
    item->flags |= YLI_CHECKED;
    InvalidateItem(index);
    NotifyParent(YLBN_ITEMCHANGE, index, 0);
    return 1;
  }
  if (checked != (on != 0)) {
    item->flags ^= YLI_CHECKED;
    InvalidateItem(index);
    NotifyParent(YLBN_ITEMCHANGE, index, 0);
  }
  return 1;
}

int CYListBox::EnableItem(int index, int enable) {
  YListItem* item = GetItem(index);
  if (!item) return 0;
  const bool disabled = (item->flags & YLI_DISABLED) != 0;
  // The bit is toggled below, so a call that asks for the present state has to leave here; it also
  // sends no notification.
  if (disabled == (enable == 0)) return 1;
  item->flags ^= YLI_DISABLED;
  NotifyParent(YLBN_ITEMCHANGE, index, 0);
  InvalidateItem(index);
  return 1;
}

void CYListBox::SelectItem(int index, int animated) {
  if (GetStyle() & YLBS_NO_SELECT) return;
  YListItem* item = GetItem(index);
  // In this mode the selection lives in the item bits alone: m_selected stays as it was and no
  // selection change is sent.
  if (GetStyle() & YLBS_MULTI_SELECT) {
    if (!item) return;
    item->flags ^= YLI_SELECTED;
    InvalidateItem(index);
    return;
  }
  if (index == m_selected) return;
  if (YListItem* old = GetItem(m_selected)) {
    old->flags &= ~static_cast<uintptr_t>(YLI_SELECTED);
    InvalidateItem(m_selected);
  }
  // An index without an item clears the selection, and the parent is then told -1.
  m_selected = item ? index : -1;
  if (item) {
    item->flags |= YLI_SELECTED;
    InvalidateItem(index);
    EnsureVisible(index, animated);
  }
  NotifyParent(YLBN_SELCHANGE, m_selected, 0);
}

int CYListBox::SetCurSel(int index, int animated) {
  if (!GetItem(index)) return 0;
  if (index == m_selected) return 1;
  SelectItem(index, animated);
  return 1;
}

// Check and delete boxes toggle, a radio box becomes the checked one of its run.
void CYListBox::ClickBox(int index) {
  YListItem* item = GetItem(index);
  if (!item) return;
  const uintptr_t kind = item->flags & YLI_BOX_MASK;
  if (kind == YLI_BOX_CHECK || kind == YLI_BOX_DELETE) {
    item->flags ^= YLI_CHECKED;
    InvalidateItem(index);
    NotifyParent(YLBN_ITEMCHANGE, index, 0);
  } else if (kind == YLI_BOX_RADIO && !(item->flags & YLI_CHECKED)) {
    // A radio item that is already checked never gets here, so a click cannot uncheck it.
    SetItemCheck(index, 1);
  }
}

int CYListBox::EnsureVisible(int index, int animated) {
  YRect r, client;
  if (GetItemRect(index, &r) != 3 || !GetClientRect(&client)) return 0;
  YListItem* item = GetItem(index);
  int target;
  if (r.top < client.top) {
    // Targets are content coordinates, unlike the rectangle compared above. A row above the view
    // is aligned with its top edge.
    target = static_cast<int>(item->y);
  } else if (r.bottom > client.bottom) {
    // A row below the view is aligned with the bottom edge: y 300 and height 40 in a client area
    // 200 high give a scroll position of 140.
    target = static_cast<int>(item->y + item->height) - (client.bottom - client.top);
  } else {
    return 1;
  }
  int sx = 0, sy = 0;
  GetScrollPos(&sx, &sy);
  if (!animated) {
    SetScrollPos(0, target);
    Invalidate(nullptr);
    return 1;
  }
  auto* scroll = new CYAniScroll(this);
  scroll->SetScroll(sx, sx, sy, target);
  return StartAnimation(scroll);
}

// --- expansion ---

int CYListBox::Expand(int index, int animated) {
  // A negative index is valid and means collapse the expanded row; just an index past the end is
  // refused.
  if (index >= 0 && !GetItem(index)) return 0;
  if (animated) {
    auto* a = new CYAniListBoxExpand(this);
    // The animation is given the old and the new row, so m_expanded must not be overwritten before
    // this. Afterwards it names the new row while the animation is still to run.
    a->SetItems(m_expanded, index);
    m_expanded = index;
    return StartAnimation(a);
  }
  if (YListItem* old = GetItem(m_expanded)) {
    old->flags &= ~static_cast<uintptr_t>(YLI_EXPANDED);
    old->height = m_rowHeight;
  }
  m_expanded = index;
  if (YListItem* item = GetItem(index)) {
    item->flags |= YLI_EXPANDED;
    // An expanded row is one normal row plus its attachment below. HitTestPart relies on this
    // split when it looks for the attachment from m_rowHeight downwards.
    item->height = m_rowHeight + (item->attachment ? item->attachment->GetContentHeight() : 0);
  }
  // The rows below have to move first, as EnsureVisible works from the positions that Layout
  // stores.
  Layout();
  Invalidate(nullptr);
  if (index >= 0) EnsureVisible(index, 1);
  return 1;
}

int CYListBox::NotifyParent(int code, intptr_t param, uint32_t id) {
  if (code == YLBN_CLICK && Mode() == YLBS_EXPANDABLE && (GetStyle() & YLBS_CLICK_EXPANDS)) {
    int target = static_cast<int>(param);
    // A click on no item falls back to the selected row if nothing is expanded. With row 3
    // expanded, a click on 3 or on no item collapses it, and a click on 5 moves the expansion to
    // 5.
    if (target < 0 && m_expanded < 0) target = m_selected;
    Expand(target == m_expanded ? -1 : target, 1);
  }
  return CYWindow::NotifyParent(code, param, id);
}

// --- geometry ---

void CYListBox::OnSize() {
  CYWindow::OnSize();
  LayoutAttachments();
  Layout();
  Invalidate(nullptr);
}

void CYListBox::LayoutAttachments() {
  if (Mode() != YLBS_EXPANDABLE) return;
  YRect client;
  if (!GetClientRect(&client)) return;
  for (int i = 0; i < m_items.GetCount(); ++i) {
    CYButtonGroup* group = m_items.GetAt(i)->attachment;
    if (!group) continue;
    const YSize size{client.right - client.left, 0};
    group->Layout(&size, YBL_ROW | YBL_GRID | YBL_TOP);
  }
}

void CYListBox::Layout() {
  YRect client;
  // An empty client area leaves the previous positions and column count untouched, which also
  // keeps m_columns from being computed from a zero width.
  if (!GetClientRect(&client) || client.right <= client.left || client.bottom <= client.top) return;
  const int width = client.right - client.left;
  const int count = m_items.GetCount();
  m_columns = 1;
  if (Mode() == YLBS_GRID) {
    // A client width of 320 with cells of 100 gives 3 columns, so item 5 lands in column 2 of row
    // 1. A cell wider than the client still gets one column.
    m_columns = width / m_cellWidth;
    if (m_columns < 1) m_columns = 1;
    for (int i = 0; i < count; ++i) {
      YListItem* item = m_items.GetAt(i);
      item->x = (i % m_columns) * m_cellWidth;
      item->y = (i / m_columns) * m_rowHeight;
      item->height = m_rowHeight;
      item->width = m_cellWidth;
    }
    m_contentWidth = m_columns * m_cellWidth;
    // Rounds up to whole rows: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give
    // 0.
    m_contentHeight = (count + m_columns - 1) / m_columns * m_rowHeight;
  } else {
    int y = 0;
    for (int i = 0; i < count; ++i) {
      YListItem* item = m_items.GetAt(i);
      // A row whose delete button shows keeps its swipe offset.
      if (!(item->flags & YLI_DELETE_SHOWING)) item->x = 0;
      item->width = width;
      item->y = y;
      // Rows with their own height or an expanded attachment keep the height set elsewhere; the
      // others follow m_rowHeight, so changing it takes effect here.
      if (!(item->flags & YLI_OWN_HEIGHT) && !(item->flags & YLI_EXPANDED))
        item->height = m_rowHeight;
      y += static_cast<int>(item->height);
    }
    m_contentWidth = width;
    m_contentHeight = y;
  }
  SetContentSize(-1, m_contentHeight);
}

int CYListBox::GetItemRect(int index, YRect* rect) {
  YListItem* item = GetItem(index);
  YRect client;
  if (!item || !rect || !GetClientRect(&client)) return 0;
  int sx = 0, sy = 0;
  GetScrollPos(&sx, &sy);
  rect->left = client.left + static_cast<int>(item->x);
  // Turns content into client coordinates: with the client top at 0, an item at y 300 and a scroll
  // position of 120 appears at 180. Only the vertical scroll position is applied.
  rect->top = client.top + static_cast<int>(item->y) - sy;
  rect->right = rect->left + static_cast<int>(item->width);
  rect->bottom = rect->top + static_cast<int>(item->height);
  return 3;
}

int CYListBox::HitTest(int x, int y) {
  YRect client;
  if (!GetClientRect(&client)) return -1;
  int sx = 0, sy = 0;
  GetScrollPos(&sx, &sy);
  const int top = client.top - sy;
  if (y < top) return -1;
  const int count = m_items.GetCount();
  if (Mode() == YLBS_GRID) {
    if (m_rowHeight <= 0 || m_cellWidth <= 0) return -1;
    const int dx = x - client.left;
    if (dx < 0) return -1;
    const int row = (y - top) / m_rowHeight;
    const int column = dx / m_cellWidth;
    // Rejects the strip to the right of the last column. With 3 columns of 100, x 310 gives column
    // 3, which would otherwise count as the first cell of the next row.
    if (column >= m_columns) return -1;
    const int index = column + row * m_columns;
    return index < count ? index : -1;
  }
  for (int i = 0; i < count; ++i) {
    const YListItem* item = m_items.GetAt(i);
    // Rows follow each other without gaps, so the first one whose bottom lies below the point is
    // the hit. The x position is not looked at in this mode.
    if (y < top + item->y + item->height) return i;
  }
  return -1;
}

int CYListBox::HitTestPart(int index, int x, int y) {
  YListItem* item = GetItem(index);
  YRect r;
  if (!item || GetItemRect(index, &r) != 3) return 0;
  if ((item->flags & YLI_BOX_MASK) && !(GetStyle() & YLBS_ROW_TOGGLES_BOX) && m_stateBox) {
    // The box sits inside the face's inner area, so the rectangle is deflated before the box edges
    // are compared.
    if (m_face) m_face->DeflateRect(&r);
    // The state is set before the size is asked for, so that the drawable measures this item's
    // box: 2 or 1 for the side, plus the box kind and the checked, selected, pressed and disabled
    // bits.
    m_stateBox->SetState((item->flags & YLI_BOX_RIGHT ? 2 : 1) | (item->flags & 0xF000F000));
    YSize box{0, 0};
    m_stateBox->GetSize(&box);
    // Just the horizontal position is tested, so the box's whole column counts over the full
    // height of the row.
    const bool inBox = (item->flags & YLI_BOX_RIGHT) ? (x >= r.right - box.cx && x < r.right)
                                                     : (x >= r.left && x < r.left + box.cx);
    if (inBox) return YLBP_BOX;
  } else if (Mode() == YLBS_EXPANDABLE && index == m_expanded) {
    if (y >= r.top + m_rowHeight && y < r.bottom) return YLBP_ATTACHMENT;
  }
  return YLBP_BODY;
}

void CYListBox::Measure(YSize* size) {
  if (!size) return;
  YSize t1{0, 0}, t2{0, 0}, box{0, 0};
  if (m_text1) {
    static_cast<CYTextDrawable*>(m_text1)->SetText(nullptr, 0);
    m_text1->GetSize(&t1);
  }
  if (m_text2) {
    static_cast<CYTextDrawable*>(m_text2)->SetText(nullptr, 0);
    m_text2->GetSize(&t2);
  }
  if (m_stateBox) {
    m_stateBox->SetState(YLI_BOX_CHECK);
    m_stateBox->GetSize(&box);
  }
  // The texts are stacked and the box stands beside them: texts of 40 x 20 and 60 x 16 with a box
  // of 24 x 24 give 84 x 36. The box raises the height only if it is taller than both texts
  // together.
  YSize result{(t1.cx > t2.cx ? t1.cx : t2.cx) + box.cx, t1.cy + t2.cy};
  if (box.cy > result.cy) result.cy = box.cy;
  // The face receives the content size in the same variable it writes its answer to, so this must
  // come after the text and box sizes are combined.
  if (m_face) m_face->GetSize(&result);
  *size = result;
}
