// The shape painter's exact arithmetic (premultiplied solids, gradients, splits, the corner
// table and its sampling, corner masks and border corners), nine-patches and the control
// border, and a sheet of shapes against its golden picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "platform/gfx/Surface.h"
#include "platform/image/ImageCodec.h"
#include "tests/platform/gfx/FontconfigLeak.h"
#include "tests/support/TestSupport.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/CanvasStatePool.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/ShapePainter.h"
#include "ui/images/CYImgList.h"
#include "ui/images/ImageCache.h"

namespace {

uint32_t Mode(int mode) { return FillModeBits(mode); }

class Shapes : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultDeviceMetrics();
    InitImages(nullptr);
    ASSERT_TRUE(target.Create(200, 120, 32));
    dc.SelectSurface(&target);
    ASSERT_EQ(canvas.Begin(&dc), 1);
  }
  void TearDown() override {
    canvas.End(&dc);
    ShutdownGraphics();
    ShutdownImages();
    FreeCanvasStatePool();
  }
  uint32_t At(int x, int y) const { return target.Row32(y)[x]; }
  plat::Surface target;
  plat::Dc dc;
  CYCanvas canvas;
};

TEST_F(Shapes, SolidColoursArePremultipliedWithTruncation) {
  const YFillStyle fill{Mode(YFILL_SOLID), 0, 0, 0x96c8c8c8u, 0, 0, 0};
  const YRect r{0, 0, 4, 4};
  canvas.FillShape(&r, &fill, 0);
  EXPECT_EQ(At(1, 1), 0x96757575u);
  const YFillStyle opaque{Mode(YFILL_SOLID), 0, 0, 0xff336699u, 0, 0, 0};  // 0xAABBGGRR
  canvas.FillShape(&r, &opaque, 0);
  EXPECT_EQ(At(1, 1), 0xff996633u);
}

TEST_F(Shapes, GradientStopsOneStepShortAndSplitsAtThirds) {
  // Red 0 to 255 over 4 columns: steps of 63.75 in 16.16 give 0, 63, 127, 191 (never 255).
  const YFillStyle g{Mode(YFILL_G1C2), 0, 0, 0xff000000u, 0xff0000ffu, 0, 0};
  CYImage* work = FillWorkArea(4, 2, &g, 0);
  const uint32_t reds[4] = {0, 63, 127, 191};
  for (int x = 0; x < 4; ++x) EXPECT_EQ((work->GetSurface().Row32(1)[x] >> 16) & 0xff, reds[x]) << x;
  // Vertical: rows change, columns do not.
  work = FillWorkArea(2, 4, &g, YFS_VERTICAL);
  EXPECT_EQ(work->GetSurface().Row32(3)[0], work->GetSurface().Row32(3)[1]);
  EXPECT_EQ((work->GetSurface().Row32(3)[0] >> 16) & 0xff, 191u);
  // Mode 5 at 100 pixels: thirds start at 0, 33 and 67, each from its own first colour.
  const YFillStyle thirds{Mode(YFILL_G3C4), 0, 0, 0xff000001u, 0xff000002u, 0xff000003u, 0xff000004u};
  work = FillWorkArea(100, 1, &thirds, 0);
  const uint32_t* row = work->GetSurface().Row32(0);
  EXPECT_EQ((row[0] >> 16) & 0xff, 1u);
  EXPECT_EQ((row[32] >> 16) & 0xff, 1u);
  EXPECT_EQ((row[33] >> 16) & 0xff, 2u);
  EXPECT_EQ((row[66] >> 16) & 0xff, 2u);
  EXPECT_EQ((row[67] >> 16) & 0xff, 3u);
  EXPECT_EQ((row[99] >> 16) & 0xff, 3u);
  // Mode 3: halves of 5 and 5 pixels; mode 4: the second half from colour 3.
  const YFillStyle halves{Mode(YFILL_G2C4), 0, 0, 0xff000010u, 0xff000010u, 0xff000050u, 0xff000050u};
  work = FillWorkArea(10, 1, &halves, 0);
  EXPECT_EQ((work->GetSurface().Row32(0)[4] >> 16) & 0xff, 0x10u);
  EXPECT_EQ((work->GetSurface().Row32(0)[5] >> 16) & 0xff, 0x50u);
  // Alpha is interpolated and applied: half-transparent white.
  const YFillStyle fade{Mode(YFILL_G1C2), 0, 0, 0x80ffffffu, 0x80ffffffu, 0, 0};
  work = FillWorkArea(2, 1, &fade, 0);
  EXPECT_EQ(work->GetSurface().Row32(0)[0], 0x80808080u);
}

