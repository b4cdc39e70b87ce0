/*
 * Draws by walking the target's pixels rather than the image's, so the turned picture has no
 * holes. DrawRotated works out the box the turned image can cover, clips it, and maps each pixel
 * centre in it back into the image. Sample fetches the four neighbours there, Mix blends them by
 * distance, and Over lays the result on the target, which may have 32 or 24 bits a pixel.
 */
#include "platform/image/RotatedDraw.h"

#include <cmath>

#include "platform/gfx/PixelMath.h"

namespace plat {

namespace {

uint32_t Sample(const Surface& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return 0;
  return image.Row32(y)[x];
}

// Weighted sum of four pixels with weights in 1/65536 that add up to 65536.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t wa, uint32_t wb, uint32_t wc,
             uint32_t wd) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // The weights total 65536, so a channel cannot pass 255: 255 * 65536 + 0x8000, shifted down by
    // 16, is 255 and nothing spills into the next channel.
    uint64_t v = uint64_t((a >> shift) & 0xff) * wa + uint64_t((b >> shift) & 0xff) * wb +
                 uint64_t((c >> shift) & 0xff) * wc + uint64_t((d >> shift) & 0xff) * wd;
    out |= uint32_t((v + 0x8000) >> 16) << shift;
  }
  return out;
}

}  // namespace

bool DrawRotated(Dc& dst, const Surface& image, double centreX, double centreY, double degrees) {
  Surface* target = dst.GetSurface();
  if (!target || !target->IsValid() || !image.IsValid() || image.BitsPerPixel() != 32) return false;
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double halfW = image.Width() / 2.0, halfH = image.Height() / 2.0;
  const Point origin = dst.ToSurface(0, 0);
  const double cx = centreX + origin.x, cy = centreY + origin.y;
  const double extentX = std::fabs(c) * halfW + std::fabs(s) * halfH + 1;
  const double extentY = std::fabs(s) * halfW + std::fabs(c) * halfH + 1;
  Rect box{int(std::floor(cx - extentX)), int(std::floor(cy - extentY)),
           int(std::ceil(cx + extentX)), int(std::ceil(cy + extentY))};
  box = Intersect(box, dst.ClipBox());
  const int bytes = target->BytesPerPixel();
  for (int py = box.top; py < box.bottom; ++py) {
    uint8_t* row = target->Row(py);
    for (int px = box.left; px < box.right; ++px) {
      // Back from the screen into the image: the inverse turn of the pixel's centre.
      const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
      // The 0.5 puts whole numbers on pixel centres: unturned, with an image 4 wide and cx = 10,
      // px = 8 gives -1.5 + 2 - 0.5 = 0, column 0.
      const double u = c * dx + s * dy + halfW - 0.5, v = -s * dx + c * dy + halfH - 0.5;
      if (u <= -1 || v <= -1 || u >= image.Width() || v >= image.Height()) continue;
      // In 1/256 of a pixel, rounded, so that a turn by a right angle lands on whole pixels.
      const long uf = std::lround(u * 256), vf = std::lround(v * 256);
      // The shift rounds down for negatives too: u = -0.5 gives uf = -128, so x0 = -1 and fx =
      // 128, half transparent and half column 0.
      const int x0 = int(uf >> 8), y0 = int(vf >> 8);
      const uint32_t fx = uint32_t(uf & 255), fy = uint32_t(vf & 255);
      const uint32_t p = Mix(Sample(image, x0, y0), Sample(image, x0 + 1, y0),
                             Sample(image, x0, y0 + 1), Sample(image, x0 + 1, y0 + 1),
                             (256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy);
      if (!p) continue;
      if (bytes == 4) {
        auto* d = reinterpret_cast<uint32_t*>(row) + px;
        *d = Over(p, *d);
      } else {
        uint8_t* d = row + px * 3;
        uint32_t out = Over(p, 0xff000000u | (uint32_t{d[2]} << 16) | (uint32_t{d[1]} << 8) | d[0]);
        d[0] = uint8_t(out);
        d[1] = uint8_t(out >> 8);
        d[2] = uint8_t(out >> 16);
      }
    }
  }
  return true;
}

}  // namespace plat
