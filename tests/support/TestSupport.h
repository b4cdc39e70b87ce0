// Helpers shared by the test suites.
#pragma once

#include <string>

namespace testing_support {

// A new empty folder under the system's temporary folder, removed with its contents when the
// object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(const std::string& name) const;
  // Writes bytes to path() + "/" + name, making folders on the way.
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

std::u16string Wide(const std::string& utf8);
std::string Narrow(const std::u16string& wide);
std::string ReadFileBytes(const std::string& path);
// A file under the source tree, e.g. SourcePath("tests/base/fixtures/x.mid").
std::string SourcePath(const std::string& relative);
// The Python that the build found (Debian's, whose modules the tests' scripts import).
inline constexpr const char* kPython = TINKLA_PYTHON;

}  // namespace testing_support
