#include "base/files/FilePath.h"

#include "base/files/AppPaths.h"
#include "base/text/TextConvert.h"

bool PathIsAbsolute(const YWCHAR* path) { return path && path[0] == u'/'; }

bool PathHasParentSegment(const YWCHAR* path) {
  if (!path) return false;
  const YWCHAR* seg = path;
  for (const YWCHAR* p = path;; ++p) {
    if (*p == u'/' || *p == u'\\' || *p == 0) {
      if (p - seg == 2 && seg[0] == u'.' && seg[1] == u'.') return true;
      if (*p == 0) return false;
      seg = p + 1;
    }
  }
}

int PathToSystem(const YWCHAR* path, char* out, int outSize) {
  if (!path || !path[0] || !out || outSize <= 0) return 0;
  int chars = 0;
  while (path[chars]) ++chars;
  if (chars > YMAX_PATH) return 0;
  int n = WideToUtf8(path, -1, out, outSize);
  if (n <= 0) {
    out[0] = 0;
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    if (out[i] == '\\') out[i] = '/';
  }
  return n - 1;
}

int DataPathToSystem(const YWCHAR* relativePath, char* out, int outSize) {
  if (!relativePath || PathIsAbsolute(relativePath) || PathHasParentSegment(relativePath)) return 0;
  YWCHAR full[YMAX_PATH + 1];
  if (!MakeAppResPath(full, relativePath, YMAX_PATH + 1)) return 0;
  return PathToSystem(full, out, outSize);
}
