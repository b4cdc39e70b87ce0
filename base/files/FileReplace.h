// Replacing a file's contents so that a crash, a full disk or a refused write never leaves a
// half-written file behind: the bytes go to a new file beside the old one, which then takes the
// old one's name in one step.
#pragma once

#include <cstddef>

#include "base/core/YTypes.h"

// Writes size bytes to an absolute path through a temporary file in the same folder, flushed to
// the disk before it is renamed over the target. A file that existed keeps its permission bits.
// Returns 1; 0 when any step fails, and then the old file (if any) is untouched and the
// temporary file is gone.
int FileWriteReplace(const YWCHAR* path, const void* data, size_t size);
