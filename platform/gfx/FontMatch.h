// Choosing font files through fontconfig: the face for a family and style, and the face that
// has a given character when the chosen one lacks it. Synthetic bold and slant are what
// fontconfig says to apply to a face that does not have the style itself.
#pragma once

#include <string>

namespace plat {

struct FontFile {
  std::string path;
  int index = 0;
  bool embolden = false;
  bool hasMatrix = false;
  double xx = 1, xy = 0, yx = 0, yy = 1;
};

// The family that an empty family name stands for: the caption face, "sans-serif" unless a
// host (or a test) names another.
void SetCaptionFamily(const char* family);
const std::string& GetCaptionFamily();

// The best face for family (UTF-8; empty = caption family), bold and italic.
bool MatchFontFile(const std::string& family, bool bold, bool italic, FontFile* out);
// The best face of the same request that also has the character; false when none has it.
bool MatchFontFileFor(const std::string& family, bool bold, bool italic, char32_t codePoint,
                      FontFile* out);

}  // namespace plat
