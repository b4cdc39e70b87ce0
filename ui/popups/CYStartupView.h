// The first view: the start-up picture over the whole view, shown before the application's views
// exist. 500 ms after its first paint the application makes its views and the first real view
// takes over this view's window; this view is then deleted.
#pragma once

#include <cstdint>

#include "ui/views/CYView.h"

class CYImage;

class CYStartupView : public CYView {
  YDECLARE_CLASS(CYStartupView)

 public:
  // Takes the image (may be null); reference counted.
  explicit CYStartupView(CYImage* image);
  ~CYStartupView() override;

  // The flags passed in are ignored: no title bar, and full screen when the view-bar table says so.
  int Setup(uint32_t viewFlags, uint32_t viewId) override;
  int OnBack() override { return 1; }
  CYContainer* GetContent() override { return nullptr; }
  void Destroy() override { CYView::Destroy(); }
  void LoadDefaults(uint32_t style) override { CYView::LoadDefaults(style); }
  int OnCreate() override;
  void OnDestroy() override { CYView::OnDestroy(); }
  void OnPaint(CYCanvas* canvas) override;

  const CYImage* GetImage() const { return m_image; }

 private:
  static void HandOver(void* target, uintptr_t, uintptr_t);

  CYImage* m_image;
  int m_posted = 0;
};

// Loads "StartupL.png" (landscape) or "Startup.png" and registers a start-up view holding it as
// the first view; null when the picture cannot be loaded.
CYStartupView* CreateStartupView(uint32_t viewId);
// The first real view (view-array entry 1) takes over the start-up view's window while the
// start-up view is the only view shown; the start-up view is deleted. False, changing nothing,
// otherwise.
bool SwapStartupView();
