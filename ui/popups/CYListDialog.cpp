#include "ui/popups/CYListDialog.h"

#include "base/threads/PostedCallback.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/popups/CYAlertDialog.h"
#include "ui/popups/CYMenu.h"

YIMPLEMENT_CREATABLE(CYListDlgContainer, CYDlgContainer)
YIMPLEMENT_CREATABLE(CYListDialog, CYDialog)
YIMPLEMENT_CREATABLE(CYPopMenuDialog, CYListDialog)

namespace {

constexpr const YWCHAR* kDrawables = u"res/DrawableDlg.xml";
constexpr uint32_t kListStyle = 0x41;
constexpr uint32_t kListFlags = 0x62800000;
constexpr int kRowHeightUnits = 24;  // 6 mm
constexpr uint32_t kHandOverMs = 100;

}  // namespace

int CYListDlgContainer::OnCreate() {
  if (!m_list.GetFaceDrawable()) m_list.SetFaceDrawable(GetDrawable(kDrawables, "DefDlgListFace"));
  if (!m_list.GetText1Drawable())
    m_list.SetText1Drawable(GetDrawable(kDrawables, "DefDlgListText"));
  if (!m_list.GetGroupItemFaceDrawable())
    m_list.SetGroupItemFaceDrawable(GetDrawable(kDrawables, "DefDlgListGroupItemFace"));
  if (!m_list.GetGroupItemTextDrawable())
    m_list.SetGroupItemTextDrawable(GetDrawable(kDrawables, "DefDlgListGroupItemText"));
  if (!CYDlgContainer::OnCreate()) return 0;
  m_list.Create(kListStyle, YDLG_LIST_ID, this, kListFlags);
  m_list.SetRowHeight(UnitsToPixels(kRowHeightUnits, 1));
  m_list.SetBkgndDrawable(nullptr);
  CYDialog* dialog = GetDialog();
  if (!dialog) return 1;
  if (CYWindow* listener = dialog->GetListener())
    listener->OnCommand(dialog->GetId(), YDN_LIST_CREATED, reinterpret_cast<intptr_t>(&m_list));
  if (dialog->IsKindOf(YRUNTIME_CLASS(CYListDialog)))
    static_cast<CYListDialog*>(dialog)->OnListCreated(&m_list);
  return 1;
}

void CYListDlgContainer::OnDestroy() {
  m_list.Destroy();
  CYDlgContainer::OnDestroy();
}

void CYListDlgContainer::Measure(YSize* size) {
  if (!size) return;
  size->cx = LimitPopupWidth(size->cx);
  if (GetMaxWidth() > 0 && GetMaxHeight() > 0) {
    CYDlgContainer::Measure(size);
    return;
  }
  const int total = m_list.GetTotalHeight();
  if (total < size->cy) size->cy = total;
}

void CYListDlgContainer::OnSize() {
  CYDlgContainer::OnSize();
  YRect r;
  if (GetClientRect(&r)) m_list.Move(&r);
}

void CYListDlgContainer::OnCommand(uint32_t id, int code, intptr_t param) {
  if (id != YDLG_LIST_ID || code != YLBN_CLICK) return;
  CYDialog* dialog = GetDialog();
  if (dialog && dialog->IsKindOf(YRUNTIME_CLASS(CYListDialog)))
    static_cast<CYListDialog*>(dialog)->OnItemChosen(static_cast<int>(param));
}

int CYListDialog::OnCreate() {
  if (!GetTopDrawable()) SetTopDrawable(GetDrawable(kDrawables, "DefDlgListTop"));
  if (!GetMiddleDrawable()) SetMiddleDrawable(GetDrawable(kDrawables, "DefDlgListMiddle"));
  if (!GetBottomDrawable()) SetBottomDrawable(GetDrawable(kDrawables, "DefDlgListBottom"));
  return CYDialog::OnCreate();
}

CYPopMenuDialog::~CYPopMenuDialog() { SetMenu(nullptr); }

