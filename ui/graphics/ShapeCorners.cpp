// Anti-aliased rounded corners: a coverage map of the quarter arc built from a fixed table, then
// used to mask fill corners or to paint border corners, mirrored for each of the four corners.
#include <cmath>
#include <cstring>

#include "base/core/Memory.h"
#include "ui/graphics/ShapePainter.h"
#include "ui/graphics/ShapeScratch.h"

namespace {

// t[i] = round(65536 x (1 - u)^2 x (1 + 0.32 u)), u = i / 128.
struct CornerTable {
  int32_t t[129];
  CornerTable() {
    for (int i = 0; i <= 128; ++i) {
      const double u = i / 128.0;
      t[i] = int32_t(std::lround(65536.0 * (1 - u) * (1 - u) * (1 + 0.32 * u)));
    }
  }
};

const CornerTable& Table() {
  static const CornerTable table;
  return table;
}

uint8_t* g_coverage = nullptr;
int g_stride = 0, g_rows = 0;
int g_builtRx = -1, g_builtRy = -1, g_builtN = -1;

int RoundUp16(int v) { return (v + 15) & ~15; }

void Raise(int x, int y, int value) {
  if (x < 0 || y < 0 || x >= g_stride || y >= g_rows) return;
  uint8_t& cell = g_coverage[y * g_stride + x];
  if (cell < value) cell = uint8_t(value);
}

void Arc(int rx, int ry, int shift) {
  const int32_t* t = Table().t;
  const int big = 2 * (rx > ry ? rx : ry);
  const int step = big < 12 ? 8 : big < 24 ? 4 : big < 48 ? 2 : 1;
  for (int f = 0; f <= 64; f += step) {
    const int x = int((int64_t{rx} * t[f] + 0x8000) >> 16);
    const int64_t v = int64_t{ry} * t[128 - f];
    const int y = int(v >> 16), a = int((v >> 8) & 0xff);
    Raise(x + shift, y + shift, 255 - a);
    Raise(x + shift, y + 1 + shift, a);
  }
  for (int f = 64; f <= 128; f += step) {
    const int64_t v = int64_t{rx} * t[f];
    const int x = int(v >> 16), a = int((v >> 8) & 0xff);
    const int y = int((int64_t{ry} * t[128 - f] + 0x8000) >> 16);
    Raise(x + shift, y + shift, 255 - a);
    Raise(x + 1 + shift, y + shift, a);
  }
}

// Fills the border band of each row between the outer edge and the inner edge.
void FillBand(int rx, int ry, int n) {
  const int width = rx + 1;
  for (int y = 0; y <= ry && y < g_rows; ++y) {
    uint8_t* row = g_coverage + y * g_stride;
    int outer = 0;
    while (outer < width && row[outer] < 128) ++outer;
    if (outer >= width) continue;
    if (y < n - 1) {
      for (int x = outer; x < width; ++x) row[x] = 255;
      continue;
    }
    int inner = width - 1;
    while (inner > outer && row[inner] < 128) --inner;
    int runningMax = row[outer];
    for (int x = outer + 1; x < inner; ++x) {
      if (row[x] < runningMax) {
        row[x] = 255;
      }
      if (row[x] > runningMax) runningMax = row[x];
    }
  }
}

}  // namespace

int CornerTableValue(int index) { return index >= 0 && index <= 128 ? Table().t[index] : 0; }

const uint8_t* BuildCornerCoverage(int rx, int ry, int n, int* stride) {
  if (rx < 0) rx = 0;
  if (ry < 0) ry = 0;
  if (n < 1) n = 1;
  if (g_coverage && rx == g_builtRx && ry == g_builtRy && n == g_builtN) {
    *stride = g_stride;
    return g_coverage;
  }
  const int needStride = RoundUp16(rx + 2), needRows = RoundUp16(ry + 2);
  if (!g_coverage || needStride > g_stride || needRows > g_rows) {
    const int stride = needStride > g_stride ? needStride : g_stride;
    const int rows = needRows > g_rows ? needRows : g_rows;
    auto* grown = static_cast<uint8_t*>(MemAlloc(size_t(stride) * rows));
    if (!grown) return nullptr;
    MemFree(g_coverage);
    g_coverage = grown;
    g_stride = stride;
    g_rows = rows;
  }
  std::memset(g_coverage, 0, size_t(g_stride) * g_rows);
  Arc(rx, ry, 0);
  if (n > 1) {
    // A pen wider than the corner leaves no inner arc: its radii stop at 0.
    const int irx = rx - (n - 1) > 0 ? rx - (n - 1) : 0, iry = ry - (n - 1) > 0 ? ry - (n - 1) : 0;
    Arc(irx, iry, n - 1);
    FillBand(rx, ry, n);
  }
  g_builtRx = rx;
  g_builtRy = ry;
  g_builtN = n;
  *stride = g_stride;
  return g_coverage;
}

void FreeShapeScratch() {
  MemFree(g_coverage);
  g_coverage = nullptr;
  g_stride = g_rows = 0;
  g_builtRx = g_builtRy = g_builtN = -1;
  FreeShapeWork();
}
