// Free functions around files: test, delete, copy, read whole, list a folder, the user's locale.
#pragma once

#include "base/threads/YSystemTime.h"
#include "base/core/YTypes.h"

// Mode bits of YFileInfo.
enum YFileMode {
  YFMODE_ANY = 0x4000,      // always set
  YFMODE_ARCHIVE = 0x2000,  // a regular file
  YFMODE_HIDDEN = 0x8000,   // a name starting with "."
  YFMODE_DIRECTORY = 0x10000,
};

struct YFileInfo {
  uint32_t mode;
  YSystemTime creationTime;  // birth time where the file system keeps one, else last write
  YSystemTime lastWriteTime;
  uint64_t size;
};

// Called for each entry of a folder; return 0 to stop the listing.
using YEnumFolderCallback = int (*)(const YWCHAR* folder, const YWCHAR* name, const YFileInfo* info,
                                    void* user);

int FileExists(const YWCHAR* path);
int FileDelete(const YWCHAR* path);
// Copies source (a relative source may be a built-in resource) to an absolute target. Any failed
// read or write deletes the target and returns 0.
int FileCopy(const YWCHAR* target, const YWCHAR* source);
// The whole file in a new MemAlloc block followed by two zero bytes (so that narrow and wide
// parsers alike find a terminator). The caller frees the block with MemFree.
int ReadWholeFile(const YWCHAR* path, void** buffer, size_t* size);
// Lists an absolute folder in name order, skipping "." and "..". Returns the number of entries
// for which the callback returned non-zero.
int EnumFolder(const YWCHAR* folder, YEnumFolderCallback callback, void* user);
// The user's locale name in the form "zh-CN", from LC_ALL, LC_MESSAGES or LANG. The buffer holds
// 16 characters. 0 when no name is set (or it is "C" or "POSIX").
int GetUserLocaleName(YWCHAR* buffer);
