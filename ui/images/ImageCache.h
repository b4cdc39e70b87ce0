// Creating images and image lists already scaled to the device, and the module-wide cache of
// them by path (one key space: an image and a list asked for with one path share the entry made
// first). Cached objects hold one reference of the cache until the module shuts down; callers
// that keep one take their own.
#pragma once

#include "base/core/YTypes.h"
#include "ui/images/CYImage.h"
#include "ui/images/CYImgList.h"

// Null on failure. Unless flags has 0x8000 the result is scaled to the device.
CYImage* NewImage(const YWCHAR* path, int type, int flags);
CYImgList* NewImgListBySize(int cellWidth, int cellHeight, const YWCHAR* path, int type, int flags);
CYImgList* NewImgListGrid(int columns, int rows, const YWCHAR* path, int type, int flags);

// Borrowed pointers into the cache; null when the object cannot be made.
CYImage* GetCachedImage(const YWCHAR* path, int type, int flags);
CYImgList* GetCachedImgList(int cellWidth, int cellHeight, const YWCHAR* path, int type, int flags);
CYImgList* GetCachedImgListGrid(int columns, int rows, const YWCHAR* path, int type, int flags);

// The image module's hooks (slot YMOD_IMAGES): the cache lives between them.
void InitImages(YHINSTANCE instance);
void ShutdownImages();
// Installs the two hooks into the library's start-up frame.
void InstallImageModule();
