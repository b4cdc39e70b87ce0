/*
 * Paints a face over the rectangle inside the margins, by split nine-patch, plain nine-patch or
 * tiling, in that order of preference. GetSize and Draw both read the insets through Inset, so an
 * unset slot counts as 0 in measuring and in painting. Paddings do not shrink the painted face,
 * just the room reported for content.
 */
#include "ui/drawables/CYImageDrawable.h"

#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/ShapePainter.h"

YIMPLEMENT_CREATABLE(CYImageDrawable, CYFaceDrawable)

CYImageDrawable::CYImageDrawable() : m_patch{-1, -1, -1, -1, -1, -1}, m_hasCenter(1) {}

CYDrawable* CYImageDrawable::Clone() { return CloneDrawable(this, false); }

int CYImageDrawable::CopyFrom(const CYDrawable* other) {
  if (!SameClass(other) || !CopyBase(other)) return 0;
  const auto* image = static_cast<const CYImageDrawable*>(other);
  m_picture.CopyFrom(image->m_picture);
  SetNinePatch(image->m_patch, image->m_hasCenter);
  return 1;
}

void CYImageDrawable::SetNinePatch(const int* values, int hasCenter) {
  // A null array resets the six slots to -1, which HasNinePatch reads as no nine-patch.
  for (int i = 0; i < YNP_COUNT; ++i) m_patch[i] = values ? values[i] : -1;
  m_hasCenter = hasCenter;
}

bool CYImageDrawable::HasNinePatch() const {
  // Relies on the four edge slots coming first in YNinePatchValue. An inset of 0 counts as set;
  // middle values alone do not make a nine-patch.
  for (int i = YNP_LEFT; i <= YNP_BOTTOM; ++i) {
    if (m_patch[i] >= 0) return true;
  }
  return false;
}

bool CYImageDrawable::HasMiddle() const {
  return m_patch[YNP_MIDDLE_WIDTH] >= 0 || m_patch[YNP_MIDDLE_HEIGHT] >= 0;
}

void CYImageDrawable::GetSize(YSize* size) {
  if (!size) return;
  int w = 0, h = 0;
  if (m_picture.GetImage() && HasNinePatch()) {
    w = Inset(YNP_LEFT) + Inset(YNP_RIGHT) + Inset(YNP_MIDDLE_WIDTH);
    h = Inset(YNP_TOP) + Inset(YNP_BOTTOM) + Inset(YNP_MIDDLE_HEIGHT);
  } else {
    m_picture.GetNaturalSize(&w, &h);
  }
  const int wanted = size->cx + m_padding.left + m_padding.right;
  const int wantedHeight = size->cy + m_padding.top + m_padding.bottom;
  // The larger of picture and padded content wins, then margins are added. Insets 4 and 4 with a
  // middle of 10 give 18; content 30 with paddings 2 and 2 gives 34, so the width is 34 plus
  // margins.
  size->cx = (w > wanted ? w : wanted) + m_margin.left + m_margin.right;
  size->cy = (h > wantedHeight ? h : wantedHeight) + m_margin.top + m_margin.bottom;
}

void CYImageDrawable::Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) {
  if (!rect) return;
  YRect target = *rect;
  DeflateMargin(&target);
  YRect source{};
  if (canvas && target.right > target.left && target.bottom > target.top &&
      m_picture.GetSource(StateIndex(), &source)) {
    CYImage* image = m_picture.GetImage();
    if (HasNinePatch() && HasMiddle()) {
      int patch[YNP_COUNT];
      for (int i = 0; i < YNP_COUNT; ++i) patch[i] = Inset(i);
      DrawNinePatchSplit(canvas, &target, image, &source, patch, -1, -1);
    } else if (HasNinePatch()) {
      DrawNinePatch(canvas, &target, image, &source, Inset(YNP_LEFT), Inset(YNP_RIGHT),
                    Inset(YNP_TOP), Inset(YNP_BOTTOM), m_hasCenter);
    } else {
      canvas->TileImage(target.left, target.top, target.right - target.left,
                        target.bottom - target.top, image, source.left, source.top,
                        source.right - source.left, source.bottom - source.top);
    }
  }
  // Both margins and paddings come off here, whether or not the face was painted, so content keeps
  // its place when the image is absent.
  DeflateRect(restRect);
}
