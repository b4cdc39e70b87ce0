// A determinate bar from a minimum to a maximum, or (style 1) a busy spinner: one image shared
// by every spinner, turned 30 degrees every 100 ms.
#pragma once

#include <cstdint>

#include "ui/windows/CYWindow.h"

struct _YTimerItem;
class CYImage;

enum YProgressStyle : uint32_t {
  YPBS_BUSY = 1,
};

class CYProgressBar : public CYWindow {
  YDECLARE_CLASS(CYProgressBar)

 public:
  CYProgressBar() = default;
  ~CYProgressBar() override;

  // A busy bar loads the shared spinner image when no spinner holds it and starts turning.
  int OnCreate() override;
  // Stops the turning and lets go of the shared image (any other spinner then draws nothing
  // until a spinner is created again).
  void OnDestroy() override;
  // A busy bar with an image is the image's size; anything else keeps the size offered.
  void Measure(YSize* size) override;
  void OnPaint(CYCanvas* canvas) override;

  // The smaller is the minimum; the position is clamped into the range.
  void SetRange(int a, int b);
  void SetPos(int value);
  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  int GetPos() const { return m_pos; }
  int GetAngle() const { return m_angle; }
  bool IsBusy() const { return (GetStyle() & YPBS_BUSY) != 0; }

  // The x where the filled part ends in a client area from left to right; left when the range
  // is empty.
  int SplitColumn(int left, int right) const;
  // The spinner image while some spinner holds it.
  static CYImage* GetSpinnerImage();

 private:
  static void OnSpinTimer(void* user);
  void StopSpinning();
  void PaintBar(CYCanvas* canvas, const YRect& client);
  void PaintSpinner(CYCanvas* canvas, const YRect& client);

  int m_min = 0;
  int m_max = 100;
  int m_pos = 0;
  _YTimerItem* m_timer = nullptr;
  int m_angle = 0;
};
