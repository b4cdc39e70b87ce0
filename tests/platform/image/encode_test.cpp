// Encoders: pngcheck accepts our PNG files, ImageMagick reads back our pixels from PNG, BMP and
// GIF, and a JPEG saved without a quality reports 90; the rotated draw turns a picture.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/gfx/Dc.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/RotatedDraw.h"
#include "tests/platform/image/CodecFixtures.h"

namespace {

using codec_test::ImageMagickPixels;
using plat::Surface;

// ASSERT_TRUE needs a void function and returns from this one alone, so a file that cannot be
// opened marks the test failed while the caller carries on to its read-back.
void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The surface comes back by value, so the set-up check is an EXPECT; an ASSERT would not compile
// in a function that returns something.
Surface Pattern() {
  Surface s;
  EXPECT_TRUE(s.Create(codec_test::kWidth, codec_test::kHeight, 32));
  const std::string rgba = codec_test::PatternRgba();
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(rgba.data()) + (y * s.Width() + x) * 4;
      // RGBA bytes become one 0xAARRGGBB word: 10 20 30 80 (hex) gives 0x80102030 before
      // premultiplying. Alpha is widened to uint32_t first, because shifting a promoted int by 24
      // would run into the sign bit.
      s.Row32(y)[x] = plat::Premultiply((uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
  }
  return s;
}

// What a reader of our straight pixels gets back, premultiplied again.
std::vector<uint32_t> RoundTrip(const Surface& s) {
  // Rows are appended from y = 0 down, so pixel (x, y) sits at y * width + x, the order the
  // read-back is compared in. Going through both conversions puts their rounding on the expected
  // side too; comparing with the surface itself would demand that they are exact inverses.
  std::vector<uint32_t> out;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) out.push_back(plat::Premultiply(plat::Unpremultiply(s.Row32(y)[x])));
  }
  return out;
}

TEST(Encoders, PngPassesPngcheckAndReadsBack) {
  testing_support::TempDir dir;
  Surface s = Pattern();
  std::vector<uint8_t> png;
  ASSERT_TRUE(plat::EncodePng(s, &png));
  Save(dir.File("out.png"), png);
  EXPECT_TRUE(testing_support::RunOk({"pngcheck", "-q", dir.File("out.png")}));
  int w = 0, h = 0;
  EXPECT_EQ(ImageMagickPixels(dir.File("out.png"), &w, &h), RoundTrip(s));
}

TEST(Encoders, BmpReadsBackWithAlphaAnd24Bits) {
  testing_support::TempDir dir;
  Surface s = Pattern();
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(plat::EncodeBmp(s, &bmp));
  Save(dir.File("out.bmp"), bmp);
  int w = 0, h = 0;
  EXPECT_EQ(ImageMagickPixels(dir.File("out.bmp"), &w, &h), RoundTrip(s));
  Surface again;
  // Our own decoder gets the same bytes, and its result is compared at the width and height
  // ImageMagick reported, so the size is checked against an outside reader as well.
  ASSERT_TRUE(plat::DecodeBmp(bmp.data(), bmp.size(), &again));
  EXPECT_TRUE(codec_test::EqualsPixels(again, RoundTrip(s), w, h));

  Surface rgb;
  // Five pixels of three bytes make 15 bytes a row, and BMP pads rows to a multiple of four, so
  // this width exercises the padding; a width of 4 would not.
  ASSERT_TRUE(rgb.Create(5, 3, 24));
  for (int y = 0; y < 3; ++y) {
    // The cast wraps on purpose-sized values: the last byte of the last row is 2 * 40 + 14 * 13 =
    // 262, stored as 6.
    for (int i = 0; i < 15; ++i) rgb.Row(y)[i] = uint8_t(y * 40 + i * 13);
  }
  ASSERT_TRUE(plat::EncodeBmp(rgb, &bmp));
  Save(dir.File("rgb.bmp"), bmp);
  std::vector<uint32_t> im = ImageMagickPixels(dir.File("rgb.bmp"), &w, &h);
  ASSERT_EQ(im.size(), 15u);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      const uint8_t* p = rgb.Row(y) + x * 3;
      // Bytes lie in memory as blue, green, red, and a 24-bit picture reads back opaque. Pixel (1,
      // 0) holds 39, 52, 65, so 0xff413427 is expected.
      EXPECT_EQ(im[y * 5 + x], 0xff000000u | (p[2] << 16) | (p[1] << 8) | p[0]);
    }
  }
}

