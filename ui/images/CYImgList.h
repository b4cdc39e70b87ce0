// An image cut into a grid of equal cells; cell i lies at column i mod columns, row i div columns.
#pragma once

#include "base/core/YRect.h"
#include "ui/images/CYImage.h"

class CYImgList : public CYImage {
  YDECLARE_CLASS(CYImgList)

 public:
  // Scales the image and its cells together.
  int ScaleToDevice(int flags) override;

  // Cells of the given size (meant for an LD image: with flags exactly 0x800 they grow with
  // the variant chosen). 0 for a cell size <= 0 or a failed load.
  int LoadBySize(int cellWidth, int cellHeight, const YWCHAR* path, int type, int flags);
  // The given number of columns and rows. 0 for a count <= 0 or a failed load.
  int LoadGrid(int columns, int rows, const YWCHAR* path, int type, int flags);

  // 0 for a cell outside 0..count-1.
  int GetCellRect(int cell, YRect* rect) const;
  int GetCellPos(int cell, int* x, int* y) const;
  void GetCellSize(int* width, int* height) const;
  int GetCellCount() const { return m_count; }
  int GetColumns() const { return m_columns; }
  int GetRows() const { return m_rows; }

 private:
  void Cut(int cellWidth, int cellHeight, int columns, int rows);

  int m_cellWidth = 0;
  int m_cellHeight = 0;
  int m_columns = 0;
  int m_rows = 0;
  int m_count = 0;
};
