/*
 * The empty face reports 0 x 0 and leaves restRect untouched, so it takes no room even when it
 * carries margins.
 */
#include "ui/drawables/CYFaceDrawable.h"

YIMPLEMENT_CLASS(CYFaceDrawable, CYDrawable)
YIMPLEMENT_CREATABLE(CYNullDrawable, CYFaceDrawable)

void CYNullDrawable::GetSize(YSize* size) {
  if (size) *size = YSize{0, 0};
}

void CYNullDrawable::Draw(CYCanvas*, const YRect*, YRect*) {}

CYDrawable* CYNullDrawable::Clone() { return CloneDrawable(this, true); }

int CYNullDrawable::CopyFrom(const CYDrawable* other) {
  return SameClass(other) ? CopyBase(other) : 0;
}
