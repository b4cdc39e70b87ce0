/*
 * Implements the scratch folder, text conversions and file reading that tests share. TempDir makes
 * its folder on construction and joins the names given to it to that path. Failure to make the
 * folder throws, while errors during its removal are ignored.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/text/TextConvert.h"

namespace testing_support {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // mkdtemp replaces the six X's in place, so the string must be writable; an empty TMPDIR counts
  // as unset.
  std::string templ = std::string(base && *base ? base : "/tmp") + "/tinkla-test-XXXXXX";
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path p = File(name);
  // A name such as a/b.txt needs its folder a first, as ofstream makes none.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::u16string Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The call without a buffer gives the length that sizes the string for the second call.
  int n = Utf8ToWide(utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  Utf8ToWide(utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::u16string& wide) {
  if (wide.empty()) return {};
  int n = WideToUtf8(wide.data(), static_cast<int>(wide.size()), nullptr, 0);
  std::string out(static_cast<size_t>(n), '\0');
  WideToUtf8(wide.data(), static_cast<int>(wide.size()), out.data(), n);
  return out;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // A missing file gives an empty string, the same as an empty file.
  ss << in.rdbuf();
  return ss.str();
}

std::string SourcePath(const std::string& relative) { return std::string(TINKLA_SOURCE_DIR) + "/" + relative; }

}  // namespace testing_support
