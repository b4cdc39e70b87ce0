/*
 * Derives the score key from a song's file name and finds the file on disk or in the built-in
 * data. Lookup refuses anything but a bare name before building a path, then tries two candidates
 * in an order set by UseBuiltinSongList, so that flag must be set before songs are resolved.
 */
#include "songs/SongFiles.h"

#include "base/files/AppPaths.h"
#include "base/files/FileFunctions.h"
#include "base/text/StrFunctionsW.h"
#include "songs/SongCatalogue.h"

namespace {

// "default/<name>", the built-in copy.
bool MakeBuiltinPath(const YWCHAR* name, YWCHAR* out) {
  static const YWCHAR kFolder[] = u"default/";
  int folderLength = StrLenW(kFolder);
  if (folderLength + StrLenW(name) >= YMAX_PATH) return false;
  StrCopyW(out, kFolder);
  StrCopyW(out + folderLength, name);
  return true;
}

}  // namespace

int IsBareFileName(const YWCHAR* name) {
  if (!name || !name[0] || StrFindW(name, u"..")) return 0;
  for (const YWCHAR* p = name; *p; ++p) {
    if (*p == u'/' || *p == u'\\' || *p == u':') return 0;
  }
  return 1;
}

int MakeSongKey(const YWCHAR* fileName, YWCHAR* key, int keySize) {
  if (!fileName || !key || keySize <= 0) return 0;
  int length = StrLenW(fileName);
  // Without a tag both marks sit at the end and the whole name is copied. For
  // babaquna_ly_tnver2.mid, cut is 11, resume 18 and length 22, giving a key of 11 + 4 = 15 units.
  int cut = length, resume = length;
  if (const YWCHAR* tag = StrFindW(fileName, u"_tnver")) {
    cut = static_cast<int>(tag - fileName);
    const YWCHAR* dot = StrFindCharW(tag, u'.');
    resume = dot ? static_cast<int>(dot - fileName) : length;
  }
  int keyLength = cut + (length - resume);
  if (keyLength >= keySize) {
    key[0] = 0;
    return 0;
  }
  for (int i = 0; i < cut; ++i) key[i] = fileName[i];
  for (int i = resume; i < length; ++i) key[cut + i - resume] = fileName[i];
  key[keyLength] = 0;
  return keyLength;
}

int ResolveSongFile(const YWCHAR* fileName, YWCHAR* outPath) {
  if (!IsBareFileName(fileName)) return 0;
  YWCHAR builtin[YMAX_PATH];
  YWCHAR downloaded[YMAX_PATH];
  bool haveBuiltin = MakeBuiltinPath(fileName, builtin);
  bool haveDownloaded = MakeAppPath(downloaded, fileName, YMAX_PATH) > 0;
  // A path that could not be built becomes null and is skipped, leaving the other candidate to be
  // tried.
  const YWCHAR* order[2] = {haveBuiltin ? builtin : nullptr, haveDownloaded ? downloaded : nullptr};
  if (!UseBuiltinSongList) {
    const YWCHAR* first = order[0];
    order[0] = order[1];
    order[1] = first;
  }
  for (const YWCHAR* path : order) {
    if (path && FileExists(path)) {
      if (outPath) StrCopyW(outPath, path);
      return 1;
    }
  }
  return 0;
}
