// The shape painter's shared buffers: the work image and the corner coverage, both only growing.
#pragma once

#include <cstdint>

#include "ui/images/CYImage.h"

// The work image grown to at least w x h, or null.
CYImage* ShapeWorkImage(int w, int h);
// Premultiplied pixel 0xAARRGGBB of a colour 0xAABBGGRR.
uint32_t PremultipliedColour(uint32_t colour);
