// The alert box: a message under an optional title, with up to three buttons.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/controls/CYLabel.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"

enum : uint32_t { YDLG_MESSAGE_ID = 1990 };

// One message label, padded, at least 6 mm high.
class CYAlertContainer : public CYDlgContainer {
  YDECLARE_CLASS(CYAlertContainer)

 public:
  int OnCreate() override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnSize() override;

  CYLabel& Label() { return m_label; }

 private:
  CYLabel m_label;
};

class CYAlertDialog : public CYDialog {
  YDECLARE_CLASS(CYAlertDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYAlertContainer& Content() { return m_content; }

 private:
  CYAlertContainer m_content;
};

// The width a popup's content may take: at most four fifths of the smaller screen side.
int LimitPopupWidth(int width);

// Shows a counted alert over the top view; any text may be null. The listener (may be null) hears
// the result as of every dialog. 1 when shown; 0 otherwise, with nothing left behind.
int ShowAlertBox(const YWCHAR* message, const YWCHAR* title, const YWCHAR* text1,
                 const YWCHAR* text2, const YWCHAR* text3, uint32_t dialogId, CYWindow* listener);
