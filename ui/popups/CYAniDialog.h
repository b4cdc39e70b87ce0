// The frame movement of a dialog that shows or hides: the frame rectangle goes from a start to an
// end rectangle along an easing curve; a hiding dialog finishes (result, destruction) at the end.
#pragma once

#include "base/core/YRect.h"
#include "ui/animations/CYAnimate.h"

class CYDialog;

class CYAniDialog : public CYAnimate {
  YDECLARE_CLASS(CYAniDialog)

 public:
  explicit CYAniDialog(CYDialog* dialog);

  void SetEasing(int kind) { m_easing = kind; }
  void SetCloseAtEnd(int flag) { m_closeAtEnd = flag; }
  void SetRects(const YRect& start, const YRect& end) {
    m_start = start;
    m_end = end;
  }

  void OnBegin() override;
  void OnFrame(int perMille) override;
  void OnFinish() override;

 private:
  // The dialog while it still has its record; null otherwise.
  CYDialog* Target() const;
  void MoveFrame(const YRect& frame) const;

  int m_closeAtEnd = 0;
  int m_easing = 0;
  YRect m_start{0, 0, 0, 0};
  YRect m_end{0, 0, 0, 0};
};
