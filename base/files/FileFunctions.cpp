#include "base/files/FileFunctions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/files/CYFile.h"
#include "base/files/FilePath.h"
#include "base/core/Memory.h"
#include "base/text/TextConvert.h"

namespace {

constexpr int kSysPath = YMAX_PATH * 3 + 8;

// The system path of any path: absolute as it is, relative under the AppRes folder.
int AnyPathToSystem(const YWCHAR* path, char* out) {
  if (PathIsAbsolute(path)) return PathToSystem(path, out, kSysPath);
  return DataPathToSystem(path, out, kSysPath);
}

void ToSystemTime(const struct timespec& ts, YSystemTime* out) {
  if (!SystemTimeFromTimespec(ts, false, out)) MemZero(out, sizeof(*out));
}

bool FillInfo(const char* path, const char* name, YFileInfo* info) {
  struct statx sx;
  if (statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  info->mode = YFMODE_ANY;
  if (S_ISREG(sx.stx_mode)) info->mode |= YFMODE_ARCHIVE;
  if (S_ISDIR(sx.stx_mode)) info->mode |= YFMODE_DIRECTORY;
  if (name[0] == '.') info->mode |= YFMODE_HIDDEN;
  struct timespec mtime = {static_cast<time_t>(sx.stx_mtime.tv_sec),
                           static_cast<long>(sx.stx_mtime.tv_nsec)};
  struct timespec btime = mtime;
  if (sx.stx_mask & STATX_BTIME) {
    btime = {static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)};
  }
  ToSystemTime(mtime, &info->lastWriteTime);
  ToSystemTime(btime, &info->creationTime);
  info->size = sx.stx_size;
  return true;
}

int CompareNames(const void* a, const void* b) {
  return std::strcmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

}  // namespace

int FileExists(const YWCHAR* path) {
  if (!path || !path[0]) return 0;
  char sys[kSysPath];
  if (PathIsAbsolute(path)) {
    struct stat st;
    return PathToSystem(path, sys, kSysPath) && stat(sys, &st) == 0 ? 1 : 0;
  }
  if (PathHasParentSegment(path)) return 0;
  struct stat st;
  if (DataPathToSystem(path, sys, kSysPath) && stat(sys, &st) == 0 && S_ISREG(st.st_mode)) return 1;
  return AppResourceExists(path);
}

int FileDelete(const YWCHAR* path) {
  if (!path) return 0;
  char sys[kSysPath];
  if (!AnyPathToSystem(path, sys)) return 0;
  return unlink(sys) == 0 ? 1 : 0;
}

int FileCopy(const YWCHAR* target, const YWCHAR* source) {
  CYFile in, out;
  if (!in.Open(source, YFILE_READ)) return 0;
  if (!out.Open(target, YFILE_CREATE | YFILE_OPEN_ALWAYS)) return 0;
  int64_t left = in.GetSize();
  auto* chunk = static_cast<unsigned char*>(MemAlloc(1024));
  bool ok = chunk && left >= 0;
  while (ok && left > 0) {
    int want = left < 1024 ? static_cast<int>(left) : 1024;
    int got = in.Read(chunk, want);
    ok = got == want && out.Write(chunk, got) == got;
    left -= got;
  }
  MemFree(chunk);
  out.Close();
  if (!ok) {
    // A half-written copy must not pass for the real file.
    FileDelete(target);
    return 0;
  }
  return 1;
}

int ReadWholeFile(const YWCHAR* path, void** buffer, size_t* size) {
  if (!buffer || !size) return 0;
  *buffer = nullptr;
  *size = 0;
  CYFile file;
  if (!file.Open(path, YFILE_READ)) return 0;
  int64_t total = file.GetSize();
  if (total < 0 || static_cast<uint64_t>(total) > SIZE_MAX / 2) return 0;
  auto* data = static_cast<unsigned char*>(MemAlloc(static_cast<size_t>(total) + 2));
  if (!data) return 0;
  size_t have = 0;
  while (have < static_cast<size_t>(total)) {
    size_t want = static_cast<size_t>(total) - have;
    int got = file.Read(data + have, want > (1u << 30) ? (1 << 30) : static_cast<int>(want));
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  data[have] = 0;
  data[have + 1] = 0;
  *buffer = data;
  *size = have;
  return 1;
}

int EnumFolder(const YWCHAR* folder, YEnumFolderCallback callback, void* user) {
  if (!folder || !callback || !PathIsAbsolute(folder)) return 0;
  char sys[kSysPath];
  int len = PathToSystem(folder, sys, kSysPath - 2);
  if (!len) return 0;
  if (sys[len - 1] != '/') {
    sys[len++] = '/';
    sys[len] = 0;
  }
  DIR* dir = opendir(sys);
  if (!dir) return 0;
  // Gather the names first so that the listing comes in a stable order.
  char** names = nullptr;
  size_t count = 0, capacity = 0;
  bool ok = true;
  while (struct dirent* e = readdir(dir)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    if (count == capacity) {
      size_t grown = capacity ? capacity * 2 : 32;
      auto* more = static_cast<char**>(MemRealloc(names, grown * sizeof(char*)));
      if (!more) {
        ok = false;
        break;
      }
      names = more;
      capacity = grown;
    }
    size_t n = std::strlen(e->d_name);
    names[count] = static_cast<char*>(MemAlloc(n + 1));
    if (!names[count]) {
      ok = false;
      break;
    }
    MemCopy(names[count++], e->d_name, n + 1);
  }
  closedir(dir);
  if (ok && count) std::qsort(names, count, sizeof(char*), CompareNames);

  YWCHAR wideFolder[YMAX_PATH + 2];
  Utf8ToWide(sys, -1, wideFolder, YMAX_PATH + 2);
  int listed = 0;
  for (size_t i = 0; ok && i < count; ++i) {
    char full[kSysPath * 2];
    size_t n = std::strlen(names[i]);
    if (static_cast<size_t>(len) + n + 1 > sizeof(full)) continue;
    MemCopy(full, sys, static_cast<size_t>(len));
    MemCopy(full + len, names[i], n + 1);
    YFileInfo info;
    YWCHAR wideName[YMAX_PATH + 1];
    if (!FillInfo(full, names[i], &info) ||
        Utf8ToWide(names[i], -1, wideName, YMAX_PATH + 1) <= 0) {
      continue;
    }
    if (!callback(wideFolder, wideName, &info, user)) break;
    ++listed;
  }
  for (size_t i = 0; i < count; ++i) MemFree(names[i]);
  MemFree(names);
  return listed;
}

int GetUserLocaleName(YWCHAR* buffer) {
  if (!buffer) return 0;
  buffer[0] = 0;
  const char* name = nullptr;
  static const char* const kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* var : kVars) {
    const char* v = std::getenv(var);
    if (v && v[0]) {
      name = v;
      break;
    }
  }
  if (!name || !std::strcmp(name, "C") || !std::strcmp(name, "POSIX") ||
      !std::strncmp(name, "C.", 2)) {
    return 0;
  }
  // "zh_CN.UTF-8@euro" -> "zh-CN"
  int n = 0;
  for (const char* p = name; *p && *p != '.' && *p != '@' && n < 15; ++p) {
    char c = *p == '_' ? '-' : *p;
    if (static_cast<unsigned char>(c) >= 0x80) break;
    buffer[n++] = static_cast<YWCHAR>(c);
  }
  buffer[n] = 0;
  return n > 0 ? 1 : 0;
}