TEST_F(Shapes, StripesTakeDefaultThicknessForZeroOrNegative) {
  const YFillStyle rows{Mode(YFILL_LINES), 0, 0, 0xff0000ffu, 0xff00ff00u, 2, 1};
  CYImage* work = FillWorkArea(3, 6, &rows, 0);
  const uint32_t red = 0xffff0000u, green = 0xff00ff00u;
  const uint32_t expect[6] = {red, red, green, red, red, green};
  for (int y = 0; y < 6; ++y) EXPECT_EQ(work->GetSurface().Row32(y)[1], expect[y]) << y;
  const YFillStyle columns{Mode(YFILL_LINES) | YFS_VERTICAL, 0, 0, 0xff0000ffu, 0xff00ff00u, 1, 2};
  work = FillWorkArea(6, 2, &columns, 0);
  const uint32_t expectCols[6] = {red, green, green, red, green, green};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(work->GetSurface().Row32(1)[x], expectCols[x]) << x;
  // A negative thickness once looped forever; now it is the default (5 and 2 quarter-mm).
  const YFillStyle negative{Mode(YFILL_LINES), 0, 0, 0xff0000ffu, 0xff00ff00u, uint32_t(-4), 0};
  work = FillWorkArea(2, 40, &negative, 0);
  const int first = UnitsToPixels(5, 1);
  EXPECT_EQ(work->GetSurface().Row32(first - 1)[0], red);
  EXPECT_EQ(work->GetSurface().Row32(first)[0], green);
}

TEST(CornerTable, ValuesFromItsFormula) {
  const std::pair<int, int> known[] = {{0, 65536},  {1, 64677}, {32, 39813}, {48, 28672},
                                       {64, 19005}, {96, 5079}, {127, 5},    {128, 0}};
  for (auto [i, v] : known) EXPECT_EQ(CornerTableValue(i), v) << i;
}

// The outer arc written out from the rules, walking the table in steps of `step`.
std::vector<uint8_t> ReferenceArc(int rx, int ry, int step, int stride, int rows) {
  std::vector<uint8_t> cells(size_t(stride) * rows, 0);
  auto raise = [&](int x, int y, int v) {
    uint8_t& c = cells[size_t(y) * stride + x];
    c = std::max<int>(c, v);
  };
  for (int f = 0; f <= 64; f += step) {
    const int x = int((int64_t{rx} * CornerTableValue(f) + 0x8000) >> 16);
    const int64_t v = int64_t{ry} * CornerTableValue(128 - f);
    raise(x, int(v >> 16), 255 - int((v >> 8) & 0xff));
    raise(x, int(v >> 16) + 1, int((v >> 8) & 0xff));
  }
  for (int f = 64; f <= 128; f += step) {
    const int64_t v = int64_t{rx} * CornerTableValue(f);
    const int y = int((int64_t{ry} * CornerTableValue(128 - f) + 0x8000) >> 16);
    raise(int(v >> 16), y, 255 - int((v >> 8) & 0xff));
    raise(int(v >> 16) + 1, y, int((v >> 8) & 0xff));
  }
  return cells;
}

TEST(CornerCoverage, SmallCornersSampleTheTableSparsely) {
  // Corner width 20 (radius 10) walks every 4th point, width 4 (radius 2) every 8th, width 60
  // every point; the sparse walk leaves out cells that the dense one reaches.
  for (auto [radius, step] : {std::pair{10, 4}, std::pair{2, 8}, std::pair{30, 1}}) {
    SCOPED_TRACE(radius);
    int stride = 0;
    const uint8_t* coverage = BuildCornerCoverage(radius, radius, 1, &stride);
    const int rows = (radius + 2 + 15) & ~15;
    const std::vector<uint8_t> expected = ReferenceArc(radius, radius, step, stride, rows);
    EXPECT_EQ(std::memcmp(coverage, expected.data(), expected.size()), 0);
    if (step > 1) {
      EXPECT_NE(ReferenceArc(radius, radius, 1, stride, rows), expected);
    }
  }
  FreeShapeScratch();
}

