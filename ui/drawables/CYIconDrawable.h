// A picture drawn unscaled: an image, its source rectangle, or a cell of an image list per
// state, placed by the alignment bits of the state word.
#pragma once

#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/DrawableImage.h"

class CYIconDrawable : public CYDrawable {
  YDECLARE_CLASS(CYIconDrawable)

 public:
  void GetSize(YSize* size) override;
  void Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) override;
  // Not counted: the caller deletes it.
  CYDrawable* Clone() override;
  int CopyFrom(const CYDrawable* other) override;

  void SetImage(CYImage* image) { m_picture.SetImage(image); }
  void SetImgList(CYImgList* list, const int* cells) { m_picture.SetImgList(list, cells); }
  void SetSrcRect(const YRect* rect) { m_picture.SetSrcRect(rect); }
  const YDrawableImage& GetPicture() const { return m_picture; }

 private:
  YDrawableImage m_picture;
};
