#include "base/files/FileReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "base/files/FilePath.h"

namespace {

constexpr int kSysPath = YMAX_PATH * 3 + 8;
constexpr int kSuffix = 40;

std::atomic<unsigned> g_tempSerial{0};

bool WriteAll(int fd, const unsigned char* p, size_t size) {
  while (size > 0) {
    ssize_t w = write(fd, p, size);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    size -= static_cast<size_t>(w);
  }
  return true;
}

// A new, exclusively created file named after the target; -1 when none can be made.
int CreateTemp(const char* target, char* name) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    std::snprintf(name, kSysPath + kSuffix, "%s.tmp%ld.%u", target, static_cast<long>(getpid()),
                  g_tempSerial.fetch_add(1));
    int fd;
    do {
      fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the save.
void SyncFolderOf(const char* path) {
  char folder[kSysPath];
  std::snprintf(folder, sizeof(folder), "%s", path);
  char* slash = std::strrchr(folder, '/');
  if (!slash) return;
  slash[slash == folder ? 1 : 0] = 0;
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int FileWriteReplace(const YWCHAR* path, const void* data, size_t size) {
  if (!PathIsAbsolute(path) || (!data && size)) return 0;
  char target[kSysPath];
  if (!PathToSystem(path, target, kSysPath)) return 0;
  struct stat old;
  bool hadOld = stat(target, &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return 0;

  char temp[kSysPath + kSuffix];
  int fd = CreateTemp(target, temp);
  if (fd < 0) return 0;
  bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size);
  if (ok && hadOld) ok = fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(temp, target) == 0;
  if (!ok) {
    unlink(temp);
    return 0;
  }
  SyncFolderOf(target);
  return 1;
}
