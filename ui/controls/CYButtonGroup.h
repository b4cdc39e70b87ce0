// A row, column or grid of button items that is not a window itself: it lays the items out in a
// size it is given, draws them from its drawables, hit-tests pointer events and reports clicks
// (257) and check changes (259) through its owner window's NotifyParent, with the item's
// command id (the owner's own id when 0) and the item's index.
#pragma once

#include <cstdint>

#include "base/containers/CYArrayT.h"
#include "base/core/CYObject.h"
#include "base/core/YRect.h"
#include "base/core/YTypes.h"
#include "ui/graphics/YGeometry.h"

class CYCanvas;
class CYDrawable;
class CYIconDrawable;
class CYImgList;
class CYWindow;

// Item bits besides the looks (pressed 0x40000000, checked 0x10000000, 0x80000000 and
// 0x20000000 passed on as state, low bits and 0x30 passed to the text).
enum YButtonItemBits : uint32_t {
  YBI_FIRST = 0x200,       // first item of a joined row: the left corners
  YBI_LAST = 0x400,        // last item: the right corners
  YBI_SINGLE = 0x800,      // alone: every corner
  YBI_OWN_SIZE = 0x10000,  // keeps its width and height at layout
  YBI_CHECKED = 0x10000000,
  YBI_PRESSED = 0x40000000,
};

// Layout flags.
enum YButtonLayout : uint32_t {
  YBL_ROW = 1,
  YBL_COLUMN = 2,
  YBL_LINE = 4,
  YBL_GRID = 8,
  YBL_LEFT = 0x10,
  YBL_RIGHT = 0x20,
  YBL_TOP = 0x40,
  YBL_BOTTOM = 0x80,
};

// One button, every field a machine word; zero-filled when added.
struct YButtonItem {
  uintptr_t flags;
  uintptr_t commandId;
  YWCHAR* text;  // MemAlloc'd; freed by the group
  intptr_t textLength;
  CYImgList* imgList;
  intptr_t cells[4];
  uintptr_t userData;
  intptr_t x, y, width, height;
};

class CYButtonGroup : public CYObject {
  YDECLARE_CLASS(CYButtonGroup)

 public:
  CYButtonGroup();
  // Removes the items (OnRemoveItem for each) and releases the drawables.
  ~CYButtonGroup() override;
  CYButtonGroup(const CYButtonGroup&) = delete;
  CYButtonGroup& operator=(const CYButtonGroup&) = delete;

  // --- virtual operations ---
  // The size of item 0; the size is left as it is without items.
  virtual void Measure(YSize* size);
  // Places the items in size by the flags and stores the content size. A grid narrower (or, as a
  // column, lower) than one item still holds one item per row (column).
  virtual int Layout(const YSize* size, uint32_t flags);
  // Press, release and cancel in group coordinates; non-zero when a repaint is due.
  virtual int OnTouch(int code, int x, int y);
  // The background in state 0 over clip (or rect without one), then the items that overlap the
  // clip vertically, offset by rect's top-left corner.
  virtual void Paint(CYCanvas* canvas, const YRect* rect, const YRect* clip);
  virtual void DrawItem(CYCanvas* canvas, YButtonItem* item, const YRect* rect);
  virtual void OnRemoveItem(YButtonItem* item);

  // The index, or -1 when out of memory.
  int AddItem(uint32_t flags, uint32_t commandId);
  // An index outside 0 to the count appends.
  int InsertItem(int index, uint32_t flags, uint32_t commandId);
  void RemoveAllItems();
  YButtonItem* GetItem(int index) const;
  int GetItemCount() const { return m_items.GetCount(); }
  int SetItemData(int index, uintptr_t data);
  // A copy of the text (length < 0: up to the terminator); 0 for a bad index or no memory.
  int SetItemText(int index, const YWCHAR* text, int length);
  // The default item size.
  void SetItemSize(int width, int height);
  int SetItemIcon(int index, CYImgList* list, const int* cells);
  int SetItemCheck(int index, int on);
  // -1 unpresses.
  void SetPressed(int index);
  int GetPressed() const { return m_pressed; }
  // The first item whose rectangle holds the point, -1 for none.
  int HitTest(int x, int y) const;
  int MeasureItem(int index, YSize* size);
  void SetOwner(CYWindow* owner) { m_owner = owner; }
  CYWindow* GetOwner() const { return m_owner; }
  int GetContentWidth() const { return m_contentWidth; }
  int GetContentHeight() const { return m_contentHeight; }
  int GetDefaultWidth() const { return m_defaultWidth; }
  int GetDefaultHeight() const { return m_defaultHeight; }

  // Background and faces take face drawables, texts text drawables, the icon an icon drawable;
  // another class is refused (0) and leaves the slot empty.
  int SetBkgndDrawable(CYDrawable* drawable);
  int SetFaceDrawable(CYDrawable* drawable);
  int SetCheckedFaceDrawable(CYDrawable* drawable);
  int SetTextDrawable(CYDrawable* drawable);
  int SetCheckedTextDrawable(CYDrawable* drawable);
  int SetIconDrawable(CYDrawable* drawable);
  CYDrawable* GetGroupBkgnd() const { return m_bkgnd; }
  // Each slot still empty from the push buttons' defaults.
  void SetButtonDefaults();

 protected:
  // Fills the empty slots from the named drawables of one file.
  void LoadGroupDefaults(const YWCHAR* file, const char* const names[6]);
  void RepaintOwner();

 private:
  CYArrayT<YButtonItem> m_items;
  int m_pressed;
  int m_defaultWidth;
  int m_defaultHeight;
  int m_contentWidth;
  int m_contentHeight;
  CYWindow* m_owner;
  CYDrawable* m_bkgnd;
  CYDrawable* m_face;
  CYDrawable* m_checkedFace;
  CYDrawable* m_text;
  CYDrawable* m_checkedText;
  CYDrawable* m_icon;
};
