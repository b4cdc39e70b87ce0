// Dialogs with a label over a bar: the waiting dialog shows the busy spinner beside its text, the
// progress dialog a determinate bar below its text.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/controls/CYLabel.h"
#include "ui/controls/CYProgressBar.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"

enum YProgressChildId : uint32_t { YDLG_LABEL_ID = 1990, YDLG_BAR_ID = 1992 };

// A label and a bar; the subclasses place them.
class CYBarDlgContainer : public CYDlgContainer {
  YDECLARE_CLASS(CYBarDlgContainer)

 public:
  explicit CYBarDlgContainer(uint32_t barStyle = 0);
  int OnCreate() override;
  void OnDestroy() override;

  CYLabel& Label() { return m_label; }
  CYProgressBar& Bar() { return m_bar; }

 protected:
  // The margin m and the width limit (four fifths of the smaller screen side).
  static int Margin();
  static int LimitWidth(int width);

 private:
  uint32_t m_barStyle;
  CYLabel m_label;
  CYProgressBar m_bar;
};

class CYWaitingContainer : public CYBarDlgContainer {
  YDECLARE_CLASS(CYWaitingContainer)

 public:
  CYWaitingContainer() : CYBarDlgContainer(1) {}
  void Measure(YSize* size) override;
  void OnSize() override;
};

class CYProgressContainer : public CYBarDlgContainer {
  YDECLARE_CLASS(CYProgressContainer)

 public:
  CYProgressContainer() : CYBarDlgContainer(0) {}
  void Measure(YSize* size) override;
  void OnSize() override;
};

class CYWaitingDialog : public CYDialog {
  YDECLARE_CLASS(CYWaitingDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYWaitingContainer& Content() { return m_content; }

 private:
  CYWaitingContainer m_content;
};

class CYProgressDialog : public CYDialog {
  YDECLARE_CLASS(CYProgressDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYProgressContainer& Content() { return m_content; }
  void SetPos(int position) { m_content.Bar().SetPos(position); }
  void SetRange(int minimum, int maximum) { m_content.Bar().SetRange(minimum, maximum); }

 private:
  CYProgressContainer m_content;
};

// A counted progress dialog, set up, shown and returned; null when Setup or Show fails (the
// dialog is then gone).
CYProgressDialog* ShowProgressDialog(const YWCHAR* text, const YWCHAR* title, const YWCHAR* text1,
                                     const YWCHAR* text2, int minimum, int maximum,
                                     uint32_t dialogId, CYWindow* listener);
// The texts as string-table ids; 0, or a string that loads empty, is none.
CYProgressDialog* ShowProgressDialogById(unsigned text, unsigned title, unsigned text1,
                                         unsigned text2, int minimum, int maximum,
                                         uint32_t dialogId, CYWindow* listener);
