// Slides a view's side menu from one offset to another through SetMenuOffset, then tells the
// view with OnMenuShown.
#pragma once

#include "ui/animations/CYAnimate.h"

class CYView;

class CYAniViewMenuCtrl : public CYAnimate {
  YDECLARE_CLASS(CYAniViewMenuCtrl)

 public:
  CYAniViewMenuCtrl(CYView* view, int from, int to);
  void OnBegin() override;
  void OnFrame(int perMille) override;
  void OnFinish() override;

 private:
  CYView* m_view;
  int m_from;
  int m_to;
};
