// Copies and blends against pixman on random premultiplied pixels, through clips, viewports and
// source rectangles that run over the source's edges; then pen lines, the area-average stretch
// and surfaces over caller memory.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Blit.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Surface.h"
#include "tests/platform/gfx/PixmanReference.h"

namespace {

using gfx_test::CopyInto;
using gfx_test::FillRandomPremultiplied;
using gfx_test::PixmanView;
using gfx_test::SamePixels;
using plat::Rect;
using plat::RowOrder;
using plat::Surface;

// Draws a table of copies and blends once through our drawing context and once through pixman, and
// demands identical pixels. Both sides start from the same random target; ours takes the viewport
// and clip from the context, while the reference gets the viewport added to its position and the
// clip as a region. The tests after the table cover depth conversion, overlapping copies, area
// averaging, pens and wrapped memory, mostly against values worked out by hand.
struct BlitCase {
  const char* name;
  int x, y, w, h;  // destination, drawing coordinates
  // A source size that differs from the destination size makes the case a scaled blend; the copy
  // test skips such cases.
  int srcX, srcY, srcW, srcH;
  int originX, originY;  // viewport
  bool clip;
  Rect clipRect;
};

// The source is 37 x 29 and the target 64 x 48. "scale 3 over the source edge" asks for source
// columns 20 to 39, so target columns from 51 on map to column 37 and beyond, where there is no
// source and the target must stay as it was.
const BlitCase kCases[] = {
    {"inside", 5, 7, 20, 15, 3, 2, 20, 15, 0, 0, false, {}},
    {"source over every edge", -4, -3, 50, 40, -6, -5, 50, 40, 0, 0, false, {}},
    {"target over the edges", 50, 40, 30, 30, 0, 0, 30, 30, 0, 0, false, {}},
    {"clip and viewport", 2, 3, 37, 29, 0, 0, 37, 29, 6, -2, true, {10, 4, 33, 21}},
    {"scale 2", 1, 2, 60, 40, 4, 3, 30, 20, 0, 0, false, {}},
    {"scale 3 clipped", -7, 0, 66, 45, 10, 5, 22, 15, 3, 1, true, {5, 6, 40, 44}},
    {"scale 1/2", 0, 0, 18, 14, 1, 1, 36, 28, 0, 0, false, {}},
    {"scale 1/3 over the source edge", 3, 3, 12, 10, 5, 2, 36, 30, 0, 0, false, {}},
    {"scale 3 over the source edge", 0, 0, 60, 48, 20, 15, 20, 16, 0, 0, true, {7, 9, 59, 30}},
    {"uneven 7/5", 4, 4, 35, 25, 2, 1, 25, 18, 0, 0, false, {}},
};

class BlitVsPixman : public ::testing::TestWithParam<BlitCase> {
 protected:
  // The source keeps Create's default row order for our code, while pixman reads srcTopDown, the
  // same picture in the only order PixmanView accepts. The target is copied to expected before
  // anything is drawn, so both results grow from the same pixels.
  void SetUp() override {
    Surface bottomUp;
    ASSERT_TRUE(bottomUp.Create(37, 29, 32));
    FillRandomPremultiplied(bottomUp, 7);
    src = std::move(bottomUp);
    CopyInto(src, srcTopDown, RowOrder::TopDown);
    ASSERT_TRUE(ours.Create(64, 48, 32, RowOrder::TopDown));
    FillRandomPremultiplied(ours, 11);
    CopyInto(ours, expected, RowOrder::TopDown);
  }

