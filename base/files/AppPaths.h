// The program folder (where the executable lives, with a trailing "/") and its AppRes folder.
#pragma once

#include "base/core/YTypes.h"

// The program folder, found from /proc/self/exe on first use unless set.
const YWCHAR* GetAppFolder();
const YWCHAR* GetAppResFolder();
// Replaces the program folder (tests, or a host that knows better). A missing trailing separator
// is added. Returns 0 when the folder is null, relative or too long.
int SetAppFolder(const YWCHAR* folder);

// Write the program folder (or the AppRes folder) followed by `relative` (may be null) into the
// buffer and return the number of characters written; 0 when the result does not fit.
int MakeAppPath(YWCHAR* buffer, const YWCHAR* relative, int bufferSize = YMAX_PATH);
int MakeAppResPath(YWCHAR* buffer, const YWCHAR* relative, int bufferSize = YMAX_PATH);
