/*
 * Keeps a tree of rows, lays them out from top to bottom, finds the row under a point, tracks
 * focus, press and checks, and opens or closes rows with or without animation. Layout gives the
 * rows their y and span in content coordinates, and on sticky trees UpdateSticky then moves the
 * held headers. GetItemRect turns those places into window coordinates for hit testing, redrawing
 * and scrolling, so they are current only after a layout. With redraw off, changes only touch the
 * items, and SetRedraw lays them out later. The expand animation holds row pointers, so it must
 * end before rows are freed.
 */
#include "ui/tree/CYTreeCtrl.h"

#include "base/core/Memory.h"
#include "base/text/StrFunctionsW.h"
#include "ui/DeviceMetrics.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYStateBoxDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYFont.h"
#include "ui/images/CYImage.h"
#include "ui/tree/CYAniTreeExpand.h"

YIMPLEMENT_CREATABLE(CYTreeCtrl, CYWindow)

namespace {

constexpr int kBlockCount = 32;
constexpr int kDefaultUnits = 20;  // 5 mm
const YWCHAR* const kDrawableFile = u"res/DrawableTC.xml";

}  // namespace

CYTreeCtrl::CYTreeCtrl()
    : m_items(kBlockCount),
      m_focused(nullptr),
      m_pressed(nullptr),
      m_contentHeight(0),
      m_rowHeight(UnitsToPixels(kDefaultUnits, 0)),
      m_indent(UnitsToPixels(kDefaultUnits, 0)),
      m_bandTop(-1),
      m_bandBottom(-1),
      m_face(nullptr),
      m_icon(nullptr),
      m_text(nullptr),
      m_button(nullptr),
      m_stateBox(nullptr) {}

CYTreeCtrl::~CYTreeCtrl() {
  // Must come before the rows are freed, because the animation still points at them.
  StopExpandAnimation(true);
  m_items.RemoveAll(FreeItemCallback, this);
  ReleaseDrawableSlot(&m_face);
  ReleaseDrawableSlot(&m_icon);
  ReleaseDrawableSlot(&m_text);
  ReleaseDrawableSlot(&m_button);
  if (m_stateBox) {
    m_stateBox->Release();
    m_stateBox = nullptr;
  }
}

int CYTreeCtrl::FreeItemCallback(YTreeItem* item, void* user) {
  static_cast<CYTreeCtrl*>(user)->FreeItem(item);
  return 1;
}

void CYTreeCtrl::FreeItem(YTreeItem* item) {
  // Runs while the text and the image are still there, so the hook can read them.
  OnDeleteItem(item);
  if (!(item->flags & YTI_BORROWED_TEXT)) MemFree(item->text);
  item->text = nullptr;
  if (item->image) item->image->Release();
  item->image = nullptr;
}

void CYTreeCtrl::OnDeleteItem(YTreeItem* item) { (void)item; }

void CYTreeCtrl::StopExpandAnimation(bool rowsGo) {
  CYAnimate* a = GetAnimation();
  // Any other kind of animation on the window is left running.
  if (!a || !a->IsKindOf(YRUNTIME_CLASS(CYAniTreeExpand))) return;
  // When its rows are about to go it finishes without touching them; otherwise it ends as it
  // would have, with the final layout.
  if (rowsGo) static_cast<CYAniTreeExpand*>(a)->ForgetNode();
  StopAnimation();
}

// --- drawables ---

void CYTreeCtrl::LoadDefaults(uint32_t style) {
  CYWindow::LoadDefaults(style);
  if (!GetBkgndDrawable()) SetBkgndDrawable(GetDrawable(kDrawableFile, "DefTreeCtrlBkgnd"));
  LoadDrawableSlot(&m_face, kDrawableFile, "DefTreeCtrlFace", YRUNTIME_CLASS(CYFaceDrawable));
  LoadDrawableSlot(&m_icon, kDrawableFile, "DefTreeCtrlIcon", YRUNTIME_CLASS(CYIconDrawable));
  LoadDrawableSlot(&m_text, kDrawableFile, "DefTreeCtrlText", YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_button, kDrawableFile, "DefTreeCtrlButton", YRUNTIME_CLASS(CYFaceDrawable));
  if (!m_stateBox) {
    m_stateBox = GetStateBoxDrawable();
    // The tree holds its own reference, which the destructor releases.
    if (m_stateBox) m_stateBox->AddRef();
  }
}

