// The scrolling tree control: rows with an optional check or radio box, an icon and a text,
// indented by their depth, with optional connector lines and expand buttons, sticky group rows
// that stay at the top while their children scroll under them, keyboard navigation and an
// animated expand and collapse. Clicks and changes reach the parent as OnCommand (tree id, code,
// row).
#pragma once

#include <cstdint>

#include "base/containers/CYTree.h"
#include "base/core/YTypes.h"
#include "ui/windows/CYWindow.h"

class CYDrawable;
class CYImage;
class CYStateBoxDrawable;

// Row flags.
enum YTreeItemBits : uint32_t {
  YTI_ALIGN_RIGHT = 0x1,  // icon and text aligned right
  YTI_BOX_RIGHT = 0x2,    // state box at the right end
  YTI_HIDDEN = 0x10,
  YTI_STICKY = 0x20,      // sticky group row (with YTCS_STICKY)
  YTI_EXPANDABLE = 0x40,  // expandable even without children
  YTI_BORROWED_TEXT = 0x80,
  YTI_BOX_MASK = 0xF000,
  YTI_BOX_CHECK = 0x1000,
  YTI_BOX_CHECK2 = 0x2000,
  YTI_BOX_RADIO = 0x3000,
  YTI_PART_PRESSED = 0x10000,
  YTI_ANIMATING = 0x20000,  // children painted by the expand animation
  YTI_EXPANDED = 0x100000,
  YTI_WAS_EXPANDED = 0x200000,
  YTI_OWN_HEIGHT = 0x400000,
  YTI_BOX_PRESSED = 0x800000,
  YTI_CHECKED = 0x10000000,
  YTI_FOCUSED = 0x20000000,
  YTI_PRESSED = 0x40000000,
};

// The control's style word.
enum YTreeCtrlStyle : uint32_t {
  YTCS_BUTTONS = 0x1,
  YTCS_LINES = 0x2,
  YTCS_EXTRA_INDENT = 0x4,
  YTCS_SINGLE_EXPAND = 0x8,  // expanding a row collapses its expanded siblings, silently
  YTCS_STICKY = 0x40,
  YTCS_CLICK_EXPANDS = 0x80,
};

// Notifications to the parent (code, row) and hit-test parts.
enum YTreeCtrlNotify {
  YTCN_CLICK = 1793,  // also the part: row body
  YTCN_DBLCLK = 1794,
  YTCN_FOCUS = 1795,
  YTCN_CHECK = 1796,
  YTCN_EXPANDING = 1797,
  YTCN_EXPANDED = 1798,
  YTCN_INDENT = 1799,  // also the part: indent area
  YTCP_BUTTON = 1800,  // part only: expand button
  YTCN_BOX = 1802,     // also the part: state box
};

// One row, after the tree's node header; every field a machine word.
struct YTreeItem {
  uintptr_t flags;
  YWCHAR* text;
  intptr_t textLength;
  CYImage* image;  // an image list (or an image), one reference held
  intptr_t cell;
  intptr_t expandedCell;  // -1: the same as cell
  intptr_t height;
  intptr_t depth;  // 0 for root rows
  uintptr_t reserved;
  intptr_t x;
  intptr_t y;                   // content coordinates
  intptr_t spanStart, spanEnd;  // the row's own y and the y past its last visible descendant
};

class CYTreeCtrl : public CYWindow {
  YDECLARE_CLASS(CYTreeCtrl)

 public:
  CYTreeCtrl();
  // Deletes every row and releases the drawables.
  ~CYTreeCtrl() override;

  // --- virtual operations of the tree ---
  virtual void Layout();
  // Client coordinates; 0 without a row or a client rectangle.
  virtual int GetItemRect(YTreeItem* item, YRect* rect);
  virtual YTreeItem* HitTestItem(int x, int y);
  virtual int HitTestPart(YTreeItem* item, int x, int y);
  virtual void DrawItem(CYCanvas* canvas, YTreeItem* item, const YRect* rect);
  virtual void OnDeleteItem(YTreeItem* item);

  // --- overrides ---
  void LoadDefaults(uint32_t style) override;
  int OnCreate() override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnSize() override;
  void OnKey(int kind, int key, uint32_t flags) override;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnScroll(int code, int x, int y) override;
  void OnPaint(CYCanvas* canvas) override;
  void DrawBackground(CYCanvas* canvas, const YRect* rect, intptr_t extra) override;

