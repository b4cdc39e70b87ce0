// Decoders against ImageMagick's (and djpeg's) reading of files that ImageMagick writes at test
// time, every truncation of each, and a table of hostile headers.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "platform/image/ImageCodec.h"
#include "tests/platform/image/CodecFixtures.h"

namespace {

using codec_test::Convert;
using codec_test::EqualsPixels;
using codec_test::ImageMagickPixels;
using codec_test::Read;
using plat::Surface;

// Has ImageMagick write one pattern in many formats, decodes each file with our decoder and with
// an outside program, and compares the pixels. The two main comparison tests also decode every
// shorter prefix of their files, which must fail or give the whole picture. The other tests alter
// or build bytes by hand for what a converter would not write: hundreds of repeated JPEG scans,
// BMP rows stored top first, chosen RLE4 codes and impossible headers. The raw pattern lies in a
// temporary directory that the suite creates once and its tests share.
struct Kind {
  const char* name;
  // The extension tells ImageMagick which format to write.
  const char* file;
  std::vector<std::string> options;  // between the raw input and the output
};

// BmpTopDownAndRle4 takes entry 10 by its position, so inserting an entry before "bmp_24" means
// changing that index too.
const Kind kKinds[] = {
    {
        "png_rgba8",
        "a.png",
        {},
    },
    {"png_rgb8", "b.png", {"-alpha", "off"}},
    {"png_rgba16", "c.png", {"-depth", "16"}},
    {"png_palette_trns", "d.png", {"-colors", "40", "-type", "PaletteAlpha"}},
    {"png_gray8", "e.png", {"-alpha", "off", "-colorspace", "Gray"}},
    {"png_gray_alpha", "f.png", {"-colorspace", "Gray", "-type", "GrayscaleAlpha"}},
    {"png_gray1", "g.png", {"-alpha", "off", "-monochrome"}},
    {"png_interlaced", "h.png", {"-interlace", "PNG"}},
    {"gif", "a.gif", {}},
    {"gif_interlaced", "b.gif", {"-interlace", "GIF"}},
    {"bmp_24", "a.bmp", {"-alpha", "off", "-type", "TrueColor", "-define", "bmp:format=bmp3"}},
    {"bmp_32_alpha", "b.bmp", {"-type", "TrueColorAlpha"}},
    {"bmp_8", "c.bmp", {"-alpha", "off", "-colors", "200", "-type", "Palette", "-define", "bmp:format=bmp3"}},
    {"bmp_4", "d.bmp", {"-alpha", "off", "-colors", "12", "-type", "Palette", "-define", "bmp:format=bmp3"}},
    {"bmp_1", "e.bmp", {"-alpha", "off", "-monochrome", "-define", "bmp:format=bmp3"}},
    {"bmp_rle8",
     "f.bmp",
     {"-alpha", "off", "-colors", "30", "-type", "Palette", "-compress", "RLE", "-define", "bmp:format=bmp3"}},
    {"bmp_565", "g.bmp", {"-alpha", "off", "-define", "bmp:subtype=RGB565"}},
    {"bmp_core", "h.bmp", {"-alpha", "off", "-colors", "16", "-type", "Palette", "-define", "bmp:format=bmp2"}},
};

class Decoders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new testing_support::TempDir;
    dir->Write("pattern.rgba", codec_test::PatternRgba());
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static std::string Make(const Kind& kind) {
    // Raw input has no header, so its size and depth must come before it on the command line;
    // 23x17 has to match kWidth and kHeight of the pattern.
    std::vector<std::string> args = {"-size", "23x17", "-depth", "8", "rgba:" + dir->File("pattern.rgba")};
    args.insert(args.end(), kind.options.begin(), kind.options.end());
    args.push_back(dir->File(kind.file));
    // A failed assertion inside Convert returns only from Convert: the failure is recorded, yet
    // Make goes on and returns the path.
    Convert(args);
    return dir->File(kind.file);
  }
  static testing_support::TempDir* dir;
};

testing_support::TempDir* Decoders::dir = nullptr;

