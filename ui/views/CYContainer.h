// The content of a view: a child window that fills the view below its title bar, painted with
// the portrait or the landscape background by the device's orientation.
#pragma once

#include <cstdint>

#include "ui/windows/CYWindow.h"

class CYView;

class CYContainer : public CYWindow {
  YDECLARE_CLASS(CYContainer)

 public:
  CYContainer();
  ~CYContainer() override;

  // --- own virtual operations, in slot order ---
  // Remembers the view, then makes the window (id = the view id, parent = the view).
  virtual int AttachToView(CYView* view, uint32_t flags);
  // The back key; 0: not handled.
  virtual int OnBack() { return 0; }

  void Destroy() override;
  void OnDestroy() override;
  void LoadDefaults(uint32_t style) override;
  void OnPaint(CYCanvas* canvas) override;

  CYView* GetView() const { return m_view; }
  // For the view's LoadDefaults: the view before any window exists.
  void SetView(CYView* view) { m_view = view; }
  // A face drawable (one reference taken) or null; anything else is refused with 0.
  int SetPortraitBackground(CYDrawable* drawable);
  int SetLandscapeBackground(CYDrawable* drawable);
  CYDrawable* GetPortraitBackground() const { return m_portrait; }
  CYDrawable* GetLandscapeBackground() const { return m_landscape; }

 private:
  CYView* m_view;
  CYDrawable* m_portrait;
  CYDrawable* m_landscape;
};