int CYTreeCtrl::SetFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_face, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYTreeCtrl::SetIconDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_icon, d, YRUNTIME_CLASS(CYIconDrawable));
}
int CYTreeCtrl::SetTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_text, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYTreeCtrl::SetButtonDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_button, d, YRUNTIME_CLASS(CYFaceDrawable));
}

// --- life ---

int CYTreeCtrl::OnCreate() {
  if (!CYWindow::OnCreate()) return 0;
  // -1 marks the band of moved sticky headers as empty; OnScroll tests for it.
  m_bandTop = m_bandBottom = -1;
  return 1;
}

void CYTreeCtrl::OnDestroy() {
  if (m_icon) static_cast<CYIconDrawable*>(m_icon)->SetImage(nullptr);
  CYWindow::OnDestroy();
}

void CYTreeCtrl::OnSize() {
  CYWindow::OnSize();
  Layout();
  Invalidate(nullptr);
}

// --- rows ---

YTreeItem* CYTreeCtrl::InsertItem(YTreeItem* parent, const YWCHAR* text, int length,
                                  uint32_t flags) {
  // The running animation works from a list of rows and places taken at its start, so it is
  // brought to its end before the tree changes.
  StopExpandAnimation(false);
  YTreeItem* item = m_items.Insert(parent);
  if (!item) return nullptr;
  // Borrowed characters are neither copied nor freed here, so the caller must keep them alive as
  // long as the row uses them.
  if (flags & YTI_BORROWED_TEXT) {
    item->text = const_cast<YWCHAR*>(text);
    item->textLength = TextLength(text, length);
  } else {
    bool ok = true;
    int n = 0;
    item->text = CopyControlText(text, length, &n, &ok);
    item->textLength = n;
    if (!ok) {
      // Removed without the callback, so OnDeleteItem isn't called for a row that was never
      // finished.
      m_items.Remove(item, nullptr, nullptr);
      return nullptr;
    }
  }
  // Keeps YTI_BORROWED_TEXT with the row, which is how FreeItem knows whether to free the text.
  item->flags = flags;
  item->cell = -1;
  item->expandedCell = -1;
  item->height = m_rowHeight;
  item->depth = parent ? parent->depth + 1 : 0;
  if (m_stateBox && (flags & YTI_BOX_MASK))
    LoadDefaultCtrlDrawables(m_stateBox, flags & YTI_BOX_MASK);
  // With redraw off the layout waits for SetRedraw, so a long run of insertions costs one layout
  // instead of one each.
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
  return item;
}

int CYTreeCtrl::SetItemIcon(YTreeItem* item, CYImage* imageList, int cell, int expandedCell) {
  if (!item) return 0;
  // Taken before the old reference is dropped, so setting the list the row already has can't
  // destroy it on the way.
  if (imageList) imageList->AddRef();
  if (item->image) item->image->Release();
  item->image = imageList;
  item->cell = cell;
  item->expandedCell = expandedCell;
  InvalidateItem(item);
  return 1;
}

int CYTreeCtrl::SetItemHeight(YTreeItem* item, int height) {
  if (!item) return 0;
  if (height > 0) {
    // This flag keeps LayoutLevel from putting the shared row height back. A height of 0 or less
    // clears it and returns the row to that height.
    item->flags |= YTI_OWN_HEIGHT;
    item->height = height;
  } else {
    item->flags &= ~static_cast<uintptr_t>(YTI_OWN_HEIGHT);
    item->height = m_rowHeight;
  }
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
  return 1;
}

void CYTreeCtrl::DeleteAllItems() {
  StopExpandAnimation(true);
  m_items.RemoveAll(FreeItemCallback, this);
  // The freed rows must not stay reachable through these pointers. The focus goes without a
  // YTCN_FOCUS message.
  m_focused = m_pressed = nullptr;
  SetContentSize(-1, 0);
  m_contentHeight = 0;
  if (IsRedraw()) {
    Layout();
    Invalidate(nullptr);
  }
}

