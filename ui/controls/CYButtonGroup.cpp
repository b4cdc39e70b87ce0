/*
 * Keeps an array of button items that are not windows themselves, and measures, hit-tests and
 * paints them with one shared set of drawables. An owner window passes in touches and paint calls;
 * the group changes item flags, asks the owner to repaint and sends notifications through it, and
 * without an owner it does neither. Item positions are relative to the rectangle given to Paint,
 * and m_pressed must stay in step with the pressed flag of the item it indexes.
 */
#include "ui/controls/CYButtonGroup.h"

#include "base/core/Memory.h"
#include "ui/DeviceMetrics.h"
#include "ui/controls/CYButton.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/YFillStyle.h"
#include "ui/windows/CYWindow.h"

YIMPLEMENT_CLASS(CYButtonGroup, CYObject)

namespace {

constexpr int kGrowStep = 8;
// 8 mm by 6 mm in quarter-millimetres.
constexpr int kDefaultWidthUnits = 32;
constexpr int kDefaultHeightUnits = 24;

// The item flag bits that reach the face as its state. DrawItem adds the corner and edge bits
// after masking.
constexpr uint32_t kFaceStateMask = 0xF000000F;

// The item's cells are machine words; the icon drawable takes ints, copied into `cells`.
YIconText ContentOf(const YButtonItem* item, CYDrawable* text, CYDrawable* icon, int cells[4]) {
  // The result refers to `cells` rather than holding a copy, so the caller's array must live until
  // the measuring or drawing call returns.
  for (int i = 0; i < 4; ++i) cells[i] = static_cast<int>(item->cells[i]);
  return YIconText{text,
                   item->text,
                   static_cast<int>(item->textLength),
                   static_cast<CYIconDrawable*>(icon),
                   item->imgList,
                   cells};
}

// Run by RemoveAll on the items. The text is what an item owns; its image list and user data are
// left to whoever set them.
int FreeItemText(YButtonItem* item, void*) {
  MemFree(item->text);
  item->text = nullptr;
  return 1;
}

}  // namespace

CYButtonGroup::CYButtonGroup()
    : m_items(kGrowStep),
      m_pressed(-1),
      m_defaultWidth(UnitsToPixels(kDefaultWidthUnits, 1)),
      m_defaultHeight(UnitsToPixels(kDefaultHeightUnits, 0)),
      m_contentWidth(0),
      m_contentHeight(0),
      m_owner(nullptr),
      m_bkgnd(nullptr),
      m_face(nullptr),
      m_checkedFace(nullptr),
      m_text(nullptr),
      m_checkedText(nullptr),
      m_icon(nullptr) {}

CYButtonGroup::~CYButtonGroup() {
  // Cleared first so that RemoveAllItems does not ask the owner window to repaint while the group
  // is being destroyed.
  m_owner = nullptr;
  RemoveAllItems();
  // The icon drawable may be used elsewhere after this slot is released, so it must not keep
  // pointing to this group's pictures.
  if (m_icon) static_cast<CYIconDrawable*>(m_icon)->SetImgList(nullptr, nullptr);
  ReleaseDrawableSlot(&m_bkgnd);
  ReleaseDrawableSlot(&m_face);
  ReleaseDrawableSlot(&m_checkedFace);
  ReleaseDrawableSlot(&m_text);
  ReleaseDrawableSlot(&m_checkedText);
  ReleaseDrawableSlot(&m_icon);
}

void CYButtonGroup::RepaintOwner() {
  if (m_owner && m_owner->IsRedraw()) m_owner->Invalidate(nullptr);
}

// --- items ---

int CYButtonGroup::AddItem(uint32_t flags, uint32_t commandId) {
  return InsertItem(-1, flags, commandId);
}

int CYButtonGroup::InsertItem(int index, uint32_t flags, uint32_t commandId) {
  // All fields start at zero, including the width and height, so HitTest cannot find the item
  // until it has been given a size.
  YButtonItem item{};
  item.flags = flags;
  item.commandId = commandId;
  for (intptr_t& c : item.cells) c = -1;
  const int at = m_items.InsertAt(index, item);
  if (at < 0) return -1;
  // Keeps m_pressed on the same item after the shift. With item 2 pressed, an insert at 1 or 2
  // makes it 3, and an insert at 3 leaves it at 2.
  if (m_pressed >= at) ++m_pressed;
  RepaintOwner();
  return at;
}

void CYButtonGroup::RemoveAllItems() {
  // OnRemoveItem runs for the items while the array and their texts are still whole; the texts are
  // freed in the step after.
  for (int i = 0; i < m_items.GetCount(); ++i) OnRemoveItem(m_items.GetAt(i));
  m_items.RemoveAll(FreeItemText, nullptr);
  m_pressed = -1;
  RepaintOwner();
}

void CYButtonGroup::OnRemoveItem(YButtonItem*) {}

