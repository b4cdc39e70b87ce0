#include "base/files/AppResource.h"

#include "base/core/Memory.h"
#include "base/text/TextConvert.h"

namespace {

const YAppResEntry* g_entries = nullptr;
size_t g_count = 0;

int FoldedCompare(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y || !x) return static_cast<int>(x) - static_cast<int>(y);
  }
}

}  // namespace

void AppResRegisterTable(const YAppResEntry* entries, size_t count) {
  g_entries = entries;
  g_count = entries ? count : 0;
}

int PathToResourceName(const YWCHAR* path, char* out, int outSize) {
  if (!path || !path[0] || !out || outSize <= 0) return 0;
  int n = WideToUtf8(path, -1, out, outSize);
  if (n <= 0) {
    out[0] = 0;
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    if (out[i] == '/' || out[i] == '\\') out[i] = '_';
  }
  return n - 1;
}

size_t AppResGetTable(const YAppResEntry** entries) {
  if (entries) *entries = g_entries;
  return g_count;
}

const YAppResEntry* FindAppResource(const char* name) {
  size_t lo = 0, hi = g_count;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    int c = FoldedCompare(g_entries[mid].name, name);
    if (c == 0) return &g_entries[mid];
    if (c < 0) lo = mid + 1;
    else hi = mid;
  }
  return nullptr;
}

namespace {

const YAppResEntry* FindByPath(const YWCHAR* relativePath) {
  char name[YMAX_PATH * 3];
  if (!PathToResourceName(relativePath, name, sizeof(name))) return nullptr;
  return FindAppResource(name);
}

}  // namespace

int AppResourceExists(const YWCHAR* relativePath) { return FindByPath(relativePath) ? 1 : 0; }

YAppResource* OpenAppResource(const YWCHAR* relativePath) {
  const YAppResEntry* e = FindByPath(relativePath);
  if (!e) return nullptr;
  auto* r = static_cast<YAppResource*>(MemAlloc(sizeof(YAppResource)));
  if (!r) return nullptr;
  r->data = e->begin;
  r->size = e->end - e->begin;
  r->position = 0;
  return r;
}

void CloseAppResource(YAppResource* resource) { MemFree(resource); }
