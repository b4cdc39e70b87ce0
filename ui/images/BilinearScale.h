// The toolkit's bilinear scaler for 32-bit images: 16.16 steps chosen so that the last
// destination pixel lands on the last source pixel, 8-bit weights, and the last source row and
// column blended one way only.
#pragma once

#include "platform/gfx/Surface.h"

// Scales the srcW x srcH rectangle of src at (srcX, srcY) into the w x h rectangle of dst at
// (x, y); rows count from the top. Destination pixels outside dst are skipped. 0 when the
// source rectangle is not inside src, either image is not 32-bit, or a size is not positive.
int BilinearScale(plat::Surface& dst, int x, int y, int w, int h, const plat::Surface& src,
                  int srcX, int srcY, int srcW, int srcH);
