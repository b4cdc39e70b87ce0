// The toast: a short message without title or buttons that closes by itself after a while, on a
// release outside it, or when the next toast comes. At most one is current.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "ui/controls/CYLabel.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYDlgContainer.h"

enum YToastPosition { YTOAST_BOTTOM = 0, YTOAST_CENTRE = 1, YTOAST_TOP = 2 };

class CYToastContainer : public CYDlgContainer {
  YDECLARE_CLASS(CYToastContainer)

 public:
  int OnCreate() override;
  void OnDestroy() override;
  void Measure(YSize* size) override;
  void OnSize() override;

  CYLabel& Label() { return m_label; }
  int GetPositionKind() const { return m_position; }
  void SetPositionKind(int kind) { m_position = kind; }

 private:
  CYLabel m_label;
  int m_position = YTOAST_BOTTOM;
};

class CYToastDialog : public CYDialog {
  YDECLARE_CLASS(CYToastDialog)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CYToastContainer& Content() { return m_content; }
  void SetPosition(int kind) { m_content.SetPositionKind(kind); }

  // Centred; 10 mm below the top (2), in the middle (1) or 10 mm above the bottom (others).
  void Position(const YSize* frameSize, YPoint* position) override;
  // Also lets go of the current-toast reference when this is the current toast.
  int PostResult(intptr_t result, intptr_t data) override;

 private:
  CYToastContainer m_content;
};

// Closes the current toast and shows the text for durationMs; 1 when shown.
int ShowToast(const YWCHAR* text, uint32_t durationMs, int position);
// The toast on screen now, or null.
CYToastDialog* GetCurrentToast();