int CYTreeCtrl::SetRedraw(int on) {
  if (!GetHwnd()) return 0;
  SetStateBits(YWS_REDRAW, on != 0);
  if (on) {
    // Catches up on the layouts that were skipped while redraw was off.
    Layout();
    Invalidate(nullptr);
  }
  return 1;
}

int CYTreeCtrl::InvalidateItem(YTreeItem* item) {
  YRect r;
  if (!GetItemRect(item, &r)) return 0;
  return Invalidate(&r);
}

int CYTreeCtrl::CompareItems(const YTreeItem* a, const YTreeItem* b) {
  // A null item, or one without text, compares as an empty string.
  const YWCHAR empty[1] = {0};
  return StrCompareNoCaseW(a && a->text ? a->text : empty, b && b->text ? b->text : empty);
}

// --- walking ---

YTreeItem* CYTreeCtrl::FirstShown(YTreeItem* item) const {
  while (item && (item->flags & YTI_HIDDEN)) item = m_items.GetNext(item);
  // This may be the row passed in; it is null when the rest of the level is hidden.
  return item;
}

bool CYTreeCtrl::HasChildrenOrExpandable(YTreeItem* item) const {
  // The flag lets a row count as openable before it has children; the parent can add them on
  // YTCN_EXPANDING.
  return item && (m_items.GetFirstChild(item) || (item->flags & YTI_EXPANDABLE));
}

// Steps through the rows in display order, and null asks for the first one. Shown children come
// first, then the next shown sibling, then that of the nearest ancestor that has one: after the
// last child of A comes A's sibling B.
YTreeItem* CYTreeCtrl::GetNextVisible(YTreeItem* item) const {
  if (!item) return FirstShown(m_items.GetFirst());
  if (item->flags & YTI_EXPANDED) {
    if (YTreeItem* child = FirstShown(m_items.GetFirstChild(item))) return child;
  }
  for (YTreeItem* at = item; at; at = m_items.GetParent(at)) {
    if (YTreeItem* next = FirstShown(m_items.GetNext(at))) return next;
  }
  return nullptr;
}

YTreeItem* CYTreeCtrl::GetPrevVisible(YTreeItem* item) const {
  if (!item) return nullptr;
  YTreeItem* prev = m_items.GetPrev(item);
  while (prev && (prev->flags & YTI_HIDDEN)) prev = m_items.GetPrev(prev);
  // The first shown row of a level is preceded by its parent; at the top level that is null, which
  // ends the walk.
  if (!prev) return m_items.GetParent(item);
  // The previous sibling's deepest last visible descendant.
  while (prev->flags & YTI_EXPANDED) {
    YTreeItem* last = m_items.GetLastChild(prev);
    while (last && (last->flags & YTI_HIDDEN)) last = m_items.GetPrev(last);
    // An expanded row whose children are all hidden is itself the last visible row.
    if (!last) break;
    prev = last;
  }
  return prev;
}

// --- layout ---

int CYTreeCtrl::LayoutLevel(YTreeItem* first, int y) {
  // Places a level and, recursively, its expanded rows, and returns the y below the last one. A
  // row of height 20 at y 100 with three open children of height 20 spans 100 to 180, and the next
  // sibling starts at 180. Hidden rows take no space and keep their old places.
  for (YTreeItem* row = FirstShown(first); row; row = FirstShown(m_items.GetNext(row))) {
    if (!(row->flags & YTI_OWN_HEIGHT)) row->height = m_rowHeight;
    row->x = 0;
    row->y = y;
    row->spanStart = y;
    y += static_cast<int>(row->height);
    if (row->flags & YTI_EXPANDED) y = LayoutLevel(m_items.GetFirstChild(row), y);
    row->spanEnd = y;
  }
  return y;
}

void CYTreeCtrl::SetContentHeight(int height) {
  m_contentHeight = height;
  SetContentSize(-1, height);
}

