// Scrolls a window's content from one offset pair to another; the end reports scrolling ended.
#pragma once

#include "ui/animations/CYAnimate.h"

class CYAniScroll : public CYAnimate {
  YDECLARE_CLASS(CYAniScroll)

 public:
  CYAniScroll() = default;
  explicit CYAniScroll(CYWindow* window) : CYAnimate(window) {}

  void SetScroll(int startX, int endX, int startY, int endY);

  void OnBegin() override;
  // An axis whose start and end are equal is left as it is until the end.
  void OnFrame(int perMille) override;
  // The end offsets, then the window's OnScroll (52, end x, end y).
  void OnFinish() override;

 private:
  int m_startX = 0;
  int m_endX = 0;
  int m_startY = 0;
  int m_endY = 0;
};