void CYPopMenuDialog::SetMenu(CYMenu* menu) {
  if (menu) menu->AddRef();
  if (m_menu) m_menu->Release();
  m_menu = menu;
}

void CYPopMenuDialog::OnListCreated(CYListBox* list) {
  if (!m_menu) return;
  if (CYWindow* listener = GetListener()) listener->UpdateMenu(m_menu);
  list->SetRedraw(0);
  list->StopAnimation();
  int widest = 0, total = 0;
  for (int i = 0; i < m_menu->GetItemCount(); ++i) {
    YMenuItem* item = m_menu->GetItem(i);
    uint32_t bits;
    if (item->flags & YMI_GROUP) {
      bits = 0x52;
    } else if (item->flags & YMI_CHECK) {
      bits = 0x1012;
    } else if (item->flags & YMI_RADIO) {
      bits = 0x3012;
    } else if (item->flags & YMI_SUBMENU) {
      bits = 0x5012;
    } else {
      bits = 0x12;
    }
    if (item->flags & YMI_CHECKED) bits |= YLI_CHECKED;
    if (item->flags & YMI_DISABLED) bits |= YLI_DISABLED;
    const int row = list->AddItem(bits);
    if (row < 0) continue;
    list->SetItemText(row, item->text, -1, nullptr, -1);
    list->SetItemData(row, reinterpret_cast<uintptr_t>(item));
    if (YListItem* li = list->GetItem(row)) {
      if (li->width > widest) widest = static_cast<int>(li->width);
      total += static_cast<int>(li->height);
    }
  }
  if (GetPlacement() != 0) Content().SetMaxSize(widest, total);
  list->SetRedraw(1);
}

void CYPopMenuDialog::OnItemChosen(int row) {
  if (uintptr_t item = Content().List().GetItemData(row))
    Close(YDR_CANCEL, static_cast<intptr_t>(item));
}

int CYPopMenuDialog::PostResult(intptr_t result, intptr_t data) {
  const int posted = CYDialog::PostResult(result, data);
  auto* item = reinterpret_cast<YMenuItem*>(data);
  CYWindow* listener = GetListener();
  if (!item || !listener) return posted;
  if ((item->flags & YMI_SUBMENU) && item->subMenu) {
    item->subMenu->AddRef();
    if (!PostUiCallback(item->subMenu, reinterpret_cast<uintptr_t>(listener),
                        reinterpret_cast<uintptr_t>(GetRuntimeClass()), OpenSubMenu, kHandOverMs))
      item->subMenu->Release();
  } else {
    // A copy of the id: the item goes with the menu, and the menu may go with this dialog.
    PostUiCallback(listener, static_cast<uintptr_t>(item->commandId), 0, SendCommand, kHandOverMs);
  }
  return posted;
}

void CYPopMenuDialog::SendCommand(void* target, uintptr_t commandId, uintptr_t) {
  static_cast<CYWindow*>(target)->OnTitleCommand(static_cast<intptr_t>(commandId));
}

void CYPopMenuDialog::OpenSubMenu(void* target, uintptr_t listener, uintptr_t runtimeClass) {
  auto* menu = static_cast<CYMenu*>(target);
  auto* cls = reinterpret_cast<const YRuntimeClass*>(runtimeClass);
  CYObject* object = cls->CreateObject();
  if (object && object->IsKindOf(YRUNTIME_CLASS(CYPopMenuDialog))) {
    auto* dialog = static_cast<CYPopMenuDialog*>(object);
    dialog->EnableRefCount();
    dialog->SetMenu(menu);
    if (dialog->Setup(nullptr, nullptr, nullptr, nullptr)) {
      dialog->SetListener(reinterpret_cast<CYWindow*>(listener));
      dialog->AddRef();
      if (!dialog->Show()) dialog->Destroy();
      dialog->Release();
    } else {
      delete dialog;
    }
  } else {
    delete object;
  }
  menu->Release();
}
