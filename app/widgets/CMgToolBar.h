// The main screen's vertical tab bar: a tool bar whose tabs carry the download count of their
// folder as a badge, with the last (help) tab kept at the bottom. A tab's user data is its
// folder's catalogue item (SongInfo**), or 0.
#pragma once

#include "ui/controls/CYToolBar.h"

class CMgToolBar : public CYToolBar {
  YDECLARE_CLASS(CMgToolBar)

 public:
  CMgToolBar() = default;
  ~CMgToolBar() override;

  void LoadDefaults(uint32_t style) override;
  int Layout(const YSize* size, uint32_t flags) override;
  void DrawItem(CYCanvas* canvas, YButtonItem* item, const YRect* rect) override;

  CYDrawable* GetBadgeFace() const { return m_badgeFace; }
  CYDrawable* GetBadgeText() const { return m_badgeText; }

 private:
  CYDrawable* m_badgeFace = nullptr;
  CYDrawable* m_badgeText = nullptr;
};