// No name or type is passed along, so the decoder has to tell the format from the bytes alone.
bool Decode(const std::string& bytes, Surface* out) {
  return plat::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

// Compares four bytes per pixel, so both surfaces must be 32-bit. Rows are taken by picture
// position, whatever their order in memory.
bool SamePixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.Row32(y), b.Row32(y), size_t(a.Width()) * 4) != 0) return false;
  }
  return true;
}

// A cut-off file either fails or, when only its trailer was lost, gives the same picture;
// it never reads past its end (ASan watches the exact-size copy).
void CheckEveryTruncation(const std::string& bytes, const Surface& whole) {
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);
    Surface s;
    if (plat::DecodeImage(cut.data(), cut.size(), &s)) {
      ASSERT_TRUE(SamePixels(s, whole)) << "prefix " << n << " of " << bytes.size();
    } else {
      // A failed decode must also leave no picture behind, not even a partly filled one.
      ASSERT_FALSE(s.IsValid());
    }
  }
}

TEST_F(Decoders, EqualImageMagickAndFailEveryTruncation) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = Make(kind);
    int w = 0, h = 0;
    std::vector<uint32_t> expected = ImageMagickPixels(path, &w, &h);
    ASSERT_FALSE(expected.empty());
    const std::string bytes = Read(path);
    Surface s;
    ASSERT_TRUE(Decode(bytes, &s));
    // Whatever the depth in the file, from 1 bit to 16 bits a channel, the result is 32-bit. The
    // comparisons below read it through Row32 and depend on that.
    EXPECT_EQ(s.BitsPerPixel(), 32);
    EXPECT_EQ(s.Order(), plat::RowOrder::BottomUp);
    EXPECT_TRUE(EqualsPixels(s, expected, w, h));
    CheckEveryTruncation(bytes, s);
  }
}

// djpeg's PNM output: "P6" or "P5", width, height, 255, then the samples.
bool ReadPnm(const std::string& pnm, int* w, int* h, std::vector<uint32_t>* pixels) {
  char magic[3] = {};
  int max = 0, used = 0;
  // %n stores how many characters were read but does not count in the result, so a complete header
  // returns 4.
  if (std::sscanf(pnm.c_str(), "%2s %d %d %d%n", magic, w, h, &max, &used) != 4) return false;
  const int channels = magic[1] == '6' ? 3 : 1;
  // Exactly one whitespace byte separates the header from the samples: "P6\n23 17\n255" is 12
  // characters long, so the samples start at 13.
  size_t pos = size_t(used) + 1;
  // This check keeps every index used by the lambda below within the text.
  if (pnm.size() < pos + size_t(*w) * *h * channels) return false;
  for (int i = 0; i < *w * *h; ++i) {
    auto b = [&](int k) { return uint32_t(uint8_t(pnm[pos + size_t(i) * channels + k])); };
    // A gray file has one sample per pixel, which is repeated for all three channels.
    uint32_t r = b(0), g = channels == 3 ? b(1) : r, bl = channels == 3 ? b(2) : r;
    pixels->push_back(0xff000000u | (r << 16) | (g << 8) | bl);
  }
  return true;
}

TEST_F(Decoders, JpegEqualsDjpeg) {
  const Kind kinds[] = {{"baseline", "a.jpg", {"-quality", "85"}},
                        {"progressive", "b.jpg", {"-interlace", "JPEG"}},
                        {"gray", "c.jpg", {"-colorspace", "Gray"}},
                        {"subsampled 4:2:0", "d.jpg", {"-sampling-factor", "2x2"}}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = Make(kind);
    testing_support::ProgramResult djpeg = testing_support::RunProgram({"djpeg", "-pnm", path});
    ASSERT_EQ(djpeg.exitCode, 0);
    int w = 0, h = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(ReadPnm(djpeg.out, &w, &h, &expected));
    const std::string bytes = Read(path);
    Surface s;
    ASSERT_TRUE(Decode(bytes, &s));
    // Equality is exact, so our decoder has to round and upsample colour just as djpeg does by
    // default.
    EXPECT_TRUE(EqualsPixels(s, expected, w, h));
    CheckEveryTruncation(bytes, s);
  }
}