// Returns null for an index out of range, including the -1 that means no pressed item. The setters
// and SetPressed rely on this as their range check.
YButtonItem* CYButtonGroup::GetItem(int index) const {
  if (index < 0 || index >= m_items.GetCount()) return nullptr;
  return m_items.GetAt(index);
}

int CYButtonGroup::SetItemData(int index, uintptr_t data) {
  YButtonItem* item = GetItem(index);
  if (!item) return 0;
  item->userData = data;
  return 1;
}

int CYButtonGroup::SetItemText(int index, const YWCHAR* text, int length) {
  YButtonItem* item = GetItem(index);
  if (!item) return 0;
  bool ok = true;
  int n = 0;
  // Copied before the old text is freed, so an item may be given part of its own text. A failed
  // copy leaves the item without text and returns 0.
  YWCHAR* copy = CopyControlText(text, length, &n, &ok);
  MemFree(item->text);
  item->text = copy;
  item->textLength = n;
  RepaintOwner();
  return ok ? 1 : 0;
}

// Stores the default size and nothing more: existing items keep their sizes and no repaint is
// asked for.
void CYButtonGroup::SetItemSize(int width, int height) {
  m_defaultWidth = width;
  m_defaultHeight = height;
}

int CYButtonGroup::SetItemIcon(int index, CYImgList* list, const int* cells) {
  YButtonItem* item = GetItem(index);
  if (!item) return 0;
  item->imgList = list;
  // A null `cells` resets all four entries to -1. The list is stored as a plain pointer and must
  // outlive its use by the item.
  for (int i = 0; i < 4; ++i) item->cells[i] = cells ? cells[i] : -1;
  RepaintOwner();
  return 1;
}

int CYButtonGroup::SetItemCheck(int index, int on) {
  YButtonItem* item = GetItem(index);
  if (!item) return 0;
  const bool was = (item->flags & YBI_CHECKED) != 0;
  // Setting the state an item already has succeeds without a notification, so an owner that sets
  // the check again from its handler does not loop.
  if (was == (on != 0)) return 1;
  // YBI_CHECKED is widened before it is inverted. A 32-bit inverted mask would clear the upper
  // half of a 64-bit flags word.
  item->flags = on ? (item->flags | YBI_CHECKED) : (item->flags & ~uintptr_t{YBI_CHECKED});
  if (m_owner) {
    RepaintOwner();
    m_owner->NotifyParent(YBN_CHECK_CHANGED, index, static_cast<uint32_t>(item->commandId));
  }
  return 1;
}

void CYButtonGroup::SetPressed(int index) {
  // The old flag is removed before the new one is set, so one item at most is pressed. An index
  // out of range, such as -1, leaves none pressed. Repainting is left to the caller.
  if (YButtonItem* old = GetItem(m_pressed)) old->flags &= ~uintptr_t{YBI_PRESSED};
  m_pressed = GetItem(index) ? index : -1;
  if (YButtonItem* now = GetItem(m_pressed)) now->flags |= YBI_PRESSED;
}

int CYButtonGroup::HitTest(int x, int y) const {
  for (int i = 0; i < m_items.GetCount(); ++i) {
    const YButtonItem* item = m_items.GetAt(i);
    // The right and bottom edges are outside: an item at x 10 with width 20 covers 10 to 29, so
    // neighbours that touch never both match. If items overlap, the lowest index wins.
    if (x >= item->x && x < item->x + item->width && y >= item->y && y < item->y + item->height)
      return i;
  }
  return -1;
}

// --- measuring ---

int CYButtonGroup::MeasureItem(int index, YSize* size) {
  YButtonItem* item = GetItem(index);
  if (!item || !size) return 0;
  int cells[4];
  *size = YSize{0, 0};
  MeasureIconText(ContentOf(item, m_text, m_icon, cells),
                  static_cast<uint32_t>(item->flags) & YBS_CONTENT_MASK, m_face, size);
  return 1;
}

// The first item stands for the whole group here. With no items, `size` keeps the caller's values.
void CYButtonGroup::Measure(YSize* size) { MeasureItem(0, size); }

// --- pointer ---

int CYButtonGroup::OnTouch(int code, int x, int y) {
  // Returns 1 when the pressed item changed and 0 when there is nothing to redraw. Moves are not
  // handled, so an item stays pressed while the pointer slides off it, until release or cancel.
  switch (code) {
    case YTOUCH_PRESS: {
      const int hit = HitTest(x, y);
      if (hit < 0 || hit == m_pressed) return 0;
      SetPressed(hit);
      return 1;
    }
    case YTOUCH_RELEASE: {
      // Saved because SetPressed(-1) overwrites m_pressed. The click needs the release to hit the
      // same item, and that match also guarantees that GetItem below is not null.
      const int pressed = m_pressed;
      if (pressed < 0) return 0;
      SetPressed(-1);
      if (HitTest(x, y) == pressed && m_owner) {
        m_owner->NotifyParent(YBN_CLICKED, pressed,
                              static_cast<uint32_t>(GetItem(pressed)->commandId));
      }
      return 1;
    }
    case YTOUCH_CANCEL:
      if (m_pressed < 0) return 0;
      SetPressed(-1);
      return 1;
    default: return 0;
  }
}

