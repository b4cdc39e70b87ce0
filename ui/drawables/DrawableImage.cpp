/*
 * Holds one counted picture and answers which part of it a state shows and how large it is. An
 * image list is stored through the same pointer as a plain image, with m_isList telling them
 * apart; casts back to CYImgList depend on that flag. SetImage resets the flag and cells, while
 * the source rectangle is separate and survives a change of picture.
 */
#include "ui/drawables/DrawableImage.h"

#include "ui/images/CYImage.h"
#include "ui/images/CYImgList.h"

YDrawableImage::YDrawableImage()
    : m_image(nullptr),
      m_isList(false),
      m_hasSrcRect(false),
      m_srcRect{0, 0, 0, 0},
      m_cells{-1, -1, -1, -1} {}

YDrawableImage::~YDrawableImage() { SetImage(nullptr); }

void YDrawableImage::SetImage(CYImage* image) {
  // The new reference first: the old and the new image may be the same object.
  if (image) image->AddRef();
  if (m_image) m_image->Release();
  m_image = image;
  m_isList = false;
  for (int& cell : m_cells) cell = -1;
}

void YDrawableImage::SetImgList(CYImgList* list, const int* cells) {
  // Must run first, because SetImage clears the list flag and the cells set below.
  SetImage(list);
  m_isList = list != nullptr;
  for (int i = 0; i < YDSI_COUNT; ++i) m_cells[i] = cells && list ? cells[i] : -1;
}

void YDrawableImage::SetSrcRect(const YRect* rect) {
  // A rectangle such as 5..5 has no area and turns the source rectangle off.
  m_hasSrcRect = rect && rect->right > rect->left && rect->bottom > rect->top;
  m_srcRect = m_hasSrcRect ? *rect : YRect{0, 0, 0, 0};
}

void YDrawableImage::CopyFrom(const YDrawableImage& other) {
  // Copying onto itself would otherwise lose the cells: SetImage blanks m_cells before SetImgList
  // reads them.
  if (&other == this) return;
  if (other.m_isList) {
    SetImgList(static_cast<CYImgList*>(other.m_image), other.m_cells);
  } else {
    SetImage(other.m_image);
  }
  m_hasSrcRect = other.m_hasSrcRect;
  m_srcRect = other.m_srcRect;
}

// The normal cell decides for the whole set. With a normal cell of -1 the list is shown like a
// plain image, even if other states have cells.
bool YDrawableImage::UsesCells() const { return m_isList && m_cells[YDSI_NORMAL] >= 0; }

int YDrawableImage::GetSource(int stateIndex, YRect* source) const {
  if (!m_image || !source || stateIndex < 0 || stateIndex >= YDSI_COUNT) return 0;
  if (UsesCells())
    return static_cast<const CYImgList*>(m_image)->GetCellRect(m_cells[stateIndex], source);
  if (m_hasSrcRect) {
    *source = m_srcRect;
  } else {
    *source = YRect{0, 0, m_image->GetWidth(), m_image->GetHeight()};
  }
  return source->right > source->left && source->bottom > source->top;
}

void YDrawableImage::GetNaturalSize(int* width, int* height) const {
  int w = 0, h = 0;
  if (m_image && UsesCells()) {
    static_cast<const CYImgList*>(m_image)->GetCellSize(&w, &h);
  } else if (m_image && m_hasSrcRect) {
    w = m_srcRect.right - m_srcRect.left;
    h = m_srcRect.bottom - m_srcRect.top;
  } else if (m_image) {
    w = m_image->GetWidth();
    h = m_image->GetHeight();
  }
  if (width) *width = w;
  if (height) *height = h;
}
