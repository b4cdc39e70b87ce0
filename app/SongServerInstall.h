// Putting downloaded files in place: a download is checked before it takes the name the program
// reads, and the copy itself is checked.
#pragma once

#include "base/core/YTypes.h"

// 1 when the file at the absolute path reads as a song list: it parses whole and has a header
// version. The catalogue in use and its list version are left as they were.
int IsSongListFile(const YWCHAR* path);

// Replaces `target` with the bytes of `temp` (the old target stays whole when anything fails),
// then deletes `temp` in every case. Files over `maxBytes` are refused. 1 when installed.
int InstallDownloadedFile(const YWCHAR* temp, const YWCHAR* target, int maxBytes);