TEST_F(Shapes, RoundedFillsMirrorTheirCornersAndKeepTheInside) {
  const YFillStyle fill{Mode(YFILL_SOLID) | YFS_ROUND_ALL, 20, 20, 0xffffffffu, 0, 0, 0};
  const YRect r{10, 10, 50, 40};
  canvas.FillShape(&r, &fill, 0);
  EXPECT_EQ(At(10, 10), 0u);  // the corner pixel is outside the arc
  EXPECT_EQ(At(49, 39), 0u);
  EXPECT_EQ(At(30, 25), 0xffffffffu);  // inside: untouched by the masks
  EXPECT_EQ(At(20, 10), 0xffffffffu);  // the arc meets the top edge at the radius
  bool partial = false;
  for (int j = 0; j < 10; ++j) {
    for (int i = 0; i < 10; ++i) {
      const uint32_t tl = At(10 + i, 10 + j);
      EXPECT_EQ(At(49 - i, 10 + j), tl) << i << "," << j;
      EXPECT_EQ(At(10 + i, 39 - j), tl) << i << "," << j;
      EXPECT_EQ(At(49 - i, 39 - j), tl) << i << "," << j;
      partial |= (tl >> 24) > 0 && (tl >> 24) < 255;
    }
  }
  EXPECT_TRUE(partial);  // anti-aliased
  // Only the corners asked for are rounded.
  const YRect r2{60, 10, 100, 40};
  const YFillStyle square{Mode(YFILL_SOLID), 20, 20, 0xffffffffu, 0, 0, 0};
  canvas.FillShape(&r2, &square, YFS_ROUND_TOP_LEFT);
  EXPECT_EQ(At(60, 10), 0u);
  EXPECT_EQ(At(99, 10), 0xffffffffu);
}

TEST_F(Shapes, TwoPixelRoundedBorderIsContinuousAlongTheArc) {
  canvas.SetPen(0xff0000ffu, 2);
  const YFillStyle fill{Mode(YFILL_NONE) | YFS_ROUND_ALL, 24, 24, 0, 0, 0, 0};
  const YRect r{0, 0, 60, 60};
  canvas.PaintShape(&r, &fill, 0);
  EXPECT_EQ(At(0, 0), 0u);            // outside the arc
  EXPECT_EQ(At(30, 30), 0u);          // the fill is "none"
  EXPECT_EQ(At(30, 0), 0xffff0000u);  // top band
  EXPECT_EQ(At(30, 1), 0xffff0000u);
  EXPECT_EQ(At(30, 2), 0u);
  EXPECT_EQ(At(0, 30), 0xffff0000u);  // left band
  // Along every ray from the arc's centre the band reaches at least half coverage: no gap.
  for (int deg = 0; deg <= 90; deg += 3) {
    const double a = deg * 3.14159265358979 / 180;
    int best = 0;
    for (double t = 8; t <= 13; t += 0.25) {
      const int x = int(std::floor(12 - t * std::cos(a))), y = int(std::floor(12 - t * std::sin(a)));
      if (x >= 0 && y >= 0) best = std::max(best, int(At(x, y) >> 24));
    }
    EXPECT_GE(best, 128) << deg;
  }
  // The corners mirror each other here too.
  for (int j = 0; j < 12; ++j) {
    for (int i = 0; i < 12; ++i) EXPECT_EQ(At(59 - i, 59 - j), At(i, j));
  }
}

TEST_F(Shapes, PenWiderThanTheCornerStaysInsideTheBuffer) {
  canvas.SetPen(0xff00ff00u, 9);
  const YFillStyle fill{Mode(YFILL_SOLID) | YFS_ROUND_ALL, 6, 6, 0xffffffffu, 0, 0, 0};
  const YRect r{0, 0, 30, 30};
  canvas.PaintShape(&r, &fill, 0);  // ASan watches the coverage buffer
  EXPECT_EQ(At(15, 15), 0xffffffffu);
  EXPECT_EQ(At(15, 4), 0xff00ff00u);
  const YFillStyle tiny{Mode(YFILL_SOLID) | YFS_ROUND_ALL, 40, 40, 0xffffffffu, 0, 0, 0};
  const YRect small{0, 0, 5, 3};  // corners larger than the rectangle
  canvas.PaintShape(&small, &tiny, 0);
  canvas.FillShape(&small, &tiny, 0);
}

