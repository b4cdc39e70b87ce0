/*
 * Creates images and image lists and keeps shared ones in a map by path. The New functions load an
 * object and pass it to Finish, which deletes it on failure or scales it to the device. The
 * GetCached functions look in the map first and on a miss create through the New functions and
 * store through Remember. InitImages makes the map, and ShutdownImages releases the entries and
 * deletes it.
 */
#include "ui/images/ImageCache.h"

#include "base/containers/CYMap.h"
#include "base/core/Library.h"
#include "base/text/StrFunctionsW.h"

namespace {

CYMapStrWT<CYImage*>* g_cache = nullptr;

// The map is made on first use, so a lookup that comes before InitImages works too.
CYMapStrWT<CYImage*>* Cache() {
  if (!g_cache) g_cache = new CYMapStrWT<CYImage*>(32);
  return g_cache;
}

// Takes over the image: a failed load deletes it here, so callers must not touch it afterwards.
// ScaleToDevice is virtual, so a list scales its cells as well. Its result is ignored, and an
// image that needed no scaling is still returned.
template <class T>
T* Finish(T* image, int ok, int flags) {
  if (!ok) {
    delete image;
    return nullptr;
  }
  if (!(flags & YIMG_NO_SCALE)) image->ScaleToDevice(YIMG_AUTO);
  return image;
}

// The reference taken here belongs to the cache, and the caller gets a borrowed pointer. A null
// image is not stored, so the next request for that path tries to load again.
CYImage* Remember(const YWCHAR* key, CYImage* image) {
  if (!image) return nullptr;
  image->EnableRefCount();
  image->AddRef();
  if (!Cache() || !Cache()->SetAt(key, image)) {
    image->Release();
    return nullptr;
  }
  return image;
}

// A list asked for under a path that holds a plain image gets an entry of its own: handing out
// the image as a list would read cell fields it does not have.
const YWCHAR* ListKey(const YWCHAR* path, YWCHAR* buffer) {
  static const YWCHAR kPrefix[] = u"\x1list:";
  // The 6 is the length of the prefix, one control character plus "list:"; the comparison leaves
  // room for the terminator.
  if (StrLenW(path) + 6 >= YMAX_PATH) return nullptr;
  StrCopyW(buffer, kPrefix);
  StrCopyW(buffer + StrLenW(kPrefix), path);
  return buffer;
}

// Looks under the plain path first. A list found there is returned; a plain image there sends the
// search to the prefixed key, which leaves the image's entry alone. make runs only when neither
// gives a list, so the cell size or grid of the first request stays in force for later ones.
template <class Make>
CYImgList* CachedList(const YWCHAR* path, Make make) {
  if (!path || !Cache()) return nullptr;
  CYImage** found = Cache()->Lookup(path);
  if (!found) return static_cast<CYImgList*>(Remember(path, make()));
  if ((*found)->IsKindOf(YRUNTIME_CLASS(CYImgList))) return static_cast<CYImgList*>(*found);
  YWCHAR key[YMAX_PATH];
  if (!ListKey(path, key)) return nullptr;
  found = Cache()->Lookup(key);
  if (found) return static_cast<CYImgList*>(*found);
  return static_cast<CYImgList*>(Remember(key, make()));
}

void ReleaseCached(CYImage** image, void*) { (*image)->Release(); }

}  // namespace

CYImage* NewImage(const YWCHAR* path, int type, int flags) {
  CYImage* image = new CYImage;
  if (!image) return nullptr;
  return Finish(image, image->Load(path, type, flags), flags);
}

CYImgList* NewImgListBySize(int cellWidth, int cellHeight, const YWCHAR* path, int type,
                            int flags) {
  CYImgList* list = new CYImgList;
  if (!list) return nullptr;
  return Finish(list, list->LoadBySize(cellWidth, cellHeight, path, type, flags), flags);
}

CYImgList* NewImgListGrid(int columns, int rows, const YWCHAR* path, int type, int flags) {
  CYImgList* list = new CYImgList;
  if (!list) return nullptr;
  return Finish(list, list->LoadGrid(columns, rows, path, type, flags), flags);
}

// The path alone is the key: once an entry exists, the type and flags of later calls have no
// effect. An entry made as a list is returned here as its base class.
CYImage* GetCachedImage(const YWCHAR* path, int type, int flags) {
  if (!path || !Cache()) return nullptr;
  CYImage** found = Cache()->Lookup(path);
  if (found) return *found;
  return Remember(path, NewImage(path, type, flags));
}

CYImgList* GetCachedImgList(int cellWidth, int cellHeight, const YWCHAR* path, int type,
                            int flags) {
  return CachedList(path,
                    [&] { return NewImgListBySize(cellWidth, cellHeight, path, type, flags); });
}

CYImgList* GetCachedImgListGrid(int columns, int rows, const YWCHAR* path, int type, int flags) {
  return CachedList(path, [&] { return NewImgListGrid(columns, rows, path, type, flags); });
}

void InitImages(YHINSTANCE) { Cache(); }

void ShutdownImages() {
  if (!g_cache) return;
  // The entries give back the cache's references before the map goes. An object that a caller has
  // added a reference to can outlive the cache.
  g_cache->RemoveAll(ReleaseCached, nullptr);
  delete g_cache;
  g_cache = nullptr;
}

void InstallImageModule() { LibrarySetModuleHooks(YMOD_IMAGES, InitImages, ShutdownImages); }
