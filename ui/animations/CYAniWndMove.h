// Moves a set of windows from their start rectangles to their end rectangles (shown at the start).
// The windows are borrowed: they must outlive the animation or be taken out with Clear.
#pragma once

#include "base/containers/CYList.h"
#include "base/core/YRect.h"
#include "ui/animations/CYAnimate.h"

class CYAniWndMove : public CYAnimate {
  YDECLARE_CLASS(CYAniWndMove)

 public:
  struct Item {
    CYWindow* window;
    YRect start;
    YRect end;
  };

  CYAniWndMove();
  explicit CYAniWndMove(CYWindow* window);
  ~CYAniWndMove() override;

  // 0 when no room is left.
  int AddWindow(CYWindow* window, const YRect& start, const YRect& end);
  void Clear();
  int GetCount() const { return m_items.GetCount(); }

  void OnBegin() override;
  void OnFrame(int perMille) override;
  void OnFinish() override;

 private:
  CYListT<Item> m_items;
};
