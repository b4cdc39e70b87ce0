// A face drawn from a picture stretched over the rectangle: a nine-patch (with or without a
// fixed middle piece), or the picture tiled when it has no nine-patch.
#pragma once

#include "ui/drawables/CYFaceDrawable.h"
#include "ui/drawables/DrawableImage.h"

// Slots of the nine-patch values.
enum YNinePatchValue {
  YNP_LEFT = 0,
  YNP_TOP,
  YNP_RIGHT,
  YNP_BOTTOM,
  YNP_MIDDLE_WIDTH,
  YNP_MIDDLE_HEIGHT,
  YNP_COUNT
};

class CYImageDrawable : public CYFaceDrawable {
  YDECLARE_CLASS(CYImageDrawable)

 public:
  CYImageDrawable();

  void GetSize(YSize* size) override;
  void Draw(CYCanvas* canvas, const YRect* rect, YRect* restRect) override;
  // Not counted: the caller deletes it.
  CYDrawable* Clone() override;
  int CopyFrom(const CYDrawable* other) override;

  void SetImage(CYImage* image) { m_picture.SetImage(image); }
  void SetImgList(CYImgList* list, const int* cells) { m_picture.SetImgList(list, cells); }
  void SetSrcRect(const YRect* rect) { m_picture.SetSrcRect(rect); }
  // values: left, top, right, bottom, middle width, middle height (-1 = none); null: no
  // nine-patch.
  void SetNinePatch(const int* values, int hasCenter);
  const YDrawableImage& GetPicture() const { return m_picture; }
  int GetNinePatch(int slot) const { return m_patch[slot]; }
  int HasCenter() const { return m_hasCenter; }

 private:
  bool HasNinePatch() const;
  bool HasMiddle() const;
  // An inset as drawn: -1 (none) counts as 0.
  int Inset(int slot) const { return m_patch[slot] > 0 ? m_patch[slot] : 0; }

  YDrawableImage m_picture;
  int m_patch[YNP_COUNT];
  int m_hasCenter;
};
