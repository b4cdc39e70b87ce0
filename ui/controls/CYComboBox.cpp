/*
 * Keeps separately allocated items, draws the selected one in the closed box and opens a list
 * dialog to choose another. The base class announces a click through NotifyParent, which is caught
 * here and leads to OpenList. The dialog reports back to OnCommand, where its list is filled from
 * the items and the chosen row becomes the selection before the parent is told. m_list points to
 * the shown dialog and has to be cleared when either the dialog or this control goes.
 */
#include "ui/controls/CYComboBox.h"

#include "base/core/Memory.h"
#include "ui/DeviceMetrics.h"
#include "ui/controls/ControlDrawables.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CYFont.h"
#include "ui/listbox/CYListBox.h"
#include "ui/popups/CYListDialog.h"

YIMPLEMENT_CREATABLE(CYComboBox, CYDropdownBox)

namespace {

constexpr const YWCHAR* kComboFile = u"res/DrawableCB.xml";
constexpr int kItemHeightUnits = 24;
constexpr uint32_t kRowFlags = 0x10;
// The four state bits and YCBI_ALIGN_RIGHT; YCBI_BORROWED_TEXT concerns ownership only and stays
// out of the drawing state.
constexpr uintptr_t kDrawnItemBits = 0xF0000001;

YSize SizeOf(CYDrawable* d) {
  YSize s{0, 0};
  if (d) d->GetSize(&s);
  return s;
}

}  // namespace

CYComboBox::CYComboBox()
    : m_items(32),
      m_selected(-1),
      m_itemHeight(UnitsToPixels(kItemHeightUnits, 0)),
      m_text(nullptr),
      m_icon(nullptr),
      m_list(nullptr) {}

CYComboBox::~CYComboBox() {
  for (int i = 0; i < m_items.GetCount(); ++i) OnDeleteItem(*m_items.GetAt(i));
  // The array holds plain pointers, so each item, and its text if that was copied, has to be freed
  // before the array is emptied.
  for (int i = 0; i < m_items.GetCount(); ++i) {
    YComboItem* item = *m_items.GetAt(i);
    if (!(item->flags & YCBI_BORROWED_TEXT)) MemFree(item->text);
    MemFree(item);
  }
  m_items.RemoveAll(nullptr, nullptr);
  ReleaseDrawableSlot(&m_text);
  ReleaseDrawableSlot(&m_icon);
}

void CYComboBox::OnDeleteItem(YComboItem*) {}

void CYComboBox::LoadDefaults(uint32_t style) {
  CYDropdownBox::LoadDefaults(style);
  // A face that is already set is kept. The slot belongs to the base class, so the default is
  // loaded into a local slot, handed over through the setter, and the local slot is released
  // again.
  if (!GetFaceDrawable()) {
    CYDrawable* face = nullptr;
    LoadDrawableSlot(&face, kComboFile, "DefComboBoxFace", YRUNTIME_CLASS(CYDrawable));
    SetFaceDrawable(face);
    ReleaseDrawableSlot(&face);
  }
  LoadDrawableSlot(&m_text, kComboFile, "DefComboBoxText", YRUNTIME_CLASS(CYTextDrawable));
  LoadDrawableSlot(&m_icon, kComboFile, "DefComboBoxIcon", YRUNTIME_CLASS(CYIconDrawable));
}

int CYComboBox::SetTextDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_text, d, YRUNTIME_CLASS(CYTextDrawable));
}
int CYComboBox::SetIconDrawable(CYDrawable* d) {
  return SetDrawableSlot(&m_icon, d, YRUNTIME_CLASS(CYIconDrawable));
}

// Fills a zeroed item and appends its pointer. A failure after the allocation frees what was made
// so far, so -1 leaves no half-built item behind.
int CYComboBox::AddItem(const YWCHAR* text, int length, uintptr_t flags, CYImgList* iconList,
                        int iconCell) {
  auto* item = static_cast<YComboItem*>(MemAlloc(sizeof(YComboItem)));
  if (!item) return -1;
  MemZero(item, sizeof(*item));
  item->flags = flags;
  item->iconList = iconList;
  item->iconCell = iconCell;
  // Only the pointer is stored here, so borrowed text has to stay valid for as long as the item
  // uses it.
  if (flags & YCBI_BORROWED_TEXT) {
    item->text = const_cast<YWCHAR*>(text);
    item->textLength = TextLength(text, length);
  } else {
    bool ok = true;
    int n = 0;
    item->text = CopyControlText(text, length, &n, &ok);
    item->textLength = n;
    if (!ok) {
      MemFree(item);
      return -1;
    }
  }
  const int index = m_items.Add(item);
  if (index < 0) {
    if (!(flags & YCBI_BORROWED_TEXT)) MemFree(item->text);
    MemFree(item);
  }
  return index;
}

YComboItem* CYComboBox::GetItem(int index) const {
  if (index < 0 || index >= m_items.GetCount()) return nullptr;
  return *m_items.GetAt(index);
}

int CYComboBox::SetCurSel(int index) {
  if (index < 0 || index >= m_items.GetCount()) return 0;
  // Selecting the current item again succeeds without a repaint.
  if (index != m_selected) {
    m_selected = index;
    Repaint();
  }
  return 1;
}