  // pixman's destination clip: the context's clip and, for a copy, where the source exists.
  void ClipReference(pixman_image_t* dst, const BlitCase& c, bool toSource) {
    Rect r{0, 0, 64, 48};
    // The clip rectangle is used without the viewport origin: clips are in surface pixels and do
    // not move with the viewport.
    if (c.clip) r = plat::Intersect(r, c.clipRect);
    if (toSource) {
      // (dx, dy) is where source pixel (0, 0) lands on the target. For "source over every edge" it
      // is (-4 + 6, -3 + 5) = (2, 2), so the clip becomes columns 2 to 38 and rows 2 to 30.
      // Without it, pixman's SRC would write transparent black where the source has no pixels,
      // while our copy leaves the target alone there.
      int dx = c.x + c.originX - c.srcX, dy = c.y + c.originY - c.srcY;
      r = plat::Intersect(r, Rect{dx, dy, dx + src.Width(), dy + src.Height()});
    }
    pixman_region32_t region;
    pixman_region32_init_rect(&region, r.left, r.top, r.Width(), r.Height());
    pixman_image_set_clip_region32(dst, &region);
    // pixman keeps its own copy of the region, so the local one can be released at once.
    pixman_region32_fini(&region);
  }

  plat::Dc Context(const BlitCase& c) {
    plat::Dc dc(&ours);
    dc.SetViewportOrigin(c.originX, c.originY);
    if (c.clip) dc.SetClip(c.clipRect);
    return dc;
  }

  Surface src, srcTopDown, ours, expected;
};

TEST_P(BlitVsPixman, OverEqualsPixman) {
  const BlitCase& c = GetParam();
  plat::Dc dc = Context(c);
  ASSERT_TRUE(plat::BlendPixels(dc, c.x, c.y, c.w, c.h, src, c.srcX, c.srcY, c.srcW, c.srcH));

  pixman_image_t* s = PixmanView(srcTopDown);
  pixman_image_t* d = PixmanView(expected);
  // No source clip is needed for a blend: pixman reads transparent pixels outside the source, and
  // OVER leaves the target unchanged under those.
  ClipReference(d, c, false);
  if (c.w != c.srcW || c.h != c.srcH) {
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    // pixman's transform maps target positions to source positions in 16.16 fixed point, so the
    // factor is source size over target size: 30 columns stretched to 60 give 30 x 65536 / 60 =
    // 32768, one half. The source offset sits in the matrix too, which is why the composite call
    // below passes 0, 0 for it.
    t.matrix[0][0] = pixman_fixed_t((int64_t{c.srcW} << 16) / c.w);
    t.matrix[1][1] = pixman_fixed_t((int64_t{c.srcH} << 16) / c.h);
    t.matrix[0][2] = pixman_int_to_fixed(c.srcX);
    t.matrix[1][2] = pixman_int_to_fixed(c.srcY);
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, c.x + c.originX, c.y + c.originY, c.w, c.h);
  } else {
    pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, c.srcX, c.srcY, 0, 0, c.x + c.originX, c.y + c.originY, c.w,
                             c.h);
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  EXPECT_TRUE(SamePixels(ours, expected));
}

TEST_P(BlitVsPixman, CopyEqualsPixman) {
  const BlitCase& c = GetParam();
  if (c.w != c.srcW || c.h != c.srcH) GTEST_SKIP() << "copies are 1:1";
  plat::Dc dc = Context(c);
  ASSERT_TRUE(plat::CopyPixels(dc, c.x, c.y, c.w, c.h, src, c.srcX, c.srcY));
  pixman_image_t* s = PixmanView(srcTopDown);
  pixman_image_t* d = PixmanView(expected);
  ClipReference(d, c, true);
  pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, c.srcX, c.srcY, 0, 0, c.x + c.originX, c.y + c.originY, c.w,
                           c.h);
  pixman_image_unref(s);
  pixman_image_unref(d);
  EXPECT_TRUE(SamePixels(ours, expected));
}

