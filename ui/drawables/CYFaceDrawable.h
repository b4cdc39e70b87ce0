// Faces: the drawables that paint a control's background or frame (what windows accept as their
// background), and the empty face.
#pragma once

#include "ui/drawables/CYDrawable.h"

class CYFaceDrawable : public CYDrawable {
  YDECLARE_CLASS(CYFaceDrawable)
};

// Measures 0 x 0 and draws nothing.
class CYNullDrawable : public CYFaceDrawable {
  YDECLARE_CLASS(CYNullDrawable)

 public:
  void GetSize(YSize* size) override;
  void Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) override;
  // Counted from 0.
  CYDrawable* Clone() override;
  int CopyFrom(const CYDrawable* other) override;
};