TEST(Encoders, GifKeepsFewColoursExactlyAndAlphaAsTransparency) {
  testing_support::TempDir dir;
  Surface s;
  ASSERT_TRUE(s.Create(9, 6, 32));
  // GIF has only fully clear or fully opaque pixels. The two entries with alpha below 128, 0 and
  // 0x40404040, must therefore both read back as 0, and the other four unchanged.
  const uint32_t colours[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0, 0xff123456, 0x40404040 /* clear */};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 9; ++x) s.Row32(y)[x] = colours[(x + y) % 6];
  }
  std::vector<uint8_t> gif;
  ASSERT_TRUE(plat::EncodeGif(s, &gif));
  Save(dir.File("out.gif"), gif);
  int w = 0, h = 0;
  std::vector<uint32_t> im = ImageMagickPixels(dir.File("out.gif"), &w, &h);
  ASSERT_EQ(im.size(), 54u);
  for (int i = 0; i < 54; ++i) {
    // The flat index is split back into x = i % 9 and y = i / 9. For i = 13 that is x 4, y 1, so
    // colour 5, whose alpha of 0x40 makes the expected pixel 0.
    uint32_t want = colours[(i % 9 + i / 9) % 6];
    EXPECT_EQ(im[i], (want >> 24) >= 128 ? want : 0u) << i;
  }
  // Many colours go through the colour cube: close, never far.
  Surface many = Pattern();
  ASSERT_TRUE(plat::EncodeGif(many, &gif));
  Surface back;
  ASSERT_TRUE(plat::DecodeGif(gif.data(), gif.size(), &back));
  for (int y = 2; y < many.Height(); ++y) {
    for (int x = 0; x < many.Width(); ++x) {
      // An opaque GIF pixel carries the straight colour, so the source has to be unpremultiplied
      // first: half-clear red, 0x80800000, is compared as 0x80ff0000.
      uint32_t a = plat::Unpremultiply(many.Row32(y)[x]), b = back.Row32(y)[x];
      if ((a >> 24) < 128) {
        EXPECT_EQ(b, 0u);
        continue;
      }
      // The shifts 0, 8 and 16 pick blue, green and red; alpha is left out because a source alpha
      // of 200 comes back as 255. Without the int casts a darker source channel would wrap to a
      // huge unsigned difference.
      for (int c = 0; c < 24; c += 8) EXPECT_LE(std::abs(int((a >> c) & 0xff) - int((b >> c) & 0xff)), 26);
    }
  }
}

TEST(Encoders, JpegQualityDefaultsTo90) {
  testing_support::TempDir dir;
  Surface s = Pattern();
  std::vector<uint8_t> jpeg;
  // Zero and a negative number both count as no quality given and must report 90; 75 shows that a
  // real value is passed through.
  for (int quality : {0, -5, 75}) {
    ASSERT_TRUE(plat::EncodeJpeg(s, quality, &jpeg));
    Save(dir.File("out.jpg"), jpeg);
    testing_support::ProgramResult r = testing_support::RunProgram({"identify", "-format", "%Q", dir.File("out.jpg")});
    EXPECT_EQ(r.out, quality == 75 ? "75" : "90");
  }
  Surface back;
  // The buffer still holds the last encoding, the one at 75. Only the size is compared, since JPEG
  // does not keep exact pixels.
  ASSERT_TRUE(plat::DecodeJpeg(jpeg.data(), jpeg.size(), &back));
  EXPECT_EQ(back.Width(), s.Width());
  EXPECT_EQ(back.Height(), s.Height());
}

TEST(RotatedDraw, TurnsAboutTheCentre) {
  // A 9 x 3 bar turned by 90 degrees about a centre on a pixel centre stands 3 wide and 9 high.
  Surface bar, target;
  ASSERT_TRUE(bar.Create(9, 3, 32));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 9; ++x) bar.Row32(y)[x] = 0xffffffffu;
  }
  ASSERT_TRUE(target.Create(20, 20, 32));
  plat::Dc dc(&target);
  ASSERT_TRUE(plat::DrawRotated(dc, bar, 10.5, 10.5, 90));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      // Turned, the bar covers 10.5 - 1.5 = 9 to 12 across and 10.5 - 4.5 = 6 to 15 down. These
      // edges fall on pixel borders, so each pixel is either fully white or untouched and can be
      // compared exactly.
      bool inside = x >= 9 && x < 12 && y >= 6 && y < 15;
      EXPECT_EQ(target.Row32(y)[x], inside ? 0xffffffffu : 0u) << x << "," << y;
    }
  }
  // At 0 degrees it is a plain 1:1 blend; at 45 the edges are partly covered.
  Surface again;
  ASSERT_TRUE(again.Create(20, 20, 32));
  plat::Dc dc2(&again);
  ASSERT_TRUE(plat::DrawRotated(dc2, bar, 10.5, 10.5, 45));
  int partial = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      uint32_t a = again.Row32(y)[x] >> 24;
      // The bar is opaque white, so alpha alone shows coverage; values strictly between 0 and 255
      // are the smoothed edge pixels.
      partial += a > 0 && a < 255;
    }
  }
  EXPECT_GT(partial, 10);
}

}  // namespace