// gtest accepts only letters, digits and underscores in these names, and they must be unique:
// "scale 1/2" becomes "scale_1_2".
INSTANTIATE_TEST_SUITE_P(Cases, BlitVsPixman, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

TEST(Blit, DepthConversionsMatchPixman) {
  // 24-bit pixels become opaque; over onto 24 bits treats the target as opaque.
  Surface rgb, argb, ours24, expected24;
  ASSERT_TRUE(rgb.Create(20, 10, 24, RowOrder::TopDown));
  FillRandomPremultiplied(rgb, 3);
  ASSERT_TRUE(argb.Create(20, 10, 32, RowOrder::TopDown));
  FillRandomPremultiplied(argb, 4);
  Surface target;
  ASSERT_TRUE(target.Create(20, 10, 32, RowOrder::TopDown));
  plat::Dc dc(&target);
  plat::CopyPixels(dc, 0, 0, 20, 10, rgb, 0, 0);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const uint8_t* p = rgb.Row(y) + x * 3;
      // 24-bit pixels lie in memory as blue, green, red, so the bytes 1, 2, 3 must become
      // 0xff030201.
      ASSERT_EQ(target.Row32(y)[x], 0xff000000u | (p[2] << 16) | (p[1] << 8) | p[0]);
    }
  }
  CopyInto(rgb, ours24, RowOrder::TopDown);
  CopyInto(rgb, expected24, RowOrder::TopDown);
  plat::Dc dc24(&ours24);
  plat::BlendPixels(dc24, 0, 0, 20, 10, argb, 0, 0, 20, 10);
  pixman_image_t* s = PixmanView(argb);
  pixman_image_t* d = PixmanView(expected24);
  pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, 20, 10);
  pixman_image_unref(s);
  pixman_image_unref(d);
  EXPECT_TRUE(SamePixels(ours24, expected24));
}

TEST(Blit, CopyWithinOneSurfaceReadsBeforeWriting) {
  Surface s, before;
  ASSERT_TRUE(s.Create(8, 8, 32));
  FillRandomPremultiplied(s, 5);
  CopyInto(s, before, RowOrder::TopDown);
  plat::Dc dc(&s);
  // Rows 0 to 5 land on rows 2 to 7, so rows 2 to 5 are both read and written. Copying plainly
  // from the top down would put old row 0 into row 4, because row 2 would already be overwritten
  // by then; the untouched copy in before shows the difference.
  plat::CopyPixels(dc, 0, 2, 8, 6, s, 0, 0);  // scroll down by two rows
  for (int y = 2; y < 8; ++y) {
    EXPECT_TRUE(std::equal(s.Row32(y), s.Row32(y) + 8, before.Row32(y - 2))) << y;
  }
}

TEST(Blit, AreaAverageStretch) {
  Surface src, dst;
  ASSERT_TRUE(src.Create(4, 2, 24));
  // Columns 10, 30, 50, 70 in every channel: halving averages pairs, a third of a pixel weighs in.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) std::fill(src.Row(y) + x * 3, src.Row(y) + x * 3 + 3, uint8_t(10 + 20 * x));
  }
  ASSERT_TRUE(dst.Create(3, 1, 24));
  plat::Dc dc(&dst);
  // Only two of the three target columns are written: (10 + 30) / 2 = 20 and (50 + 70) / 2 = 60.
  // The two source rows are alike, so averaging them into one changes nothing.
  ASSERT_TRUE(plat::StretchPixels(dc, 0, 0, 2, 1, src, 0, 0, 4, 2));
  EXPECT_EQ(dst.Row(0)[0], 20);
  EXPECT_EQ(dst.Row(0)[3], 60);
  ASSERT_TRUE(plat::StretchPixels(dc, 0, 0, 3, 1, src, 0, 0, 4, 2));
  // Thirds: [0, 4/3) = 10 x 1 + 30 x 1/3, [4/3, 8/3) = 30 x 2/3 + 50 x 2/3, [8/3, 4) = 50/3 + 70.
  EXPECT_EQ(dst.Row(0)[0], 15);
  // Each sum is divided by its total weight of 4/3: 20 gives 15, 53.33 gives 40 and 86.67 gives
  // 65.
  EXPECT_EQ(dst.Row(0)[3], 40);
  EXPECT_EQ(dst.Row(0)[6], 65);
}

// Takes surface pixels, so checks made while a viewport is set must add its origin themselves.
uint32_t At(const Surface& s, int x, int y) { return s.Row32(y)[x]; }