// --- painting ---

void CYButtonGroup::Paint(CYCanvas* canvas, const YRect* rect, const YRect* clip) {
  if (!canvas || !rect) return;
  if (m_bkgnd) {
    m_bkgnd->SetState(0);
    // With a clip the background fills the clip area instead of the group's rectangle.
    m_bkgnd->Draw(canvas, clip ? clip : rect, nullptr);
  }
  for (int i = 0; i < m_items.GetCount(); ++i) {
    YButtonItem* item = m_items.GetAt(i);
    const int left = rect->left + static_cast<int>(item->x),
              top = rect->top + static_cast<int>(item->y);
    const YRect r{left, top, left + static_cast<int>(item->width),
                  top + static_cast<int>(item->height)};
    // Skips items entirely above or below the clip; one whose bottom is 40 is skipped when the
    // clip starts at 40. There is no such test for left and right.
    if (clip && (r.bottom <= clip->top || r.top >= clip->bottom)) continue;
    DrawItem(canvas, item, &r);
  }
}

void CYButtonGroup::DrawItem(CYCanvas* canvas, YButtonItem* item, const YRect* rect) {
  if (!canvas || !item || !rect) return;
  const uint32_t flags = static_cast<uint32_t>(item->flags);
  const bool checked = (flags & YBI_CHECKED) != 0;
  CYDrawable* face = checked && m_checkedFace ? m_checkedFace : m_face;
  YRect content = *rect;
  if (face) {
    uint32_t state = flags & kFaceStateMask;
    if (face->GetFlags() & YFS_AUTO_CORNERS) {
      // In a row, the first item gets round left corners and the last round right ones, so the
      // group looks like one rounded bar. An item flagged as single gets all corners.
      if (flags & YBI_FIRST) state |= YFS_ROUND_TOP_LEFT | YFS_ROUND_BOTTOM_LEFT;
      if (flags & YBI_LAST) state |= YFS_ROUND_TOP_RIGHT | YFS_ROUND_BOTTOM_RIGHT;
      if (flags & YBI_SINGLE) state |= YFS_ROUND_ALL;
    }
    if (face->GetFlags() & YFS_AUTO_EDGES) {
      // Items before the last leave out their right edge, since the next item's left edge draws
      // that line. Three items in a row thus have one line, not two, between neighbours.
      state |= (flags & (YBI_LAST | YBI_SINGLE)) ? YFS_EDGE_ALL
                                                 : (YFS_EDGE_LEFT | YFS_EDGE_TOP | YFS_EDGE_BOTTOM);
    }
    face->SetState(state);
    face->Draw(canvas, rect, &content);
  }
  CYDrawable* text = checked && m_checkedText ? m_checkedText : m_text;
  // Scratch space for ContentOf, which has to stay in scope until DrawIconText returns.
  int cells[4];
  DrawIconText(canvas, ContentOf(item, text, m_icon, cells), flags & YBS_CONTENT_MASK, content);
}

// --- drawables ---

int CYButtonGroup::SetBkgndDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_bkgnd, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYButtonGroup::SetFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_face, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYButtonGroup::SetCheckedFaceDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_checkedFace, d, YRUNTIME_CLASS(CYFaceDrawable));
}
int CYButtonGroup::SetTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_text, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYButtonGroup::SetCheckedTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_checkedText, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYButtonGroup::SetIconDrawable(CYDrawable* d) {
  // The class check here matters beyond this call: ContentOf and the destructor cast m_icon to
  // CYIconDrawable without testing it.
  return SetDrawableSlot(&m_icon, d, YRUNTIME_CLASS(CYIconDrawable));
}

// The order of `names` is fixed: background, face, checked face, text, checked text, icon. Just
// the first may be null, and then the background slot is left as it was.
void CYButtonGroup::LoadGroupDefaults(const YWCHAR* file, const char* const names[6]) {
  if (names[0]) LoadDrawableSlot(&m_bkgnd, file, names[0], YRUNTIME_CLASS(CYFaceDrawable));
  LoadDrawableSlot(&m_face, file, names[1], YRUNTIME_CLASS(CYFaceDrawable));
  LoadDrawableSlot(&m_checkedFace, file, names[2], YRUNTIME_CLASS(CYFaceDrawable));
  LoadDrawableSlot(&m_text, file, names[3], YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_checkedText, file, names[4], YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_icon, file, names[5], YRUNTIME_CLASS(CYIconDrawable));
}

void CYButtonGroup::SetButtonDefaults() {
  // Uses the same face, text and icon entries as CYButton, so grouped and single buttons look
  // alike. The null entry means no background is loaded.
  static const char* const kNames[6] = {nullptr,         "DefButtonFace",      "DefButtonFaceCheck",
                                        "DefButtonText", "DefButtonTextCheck", "DefButtonIcon"};
  LoadGroupDefaults(u"res/DrawableBT.xml", kNames);
}
