/*
 * Shows instrument families in one list and the chosen family's instruments in another. A
 * selection notice from the family list reaches OnCommand, which refills the instruments, so code
 * that selects a family relies on that notice before it selects an instrument. Rows carry raw
 * pointers into the instrument list, which must outlive them. m_program holds the program set by
 * the caller until Back replaces it with the chosen one and reports it.
 */
#include "app/select/CSelectProgramContainer.h"

#include "app/select/MainScreenReport.h"
#include "app/select/SelectScreenIds.h"
#include "base/ini/YIniList.h"
#include "base/text/StrNumber.h"
#include "songs/InstrumentList.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/images/CYImgList.h"
#include "ui/images/ImageCache.h"
#include "ui/views/CYView.h"

YIMPLEMENT_CLASS(CSelectProgramContainer, CYContainer)

namespace {

const YWCHAR* const kDrawableFile = u"MgDrawable.xml";
constexpr uint32_t kRowsStyle = 0;
constexpr uint32_t kRowFlags = YLI_BORROWED_TEXT;
constexpr int kImageTypePng = 2;
constexpr int kImageFlags = 0x100;

// Gives back the pointer that FillFamilies stored in the row; both casts must name the same type.
const YIniSectionW* FamilyAt(const CYListBox& list, int row) {
  return reinterpret_cast<const YIniSectionW*>(list.GetItemData(row));
}

const YIniKeyW* InstrumentAt(const CYListBox& list, int row) {
  return reinterpret_cast<const YIniKeyW*>(list.GetItemData(row));
}

void CreateList(CYListBox& list, uint32_t id, CYWindow* parent) {
  list.SetBkgndDrawable(GetDrawable(kDrawableFile, "MgProgramListBkgnd"));
  list.SetFaceDrawable(GetDrawable(kDrawableFile, "MgProgramListFace"));
  list.SetText1Drawable(GetDrawable(kDrawableFile, "MgProgramListText"));
  list.Create(kRowsStyle, id, parent, kSelectListFlags);
}

}  // namespace

void CSelectProgramContainer::SetProgram(int program) {
  m_program = program;
  SelectProgram();
}

int CSelectProgramContainer::OnCreate() {
  if (!CYContainer::OnCreate()) return 0;
  CreateList(m_families, kSelectListId, this);
  CreateList(m_instruments, kSelectSecondListId, this);
  // Needs both lists created, since it adds rows to one and a later selection there fills the
  // other.
  FillFamilies();
  return 1;
}

void CSelectProgramContainer::FillFamilies() {
  m_families.DeleteAllItems();
  CYImgList* icons = GetCachedImgListGrid(1, 17, u"Program.png", kImageTypePng, kImageFlags);
  for (const YIniSectionW* family = GetInstrumentFamilies(); family; family = family->next) {
    const int row = m_families.AddItem(kRowFlags);
    if (row < 0) break;
    m_families.SetItemText(row, family->Name(), -1, nullptr, 0);
    // The row number is also the picture number, so the families have to come in the order of the
    // pictures in Program.png.
    if (icons) m_families.SetItemIcon(row, icons, row);
    m_families.SetItemData(row, reinterpret_cast<uintptr_t>(family));
  }
}

void CSelectProgramContainer::FillInstruments() {
  // Emptied before the family is looked up, so that with no family chosen no old instruments
  // remain.
  m_instruments.DeleteAllItems();
  const YIniSectionW* family = FamilyAt(m_families, m_families.GetCurSel());
  if (!family) return;
  for (const YIniKeyW* instrument = family->firstKey; instrument; instrument = instrument->next) {
    const int row = m_instruments.AddItem(kRowFlags);
    if (row < 0) break;
    m_instruments.SetItemText(row, instrument->Name(), -1, nullptr, 0);
    m_instruments.SetItemData(row, reinterpret_cast<uintptr_t>(instrument));
  }
  // Starts each family on its first instrument; SelectProgram moves on from there when it is
  // looking for a certain program.
  m_instruments.SetCurSel(0, 0);
}

void CSelectProgramContainer::SelectProgram() {
  for (int f = 0; f < m_families.GetItemCount(); ++f) {
    const YIniSectionW* family = FamilyAt(m_families, f);
    int i = 0;
    // Counts keys in the order FillInstruments adds them, so i is also the instrument's row. If
    // the third key of a family matches, i is 2.
    for (const YIniKeyW* k = family ? family->firstKey : nullptr; k; k = k->next, ++i) {
      // The first match ends the search, so a program listed twice selects its earlier place. With
      // no match both selections stay as they are.
      if (StrToIntW(k->value) != m_program) continue;
      // A new family refills the instruments through its selection notice.
      m_families.SetCurSel(f, 0);
      m_instruments.SetCurSel(i, 0);
      return;
    }
  }
}

void CSelectProgramContainer::OnSize() {
  CYContainer::OnSize();
  YRect client;
  if (GetClientRect(&client)) {
    // Leaves a gap of 4 pixels between the lists: for a client from 0 to 400 the left one ends at
    // 198 and the right one starts at 202.
    const int middle = (client.left + client.right) / 2;
    const YRect left{client.left, client.top, middle - 2, client.bottom};
    const YRect right{middle + 2, client.top, client.right, client.bottom};
    m_families.Move(&left);
    m_instruments.Move(&right);
  }
  SelectProgram();
}

void CSelectProgramContainer::OnCommand(uint32_t id, int code, intptr_t param) {
  if (id == kSelectListId && code == YLBN_SELCHANGE) FillInstruments();
  CYContainer::OnCommand(id, code, param);
}

void CSelectProgramContainer::OnTitleCommand(intptr_t param) {
  if (param != kSelectProgramBack) return;
  // With no family selected, the program from SetProgram is reported unchanged.
  if (m_families.GetCurSel() >= 0) {
    if (const YIniKeyW* instrument = InstrumentAt(m_instruments, m_instruments.GetCurSel()))
      m_program = StrToIntW(instrument->value);
  }
  ReportToMainScreen(kSelectProgramViewId, static_cast<int>(kSelectProgramBack), m_program);
  if (CYView* view = GetView()) view->Close();
}

// Takes the same way as the title's Back button, so the choice is reported here too. The 1 says
// that Back was handled and the view need not close itself.
int CSelectProgramContainer::OnBack() {
  OnTitleCommand(kSelectProgramBack);
  return 1;
}
