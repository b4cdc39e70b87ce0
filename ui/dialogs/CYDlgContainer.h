// The content of a dialog: a container without backgrounds of its own that can cap the size its
// dialog gives it.
#pragma once

#include "ui/views/CYContainer.h"

class CYDialog;

class CYDlgContainer : public CYContainer {
  YDECLARE_CLASS(CYDlgContainer)

 public:
  CYDlgContainer();

  int OnCreate() override;
  // With both maximum dimensions positive, each dimension is lowered to its maximum.
  void Measure(YSize* size) override;
  // The dialog's frame is the background.
  void OnPaint(CYCanvas* canvas) override;

  void SetMaxSize(int width, int height);
  int GetMaxWidth() const { return m_maxWidth; }
  int GetMaxHeight() const { return m_maxHeight; }
  CYDialog* GetDialog() const;

 private:
  int m_maxWidth;
  int m_maxHeight;
};
