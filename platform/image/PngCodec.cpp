// PNG through libpng: every colour type and depth expanded to 8-bit BGRA (16-bit samples scaled
// with rounding), then premultiplied. libpng reports errors by longjmp, so the functions that
// set the jump point hold nothing that needs a destructor.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/PixelMath.h"
#include "platform/image/ImageCodec.h"

namespace plat {

namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Compared with the bytes left, not as position + n, which could wrap. With size 100 and
  // position 90, a read of 16 exceeds the 10 left; png_error then jumps out through Fail, so the
  // copy below is not reached.
  if (n > reader->size - reader->position) png_error(png, "read past the end");
  std::memcpy(out, reader->data + reader->position, n);
  reader->position += n;
}

void Silent(png_structp, png_const_charp) {}
// libpng requires that an error handler does not return; this one jumps to the setjmp in
// DecodeRows or WriteRows, which then returns false.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// A jump can leave `out` created and partly filled; DecodePng resets it whenever this returns
// false.
bool DecodeRows(png_structp png, png_infop info, Surface* out, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  if (!Surface::SizeAllowed(width, height)) return false;
  png_set_expand(png);
  png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  // Gives pixels without alpha an opaque fourth byte; an alpha channel, including one
  // png_set_expand made from a tRNS chunk, is kept.
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // libpng is about to write straight into the surface, so a row must be exactly four bytes a
  // pixel: 40 bytes for a width of 10.
  if (png_get_rowbytes(png, info) != size_t(width) * 4) return false;
  if (!out->Create(int(width), int(height), 32)) return false;
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out->Row(int(y));
  png_read_image(png, rows);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Surface* out) {
  out->Reset();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // The height is not known until DecodeRows reads the header, so the table has room for the
  // tallest image png_set_user_limits lets through. Allocated here, it is freed after a jump too.
  auto* rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * Surface::kMaxSide));
  bool ok = false;
  if (info && rows) {
    MemoryReader reader{data, size, 0};
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_set_user_limits(png, Surface::kMaxSide, Surface::kMaxSide);
    png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
    ok = DecodeRows(png, info, out, rows);
  }
  std::free(rows);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) {
    out->Reset();
    return false;
  }
  for (int y = 0; y < out->Height(); ++y) {
    uint32_t* row = out->Row32(y);
    for (int x = 0; x < out->Width(); ++x) row[x] = Premultiply(row[x]);
  }
  return true;
}

namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// With null in its place libpng would use its default flush, which takes the io pointer for a
// FILE.
void FlushNothing(png_structp) {}

bool WriteRows(png_structp png, png_infop info, const Surface& image, uint8_t* line) {
  if (setjmp(png_jmpbuf(png))) return false;
  const bool alpha = image.BitsPerPixel() == 32;
  png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.Height(); ++y) {
    const uint8_t* row = image.Row(y);
    uint8_t* o = line;
    for (int x = 0; x < image.Width(); ++x) {
      if (alpha) {
        // PNG stores straight alpha in the byte order R, G, B, A: a p of 0x80102030 is written as
        // 10 20 30 80 (hex).
        uint32_t p = Unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]);
        *o++ = uint8_t(p >> 16);
        *o++ = uint8_t(p >> 8);
        *o++ = uint8_t(p);
        *o++ = uint8_t(p >> 24);
      } else {
        *o++ = row[x * 3 + 2];
        *o++ = row[x * 3 + 1];
        *o++ = row[x * 3];
      }
    }
    png_write_row(png, line);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool EncodePng(const Surface& image, std::vector<uint8_t>* out) {
  out->clear();
  if (!image.IsValid()) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  auto* line = static_cast<uint8_t*>(std::malloc(size_t(image.Width()) * 4));
  bool ok = false;
  if (info && line) {
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    ok = WriteRows(png, info, image, line);
  }
  std::free(line);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // WriteToVector appends as libpng goes, so a failure midway leaves the start of a file in `out`.
  if (!ok) out->clear();
  return ok;
}

}  // namespace plat