int CYComboBox::NotifyParent(int code, intptr_t param, uint32_t id) {
  if (code != YDDN_DROPDOWN) return CYDropdownBox::NotifyParent(code, param, id);
  OpenList();
  return 1;
}

// The reference taken here holds the dialog until the Release at the end, whichever way Setup and
// Show turn out. m_list is a plain pointer without a reference of its own.
void CYComboBox::OpenList() {
  auto* dialog = new CYListDialog;
  dialog->EnableRefCount();
  dialog->AddRef();
  if (dialog->Setup(nullptr, nullptr, nullptr, nullptr)) {
    // The dialog takes this control's id, because OnCommand drops notices that carry another one.
    dialog->SetId(GetId());
    dialog->SetListener(this);
    dialog->SetCancelOnOutside(1);
    if (dialog->Show()) {
      m_list = dialog;
    } else {
      dialog->Destroy();
    }
  }
  dialog->Release();
}

// Rows are added in item order, which lets OnCommand use a chosen row as an item index. Redraw is
// off while the rows go in. Each row's data is the item's pointer, so the items have to outlive
// the rows.
void CYComboBox::FillList(CYListBox* list) {
  if (!list) return;
  list->SetRedraw(0);
  list->StopAnimation();
  for (int i = 0; i < m_items.GetCount(); ++i) {
    YComboItem* item = *m_items.GetAt(i);
    const int row = list->AddItem(kRowFlags);
    if (row < 0) continue;
    list->SetItemText(row, item->text, static_cast<int>(item->textLength), nullptr, -1);
    list->SetItemData(row, reinterpret_cast<uintptr_t>(item));
  }
  // The first row's height becomes the list's row height; when there is no row 0 the height is
  // left alone.
  if (YListItem* first = list->GetItem(0)) list->SetRowHeight(static_cast<int>(first->height));
  list->SetRedraw(1);
}

void CYComboBox::OnCommand(uint32_t id, int code, intptr_t param) {
  if (id != GetId()) return;
  switch (code) {
    case YDN_LIST_CREATED: FillList(reinterpret_cast<CYListBox*>(param)); break;
    case YDN_LIST_CHOSEN: {
      const int row = static_cast<int>(param);
      // The selection changes before the parent hears of it, so a handler that calls GetCurSel
      // already gets the new row. The notices name the base class to go past this class's own
      // NotifyParent.
      SetCurSel(row);
      CYDropdownBox::NotifyParent(YCBN_CHOSEN, row, 0);
      CYDropdownBox::NotifyParent(YCBN_SELECTED, row, 0);
      break;
    }
    case YDR_CANCEL: CYDropdownBox::NotifyParent(YCBN_CANCELLED, 0, 0); break;
    case YDN_DESTROYING:
      // Cleared before the notice is passed on, so that OnDestroy no longer touches the dialog if
      // the parent reacts by destroying this control.
      m_list = nullptr;
      CYDropdownBox::NotifyParent(code, param, 0);
      break;
    case YDN_CREATED2:
    case YDN_CREATED:
    case YDN_MEASURING: CYDropdownBox::NotifyParent(code, param, 0); break;
    default: break;
  }
}

void CYComboBox::OnDestroy() {
  if (CYListDialog* list = m_list) {
    // The pointer and the listener go before Close, so that the cancel is not reported back to a
    // control that is itself being destroyed.
    m_list = nullptr;
    list->SetListener(nullptr);
    list->Close(YDR_CANCEL, 0);
  }
  if (m_icon) static_cast<CYIconDrawable*>(m_icon)->SetImgList(nullptr, nullptr);
  CYDropdownBox::OnDestroy();
}

// The item height also serves as the width kept for the content. With a border of 4 by 4, an item
// height of 48 and a drop icon of 30 by 30, the size is 82 by 52.
void CYComboBox::Measure(YSize* size) {
  if (!size) return;
  const YSize border = BorderSize();
  const YSize icon = SizeOf(GetDropIcon());
  size->cx = border.cx + m_itemHeight + icon.cx;
  size->cy = (m_itemHeight > icon.cy ? m_itemHeight : icon.cy) + border.cy;
}

void CYComboBox::DrawContent(CYCanvas* canvas, const YRect* rect) {
  YComboItem* item = GetItem(m_selected);
  if (!canvas || !rect || !item) return;
  // Adding 1 turns the alignment bit into 1 for left and 2 for right, while the state bits pass
  // through: flags 0 give 1, and 0x80000001 gives 0x80000002.
  const uint32_t state = static_cast<uint32_t>((item->flags & kDrawnItemBits) + 1);
  YRect rest = *rect;
  if (m_icon && item->iconList) {
    auto* icon = static_cast<CYIconDrawable*>(m_icon);
    const int cell = static_cast<int>(item->iconCell);
    const int cells[4] = {cell, cell, cell, cell};
    // The image list is lent to the drawable for this one draw and taken back after it, as is the
    // text below, so neither drawable keeps pointers into an item that may be freed later.
    icon->SetImgList(item->iconList, cells);
    icon->SetState(state);
    icon->Draw(canvas, &rest, &rest);
    icon->SetImgList(nullptr, nullptr);
  }
  if (m_text) {
    auto* text = static_cast<CYTextDrawable*>(m_text);
    text->SetState(state);
    text->SetText(item->text, static_cast<int>(item->textLength));
    text->Draw(canvas, &rest, nullptr);
    text->SetText(nullptr, 0);
  }
}
