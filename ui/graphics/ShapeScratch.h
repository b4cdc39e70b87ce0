// The shape painter's shared buffers: the work image and the corner coverage, both only growing.
#pragma once

#include <cstdint>

#include "ui/graphics/YFillStyle.h"
#include "ui/images/CYImage.h"

// The work image grown to at least w x h, or null.
CYImage* ShapeWorkImage(int w, int h);
// Frees the work image.
void FreeShapeWork();
// Premultiplied pixel 0xAARRGGBB of a colour 0xAABBGGRR.
uint32_t PremultipliedColour(uint32_t colour);
// Fills [left, right) x [top, bottom) of the work image by the fill mode of `style`.
void ShapeFillArea(CYImage* work, int left, int top, int right, int bottom, const YFillStyle* fill,
                   uint32_t style);
