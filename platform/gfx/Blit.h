// Moving pixels between surfaces through a drawing context. Each call takes a destination
// rectangle in the context's drawing coordinates and a source rectangle in source pixels, and
// touches only pixels that lie inside the source, the destination surface and the clip.
#pragma once

#include "platform/gfx/Dc.h"
#include "platform/gfx/Surface.h"

namespace plat {

// 1:1 copy. Between depths, 24-bit pixels become opaque 32-bit ones and 32-bit pixels lose
// their alpha. Returns false when nothing could be drawn for a bad argument.
bool CopyPixels(Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX, int srcY);

// Premultiplied source over the destination. The source is 32-bit; at a different size each
// destination pixel takes the source pixel under its centre (a centre on an edge takes the pixel
// before it).
bool BlendPixels(Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX, int srcY,
                 int srcW, int srcH);

// Scaled copy. Shrinking averages the source area that each destination pixel covers (with
// fractional weights at its edges); growing repeats the pixel under the centre. Alpha is
// averaged like the colours.
bool StretchPixels(Dc& dst, int x, int y, int w, int h, const Surface& src, int srcX, int srcY,
                   int srcW, int srcH);

}  // namespace plat
