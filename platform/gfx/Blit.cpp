/*
 * Copies, blends and scales pixels from a surface into a device context whose target has 3 or 4
 * bytes per pixel. Each operation maps its rectangle to surface pixels and cuts it to the clip box
 * before touching memory. CopyPixels and unscaled blends share VisibleOneToOne, which also cuts to
 * the source; scaled blends look up nearest source indexes, and StretchPixels averages the covered
 * source area. The scaled paths leave a destination pixel as it was when no source pixel lies
 * under it.
 */
#include "platform/gfx/Blit.h"

#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/gfx/PixelMath.h"

namespace plat {

namespace {

// A 3-byte pixel is stored lowest byte first and reads as opaque, so copying it to a 4-byte
// surface gives alpha 255.
inline uint32_t ReadPixel(const uint8_t* row, int x, int bytesPerPixel) {
  if (bytesPerPixel == 4) return reinterpret_cast<const uint32_t*>(row)[x];
  const uint8_t* p = row + x * 3;
  return 0xff000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// With 3 bytes per pixel the alpha byte is dropped.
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
  // The whole source surface, placed in destination coordinates. With the target at column 100,
  // srcX 10 and a source 50 wide, it spans 90 to 140, so a target of 100 to 160 is cut to 100 to
  // 140. The offset is 10 - 100 = -90: column 100 reads source column 10.
  Rect source = MakeRect(at.x - srcX, at.y - srcY, src.Width(), src.Height());
  *visible = Intersect(Intersect(target, dst.ClipBox()), source);
  *offset = Point{srcX - at.x, srcY - at.y};
  return true;
}

#ifdef __SSE2__
// Four pixels at a time with the same rounding as Over: d x (255 - a) + 0x80, times 0x101,
// high half (which equals MulUn8 for every 8-bit product), then a saturating add.
void OverRow32(uint32_t* d, const uint32_t* s, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i mask = _mm_set1_epi16(0x00ff);
  const __m128i half = _mm_set1_epi16(0x0080);
  const __m128i spread = _mm_set1_epi16(0x0101);
  const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alphaBits = _mm_and_si128(src, opaque);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphaBits, opaque)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
      continue;
    }
    // The whole pixel has to be zero, not just its alpha, because colour with zero alpha would
    // still be added below.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, zero)) == 0xffff) continue;
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i srcLo = _mm_unpacklo_epi8(src, zero), srcHi = _mm_unpackhi_epi8(src, zero);
    // The shuffles copy each pixel's alpha word over its four channels, and the xor with 255 turns
    // it into 255 - a.
    __m128i inverseLo =
        _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(srcLo, 0xff), 0xff), mask);
    __m128i inverseHi =
        _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(srcHi, 0xff), 0xff), mask);
    // The largest sum, 255 x 255 + 128 = 65153, still fits an unsigned 16-bit lane. For d = 200
    // and a = 128: 200 x 127 + 128 = 25528, times 257 is 6560696, whose high half is 100, the
    // rounded value of 25400 / 255.
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inverseLo), half);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inverseHi), half);
    lo = _mm_mulhi_epu16(lo, spread);
    hi = _mm_mulhi_epu16(hi, spread);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_adds_epu8(src, _mm_packus_epi16(lo, hi)));
  }
  // The last 0 to 3 pixels, or the whole of a shorter row.
  for (; i < count; ++i) d[i] = Over(s[i], d[i]);
}
#else
void OverRow32(uint32_t* d, const uint32_t* s, int count) {
  for (int i = 0; i < count; ++i) d[i] = Over(s[i], d[i]);
}
#endif

// A row of a frame-sized copy: short enough that an inline vector loop beats a library call.
inline void CopyRow(uint8_t* d, const uint8_t* s, size_t bytes) {
  size_t i = 0;
#ifdef __SSE2__
  // The loads and stores accept any alignment. Source and destination must not overlap, which is
  // why CopyPixels uses memmove within one surface.
  for (; i + 64 <= bytes; i += 64) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 16));
    __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 32));
    __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 48));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 16), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 32), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 48), e);
  }
#endif
  if (i < bytes) std::memcpy(d + i, s + i, bytes - i);
}

// Source rows are 32-bit here; a 3-byte destination counts as opaque while it is blended.
void OverRow(uint8_t* dstRow, int dstBytes, const uint32_t* srcRow, int count) {
  if (dstBytes == 4) {
    OverRow32(reinterpret_cast<uint32_t*>(dstRow), srcRow, count);
    return;
  }
  for (int i = 0; i < count; ++i)
    WritePixel(dstRow, i, 3, Over(srcRow[i], ReadPixel(dstRow, i, 3)));
}

