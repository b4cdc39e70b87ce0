// Path rules of the file layer. A path is absolute when it starts with "/"; any other path names
// a read-only data file of the program (AppRes folder, then the built-in resources).
#pragma once

#include "base/core/YTypes.h"

bool PathIsAbsolute(const YWCHAR* path);
// True when a "/"- or "\"-separated segment of the path is "..".
bool PathHasParentSegment(const YWCHAR* path);
// The path as the system takes it: UTF-8 with "/" separators. Returns the length, 0 when the
// path is empty, invalid or longer than YMAX_PATH characters.
int PathToSystem(const YWCHAR* path, char* out, int outSize);
// The system form of a relative data path under the AppRes folder; 0 when it cannot be built
// (too long, or a ".." segment).
int DataPathToSystem(const YWCHAR* relativePath, char* out, int outSize);
