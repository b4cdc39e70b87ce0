// The picture part that icon and image drawables share: an image or an image list with one
// reference held, an optional source rectangle and a cell per state.
#pragma once

#include "base/core/YRect.h"
#include "ui/drawables/YDrawableState.h"

class CYImage;
class CYImgList;

class YDrawableImage {
 public:
  YDrawableImage();
  ~YDrawableImage();
  YDrawableImage(const YDrawableImage&) = delete;
  YDrawableImage& operator=(const YDrawableImage&) = delete;

  // A plain image: every cell index -1. Null releases the current one.
  void SetImage(CYImage* image);
  // A list and its cells (normal, selected, pressed, disabled; null: all -1).
  void SetImgList(CYImgList* list, const int* cells);
  // Null, or a rectangle without area, clears it.
  void SetSrcRect(const YRect* rect);
  // Takes its own reference on the other's picture.
  void CopyFrom(const YDrawableImage& other);

  CYImage* GetImage() const { return m_image; }
  bool HasSrcRect() const { return m_hasSrcRect; }
  const YRect& GetSrcRect() const { return m_srcRect; }
  int GetCell(int stateIndex) const { return m_cells[stateIndex]; }

  // The part of the image that the state shows: the state's cell of a list whose normal cell is
  // set, else the source rectangle, else the whole image. 0 when there is nothing to show (no
  // image, or a cell outside the list).
  int GetSource(int stateIndex, YRect* source) const;
  // The size shown in the normal state, 0 x 0 without a picture.
  void GetNaturalSize(int* width, int* height) const;

 private:
  bool UsesCells() const;

  CYImage* m_image;
  bool m_isList;
  bool m_hasSrcRect;
  YRect m_srcRect;
  int m_cells[YDSI_COUNT];
};