// Source index of each destination index along one axis for nearest sampling, exactly as a
// 16.16 fixed-point scale transform walks it: the first visible centre is transformed with
// rounding, then the step is added per pixel, and a position on a pixel edge takes the lower
// pixel. -1 marks a position outside the source surface.
void NearestIndexes(int dstStart, int first, int count, int dstSize, int srcStart, int srcSize,
                    int srcLimit, std::vector<int>* out) {
  // Source pixels per destination pixel in 16.16. Enlarging 2 pixels to 4 gives a step of 32768
  // and positions 16383, 49151, 81919 and 114687, hence the indexes 0, 0, 1, 1.
  const int64_t step = (int64_t{srcSize} << 16) / dstSize;
  int64_t centre = (int64_t{first - dstStart} << 16) + 0x8000;
  // The final -1 settles ties. Shrinking 4 pixels to 2 puts the first centre at 65536, right on
  // the edge between pixels 0 and 1; 65535 selects pixel 0, and the next position, 196607, selects
  // pixel 2.
  int64_t pos = ((step * centre + 0x8000) >> 16) + (int64_t{srcStart} << 16) - 1;
  out->resize(count);
  for (int i = 0; i < count; ++i, pos += step) {
    // The shift rounds down, so a position just left of the surface gives -1 and not 0.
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

// Each span ends where the next begins, so the source is covered without gaps or overlaps.
// Shrinking 3 pixels to 2 gives the first span pixel 0 with weight 65536 and pixel 1 with 32768,
// and the second span pixel 1 with 32768 and pixel 2 with 65536.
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
      // Pixels outside the source surface are left out, so a span at the border averages the ones
      // that exist, and a span wholly outside has a count of 0.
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
  // A rectangle clipped away entirely is a success, not an error.
  if (visible.IsEmpty()) return true;
  const int db = target->BytesPerPixel(), sb = src.BytesPerPixel();
  const int count = visible.Width();
  // Within one surface the rows must not be overwritten before they are read.
  const bool sameMemory = target->Memory() == src.Memory();
  // When the source lies above the destination, rows go from the bottom up. Moving a picture down
  // by 10 reads row 20 for row 30 and row 10 for row 20; from the top down, row 20 would be
  // overwritten before row 30 had read it.
  const bool upward = sameMemory && offset.y < 0;
  for (int k = 0; k < visible.Height(); ++k) {
    int row = upward ? visible.bottom - 1 - k : visible.top + k;
    uint8_t* d = target->Row(row) + visible.left * db;
    const uint8_t* s = src.Row(row + offset.y) + (visible.left + offset.x) * sb;
    if (db == sb && !sameMemory) {
      CopyRow(d, s, size_t(count) * db);
    } else if (db == sb) {
      // Within one surface a sideways move overlaps inside the row itself, which memmove allows.
      std::memmove(d, s, size_t(count) * db);
    } else {
      for (int i = 0; i < count; ++i) WritePixel(d, i, db, ReadPixel(s, i, sb));
    }
  }
  return true;
}

// The source colour is added without being scaled by its alpha, so it must already be
// premultiplied.
bool BlendPixels(Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX, int srcY,
                 int srcW, int srcH) {
  Surface* target = dst.GetSurface();
  if (!target || !target->IsValid() || !src.IsValid() || src.BitsPerPixel() != 32) return false;
  if (w <= 0 || h <= 0 || srcW <= 0 || srcH <= 0) return false;
  const int db = target->BytesPerPixel();
  if (w == srcW && h == srcH) {
    Rect visible;
    Point offset;
    // The result can be ignored, because the checks above rule out the cases in which it is false.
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
  // Indexes start at the visible edge but are measured from the unclipped one, so a clipped blend
  // picks the same source pixels as a full one.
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

// Replaces the destination with an average instead of blending; alpha is averaged like the
// colours.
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
  // Weights cover the full width and height, not just the visible part, which is why the loops
  // index them relative to `at`.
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
          // Two full weights multiply to 65536 x 65536 = 2^32, one more than 32 bits can hold.
          uint64_t weight = uint64_t(wx) * uint64_t(wy);
          uint32_t p = ReadPixel(s, sx, sb);
          for (int c = 0; c < 4; ++c) sum[c] += weight * ((p >> (8 * c)) & 0xff);
          total += weight;
        }
      }
      if (!total) continue;
      uint32_t pixel = 0;
      // Dividing by the weight actually gathered keeps the brightness at the borders, and adding
      // half of it rounds to nearest: values 10 and 20 weighted 2 to 1 give 40 / 3, stored as 13.
      for (int c = 0; c < 4; ++c) pixel |= uint32_t((sum[c] + total / 2) / total) << (8 * c);
      WritePixel(d, col, db, pixel);
    }
  }
  return true;
}

}  // namespace plat
