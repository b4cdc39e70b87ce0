// The engine's data files, read through the host's backend, and the path helpers the loaders use.
#pragma once

#include <string>

namespace cocos2d {

class CCFileUtils {
 public:
  // The whole file in a new array (freed with delete[]; one zero byte follows the data) and its
  // size. On failure null and a size of 0, and, while pop-ups are on, a message box naming the
  // file.
  static unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);
  // Paths are used as given: the host finds them.
  static const char* fullPathFromRelativePath(const char* path);
  static const char* fullPathFromRelativePath(const char* path, int* resolution);
  // `file` beside `relativeFile`: the reference with everything after its last "/" (or, without
  // one, its last "\") replaced by `file`; `file` alone when the reference has neither.
  static const char* fullPathFromRelativeFile(const char* file, const char* relativeFile);
  static const char* ccRemoveHDSuffixFromFile(const char* path) { return path; }
  static std::string getWriteablePath() { return std::string(); }
  static void setIsPopupNotify(bool notify);
  static bool getIsPopupNotify();
};

// A file's data for the length of a scope.
class CCFileData {
 public:
  CCFileData(const char* path, const char* mode);
  ~CCFileData();
  CCFileData(const CCFileData&) = delete;
  CCFileData& operator=(const CCFileData&) = delete;
  unsigned char* getBuffer() const { return m_buffer; }
  unsigned long getSize() const { return m_size; }

 private:
  unsigned char* m_buffer = nullptr;
  unsigned long m_size = 0;
};

// A message with one OK button, shown by the host.
void CCMessageBox(const char* message, const char* title);

}  // namespace cocos2d
