// JPEG through libjpeg-turbo with its default (accurate integer) decoding, so that pixels equal
// what its own djpeg writes. Errors, a premature end of the data and more than 500 scans end the
// decode by longjmp; the functions that set the jump point hold nothing that needs a destructor.
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

#include "platform/image/ImageCodec.h"

namespace plat {

namespace {

constexpr int kMaxScans = 500;

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

void OnError(j_common_ptr cinfo) { longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

void OnMessage(j_common_ptr cinfo, int level) {
  // A warning about data that ended early is a failure: the picture would be partly made up.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) OnError(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxScans) OnError(cinfo);
  }
}

bool DecodeInto(jpeg_decompress_struct* cinfo, ErrorManager* err, const uint8_t* data, size_t size,
                jpeg_progress_mgr* progress, Surface* out, uint8_t** cmykLine) {
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);  // clears everything but the error manager
  cinfo->progress = progress;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(cinfo, TRUE);
  if (!Surface::SizeAllowed(cinfo->image_width, cinfo->image_height)) return false;
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(cinfo);
  if (!out->Create(int(cinfo->output_width), int(cinfo->output_height), 32)) return false;
  if (cmyk) {
    *cmykLine = static_cast<uint8_t*>(std::malloc(size_t(cinfo->output_width) * 4));
    if (!*cmykLine) return false;
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    int y = int(cinfo->output_scanline);
    JSAMPROW row = cmyk ? *cmykLine : out->Row(y);
    jpeg_read_scanlines(cinfo, &row, 1);
    if (cmyk) {
      // Adobe writes CMYK inverted: each stored value is already 255 minus the ink.
      uint32_t* target = out->Row32(y);
      for (JDIMENSION x = 0; x < cinfo->output_width; ++x) {
        const uint8_t* p = *cmykLine + x * 4;
        uint32_t k = p[3];
        uint32_t r = (p[0] * k + 127) / 255, g = (p[1] * k + 127) / 255, b = (p[2] * k + 127) / 255;
        target[x] = 0xff000000u | (r << 16) | (g << 8) | b;
      }
    }
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Surface* out) {
  out->Reset();
  if (!data || size == 0) return false;
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = OnProgress;
  uint8_t* cmykLine = nullptr;
  bool ok = DecodeInto(&cinfo, &err, data, size, &progress, out, &cmykLine);
  jpeg_destroy_decompress(&cinfo);
  std::free(cmykLine);
  if (!ok) out->Reset();
  return ok;
}

namespace {

bool EncodeInto(jpeg_compress_struct* cinfo, ErrorManager* err, const Surface& image, int quality,
                unsigned char** buffer, unsigned long* size) {
  if (setjmp(err->jump)) return false;
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, buffer, size);
  cinfo->image_width = JDIMENSION(image.Width());
  cinfo->image_height = JDIMENSION(image.Height());
  cinfo->input_components = image.BitsPerPixel() == 32 ? 4 : 3;
  cinfo->in_color_space = image.BitsPerPixel() == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = image.Row(int(cinfo->next_scanline));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

}  // namespace

bool EncodeJpeg(const Surface& image, int quality, std::vector<uint8_t>* out) {
  out->clear();
  if (!image.IsValid()) return false;
  if (quality <= 0) quality = 90;
  if (quality > 100) quality = 100;
  jpeg_compress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = EncodeInto(&cinfo, &err, image, quality, &buffer, &size);
  jpeg_destroy_compress(&cinfo);
  if (ok) out->assign(buffer, buffer + size);
  std::free(buffer);
  return ok;
}

}  // namespace plat
