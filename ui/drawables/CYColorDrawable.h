// A face painted by the shape painter: a fill per state, optionally framed by a border whose
// colour also follows the state.
#pragma once

#include <cstdint>

#include "ui/drawables/CYFaceDrawable.h"
#include "ui/graphics/YFillStyle.h"

class CYColorDrawable : public CYFaceDrawable {
  YDECLARE_CLASS(CYColorDrawable)

 public:
  CYColorDrawable();

  void GetSize(YSize* size) override;
  void Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) override;
  // Not counted: the caller deletes it.
  CYDrawable* Clone() override;
  int CopyFrom(const CYDrawable* other) override;

  // state: a state word (its disabled, pressed or selected bit picks the slot).
  void SetStateFill(uint32_t state, const YFillStyle* fill);
  // width <= 0: no border. colours: normal, selected, pressed, disabled (null keeps them).
  void SetBorder(int width, const uint32_t* colours);
  const YFillStyle& GetStateFill(int stateIndex) const { return m_fills[stateIndex]; }
  int GetBorderWidth() const { return m_borderWidth; }
  uint32_t GetBorderColor(int stateIndex) const { return m_borderColours[stateIndex]; }

 private:
  YFillStyle m_fills[YDSI_COUNT];
  int m_borderWidth;
  uint32_t m_borderColours[YDSI_COUNT];
};
