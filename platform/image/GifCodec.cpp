// GIF through giflib: the first frame, placed on the logical screen (transparent elsewhere),
// with its graphic-control transparency; palette indexes beyond the colour map stay
// transparent. Encoding writes one frame with a palette of the image's own colours when there
// are at most 255 of them, else a fixed 6 x 7 x 6 colour cube, and one transparent entry.
#include <gif_lib.h>

#include <cstring>
#include <map>

#include "platform/gfx/PixelMath.h"
#include "platform/image/ImageCodec.h"

namespace plat {

namespace {

// The cursor giflib reads through by way of UserData; position never passes size, so the
// subtraction in ReadFromMemory cannot wrap.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

// At the end of the data it hands over fewer bytes than asked, which giflib takes as a read error.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  if (n <= 0) return 0;
  size_t left = reader->size - reader->position;
  size_t count = size_t(n) < left ? size_t(n) : left;
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
  return int(count);
}

// Goes through the records up to the first image and stops there; a file that ends before one
// fails. `out` may be partly drawn on failure, and DecodeGif then resets it.
bool ReadFirstFrame(GifFileType* gif, Surface* out) {
  if (!Surface::SizeAllowed(gif->SWidth, gif->SHeight)) return false;
  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
    if (type == TERMINATE_RECORD_TYPE) return false;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) != GIF_OK) return false;
      // ext[0] is the block's length, bit 0 of ext[1] says whether there is a transparent index,
      // and ext[4] is that index. A later control block replaces an earlier one.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
        transparent = (ext[1] & 1) ? ext[4] : -1;
      }
      // The remaining sub-blocks must be read up to the end, or the next record type would be read
      // from the middle of the extension.
      while (ext) {
        if (DGifGetExtensionNext(gif, &ext) != GIF_OK) return false;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) != GIF_OK) return false;
    const GifImageDesc& frame = gif->Image;
    // A frame's own colour map goes before the screen's.
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || frame.Width <= 0 || frame.Height <= 0 || frame.Width > Surface::kMaxSide ||
        frame.Height > Surface::kMaxSide || frame.Left < 0 || frame.Top < 0) {
      return false;
    }
    if (!out->Create(gif->SWidth, gif->SHeight, 32)) return false;
    std::vector<GifPixelType> line(size_t(frame.Width));
    // Interlaced rows come in four passes. For 10 rows the order is 0, 8, then 4, then 2, 6, then
    // 1, 3, 5, 7, 9.
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const int start = frame.Interlace ? kStart[pass] : 0,
                step = frame.Interlace ? kStep[pass] : 1;
      for (int y = start; y < frame.Height; y += step) {
        // Lines are one compressed stream, so a row below the screen is still decoded before it is
        // skipped.
        if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) return false;
        const int row = frame.Top + y;
        if (row >= out->Height()) continue;
        uint32_t* target = out->Row32(row);
        for (int x = 0; x < frame.Width && frame.Left + x < out->Width(); ++x) {
          const int index = line[x];
          if (index == transparent || index >= map->ColorCount) continue;
          const GifColorType& c = map->Colors[index];
          target[frame.Left + x] =
              0xff000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
        }
      }
    }
    return true;
  }
}

}  // namespace

bool DecodeGif(const uint8_t* data, size_t size, Surface* out) {
  out->Reset();
  if (!data) return false;
  MemoryReader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (!gif) return false;
  // `reader` lives on this stack frame, so the GIF has to be closed before returning.
  bool ok = ReadFirstFrame(gif, out);
  DGifCloseFile(gif, &error);
  if (!ok) out->Reset();
  return ok;
}

