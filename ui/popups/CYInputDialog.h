// The text input dialog: a prompt above an edit, with up to three buttons. Every result carries
// the text as it stands in the edit, a cancel too.
#pragma once

#include <cstdint>

#include "base/text/CYStringW.h"
#include "ui/controls/CYEdit.h"
#include "ui/controls/CYLabel.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"

enum : uint32_t { YDLG_EDIT_ID = 1993 };

class CYInputContainer : public CYDlgContainer {
  YDECLARE_CLASS(CYInputContainer)

 public:
  int OnCreate() override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnSize() override;

  CYLabel& Label() { return m_label; }
  CYEdit& Edit() { return m_edit; }
  // The text the edit starts with (it takes it at once when it exists).
  int SetInitialText(const YWCHAR* text, int length);
  const CYStringW& GetInitialText() const { return m_initial; }

 private:
  static void FocusEdit(void* target, uintptr_t hwnd, uintptr_t);

  CYLabel m_label;
  CYEdit m_edit;
  CYStringW m_initial;
};

class CYInputDialog : public CYDialog {
  YDECLARE_CLASS(CYInputDialog)

 public:
  CYInputDialog();

  CYContainer* GetContent() override { return &m_content; }
  CYInputContainer& Content() { return m_content; }
  // The prompt above the edit and the edit's first text.
  int SetPrompt(const YWCHAR* text) { return m_content.Label().SetText(text, -1); }
  int SetText(const YWCHAR* text) { return m_content.SetInitialText(text, -1); }
  // The text that the last button or cancel took from the edit; a result's value points at its
  // characters, which live as long as the dialog.
  const CYStringW& GetResultText() const { return m_result; }

  // Closes with 2561 to 2563 (2560 for any other n); the value is the result text in every case.
  void OnButton(int n) override;
  // Centred across, a third of the free height from the top.
  void Position(const YSize* frameSize, YPoint* position) override;

 private:
  CYInputContainer m_content;
  CYStringW m_result;
};
