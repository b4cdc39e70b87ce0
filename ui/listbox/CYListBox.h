// The scrolling list control: items as full-width rows, as rows in groups under header items, or
// as a grid of equal cells. Each item has up to two text lines, an icon, an optional box and user
// data. The list keeps a single or multiple selection, can expand one row to show an attached
// button group below it, and reveals a "Delete" button when a row is swiped to the left. Clicks
// and changes reach the parent as OnCommand (list id, code, index).
#pragma once

#include <cstdint>

#include "base/containers/CYArrayT.h"
#include "base/core/YTypes.h"
#include "ui/windows/CYWindow.h"

class CYButtonGroup;
class CYDrawable;
class CYImage;
class CYStateBoxDrawable;

// Item bits.
enum YListItemBits : uint32_t {
  YLI_TEXT_STYLE2 = 0x1,  // the text drawables get state 2 instead of 1
  YLI_BOX_RIGHT = 0x2,    // box at the right end
  YLI_OWN_HEIGHT = 0x4,
  YLI_EXPANDED = 0x8,        // attachment shown
  YLI_BORROWED_TEXT = 0x10,  // the caller's text pointers are kept
  YLI_RADIO_FIRST = 0x20,    // first item of a radio run
  YLI_GROUP_HEADER = 0x40,
  YLI_ICON_STATE2 = 0x80,
  YLI_BOX_MASK = 0xF000,
  YLI_BOX_CHECK = 0x1000,
  YLI_BOX_DELETE = 0x2000,
  YLI_BOX_RADIO = 0x3000,
  YLI_BOX_DROPDOWN = 0x4000,
  YLI_BOX_SUBVIEW = 0x5000,
  YLI_BOX_PRESSED = 0x100000,
  YLI_PART32_PRESSED = 0x200000,
  YLI_DELETE_SHOWING = 0x1000000,
  YLI_CHECKED = 0x10000000,
  YLI_SELECTED = 0x20000000,
  YLI_PRESSED = 0x40000000,
  YLI_DISABLED = 0x80000000,
};

// The list's style word (the window style): the low four bits choose the mode.
enum YListBoxStyle : uint32_t {
  YLBS_MODE_MASK = 0xF,
  YLBS_ROWS = 0,
  YLBS_GROUPS = 1,
  YLBS_GRID = 2,
  YLBS_EXPANDABLE = 4,
  YLBS_MULTI_SELECT = 0x10,
  YLBS_NO_SELECT = 0x20,
  YLBS_ROW_TOGGLES_BOX = 0x40,
  YLBS_CLICK_EXPANDS = 0x80,  // with the expandable mode
  YLBS_SWIPE_DELETE = 0x100,
  // The swipe's running state.
  YLBS_SWIPE_CANDIDATE = 0x200,
  YLBS_SWIPE_MOVING = 0x400,
  YLBS_SWIPE_OPEN = 0x800,
};

// Notifications to the parent (code, item index).
enum YListBoxNotify {
  YLBN_CLICK = 1281,
  YLBN_DBLCLK = 1282,
  YLBN_SELCHANGE = 1283,
  YLBN_ITEMCHANGE = 1284,  // checked or enabled state
  YLBN_DELETE = 1285,      // sent just before the item goes
  YLBN_BOXCLICK = 1297,
  YLBN_PART32CLICK = 1313,
};

// Parts of an item (HitTestPart).
enum YListBoxPart { YLBP_BODY = 0, YLBP_BOX = 16, YLBP_EXTRA = 32, YLBP_ATTACHMENT = 48 };

// One item, every field a machine word; zero-filled when inserted.
struct YListItem {
  uintptr_t flags;
  YWCHAR* text1;
  YWCHAR* text2;
  intptr_t text1Length;
  intptr_t text2Length;
  CYImage* image;  // an image list or an image, one reference held
  intptr_t cell;   // -1: the whole image
  CYButtonGroup* attachment;
  uintptr_t userData;
  intptr_t height, width, x, y;  // content coordinates; x also holds the swipe offset
};

class CYListBox : public CYWindow {
  YDECLARE_CLASS(CYListBox)

 public:
  CYListBox();
  // Deletes every item and releases the drawables.
  ~CYListBox() override;

  // --- virtual operations of the list ---
  virtual void Layout();
  virtual void LayoutAttachments();
  // Client coordinates: 3 when filled, 0 for a bad index or no window.
  virtual int GetItemRect(int index, YRect* rect);
  virtual int HitTest(int x, int y);
  virtual int HitTestPart(int index, int x, int y);
  virtual void DrawItem(CYCanvas* canvas, YListItem* item, const YRect* rect);
  virtual void OnDeleteItem(YListItem* item);

  // --- overrides ---
  void Destroy() override;
  int NotifyParent(int code, intptr_t param, uint32_t id) override;
  void LoadDefaults(uint32_t style) override;
  int OnCreate() override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnSize() override;
  void OnKey(int kind, int key, uint32_t flags) override;
  void OnTouch(int code, int x, int y, int pointer) override;
  void OnPaint(CYCanvas* canvas) override;
  void DrawBackground(CYCanvas* canvas, const YRect* rect, intptr_t extra) override;

