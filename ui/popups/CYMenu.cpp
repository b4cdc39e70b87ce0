#include "ui/popups/CYMenu.h"

#include "base/containers/CYArray.h"
#include "base/core/Memory.h"
#include "base/text/StrFunctionsW.h"

YIMPLEMENT_CREATABLE(CYMenu, CYObject)

CYMenu::CYMenu() : m_items(new CYArray(sizeof(YMenuItem), 8)) {}

CYMenu::~CYMenu() {
  for (int i = 0; i < GetItemCount(); ++i) {
    YMenuItem* item = GetItem(i);
    MemFree(item->text);
    if (item->subMenu) item->subMenu->Release();
  }
  delete m_items;
}

int CYMenu::AppendItem(int commandId, int flags, const YWCHAR* text, CYMenu* subMenu) {
  YWCHAR* copy = nullptr;
  if (text && !(copy = StrDupW(text))) return 0;
  auto* item = static_cast<YMenuItem*>(m_items->Add());
  if (!item) {
    MemFree(copy);
    return 0;
  }
  *item = YMenuItem{commandId, flags, subMenu, copy};
  if (subMenu) subMenu->AddRef();
  return 1;
}

int CYMenu::GetItemCount() const { return m_items->GetCount(); }

YMenuItem* CYMenu::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? static_cast<YMenuItem*>(m_items->GetAt(index))
                                              : nullptr;
}
