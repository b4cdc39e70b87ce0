// A drop-down box whose button opens a list dialog of its items; the chosen row becomes the
// selection, shown with its icon and text. A combo box that goes while its list is open cancels
// the list and stops listening to it.
//
// Notifies the parent: 1333 then 1329 with the row when a row was chosen, 1334 when the list was
// cancelled (the selection stays), and the list dialog's 2565, 2576, 2577 and 2578 as they come.
#pragma once

#include <cstdint>

#include "base/containers/CYArrayT.h"
#include "base/core/YTypes.h"
#include "ui/controls/CYDropdownBox.h"

class CYImgList;
class CYListBox;
class CYListDialog;

enum YComboItemFlags : uintptr_t {
  YCBI_ALIGN_RIGHT = 0x1,
  YCBI_BORROWED_TEXT = 0x2,  // the text belongs to the caller and is not freed
  YCBI_STATE_MASK = 0xF0000000,
};

enum YComboNotify {
  YCBN_SELECTED = 1329,
  YCBN_CHOSEN = 1333,
  YCBN_CANCELLED = 1334,
};

struct YComboItem {
  uintptr_t flags;
  YWCHAR* text;
  intptr_t textLength;
  CYImgList* iconList;  // not owned; null: no icon
  intptr_t iconCell;
  uintptr_t userData;
  uintptr_t reserved;
};

class CYComboBox : public CYDropdownBox {
  YDECLARE_CLASS(CYComboBox)

 public:
  CYComboBox();
  ~CYComboBox() override;

  // Called for every item before the items are freed.
  virtual void OnDeleteItem(YComboItem* item);

  void LoadDefaults(uint32_t style) override;
  // Its own 3841 opens the list instead of reaching the parent.
  int NotifyParent(int code, intptr_t param, uint32_t id) override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void DrawContent(CYCanvas* canvas, const YRect* rect) override;

  // Appends an item; the text is copied unless flags has YCBI_BORROWED_TEXT (length < 0: up to
  // the terminator). Returns the index, or -1 when out of memory.
  int AddItem(const YWCHAR* text, int length, uintptr_t flags, CYImgList* iconList, int iconCell);
  YComboItem* GetItem(int index) const;
  int GetCount() const { return m_items.GetCount(); }
  int GetCurSel() const { return m_selected; }
  // 0 for an index outside 0 to count - 1; else it becomes the selection and 1 is returned.
  int SetCurSel(int index);
  int SetTextDrawable(CYDrawable* drawable);
  int SetIconDrawable(CYDrawable* drawable);
  int GetItemHeight() const { return m_itemHeight; }

 private:
  void FillList(CYListBox* list);
  void OpenList();

  CYArrayT<YComboItem*> m_items;
  int m_selected;
  int m_itemHeight;
  CYDrawable* m_text;
  CYDrawable* m_icon;
  CYListDialog* m_list;  // the open list, until its window goes
};