TEST_F(Decoders, CmykJpegMatchesImageMagick) {
  // djpeg cannot write CMYK as RGB; ImageMagick's reading of the inverted Adobe CMYK is the peer.
  const std::string path = Make({"cmyk", "k.jpg", {"-alpha", "off", "-colorspace", "CMYK"}});
  int w = 0, h = 0;
  std::vector<uint32_t> expected = ImageMagickPixels(path, &w, &h);
  // The loops index expected by w and h, so a failed or short reading must end the test here.
  ASSERT_EQ(expected.size(), size_t(23 * 17));
  Surface s;
  ASSERT_TRUE(Decode(Read(path), &s));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t a = s.Row32(y)[x], b = expected[size_t(y) * w + x];
      for (int c = 0; c < 32; c += 8) {
        // Each channel may be off by one here, while the other formats must match exactly.
        ASSERT_LE(std::abs(int((a >> c) & 0xff) - int((b >> c) & 0xff)), 1) << x << "," << y;
      }
    }
  }
}

TEST_F(Decoders, JpegStopsAfter500Scans) {
  const std::string path = Make({"progressive", "p.jpg", {"-interlace", "JPEG"}});
  std::string bytes = Read(path);
  // Repeat the first scan (its SOS segment and entropy data up to the next marker) 600 times.
  size_t sos = bytes.find("\xff\xda");
  ASSERT_NE(sos, std::string::npos);
  // Starts behind the SOS marker itself; otherwise the search would stop at once and the scan
  // would be empty.
  size_t end = sos + 2;
  // Not every 0xff ends the scan: followed by 0 it is a stuffed data byte, and followed by 0xd0 to
  // 0xd7 a restart marker, which belongs to the scan. Any other second byte, such as 0xda for the
  // next scan, ends it.
  while (end + 1 < bytes.size() && !(bytes[end] == '\xff' && uint8_t(bytes[end + 1]) != 0 &&
                                     (uint8_t(bytes[end + 1]) < 0xd0 || uint8_t(bytes[end + 1]) > 0xd7))) {
    ++end;
  }
  std::string scan = bytes.substr(sos, end - sos);
  std::string many = bytes.substr(0, sos);
  // The copies go in front of the first scan, after the frame header and tables that they need.
  // 600 of them pass the limit of 500, while the three added further down stay far below it.
  for (int i = 0; i < 600; ++i) many += scan;
  many += bytes.substr(sos);
  Surface s;
  EXPECT_FALSE(Decode(many, &s));
  std::string few = bytes.substr(0, sos);
  for (int i = 0; i < 3; ++i) few += scan;
  few += bytes.substr(sos);
  EXPECT_TRUE(Decode(few, &s));  // a few repeated scans are only warned about
}