void CYTreeCtrl::Layout() {
  SetContentHeight(LayoutLevel(m_items.GetFirst(), 0));
  // Has to follow LayoutLevel, which puts sticky headers back at their natural places.
  if (Style() & YTCS_STICKY) {
    int s = 0, top = -1, bottom = -1;
    GetScrollPos(nullptr, &s);
    UpdateSticky(m_items.GetFirst(), s, &top, &bottom);
  }
}

// Holds expanded sticky rows at the line s while their span crosses it, and gathers in top and
// bottom the content stretch in which headers moved. Closed rows are skipped with all their
// descendants.
void CYTreeCtrl::UpdateSticky(YTreeItem* first, int s, int* top, int* bottom) {
  for (YTreeItem* row = FirstShown(first); row; row = FirstShown(m_items.GetNext(row))) {
    if (!(row->flags & YTI_EXPANDED)) continue;
    // A row that isn't sticky hands the line on to its children unchanged.
    int childTop = s;
    if (row->flags & YTI_STICKY) {
      const int h = static_cast<int>(row->height);
      int y = static_cast<int>(row->spanStart);
      // With a span of 100 to 300 and a height of 20, s 50 leaves the header at 100, s 150 holds
      // it at 150, and s 290 stops it at 280, so it leaves together with its last child.
      if (s >= y) y = s < row->spanEnd - h ? s : static_cast<int>(row->spanEnd) - h;
      if (y != row->y) {
        // The stretch covers both the old and the new place: a header of height 20 going from 150
        // to 160 gives 150 to 180.
        const int lo = static_cast<int>(y < row->y ? y : row->y);
        const int hi = static_cast<int>(y > row->y ? y : row->y) + h;
        if (*top < 0 || lo < *top) *top = lo;
        if (hi > *bottom) *bottom = hi;
        row->y = y;
      }
      // Nested headers stack: the children's line lies just below this header.
      childTop = y + h;
    }
    UpdateSticky(m_items.GetFirstChild(row), childTop, top, bottom);
  }
}

void CYTreeCtrl::OnScroll(int code, int x, int y) {
  CYWindow::OnScroll(code, x, y);
  if (!(Style() & YTCS_STICKY)) return;
  int s = 0, top = -1, bottom = -1;
  GetScrollPos(nullptr, &s);
  UpdateSticky(m_items.GetFirst(), s, &top, &bottom);
  // No header moved, so there is nothing further to redraw here.
  if (top < 0) return;
  // Merged with the band already noted, so headers moved by earlier scrolls stay covered. The band
  // is in content coordinates, hence the subtraction of s below.
  if (m_bandTop < 0 || top < m_bandTop) m_bandTop = top;
  if (bottom > m_bandBottom) m_bandBottom = bottom;
  YRect client;
  if (!GetClientRect(&client)) return;
  YRect band{client.left, client.top + m_bandTop - s, client.right, client.top + m_bandBottom - s};
  Invalidate(&band);
}

int CYTreeCtrl::GetItemRect(YTreeItem* item, YRect* rect) {
  YRect client;
  if (!item || !rect || !GetClientRect(&client)) return 0;
  int s = 0;
  GetScrollPos(nullptr, &s);
  // The rectangle spans the full client width and the row's own height, without its children.
  // Visibility isn't checked: a row under a closed parent yields whatever place it was last given.
  rect->left = client.left;
  rect->top = client.top + static_cast<int>(item->y) - s;
  rect->right = client.right;
  rect->bottom = rect->top + static_cast<int>(item->height);
  return 1;
}

YTreeItem* CYTreeCtrl::HitTestItem(int x, int y) {
  (void)x;
  YRect r;
  for (YTreeItem* row = GetNextVisible(nullptr); row; row = GetNextVisible(row)) {
    // Rows come in display order, so the search stops at the first one starting below y. A held
    // header comes before its children in the walk and so wins over those it covers.
    if (!GetItemRect(row, &r) || r.top > y) break;
    if (y >= r.top && y < r.bottom) return row;
  }
  return nullptr;
}

int CYTreeCtrl::IndentOf(const YTreeItem* item) const {
  // An indent of 20 at depth 2 gives 40, or 60 with the extra indent.
  return m_indent * static_cast<int>(item->depth) + ((Style() & YTCS_EXTRA_INDENT) ? m_indent : 0);
}