namespace {

// Returning `n` tells giflib that everything was written.
int WriteToVector(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// Gives 0xRRGGBB without alpha. BuildPalette and WriteFrame both go through here, so the colours
// looked up are exactly those collected.
uint32_t StraightRgb(const Surface& image, int x, int y, bool* opaque) {
  if (image.BitsPerPixel() == 24) {
    const uint8_t* p = image.Row(y) + x * 3;
    *opaque = true;
    return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }
  uint32_t p = Unpremultiply(image.Row32(y)[x]);
  *opaque = (p >> 24) >= 128;
  return p & 0xffffffu;
}

// Either an exact table of the image's colours or the fixed cube. `count` is the number of colours
// in use, at most 255, which leaves that index free for transparency.
struct Palette {
  GifColorType colors[256] = {};
  int count = 0;
  bool cube = false;
  std::map<uint32_t, int> exact;

  int IndexOf(uint32_t rgb) const {
    if (!cube) {
      auto found = exact.find(rgb);
      return found == exact.end() ? 0 : found->second;
    }
    // Rounds each channel to its nearest cube step. For (200, 100, 30) the steps are 4, 2 and 1,
    // so the index is (4 * 7 + 2) * 6 + 1 = 181.
    int r = int(((rgb >> 16) & 0xff) * 5 + 127) / 255, g = int(((rgb >> 8) & 0xff) * 6 + 127) / 255,
        b = int((rgb & 0xff) * 5 + 127) / 255;
    return (r * 7 + g) * 6 + b;
  }
};

void BuildPalette(const Surface& image, Palette* palette) {
  for (int y = 0; y < image.Height() && !palette->cube; ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      bool opaque = false;
      uint32_t rgb = StraightRgb(image, x, y, &opaque);
      if (!opaque || palette->exact.count(rgb)) continue;
      // Known colours were skipped above, so this is reached only by a new one: 255 colours still
      // fit, and the 256th switches to the cube.
      if (palette->exact.size() == 255) {
        palette->cube = true;
        break;
      }
      // The size is taken before the insertion, so indexes run from 0 without gaps.
      palette->exact.emplace(rgb, int(palette->exact.size()));
    }
  }
  if (palette->cube) {
    for (int r = 0; r < 6; ++r) {
      for (int g = 0; g < 7; ++g) {
        for (int b = 0; b < 6; ++b) {
          palette->colors[(r * 7 + g) * 6 + b] = {GifByteType(r * 51), GifByteType(g * 255 / 6),
                                                  GifByteType(b * 51)};
        }
      }
    }
    palette->count = 6 * 7 * 6;
    return;
  }
  for (const auto& [rgb, index] : palette->exact) {
    palette->colors[index] = {GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)};
  }
  palette->count = int(palette->exact.size());
}

bool WriteFrame(GifFileType* gif, const Surface& image) {
  Palette palette;
  BuildPalette(image, &palette);
  const int transparent = palette.count;
  // giflib wants a power of two as the map size, so all 256 entries go in; the unused ones are
  // black.
  ColorMapObject* map = GifMakeMapObject(256, palette.colors);
  if (!map) return false;
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, image.Width(), image.Height(), 8, 0, map) == GIF_OK;
  // The screen descriptor keeps its own copy of the map, so this one can go even when the call
  // failed.
  GifFreeMapObject(map);
  const GifByteType control[4] = {1, 0, 0, GifByteType(transparent)};
  // A graphic control block applies to the image after it, so it is written before the image
  // descriptor.
  ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
  ok = ok && EGifPutImageDesc(gif, 0, 0, image.Width(), image.Height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(size_t(image.Width()));
  for (int y = 0; ok && y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      bool opaque = false;
      uint32_t rgb = StraightRgb(image, x, y, &opaque);
      line[x] = GifPixelType(opaque ? palette.IndexOf(rgb) : transparent);
    }
    ok = EGifPutLine(gif, line.data(), image.Width()) == GIF_OK;
  }
  return ok;
}

}  // namespace

bool EncodeGif(const Surface& image, std::vector<uint8_t>* out) {
  out->clear();
  // GIF stores its sides in 16 bits.
  if (!image.IsValid() || image.Width() > 65535 || image.Height() > 65535) return false;
  int error = 0;
  GifFileType* gif = EGifOpen(out, WriteToVector, &error);
  if (!gif) return false;
  bool ok = WriteFrame(gif, image);
  // Closing writes the trailer and frees `gif`, so it runs after a failed frame too, and its own
  // failure counts.
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (!ok) out->clear();
  return ok;
}

}  // namespace plat