TEST_F(Decoders, BmpTopDownAndRle4) {
  const std::string path = Make(kKinds[10]);  // 24-bit, bottom-up
  std::string bytes = Read(path);
  Surface bottomUp;
  ASSERT_TRUE(Decode(bytes, &bottomUp));
  // The same picture with the rows stored top row first and a negative height.
  const uint32_t offset = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8;
  // Rows are padded to a multiple of four bytes: 23 x 3 = 69 becomes 72.
  const size_t stride = (23 * 3 + 3) & ~3;
  std::string topDown = bytes.substr(0, offset);
  // In a bottom-up file the last stored row, number 16, is the top of the picture, so walking
  // backwards writes the top row first.
  for (int row = 16; row >= 0; --row) topDown += bytes.substr(offset + row * stride, stride);
  int32_t negative = -17;
  // The height sits at byte 22, after the 14-byte file header, the 4-byte header size and the
  // 4-byte width. The bytes are copied in host order, which matches the file on a little-endian
  // machine.
  std::memcpy(&topDown[22], &negative, 4);
  Surface s;
  ASSERT_TRUE(Decode(topDown, &s));
  EXPECT_TRUE(SamePixels(s, bottomUp));

  // A 5 x 2 RLE4 picture: a run of alternating 1 and 2, a literal 3 4 5, a skipped pixel.
  std::string rle = {0, 0, 0, 0, 0, 1};    // end of line on row 0 (bottom): row stays clear
  // A non-zero first byte is a run length, and the two halves of the next byte are used in turn:
  // 5, 0x12 gives 1 2 1 2 1. After a zero byte, 0 ends the row, 1 ends the picture, 2 moves by the
  // two bytes that follow, and 3 or more announces that many literal pixels, here 3 packed into
  // 0x34 0x50.
  rle = {5, 0x12, 0,    0,                 // bottom row: 1 2 1 2 1
         0, 3,    0x34, 0x50, 0, 2, 1, 0,  // top row: literal 3 4 5, then move right by one
         0, 1};                            // end
  std::string file = "BM";
  auto put32 = [](std::string* s, uint32_t v) {
    for (int i = 0; i < 4; ++i) *s += char(v >> (8 * i));
  };
  auto put16 = [](std::string* s, uint32_t v) {
    *s += char(v);
    *s += char(v >> 8);
  };
  // File header, info header and 16 palette entries of four bytes come before the pixel data; the
  // same sum is the pixel offset written below.
  put32(&file, 14 + 40 + 64 + uint32_t(rle.size()));
  put32(&file, 0);
  put32(&file, 14 + 40 + 64);
  put32(&file, 40);
  put32(&file, 5);
  put32(&file, 2);
  put16(&file, 1);
  put16(&file, 4);
  put32(&file, 2);  // RLE4
  put32(&file, uint32_t(rle.size()));
  // Two resolutions, then the counts of used and important colours. Zero used colours means the
  // full palette of 16 for 4 bits.
  for (int i = 0; i < 4; ++i) put32(&file, 0);
  // Entry i is a gray of i x 16, so a wrong index shows directly in the pixel: index 3 must come
  // out as 0x303030.
  for (uint32_t i = 0; i < 16; ++i) put32(&file, i * 0x101010u);
  file += rle;
  ASSERT_TRUE(Decode(file, &s));
  // Pixel 3 is skipped by the move and pixel 4 is never reached, so both stay fully transparent;
  // palette entry 0 would have given opaque black, 0xff000000.
  const uint32_t expectTop[5] = {0xff303030, 0xff404040, 0xff505050, 0, 0};
  const uint32_t expectBottom[5] = {0xff101010, 0xff202020, 0xff101010, 0xff202020, 0xff101010};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(s.Row32(0)[x], expectTop[x]) << x;
    EXPECT_EQ(s.Row32(1)[x], expectBottom[x]) << x;
  }
}

// Builds a PNG chunk: the big-endian length counts the body alone, while the checksum covers type
// and body. With a correct checksum, a refusal has to come from the contents.
std::string Chunk(const char* type, const std::string& body) {
  std::string out;
  for (int i = 3; i >= 0; --i) out += char(body.size() >> (8 * i));
  std::string typed = std::string(type, 4) + body;
  out += typed;
  uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
  for (int i = 3; i >= 0; --i) out += char(crc >> (8 * i));
  return out;
}

std::string PngHeader(uint32_t w, uint32_t h) {
  std::string ihdr;
  for (uint32_t v : {w, h}) {
    for (int i = 3; i >= 0; --i) ihdr += char(v >> (8 * i));
  }
  // Depth 8, colour type 6 (RGBA), standard compression and filtering, no interlacing. The length
  // of 5 is given because a plain C string would end at the first zero byte.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr);
}

// Writes 54 bytes of headers and then pixelBytes of filler, which serves as palette and pixels
// alike: with an offset of 54 + 8, the first 8 filler bytes are a palette of two entries. The file
// size field stays 0, and files that must decode are built this way too.
std::string Bmp(int32_t w, int32_t h, uint16_t bpp, uint32_t compression, uint32_t offset, uint32_t colors,
                size_t pixelBytes) {
  std::string f = "BM";
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f += char(v >> (8 * i));
  };
  auto put16 = [&](uint32_t v) {
    f += char(v);
    f += char(v >> 8);
  };
  put32(0);
  put32(0);
  put32(offset);
  put32(40);
  put32(uint32_t(w));
  put32(uint32_t(h));
  put16(1);
  put16(bpp);
  put32(compression);
  put32(0);
  put32(0);
  put32(0);
  put32(colors);
  put32(0);
  f += std::string(pixelBytes, '\xc8');  // palette index 200 everywhere
  return f;
}

