// Drawing an image turned about its own centre, for the busy spinner: bilinear sampling (pixels
// outside the image count as transparent, so the edges come out smooth), source over.
#pragma once

#include "platform/gfx/Dc.h"
#include "platform/gfx/Surface.h"

namespace plat {

// The 32-bit image centred on (centreX, centreY) in drawing coordinates, turned clockwise on
// the screen by `degrees`.
bool DrawRotated(Dc& dst, const Surface& image, double centreX, double centreY, double degrees);

}  // namespace plat