  // --- rows ---
  // A new last child of parent (null: a root row) with a copy of the text (borrowed with
  // YTI_BORROWED_TEXT; length < 0 counts up to the terminator). Null when out of memory.
  YTreeItem* InsertItem(YTreeItem* parent, const YWCHAR* text, int length, uint32_t flags);
  // The icon list's cells (expandedCell -1: the same); one reference held on the image.
  int SetItemIcon(YTreeItem* item, CYImage* imageList, int cell, int expandedCell);
  // 0 or less: back to the default row height.
  int SetItemHeight(YTreeItem* item, int height);
  void DeleteAllItems();
  int GetCount() const { return m_items.GetCount(); }
  YTreeItem* GetFirstRoot() const { return m_items.GetFirst(); }
  YTreeItem* GetFirstChild(YTreeItem* item) const { return m_items.GetFirstChild(item); }
  YTreeItem* GetNextSibling(YTreeItem* item) const { return m_items.GetNext(item); }
  YTreeItem* GetPrevSibling(YTreeItem* item) const { return m_items.GetPrev(item); }
  YTreeItem* GetParentItem(YTreeItem* item) const { return m_items.GetParent(item); }
  // First non-hidden row of the level from item on (item itself included).
  YTreeItem* FirstShown(YTreeItem* item) const;
  YTreeItem* GetNextVisible(YTreeItem* item) const;
  YTreeItem* GetPrevVisible(YTreeItem* item) const;
  // Orders rows by text, ignoring the case of A-Z.
  static int CompareItems(const YTreeItem* a, const YTreeItem* b);

  void SetFocusItem(YTreeItem* item);
  void SetPressedItem(YTreeItem* item);
  YTreeItem* GetFocusItem() const { return m_focused; }
  YTreeItem* GetPressedItem() const { return m_pressed; }
  int SetItemCheck(YTreeItem* item, int on);
  int SetItemRadio(YTreeItem* item, int on);
  int Expand(YTreeItem* item, int expand, int animate);
  int EnsureVisible(YTreeItem* item);
  int SetRedraw(int on);
  int InvalidateItem(YTreeItem* item);

  int GetDefaultRowHeight() const { return m_rowHeight; }
  void SetDefaultRowHeight(int height) { m_rowHeight = height; }
  int GetIndent() const { return m_indent; }
  void SetIndent(int indent) { m_indent = indent; }
  int GetContentHeightOfRows() const { return m_contentHeight; }

  // --- drawables: one reference held; a drawable of the wrong class is refused with 0 ---
  int SetFaceDrawable(CYDrawable* drawable);
  int SetIconDrawable(CYDrawable* drawable);
  int SetTextDrawable(CYDrawable* drawable);
  int SetButtonDrawable(CYDrawable* drawable);
  CYDrawable* GetFaceDrawable() const { return m_face; }
  CYDrawable* GetIconDrawable() const { return m_icon; }
  CYDrawable* GetTextDrawable() const { return m_text; }
  CYDrawable* GetButtonDrawable() const { return m_button; }

  // --- for the expand animation ---
  // Lays out one level from first at y (hidden rows skipped); the y after it.
  int LayoutLevel(YTreeItem* first, int y);
  // Paints one level from first with the scroll offset, clipped to clip.
  void PaintLevel(CYCanvas* canvas, YTreeItem* first, int scrollY, const YRect& clip);
  void SetContentHeight(int height);
  bool HasChildrenOrExpandable(YTreeItem* item) const;

 protected:
  uint32_t Style() const { return GetStyle(); }
  // The left edge of the row's content: indent x depth, plus one step with YTCS_EXTRA_INDENT.
  int IndentOf(const YTreeItem* item) const;
  void ToggleExpansion(YTreeItem* item);
  void TouchRelease(int x, int y);
  // Moves the sticky rows for the scroll offset; the band of rows that moved (content
  // coordinates) grows the given one.
  void UpdateSticky(YTreeItem* first, int s, int* top, int* bottom);
  void ClearSiblingsExpansion(YTreeItem* item);
  // Stops a running expand animation before the rows change under it; rowsGo: they are being
  // deleted, so it must not touch them.
  void StopExpandAnimation(bool rowsGo);

 private:
  static int FreeItemCallback(YTreeItem* item, void* user);
  void FreeItem(YTreeItem* item);
  void DrawIndent(CYCanvas* canvas, YTreeItem* item, const YRect& row, int x);
  void DrawButtonCell(CYCanvas* canvas, const YRect& cell, int value);

  CYTreeT<YTreeItem> m_items;
  YTreeItem* m_focused;
  YTreeItem* m_pressed;
  int m_contentHeight;
  int m_rowHeight;
  int m_indent;
  int m_bandTop;  // the pending sticky repaint band, -1 = none
  int m_bandBottom;
  CYDrawable* m_face;
  CYDrawable* m_icon;
  CYDrawable* m_text;
  CYDrawable* m_button;
  CYStateBoxDrawable* m_stateBox;
};