// Screen and frame sizes are set separately, so a frame can be made to stick out of its screen.
std::string Gif(uint16_t sw, uint16_t sh, uint16_t left, uint16_t top, uint16_t fw, uint16_t fh) {
  std::string f = "GIF89a";
  auto put16 = [&](uint32_t v) {
    f += char(v);
    f += char(v >> 8);
  };
  put16(sw);
  put16(sh);
  f += std::string("\x80\x00\x00", 3);  // global map of 2 colours
  f += std::string("\x00\x00\x00\xff\xff\xff", 6);
  f += ',';
  put16(left);
  put16(top);
  put16(fw);
  put16(fh);
  f += '\0';
  // The minimum code size 2, a block of two data bytes, the empty block that ends the data, and
  // the trailer.
  f += std::string("\x02\x02\x44\x01\x00;", 6);  // a few codes, then the trailer
  return f;
}

TEST(HostileHeaders, FailCleanly) {
  struct Case {
    const char* name;
    std::string bytes;
    bool decodes;
  };
  // Four 24-bit pixels make a row of 12 bytes, so a 4 x 4 picture needs 48, and 47 is one too few.
  // 8000 x 8000 has modest sides but 64 million pixels. INT32_MIN has no positive counterpart in
  // 32 bits, so the height cannot simply be negated.
  const Case cases[] = {
      {"empty", "", false},
      {"png too wide", PngHeader(16385, 1), false},
      {"png over 32 M pixels", PngHeader(8000, 8000), false},
      {"png zero size", PngHeader(0, 5), false},
      {"png no data", PngHeader(4, 4) + Chunk("IEND", ""), false},
      {"bmp too wide", Bmp(16385, 1, 24, 0, 54, 0, 16385 * 3 + 3), false},
      {"bmp over 32 M pixels", Bmp(8000, -8000, 24, 0, 54, 0, 0), false},
      {"bmp most negative height", Bmp(4, INT32_MIN, 24, 0, 54, 0, 64), false},
      {"bmp 7 bits", Bmp(4, 4, 7, 0, 54, 0, 64), false},
      {"bmp pixels past the end", Bmp(4, 4, 24, 0, 54, 0, 47), false},
      {"bmp offset past the end", Bmp(4, 4, 24, 0, 0x7fffffff, 0, 64), false},
      {"bmp unknown compression", Bmp(4, 4, 24, 9, 54, 0, 64), false},
      {"bmp rle8 top-down", Bmp(4, -4, 8, 1, 54, 0, 64), false},
      {"bmp palette of 2, index 200", Bmp(4, 4, 8, 0, 54 + 8, 2, 8 + 16), true},
      {"bmp palette cut by the file", Bmp(4, 1, 8, 0, 54, 256, 4), true},
      {"bmp rle runs past every edge", Bmp(4, 2, 8, 1, 54, 0, 40), false},
      {"gif zero screen", Gif(0, 0, 0, 0, 1, 1), false},
      {"gif screen too wide", Gif(20000, 1, 0, 0, 1, 1), false},
      {"gif frame past the screen", Gif(2, 2, 1, 1, 4, 4), false},
      {"jpeg header only", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20),
       false},
      {"unknown signature", "hello, world", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy has exactly the given size, without the terminator that a string keeps after its
    // data, so that a memory checker can notice a read of even one byte too many.
    std::vector<uint8_t> exact(c.bytes.begin(), c.bytes.end());
    Surface s;
    EXPECT_EQ(plat::DecodeImage(exact.data(), exact.size(), &s), c.decodes);
    EXPECT_EQ(s.IsValid(), c.decodes);
    if (c.decodes) {
      // Both files that decode are filled with index 200. One has a palette of 2 entries; the
      // other declares 256 but ends 4 bytes after its headers, so entry 200 is not there either.
      EXPECT_EQ(s.Row32(0)[0], 0xff000000u);  // an index beyond the palette is black
    }
  }
}

}  // namespace
