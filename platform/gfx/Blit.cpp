#include "platform/gfx/Blit.h"

#include <cstring>
#include <vector>

#include "platform/gfx/PixelMath.h"

namespace plat {

namespace {

inline uint32_t ReadPixel(const uint8_t* row, int x, int bytesPerPixel) {
  if (bytesPerPixel == 4) return reinterpret_cast<const uint32_t*>(row)[x];
  const uint8_t* p = row + x * 3;
  return 0xff000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

inline void WritePixel(uint8_t* row, int x, int bytesPerPixel, uint32_t pixel) {
  if (bytesPerPixel == 4) {
    reinterpret_cast<uint32_t*>(row)[x] = pixel;
    return;
  }
  uint8_t* p = row + x * 3;
  p[0] = uint8_t(pixel);
  p[1] = uint8_t(pixel >> 8);
  p[2] = uint8_t(pixel >> 16);
}

// The destination rectangle in surface pixels, cut to the clip and to where the 1:1 source
// exists. `offset` receives source minus destination.
bool VisibleOneToOne(const Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX,
                     int srcY, Rect* visible, Point* offset) {
  if (!src.IsValid() || w <= 0 || h <= 0) return false;
  Point at = dst.ToSurface(x, y);
  Rect target = MakeRect(at.x, at.y, w, h);
  Rect source = MakeRect(at.x - srcX, at.y - srcY, src.Width(), src.Height());
  *visible = Intersect(Intersect(target, dst.ClipBox()), source);
  *offset = Point{srcX - at.x, srcY - at.y};
  return true;
}

void OverRow(uint8_t* dstRow, int dstBytes, const uint32_t* srcRow, int count) {
  if (dstBytes == 4) {
    auto* d = reinterpret_cast<uint32_t*>(dstRow);
    for (int i = 0; i < count; ++i) d[i] = Over(srcRow[i], d[i]);
    return;
  }
  for (int i = 0; i < count; ++i) WritePixel(dstRow, i, 3, Over(srcRow[i], ReadPixel(dstRow, i, 3)));
}

// Source index of each destination index along one axis for nearest sampling, exactly as a
// 16.16 fixed-point scale transform walks it: the first visible centre is transformed with
// rounding, then the step is added per pixel, and a position on a pixel edge takes the lower
// pixel. -1 marks a position outside the source surface.
void NearestIndexes(int dstStart, int first, int count, int dstSize, int srcStart, int srcSize,
                    int srcLimit, std::vector<int>* out) {
  const int64_t step = (int64_t{srcSize} << 16) / dstSize;
  int64_t centre = (int64_t{first - dstStart} << 16) + 0x8000;
  int64_t pos = ((step * centre + 0x8000) >> 16) + (int64_t{srcStart} << 16) - 1;
  out->resize(count);
  for (int i = 0; i < count; ++i, pos += step) {
    int64_t index = pos >> 16;
    (*out)[i] = (index >= 0 && index < srcLimit) ? int(index) : -1;
  }
}

// Per destination index along one axis: the source pixels its area covers and their weights in
// 1/65536 of a pixel.
struct Contribution {
  int first;  // index into the weights
  int count;
};

void AreaWeights(int dstSize, int srcStart, int srcSize, int srcLimit,
                 std::vector<Contribution>* spans, std::vector<std::pair<int, int>>* weights) {
  spans->resize(dstSize);
  weights->clear();
  for (int i = 0; i < dstSize; ++i) {
    int64_t begin = (int64_t{i} * srcSize << 16) / dstSize;
    int64_t end = (int64_t{i + 1} * srcSize << 16) / dstSize;
    Contribution c{int(weights->size()), 0};
    for (int64_t p = begin >> 16; (p << 16) < end; ++p) {
      int64_t lo = p << 16 > begin ? p << 16 : begin;
      int64_t hi = (p + 1) << 16 < end ? (p + 1) << 16 : end;
      int64_t index = srcStart + p;
      if (hi > lo && index >= 0 && index < srcLimit) {
        weights->push_back({int(index), int(hi - lo)});
        ++c.count;
      }
    }
    (*spans)[i] = c;
  }
}

}  // namespace

bool CopyPixels(Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX, int srcY) {
  Surface* target = dst.GetSurface();
  if (!target || !target->IsValid()) return false;
  Rect visible;
  Point offset;
  if (!VisibleOneToOne(dst, x, y, w, h, src, srcX, srcY, &visible, &offset)) return false;
  if (visible.IsEmpty()) return true;
  const int db = target->BytesPerPixel(), sb = src.BytesPerPixel();
  const int count = visible.Width();
  // Within one surface the rows must not be overwritten before they are read.
  const bool sameMemory = target->Memory() == src.Memory();
  const bool upward = sameMemory && offset.y < 0;
  for (int k = 0; k < visible.Height(); ++k) {
    int row = upward ? visible.bottom - 1 - k : visible.top + k;
    uint8_t* d = target->Row(row) + visible.left * db;
    const uint8_t* s = src.Row(row + offset.y) + (visible.left + offset.x) * sb;
    if (db == sb) {
      std::memmove(d, s, size_t(count) * db);
    } else {
      for (int i = 0; i < count; ++i) WritePixel(d, i, db, ReadPixel(s, i, sb));
    }
  }
  return true;
}

bool BlendPixels(Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX, int srcY,
                 int srcW, int srcH) {
  Surface* target = dst.GetSurface();
  if (!target || !target->IsValid() || !src.IsValid() || src.BitsPerPixel() != 32) return false;
  if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return false;
  const int db = target->BytesPerPixel();
  if (w == srcW && h == srcH) {
    Rect visible;
    Point offset;
    VisibleOneToOne(dst, x, y, w, h, src, srcX, srcY, &visible, &offset);
    for (int row = visible.top; row < visible.bottom; ++row) {
      OverRow(target->Row(row) + visible.left * db, db,
              src.Row32(row + offset.y) + visible.left + offset.x, visible.Width());
    }
    return true;
  }
  Point at = dst.ToSurface(x, y);
  Rect visible = Intersect(MakeRect(at.x, at.y, w, h), dst.ClipBox());
  if (visible.IsEmpty()) return true;
  std::vector<int> columns, rows;
  NearestIndexes(at.x, visible.left, visible.Width(), w, srcX, srcW, src.Width(), &columns);
  NearestIndexes(at.y, visible.top, visible.Height(), h, srcY, srcH, src.Height(), &rows);
  for (int k = 0; k < visible.Height(); ++k) {
    if (rows[k] < 0) continue;
    const uint32_t* s = src.Row32(rows[k]);
    uint8_t* d = target->Row(visible.top + k) + visible.left * db;
    for (int i = 0; i < visible.Width(); ++i) {
      if (columns[i] < 0) continue;
      WritePixel(d, i, db, Over(s[columns[i]], ReadPixel(d, i, db)));
    }
  }
  return true;
}

bool StretchPixels(Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX, int srcY,
                   int srcW, int srcH) {
  Surface* target = dst.GetSurface();
  if (!target || !target->IsValid() || !src.IsValid()) return false;
  if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return false;
  Point at = dst.ToSurface(x, y);
  Rect visible = Intersect(MakeRect(at.x, at.y, w, h), dst.ClipBox());
  if (visible.IsEmpty()) return true;
  std::vector<Contribution> xSpans, ySpans;
  std::vector<std::pair<int, int>> xWeights, yWeights;
  AreaWeights(w, srcX, srcW, src.Width(), &xSpans, &xWeights);
  AreaWeights(h, srcY, srcH, src.Height(), &ySpans, &yWeights);
  const int db = target->BytesPerPixel(), sb = src.BytesPerPixel();
  for (int row = visible.top; row < visible.bottom; ++row) {
    const Contribution& ys = ySpans[row - at.y];
    uint8_t* d = target->Row(row);
    for (int col = visible.left; col < visible.right; ++col) {
      const Contribution& xs = xSpans[col - at.x];
      uint64_t sum[4] = {0, 0, 0, 0};
      uint64_t total = 0;
      for (int j = 0; j < ys.count; ++j) {
        const auto& [sy, wy] = yWeights[ys.first + j];
        const uint8_t* s = src.Row(sy);
        for (int i = 0; i < xs.count; ++i) {
          const auto& [sx, wx] = xWeights[xs.first + i];
          uint64_t weight = uint64_t(wx) * uint64_t(wy);
          uint32_t p = ReadPixel(s, sx, sb);
          for (int c = 0; c < 4; ++c) sum[c] += weight * ((p >> (8 * c)) & 0xff);
          total += weight;
        }
      }
      if (!total) continue;
      uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= uint32_t((sum[c] + total / 2) / total) << (8 * c);
      WritePixel(d, col, db, pixel);
    }
  }
  return true;
}

}  // namespace plat