// Names the part of the row under x, testing the indent first, then the state box; anything else
// is a plain click. With no indent width there is neither an indent nor a button part.
int CYTreeCtrl::HitTestPart(YTreeItem* item, int x, int y) {
  (void)y;
  YRect client;
  if (!item || !GetClientRect(&client)) return YTCN_CLICK;
  int left = client.left;
  if (m_indent > 0) {
    left += IndentOf(item);
    // The button takes the last indent-wide strip before the content: with content at 60 and an
    // indent of 20, x from 40 to 59 is the button and less is indent.
    if (x < left)
      return (Style() & YTCS_BUTTONS) && x >= left - m_indent ? YTCP_BUTTON : YTCN_INDENT;
  }
  const uint32_t flags = static_cast<uint32_t>(item->flags);
  if (!(flags & YTI_BOX_MASK) || !m_stateBox) return YTCN_CLICK;
  // The drawable serves all rows, so it is given this row's state before its size is asked for.
  m_stateBox->SetState(((flags & YTI_BOX_RIGHT) ? 2 : 1) | (flags & 0xF000F000));
  YSize box{0, 0};
  m_stateBox->GetSize(&box);
  if (flags & YTI_BOX_RIGHT) return x >= client.right - box.cx ? YTCN_BOX : YTCN_CLICK;
  return x < left + box.cx ? YTCN_BOX : YTCN_CLICK;
}

// --- focus, press, checks ---

void CYTreeCtrl::SetFocusItem(YTreeItem* item) {
  // Setting the same row again neither scrolls nor notifies.
  if (item == m_focused) return;
  if (YTreeItem* old = m_focused) {
    old->flags &= ~static_cast<uintptr_t>(YTI_FOCUSED);
    InvalidateItem(old);
  }
  m_focused = item;
  if (item) {
    item->flags |= YTI_FOCUSED;
    InvalidateItem(item);
    EnsureVisible(item);
  }
  // Sent for null as well, which tells the parent that the focus was cleared.
  NotifyParent(YTCN_FOCUS, reinterpret_cast<intptr_t>(item), 0);
}

void CYTreeCtrl::SetPressedItem(YTreeItem* item) {
  constexpr uintptr_t kPressBits = YTI_PRESSED | YTI_BOX_PRESSED | YTI_PART_PRESSED;
  // Pressing the same row again also passes through here, which drops its box and part bits and
  // leaves just YTI_PRESSED.
  if (YTreeItem* old = m_pressed) {
    old->flags &= ~kPressBits;
    InvalidateItem(old);
  }
  m_pressed = item;
  if (item) {
    item->flags |= YTI_PRESSED;
    InvalidateItem(item);
  }
}

int CYTreeCtrl::SetItemCheck(YTreeItem* item, int on) {
  if (!item) return 0;
  const bool checked = (item->flags & YTI_CHECKED) != 0;
  if (checked == (on != 0)) return 1;
  // The test above has shown that the states differ, so flipping the bit gives the wanted one.
  item->flags ^= YTI_CHECKED;
  InvalidateItem(item);
  NotifyParent(YTCN_CHECK, reinterpret_cast<intptr_t>(item), 0);
  return 1;
}

int CYTreeCtrl::SetItemRadio(YTreeItem* item, int on) {
  if (!item) return 0;
  if (!on) {
    item->flags &= ~static_cast<uintptr_t>(YTI_CHECKED);
    InvalidateItem(item);
    NotifyParent(YTCN_CHECK, reinterpret_cast<intptr_t>(item), 0);
    return 1;
  }
  if (item->flags & YTI_CHECKED) return 1;
  // Siblings lose their check without a message; the parent gets one YTCN_CHECK, for the chosen
  // row.
  auto clear = [this](YTreeItem* other) {
    if (other->flags & YTI_CHECKED) {
      other->flags &= ~static_cast<uintptr_t>(YTI_CHECKED);
      InvalidateItem(other);
    }
  };
  for (YTreeItem* s = m_items.GetPrev(item); s; s = m_items.GetPrev(s)) clear(s);
  for (YTreeItem* s = m_items.GetNext(item); s; s = m_items.GetNext(s)) clear(s);
  item->flags |= YTI_CHECKED;
  InvalidateItem(item);
  NotifyParent(YTCN_CHECK, reinterpret_cast<intptr_t>(item), 0);
  return 1;
}