// An image whose pixel (x, y) encodes its own position, to see where pieces come from.
CYImage* PositionImage(int w, int h) {
  auto* image = new CYImage;
  image->Create(w, h, 32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image->GetSurface().Row32(y)[x] = 0xff000000u | (uint32_t(x) << 8) | uint32_t(y);
  }
  return image;
}

TEST_F(Shapes, NinePatchCornersStayAndTheCentreIsOptional) {
  CYImage* image = PositionImage(12, 12);
  const YRect src{0, 0, 12, 12}, dst{10, 10, 70, 50};
  DrawNinePatch(&canvas, &dst, image, &src, 3, 3, 4, 4, 0);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(At(10 + i, 10 + j), 0xff000000u | (i << 8) | j);              // top-left unscaled
      EXPECT_EQ(At(67 + i, 46 + j), 0xff000000u | ((9 + i) << 8) | (8 + j));  // bottom-right
    }
  }
  EXPECT_EQ(At(40, 30), 0u);              // no centre
  EXPECT_EQ(At(40, 11) & 0xff, 1u);       // top edge: rows unscaled
  EXPECT_EQ(At(11, 30) >> 8 & 0xff, 1u);  // left edge: columns unscaled
  DrawNinePatch(&canvas, &dst, image, &src, 3, 3, 4, 4, 1);
  EXPECT_NE(At(40, 30), 0u);
  delete image;
}

TEST_F(Shapes, SplitNinePatchKeepsTheMiddleAtTheAnchor) {
  CYImage* image = PositionImage(20, 10);
  const YRect src{0, 0, 20, 10}, dst{0, 0, 100, 10};
  const int patch[6] = {2, 0, 2, 0, 6, 0};  // borders 2, a 6-pixel middle piece
  DrawNinePatchSplit(&canvas, &dst, image, &src, patch, 70, -1);
  // Source middle starts at 2 + (16 - 6) / 2 = 7; it lands unscaled at x 70..75.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(70 + i, 5) >> 8 & 0xff, uint32_t(7 + i)) << i;
  EXPECT_EQ(At(0, 5) >> 8 & 0xff, 0u);
  EXPECT_EQ(At(99, 5) >> 8 & 0xff, 19u);
  // Without an anchor the middle is centred: (96 - 6) / 2 = 45 after the border.
  DrawNinePatchSplit(&canvas, &dst, image, &src, patch, -1, -1);
  EXPECT_EQ(At(47, 5) >> 8 & 0xff, 7u);
  delete image;
}

TEST_F(Shapes, ControlBorderShrinksTheRectangleOrFailsWithoutItsImage) {
  testing_support::TempDir empty;
  ASSERT_EQ(SetAppFolder(testing_support::Wide(empty.path()).c_str()), 1);
  RegisterBuiltInResources();
  YRect r{0, 0, 80, 40};
  // The built-in image: 16 x 16 cells at LD, so a = b = 4.
  ASSERT_EQ(DrawCtrlBorder(&canvas, &r, 0, 0, YFS_EDGE_ALL), 1);
  EXPECT_EQ(r.left, 4);
  EXPECT_EQ(r.top, 4);
  EXPECT_EQ(r.right, 76);
  EXPECT_EQ(r.bottom, 36);
  EXPECT_NE(At(40, 0), 0u);   // top edge drawn
  EXPECT_EQ(At(40, 20), 0u);  // no centre
  ShutdownImages();
  InitImages(nullptr);
  AppResRegisterTable(nullptr, 0);
  YRect r2{0, 0, 80, 40};
  EXPECT_EQ(DrawCtrlBorder(&canvas, &r2, 1, 0, YFS_EDGE_ALL), 0);
  EXPECT_EQ(r2.left, 0);
  EXPECT_EQ(r2.right, 80);
  RegisterBuiltInResources();
}

