#include "base/files/AppPaths.h"

#include <unistd.h>

#include "base/text/TextConvert.h"

namespace {

YWCHAR g_appFolder[YMAX_PATH];
YWCHAR g_appResFolder[YMAX_PATH];
bool g_known = false;

int WideLength(const YWCHAR* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

int Store(const YWCHAR* folder) {
  int n = WideLength(folder);
  bool slash = n > 0 && (folder[n - 1] == u'/' || folder[n - 1] == u'\\');
  const YWCHAR kAppRes[] = u"AppRes/";
  if (n + 1 + 7 + 1 > YMAX_PATH) return 0;
  for (int i = 0; i < n; ++i) g_appFolder[i] = folder[i];
  if (!slash) g_appFolder[n++] = u'/';
  g_appFolder[n] = 0;
  for (int i = 0; i < n; ++i) g_appResFolder[i] = g_appFolder[i];
  for (int i = 0; kAppRes[i]; ++i) g_appResFolder[n + i] = kAppRes[i];
  g_appResFolder[n + 7] = 0;
  g_known = true;
  return 1;
}

void FindAppFolder() {
  if (g_known) return;
  char exe[YMAX_PATH * 3];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  YWCHAR wide[YMAX_PATH];
  if (n > 0) {
    exe[n] = 0;
    while (n > 0 && exe[n - 1] != '/') --n;  // keep the folder and its slash
    exe[n] = 0;
    if (Utf8ToWide(exe, -1, wide, YMAX_PATH) > 0 && Store(wide)) return;
  }
  Store(u"./");
}

int Make(const YWCHAR* folder, YWCHAR* buffer, const YWCHAR* relative, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  int n = WideLength(folder);
  int r = relative ? WideLength(relative) : 0;
  if (n + r + 1 > bufferSize) {
    buffer[0] = 0;
    return 0;
  }
  for (int i = 0; i < n; ++i) buffer[i] = folder[i];
  for (int i = 0; i < r; ++i) buffer[n + i] = relative[i];
  buffer[n + r] = 0;
  return n + r;
}

}  // namespace

const YWCHAR* GetAppFolder() {
  FindAppFolder();
  return g_appFolder;
}

const YWCHAR* GetAppResFolder() {
  FindAppFolder();
  return g_appResFolder;
}

int SetAppFolder(const YWCHAR* folder) {
  if (!folder || folder[0] != u'/') return 0;
  return Store(folder);
}

int MakeAppPath(YWCHAR* buffer, const YWCHAR* relative, int bufferSize) {
  return Make(GetAppFolder(), buffer, relative, bufferSize);
}

int MakeAppResPath(YWCHAR* buffer, const YWCHAR* relative, int bufferSize) {
  return Make(GetAppResFolder(), buffer, relative, bufferSize);
}
