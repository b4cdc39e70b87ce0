// The list dialog: a list box as the content; a clicked row closes it with 2593 and the row. The
// pop-up menu fills the list from a CYMenu and sends the chosen command 100 ms after its result.
#pragma once

#include <cstdint>

#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"
#include "ui/listbox/CYListBox.h"

class CYMenu;

enum : uint32_t { YDLG_LIST_ID = 1000 };

class CYListDlgContainer : public CYDlgContainer {
  YDECLARE_CLASS(CYListDlgContainer)

 public:
  int OnCreate() override;
  void OnDestroy() override;
  // Without a maximum content size, no higher than the list's content.
  void Measure(YSize* size) override;
  void OnSize() override;
  void OnCommand(uint32_t id, int code, intptr_t param) override;

  CYListBox& List() { return m_list; }

 private:
  CYListBox m_list;
};

class CYListDialog : public CYDialog {
  YDECLARE_CLASS(CYListDialog)

 public:
  virtual void OnListCreated(CYListBox* list) { (void)list; }
  virtual void OnItemChosen(int row) { Close(YDN_LIST_CHOSEN, row); }

  int OnCreate() override;
  CYContainer* GetContent() override { return &m_content; }
  CYListDlgContainer& Content() { return m_content; }

 private:
  CYListDlgContainer m_content;
};

class CYPopMenuDialog : public CYListDialog {
  YDECLARE_CLASS(CYPopMenuDialog)

 public:
  ~CYPopMenuDialog() override;
  void SetMenu(CYMenu* menu);
  CYMenu* GetMenu() const { return m_menu; }

  void OnListCreated(CYListBox* list) override;
  void OnItemChosen(int row) override;
  int PostResult(intptr_t result, intptr_t data) override;

 private:
  static void SendCommand(void* target, uintptr_t commandId, uintptr_t);
  static void OpenSubMenu(void* target, uintptr_t listener, uintptr_t runtimeClass);

  CYMenu* m_menu = nullptr;
};