TEST(Pen, LinesLeaveTheEndPointOutAndHonourTheClip) {
  Surface s;
  ASSERT_TRUE(s.Create(40, 20, 32));
  plat::Dc dc(&s);
  // Pen colours hold red in the low byte, while surface pixels hold it in the third, so 0x0000ff
  // is drawn as 0xffff0000, with full alpha.
  dc.SelectPen({plat::PenStyle::Solid, 1, 0x0000ff});  // red
  dc.MoveTo(2, 3);
  dc.LineTo(10, 3);
  EXPECT_EQ(At(s, 2, 3), 0xffff0000u);
  EXPECT_EQ(At(s, 9, 3), 0xffff0000u);
  EXPECT_EQ(At(s, 10, 3), 0u);
  dc.LineTo(10, 8);  // from the end point on, drawing it first
  EXPECT_EQ(At(s, 10, 3), 0xffff0000u);
  EXPECT_EQ(At(s, 10, 7), 0xffff0000u);
  EXPECT_EQ(At(s, 10, 8), 0u);

  dc.SetClip({0, 0, 40, 12});
  dc.SetViewportOrigin(1, 1);
  dc.SelectPen({plat::PenStyle::Solid, 3, 0x00ff00});
  dc.MoveTo(20, 5);
  dc.LineTo(20, 15);  // x 21, y 6.. on the surface, three wide, cut at row 12
  // The pen covers x 20 to 22 around the shifted centre 21. The clip stays at surface rows 0 to 11
  // despite the viewport, so row 11 is drawn and row 12 is not.
  EXPECT_EQ(At(s, 20, 6), 0xff00ff00u);
  EXPECT_EQ(At(s, 22, 11), 0xff00ff00u);
  EXPECT_EQ(At(s, 23, 8), 0u);
  EXPECT_EQ(At(s, 21, 12), 0u);

  dc.ClearClip();
  dc.SetViewportOrigin(0, 0);
  dc.SelectPen({plat::PenStyle::Dash, 1, 0xffffff});
  dc.MoveTo(0, 18);
  dc.LineTo(40, 18);
  // The dash pattern repeats every 24 pixels, 18 drawn and 6 left out: x 0 to 17 and 24 to 39 are
  // set, 18 to 23 stay clear.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(At(s, x, 18) != 0, x % 24 < 18) << x;

  dc.SelectPen({plat::PenStyle::Null, 1, 0xffffff});
  dc.MoveTo(0, 19);
  dc.LineTo(40, 19);
  // Nothing before this drew on row 19, so a set pixel could only come from the null pen.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(At(s, x, 19), 0u);
}

TEST(SurfaceTest, WrapsCallerMemoryInEitherRowOrder) {
  std::vector<uint32_t> frame(6 * 4, 0);
  Surface top, bottom;
  // Each row has memory for 6 pixels but shows 5, so the stride of 24 bytes is not the width times
  // four. Both surfaces view the same block: its first row is row 0 of the one and row 3 of the
  // other.
  ASSERT_TRUE(top.Wrap(frame.data(), 5, 4, 32, 6 * 4, RowOrder::TopDown));
  ASSERT_TRUE(bottom.Wrap(frame.data(), 5, 4, 32, 6 * 4, RowOrder::BottomUp));
  top.Row32(0)[1] = 0xff112233u;
  EXPECT_EQ(frame[1], 0xff112233u);
  EXPECT_EQ(bottom.Row32(3)[1], 0xff112233u);
  EXPECT_FALSE(top.Wrap(frame.data(), 7, 4, 32, 6 * 4, RowOrder::TopDown));  // row longer than stride
  EXPECT_FALSE(top.Create(Surface::kMaxSide + 1, 1, 32));
  EXPECT_FALSE(top.Create(8192, 8192, 32));  // more than 32 M pixels
  // Create works again after the refused calls. Three 24-bit pixels take 9 bytes, and rows are
  // padded to a multiple of four, hence 12.
  ASSERT_TRUE(top.Create(3, 2, 24));
  EXPECT_EQ(top.Stride(), 12);
}

}  // namespace
