// Shared by the song-catalogue tests: song lists written as UTF-16 files, and the locale.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/TestSupport.h"

namespace songs_test {

// UTF-16LE with a byte-order mark, as song lists are stored.
inline std::string Utf16File(const std::string& utf8) {
  std::string bytes("\xFF\xFE", 2);
  for (char16_t c : testing_support::Wide(utf8)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Sets the locale the catalogue reads for the life of the object.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) {
    if (const char* old = std::getenv("LC_ALL")) {
      had_ = true;
      old_ = old;
    }
    setenv("LC_ALL", name, 1);
  }
  ~ScopedLocale() {
    if (had_) {
      setenv("LC_ALL", old_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

}  // namespace songs_test