// --- expansion and scrolling ---

int CYTreeCtrl::EnsureVisible(YTreeItem* item) {
  YRect r, client;
  if (!GetItemRect(item, &r) || !GetClientRect(&client)) return 0;
  // A row above the window is scrolled to its top, one below just far enough: with a client area
  // of 0 to 400 and s 100, a bottom of 430 gives 130.
  if (r.top < client.top) {
    SetScrollPos(0, static_cast<int>(item->y));
  } else if (r.bottom > client.bottom) {
    int s = 0;
    GetScrollPos(nullptr, &s);
    SetScrollPos(0, s + r.bottom - client.bottom);
  }
  Invalidate(nullptr);
  return 1;
}

// Clears only the siblings' own flags, with no message or layout. Expanded rows deeper down keep
// theirs and show again when the sibling is reopened.
void CYTreeCtrl::ClearSiblingsExpansion(YTreeItem* item) {
  constexpr uintptr_t kExpanded = YTI_EXPANDED;
  for (YTreeItem* s = m_items.GetPrev(item); s; s = m_items.GetPrev(s)) s->flags &= ~kExpanded;
  for (YTreeItem* s = m_items.GetNext(item); s; s = m_items.GetNext(s)) s->flags &= ~kExpanded;
}

int CYTreeCtrl::Expand(YTreeItem* item, int expand, int animate) {
  if (!item) return 0;
  const bool expanded = (item->flags & YTI_EXPANDED) != 0;
  if (expand && !expanded) {
    // Sent before the children are looked up, so the parent can insert them while handling it. If
    // there are still none, the row stays closed and the call returns 1.
    NotifyParent(YTCN_EXPANDING, reinterpret_cast<intptr_t>(item), 0);
    if (!m_items.GetFirstChild(item)) return 1;
    if (Style() & YTCS_SINGLE_EXPAND) {
      ClearSiblingsExpansion(item);
      // The row and its later siblings move up at once where a sibling closed above them.
      if (IsRedraw()) Layout();
    }
    item->flags |= YTI_WAS_EXPANDED;
    if (!IsRedraw()) {
      // Only the state changes here; SetRedraw does the layout later.
      item->flags |= YTI_EXPANDED;
      NotifyParent(YTCN_EXPANDED, reinterpret_cast<intptr_t>(item), 0);
      return 1;
    }
    if (animate) {
      auto* a = new CYAniTreeExpand(this);
      a->SetNode(item, 1);
      // The animation sets YTI_EXPANDED when it begins and sends YTCN_EXPANDED when it finishes,
      // so neither is done here.
      return StartAnimation(a);
    }
    item->flags |= YTI_EXPANDED;
    // Layout must come first, because EnsureVisible reads the row's new y.
    Layout();
    EnsureVisible(item);
    Invalidate(nullptr);
    NotifyParent(YTCN_EXPANDED, reinterpret_cast<intptr_t>(item), 0);
    return 1;
  }
  // Closing sends the parent neither of the two expansion messages, animated or not.
  if (!expand && expanded) {
    if (!IsRedraw()) {
      item->flags &= ~static_cast<uintptr_t>(YTI_EXPANDED);
      return 1;
    }
    if (animate) {
      auto* a = new CYAniTreeExpand(this);
      a->SetNode(item, 0);
      return StartAnimation(a);
    }
    item->flags &= ~static_cast<uintptr_t>(YTI_EXPANDED);
    Layout();
    EnsureVisible(item);
    Invalidate(nullptr);
  }
  return 1;
}

void CYTreeCtrl::ToggleExpansion(YTreeItem* item) {
  if (!item) return;
  if (item->flags & YTI_EXPANDED) {
    // Reopening a row marked expandable but still without children also goes through Expand, whose
    // message gives the parent the chance to supply them.
    Expand(item, 0, 1);
  } else if (HasChildrenOrExpandable(item)) {
    Expand(item, 1, 1);
  }
}
