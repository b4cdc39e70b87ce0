// Where an image comes from: an absolute file, a file of the AppRes folder, or the built-in
// resource named after the path; each with the density probe when the request asks for it.
#include "base/files/AppPaths.h"
#include "base/files/AppResource.h"
#include "base/files/FileFunctions.h"
#include "base/files/FilePath.h"
#include "base/text/StrFunctionsW.h"
#include "base/core/Memory.h"
#include "ui/DeviceMetrics.h"
#include "ui/images/CYImage.h"
#include "ui/images/YImageStream.h"

namespace {

// These two adapt the existence checks to the callback shape that the density probe takes; the
// second parameter goes unused, so the calls pass nullptr for it.
int FileFound(const YWCHAR* name, void*) { return FileExists(name); }
int ResourceFound(const YWCHAR* name, void*) { return AppResourceExists(name); }

}  // namespace

int LoadImageResource(CYImage* image, const YWCHAR* path, int type, int flags) {
  // A path of YMAX_PATH - 1 characters is the longest accepted, since the copy below also needs
  // room for the terminator.
  if (!image || !path || StrLenW(path) >= YMAX_PATH) return 0;
  YWCHAR name[YMAX_PATH];
  StrCopyW(name, path);
  int bits = 0;
  if (flags & YIMG_AUTO) {
    bits = ProbeDensityVariant(name, YMAX_PATH, GetDeviceMetric(8), ResourceFound, nullptr);
  } else if (AppResourceExists(name)) {
    // Keeps bits 8 to 15 of the flags, less the auto and no-scale bits, as density bits stated
    // outright by the caller.
    bits = flags & 0xff00 & ~(YIMG_AUTO | YIMG_NO_SCALE);
  }
  YAppResource* resource = OpenAppResource(name);
  if (!resource) return 0;
  YImageStream stream;
  // The stream reads the resource's bytes in place, so the resource is closed only after decoding.
  int ok = stream.Open(resource->data, static_cast<size_t>(resource->size)) &&
           image->LoadFromStream(&stream, type);
  CloseAppResource(resource);
  if (ok) image->AddDensityBits(bits);
  return ok;
}

int CYImage::Load(const YWCHAR* path, int type, int flags) {
  Free();
  if (!path || !*path) return 0;
  if (type == -1) type = ImageTypeFromExtension(path);
  const int explicitBits = flags & 0xff00 & ~(YIMG_AUTO | YIMG_NO_SCALE);
  YWCHAR name[YMAX_PATH + 8];
  int bits = 0;
  if (PathIsAbsolute(path)) {
    if (StrLenW(path) >= YMAX_PATH) return 0;
    StrCopyW(name, path);
    bits = (flags & YIMG_AUTO)
               ? ProbeDensityVariant(name, YMAX_PATH, GetDeviceMetric(8), FileFound, nullptr)
               : explicitBits;
  } else {
    if (!MakeAppResPath(name, path, YMAX_PATH)) return 0;
    bool found;
    if (flags & YIMG_AUTO) {
      bits = ProbeDensityVariant(name, YMAX_PATH, GetDeviceMetric(8), FileFound, nullptr);
      // With the automatic probe, zero bits count as no file. The resource lookup then starts
      // again from the caller's path, not from the name handed to the probe.
      found = bits != 0;
    } else {
      found = FileExists(name) != 0;
      bits = explicitBits;
    }
    if (!found) return LoadImageResource(this, path, type, flags);
  }
  void* data = nullptr;
  size_t size = 0;
  if (!ReadWholeFile(name, &data, &size)) return 0;
  int ok = DecodeBytes(data, size);
  MemFree(data);
  if (ok) AddDensityBits(bits);
  return ok;
}
