#include "base/files/CYFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files/FilePath.h"
#include "base/core/Memory.h"

YIMPLEMENT_CLASS(CYFile, CYObject)

namespace {

constexpr int kLineBufferSize = 512;

// Opens a regular file only: a FIFO or device must never block or stand in for a data file.
int OpenRegular(const char* path, int oflags) {
  int fd;
  do {
    fd = open(path, oflags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool IsRegularFile(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

CYFile::~CYFile() { Close(); }

int CYFile::Open(const YWCHAR* path, int flags) {
  Close();
  if (!path || !path[0]) return 0;
  bool write = (flags & (YFILE_CREATE | YFILE_OPEN_ALWAYS)) != 0;
  char sys[YMAX_PATH * 3 + 8];
  if (!PathIsAbsolute(path)) {
    // Data files are read-only, and a ".." segment could leave the data folder.
    if (write || PathHasParentSegment(path)) return 0;
    if (DataPathToSystem(path, sys, sizeof(sys)) && IsRegularFile(sys)) {
      m_fd = OpenRegular(sys, O_RDONLY);
      return m_fd >= 0 ? 1 : 0;
    }
    m_resource = OpenAppResource(path);
    return m_resource ? 1 : 0;
  }
  if (!PathToSystem(path, sys, sizeof(sys))) return 0;
  int oflags = O_RDONLY;
  if (write) {
    oflags = ((flags & YFILE_READ) ? O_RDWR : O_WRONLY) | O_CREAT;
    if (flags & YFILE_CREATE) oflags |= O_TRUNC;
  }
  m_fd = OpenRegular(sys, oflags);
  return m_fd >= 0 ? 1 : 0;
}

int CYFile::Read(void* buffer, int n) {
  if (!IsOpen() || !buffer || n <= 0) return 0;
  if (m_resource) {
    int64_t left = m_resource->size - m_resource->position;
    int count = left < n ? static_cast<int>(left) : n;
    MemCopy(buffer, m_resource->data + m_resource->position, static_cast<size_t>(count));
    m_resource->position += count;
    return count;
  }
  ssize_t r;
  do {
    r = read(m_fd, buffer, static_cast<size_t>(n));
  } while (r < 0 && errno == EINTR);
  return r < 0 ? 0 : static_cast<int>(r);
}

int CYFile::Write(const void* buffer, int n) {
  if (m_fd < 0 || !buffer || n <= 0) return 0;
  const auto* p = static_cast<const unsigned char*>(buffer);
  int done = 0;
  while (done < n) {
    ssize_t w = write(m_fd, p + done, static_cast<size_t>(n - done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<int>(w);
  }
  return done;
}

int CYFile::WriteText(const YWCHAR* text, int length) {
  if (m_fd < 0 || !text) return 0;
  if (length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  unsigned char chunk[512];
  int written = 0;
  while (written < length) {
    int count = 0;
    while (count < 256 && written + count < length) {
      YWCHAR c = text[written + count];
      chunk[count * 2] = static_cast<unsigned char>(c & 0xFF);
      chunk[count * 2 + 1] = static_cast<unsigned char>(c >> 8);
      ++count;
    }
    int bytes = Write(chunk, count * 2);
    written += bytes / 2;
    if (bytes != count * 2) break;
  }
  return written;
}

int64_t CYFile::Seek(int64_t offset, int origin) {
  if (m_resource) {
    int64_t base = origin == YFILE_CURRENT ? m_resource->position
                   : origin == YFILE_END   ? m_resource->size
                                           : 0;
    int64_t pos = base + offset;
    if (pos < 0) pos = 0;
    if (pos > m_resource->size) pos = m_resource->size;
    m_resource->position = pos;
    return pos;
  }
  if (m_fd < 0) return -1;
  int whence = origin == YFILE_CURRENT ? SEEK_CUR : origin == YFILE_END ? SEEK_END : SEEK_SET;
  off_t r = lseek(m_fd, static_cast<off_t>(offset), whence);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t CYFile::GetSize() {
  if (m_resource) return m_resource->size;
  if (m_fd < 0) return -1;
  struct stat st;
  if (fstat(m_fd, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool CYFile::FillLineBuffer() {
  if (m_lineStart > 0) {
    MemMove(m_line, m_line + m_lineStart, static_cast<size_t>(m_lineCount));
    m_lineStart = 0;
  }
  int got = Read(m_line + m_lineCount, kLineBufferSize - m_lineCount);
  m_lineCount += got;
  return got > 0;
}

template <typename Unit>
int CYFile::ReadLine(Unit* buffer, int n) {
  if (!IsOpen() || !buffer || n <= 0) return -1;
  if (!m_line) {
    m_line = static_cast<unsigned char*>(MemAlloc(kLineBufferSize));
    if (!m_line) return -1;
    m_lineStart = m_lineCount = 0;
  }
  constexpr int U = static_cast<int>(sizeof(Unit));
  // Makes at least one whole unit available; false at the end of the file (a trailing odd byte of
  // a wide file is dropped).
  auto available = [&]() {
    while (m_lineCount < U) {
      if (!FillLineBuffer()) return false;
    }
    return true;
  };
  auto peek = [&]() {
    Unit u;
    MemCopy(&u, m_line + m_lineStart, U);
    return u;
  };
  auto consume = [&]() {
    m_lineStart += U;
    m_lineCount -= U;
  };

  if (!available()) return -1;
  int stored = 0;
  while (available()) {
    Unit u = peek();
    if (u == Unit('\r') || u == Unit('\n')) {
      consume();
      // The pair CR LF or LF CR is one line end, even when it straddles two fills.
      if (available()) {
        Unit v = peek();
        if ((v == Unit('\r') || v == Unit('\n')) && v != u) consume();
      }
      break;
    }
    if (stored == n - 1) break;
    buffer[stored++] = u;
    consume();
  }
  buffer[stored] = 0;
  if (m_lineStart > 0 && m_lineCount > 0) {
    MemMove(m_line, m_line + m_lineStart, static_cast<size_t>(m_lineCount));
  }
  m_lineStart = 0;
  return stored;
}

int CYFile::ReadLineW(YWCHAR* buffer, int n) { return ReadLine(buffer, n); }

int CYFile::ReadLineA(char* buffer, int n) { return ReadLine(buffer, n); }

void CYFile::Close() {
  if (m_resource) {
    CloseAppResource(m_resource);
    m_resource = nullptr;
  }
  if (m_fd >= 0) {
    close(m_fd);
    m_fd = -1;
  }
  MemFree(m_line);
  m_line = nullptr;
  m_lineStart = m_lineCount = 0;
}