TEST_F(Shapes, SheetMatchesTheGolden) {
  testing_support::TempDir empty;
  ASSERT_EQ(SetAppFolder(testing_support::Wide(empty.path()).c_str()), 1);
  RegisterBuiltInResources();
  plat::Surface sheet;
  ASSERT_TRUE(sheet.Create(320, 200, 32));
  for (int y = 0; y < 200; ++y) std::fill(sheet.Row32(y), sheet.Row32(y) + 320, 0xffeeeeeeu);
  plat::Dc sdc(&sheet);
  CYCanvas c;
  ASSERT_EQ(c.Begin(&sdc), 1);
  const uint32_t a = 0xff3060c0u, b = 0xffe0c040u, d = 0xff40a040u, e = 0x80202020u;
  const YFillStyle fills[] = {
      {Mode(YFILL_SOLID), 0, 0, a, 0, 0, 0},
      {Mode(YFILL_G1C2), 0, 0, a, b, 0, 0},
      {Mode(YFILL_G2C3) | YFS_VERTICAL, 0, 0, a, b, d, 0},
      {Mode(YFILL_G2C4), 0, 0, a, b, d, e},
      {Mode(YFILL_G3C4) | YFS_VERTICAL, 0, 0, a, b, d, e},
      {Mode(YFILL_LINES), 0, 0, a, b, 3, 2},
      {Mode(YFILL_LINES) | YFS_VERTICAL, 0, 0, a, b, 2, 3},
      {Mode(YFILL_SOLID), 0, 0, 0x96c8c8c8u, 0, 0, 0},
  };
  for (int i = 0; i < 8; ++i) {
    const YRect r{8 + i * 38, 8, 8 + i * 38 + 32, 40};
    c.FillShape(&r, &fills[i], 0);
  }
  const int corners[] = {4, 10, 20, 32};
  for (int i = 0; i < 4; ++i) {
    const YFillStyle round{Mode(YFILL_G1C2) | YFS_VERTICAL | YFS_ROUND_ALL, corners[i], corners[i], b, a, 0, 0};
    const YRect r{8 + i * 76, 50, 8 + i * 76 + 68, 94};
    c.FillShape(&r, &round, 0);
  }
  const int pens[] = {1, 2, 3, 6};
  for (int i = 0; i < 4; ++i) {
    c.SetPen(i % 2 ? 0xff202080u : 0xffa04010u, pens[i]);
    const YFillStyle framed{Mode(YFILL_SOLID) | (i < 2 ? YFS_ROUND_ALL : (YFS_ROUND_TOP_LEFT | YFS_EDGE_BOTTOM)),
                            16,
                            12,
                            0xfff8f8f8u,
                            0,
                            0,
                            0};
    const YRect r{8 + i * 76, 102, 8 + i * 76 + 68, 146};
    c.PaintShape(&r, &framed, 0);
  }
  c.SetBrushColor(0xc00080ffu);
  const YRect rr{8, 154, 90, 192};
  c.FillRoundRect(&rr, 14, 14, YFS_ROUND_TOP_RIGHT | YFS_ROUND_BOTTOM_LEFT);
  CYImgList* border = GetCtrlBorderList();
  ASSERT_NE(border, nullptr);
  const YRect cell{0, 16, 16, 32};
  const YRect np{100, 154, 180, 192};
  DrawNinePatch(&c, &np, border, &cell, 4, 4, 4, 4, 1);
  YRect ctrl{190, 154, 250, 192};
  ASSERT_EQ(DrawCtrlBorder(&c, &ctrl, 0, 0, YFS_EDGE_ALL), 1);
  YRect lit{260, 154, 312, 192};
  ASSERT_EQ(DrawCtrlBorder(&c, &lit, 1, 0, YFS_EDGE_LEFT | YFS_EDGE_TOP), 1);
  c.End(&sdc);
  GetDefaultPen()->Create(1, 1, 0xff000000u);
  GetDefaultBrush()->Create(1, 0xff000000u);

  const std::string golden = testing_support::SourcePath("tests/ui/fixtures/shape_sheet.png");
  if (std::getenv("TINKLA_WRITE_GOLDEN")) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::EncodePng(sheet, &png));
    std::FILE* f = std::fopen(golden.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
  const std::string bytes = testing_support::ReadFileBytes(golden);
  plat::Surface expected;
  ASSERT_TRUE(plat::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &expected));
  ASSERT_EQ(expected.Width(), 320);
  ASSERT_EQ(expected.Height(), 200);
  int differing = 0;
  for (int y = 0; y < 200; ++y) differing += std::memcmp(sheet.Row32(y), expected.Row32(y), 320 * 4) != 0;
  EXPECT_EQ(differing, 0);
}

}  // namespace
