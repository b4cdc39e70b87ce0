// Two drawables laid out together as one block, the way labels and buttons show an icon beside
// or above a text.
#pragma once

#include <cstdint>

#include "base/core/YRect.h"

class CYCanvas;
class CYDrawable;

// flags & 0x30: 0x00 first left of second, 0x10 first right of second, 0x20 first above
// second, 0x30 first below second. The block is aligned in rect by bits 1/2 (left, right, else
// centred) and 4/8 (top, bottom, else centred), and rect becomes the block. Either drawable may
// be null (it takes no room). Both are measured with rect's size as their content size.
void DrawDrawablePair(CYCanvas* canvas, YRect* rect, uint32_t flags, CYDrawable* first,
                      CYDrawable* second);
