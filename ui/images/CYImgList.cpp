#include "ui/images/CYImgList.h"

YIMPLEMENT_CREATABLE(CYImgList, CYImage)

void CYImgList::Cut(int cellWidth, int cellHeight, int columns, int rows) {
  m_cellWidth = cellWidth;
  m_cellHeight = cellHeight;
  m_columns = columns;
  m_rows = rows;
  m_count = columns * rows;
}

int CYImgList::LoadBySize(int cellWidth, int cellHeight, const YWCHAR* path, int type, int flags) {
  if (cellWidth <= 0 || cellHeight <= 0 || !Load(path, type, flags)) return 0;
  // Counts and sizes come from data files: a cell larger than the image cuts nothing (and would
  // overflow when grown with the variant).
  if (cellWidth > GetWidth() || cellHeight > GetHeight()) return 0;
  if (flags == YIMG_AUTO) {
    // The variant's pixels: MD x 3/2, HD x 2, XHD x 3, XXHD x 4.
    const int bits = GetDensityFlags() & 0xff00;
    int num = 1, den = 1;
    if (bits & YIMG_MD) num = 3, den = 2;
    else if (bits & YIMG_HD) num = 2;
    else if (bits & YIMG_XHD) num = 3;
    else if (bits & YIMG_XXHD) num = 4;
    if (!(bits & YIMG_LD)) {
      cellWidth = cellWidth * num / den;
      cellHeight = cellHeight * num / den;
    }
  }
  if (GetWidth() / cellWidth == 0 || GetHeight() / cellHeight == 0) return 0;
  Cut(cellWidth, cellHeight, GetWidth() / cellWidth, GetHeight() / cellHeight);
  return 1;
}

int CYImgList::LoadGrid(int columns, int rows, const YWCHAR* path, int type, int flags) {
  if (columns <= 0 || rows <= 0 || !Load(path, type, flags)) return 0;
  // More columns or rows than pixels would give empty cells (and a count that overflows).
  if (columns > GetWidth() || rows > GetHeight()) return 0;
  Cut(GetWidth() / columns, GetHeight() / rows, columns, rows);
  return 1;
}

int CYImgList::ScaleToDevice(int flags) {
  int d = 0, s = 0;
  int ok = ScaleBy(flags, &d, &s);
  if (ok && d && s) {
    m_cellWidth = m_cellWidth * d / s;
    m_cellHeight = m_cellHeight * d / s;
    if (m_cellWidth < 1) m_cellWidth = 1;
    if (m_cellHeight < 1) m_cellHeight = 1;
  }
  return ok;
}

int CYImgList::GetCellRect(int cell, YRect* rect) const {
  int x = 0, y = 0;
  if (!rect || !GetCellPos(cell, &x, &y)) return 0;
  *rect = YRect{x, y, x + m_cellWidth, y + m_cellHeight};
  return 1;
}

int CYImgList::GetCellPos(int cell, int* x, int* y) const {
  if (cell < 0 || cell >= m_count || m_columns <= 0) return 0;
  if (x) *x = (cell % m_columns) * m_cellWidth;
  if (y) *y = (cell / m_columns) * m_cellHeight;
  return 1;
}

void CYImgList::GetCellSize(int* width, int* height) const {
  if (width) *width = m_cellWidth;
  if (height) *height = m_cellHeight;
}
