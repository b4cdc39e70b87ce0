// Pictures against committed goldens: the top-left part of a frame compared channel by channel.
#pragma once

#include <string>

#include "platform/window/Window.h"

namespace testing_support {

// Expects the top-left `width` x `height` of `frame` to match the PNG at `goldenPath` (from the
// source folder) with every channel within `tolerance`: FreeType builds shade glyph edges a
// little differently. TINKLA_KEEP_SHOTS=<folder> keeps a copy of the frame there, under the
// golden's file name, for looking at.
void ExpectFrameMatchesGolden(const plat::Frame& frame, int width, int height, const std::string& goldenPath,
                              int tolerance = 8);

}  // namespace testing_support