  // --- items ---
  int AddItem(uint32_t flags) { return InsertItem(-1, flags); }
  // An index outside 0 to the count appends. The index, or -1 when out of memory.
  int InsertItem(int index, uint32_t flags);
  int DeleteItem(int index);
  void DeleteAllItems();
  int GetItemCount() const { return m_items.GetCount(); }
  YListItem* GetItem(int index) const;
  using CYWindow::GetItem;  // the window-tree node
  int GetCurSel() const { return m_selected; }
  int GetPressedItem() const { return m_pressed; }
  int GetSwipedItem() const { return m_swiped; }
  int GetExpandedItem() const { return m_expanded; }
  int GetColumns() const { return m_columns; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetCellWidth() const { return m_cellWidth; }
  int GetContentWidth() const { return m_contentWidth; }
  int GetContentHeightOfItems() const { return m_contentHeight; }
  uintptr_t GetItemData(int index) const;
  int SetItemData(int index, uintptr_t data);
  int GetItemCheck(int index) const;
  int GetTotalHeight();
  void SetRowHeight(int height);
  void SetCellWidth(int width);
  int SetItemHeight(int index, int height);
  // Negative lengths count up to the terminator. 0 for a bad index or no memory.
  int SetItemText(int index, const YWCHAR* text1, int length1, const YWCHAR* text2, int length2);
  int SetItemIcon(int index, CYImage* imageList, int cell);
  int SetItemImage(int index, CYImage* image) { return SetItemIcon(index, image, -1); }
  // The list owns the group from now on (released with the item).
  int SetItemAttachment(int index, CYButtonGroup* attachment);
  int SetItemCheck(int index, int on);
  int EnableItem(int index, int enable);
  int SetCurSel(int index, int animated);
  int Expand(int index, int animated);
  int EnsureVisible(int index, int animated);
  int SetRedraw(int on);
  int InvalidateItem(int index);
  int SetDeleteText(const YWCHAR* text, int length);

  // --- drawables: one reference held; a drawable of the wrong class is refused with 0 ---
  int SetFaceDrawable(CYDrawable* drawable);
  int SetIconDrawable(CYDrawable* drawable);
  int SetText1Drawable(CYDrawable* drawable);
  int SetText2Drawable(CYDrawable* drawable);
  int SetGroupItemFaceDrawable(CYDrawable* drawable);
  int SetGroupItemTextDrawable(CYDrawable* drawable);
  CYDrawable* GetFaceDrawable() const { return m_face; }
  CYDrawable* GetIconDrawable() const { return m_icon; }
  CYDrawable* GetText1Drawable() const { return m_text1; }
  CYDrawable* GetText2Drawable() const { return m_text2; }
  CYDrawable* GetGroupItemFaceDrawable() const { return m_groupItemFace; }
  CYDrawable* GetGroupItemTextDrawable() const { return m_groupItemText; }
  CYStateBoxDrawable* GetStateBox() const { return m_stateBox; }

  // --- for the animations ---
  void SetSwipedItem(int index) { m_swiped = index; }
  void SetExpandedIndex(int index) { m_expanded = index; }
  void SetRedrawBit(bool on) { SetStateBits(YWS_REDRAW, on); }
  // Repaints the band of an item across the whole client width.
  void InvalidateRow(int index);
  // Removes the item without a notification (what a delete animation ends with).
  int DoDeleteItem(int index);

 protected:
  int Mode() const { return static_cast<int>(GetStyle() & YLBS_MODE_MASK); }
  void SelectItem(int index, int animated);
  // Checks or toggles by the box kind on a click (1284 sent on a change).
  void ClickBox(int index);
  void SetPressed(int index, uint32_t extraBits);
  void DrawFace(CYCanvas* canvas, int index, YListItem* item, const YRect* rect);
  void DrawContent(CYCanvas* canvas, YListItem* item, const YRect* rect);
  void DrawTexts(CYCanvas* canvas, YListItem* item, const YRect* rect, uint32_t state);
  // Stops an expand or delete animation before the items change under it. The index of the row
  // that a finished delete removed, or -1.
  int StopItemAnimation();
  // An index taken before StopItemAnimation, moved for the row it removed; -1 when that was it.
  static int AfterRemoval(int index, int removed);
  // Keeps the indices right after an item was inserted at (delta 1) or removed from index.
  void AdjustIndices(int index, int delta);
  void TouchPress(int x, int y);
  void TouchMove(int x, int y);
  void TouchRelease(int x, int y);
  void TouchCancel();
  int DeleteButtonWidth();
  void StartSlide(int index, int from, int to);
  void StartDelete(int index);

 private:
  static int FreeItemCallback(YListItem* item, void* user);
  void FreeItem(YListItem* item);

  CYArrayT<YListItem> m_items;
  int m_selected;
  int m_pressed;
  int m_swiped;
  int m_contentWidth;
  int m_contentHeight;
  int m_rowHeight;
  int m_cellWidth;
  YWCHAR* m_deleteText;
  int m_deleteTextLength;
  int m_columns;
  int m_expanded;
  int m_attachmentPress;
  int m_lastRemoved;  // the row DoDeleteItem removed last
  int m_pressX;
  int m_pressY;
  CYDrawable* m_face;
  CYDrawable* m_icon;
  CYDrawable* m_text1;
  CYDrawable* m_text2;
  CYDrawable* m_groupItemFace;
  CYDrawable* m_groupItemText;
  CYStateBoxDrawable* m_stateBox;
};
