// The library's file object: ordinary files by absolute path, and the program's read-only data
// files by relative path (the AppRes folder beside the executable first, then the built-in
// resources).
#pragma once

#include "base/files/AppResource.h"
#include "base/core/CYObject.h"
#include "base/core/YTypes.h"

// Open flags; bits may be combined.
enum YFileOpenFlags {
  YFILE_CREATE = 1,       // write; create or truncate
  YFILE_READ = 2,         // read
  YFILE_OPEN_ALWAYS = 4,  // write; open or create, keep the contents
  YFILE_SHARE_READ = 0x100,
  YFILE_SHARE_WRITE = 0x200,
};

// Seek origins.
enum YFileSeekOrigin { YFILE_BEGIN = 0, YFILE_CURRENT = 1, YFILE_END = 2 };

class CYFile : public CYObject {
  YDECLARE_CLASS(CYFile)

 public:
  CYFile() = default;
  ~CYFile() override;
  CYFile(const CYFile&) = delete;
  CYFile& operator=(const CYFile&) = delete;

  // 1 on success, 0 on failure. Only regular files open. An open file is closed first.
  int Open(const YWCHAR* path, int flags);
  int Read(void* buffer, int n);
  int Write(const void* buffer, int n);
  // Writes UTF-16 little-endian; length < 0 means up to the terminator. Returns characters written.
  int WriteText(const YWCHAR* text, int length);
  int64_t Seek(int64_t offset, int origin);
  int64_t GetSize();
  // One line without its line end (CR, LF, CR LF or LF CR); the length, or -1 at the end of the
  // file, when closed, or for a bad buffer.
  int ReadLineW(YWCHAR* buffer, int n);
  int ReadLineA(char* buffer, int n);
  void Close();

  bool IsOpen() const { return m_fd >= 0 || m_resource; }
  bool IsResource() const { return m_resource != nullptr; }

 private:
  template <typename Unit>
  int ReadLine(Unit* buffer, int n);
  bool FillLineBuffer();

  int m_fd = -1;
  YAppResource* m_resource = nullptr;
  unsigned char* m_line = nullptr;  // 512-byte line buffer, made by the first line read
  int m_lineStart = 0;
  int m_lineCount = 0;  // bytes held from m_lineStart
};
