/*
 * Builds a fontconfig pattern from family, weight, slant and optionally one character, and copies
 * the best match into a FontFile. Both public matchers go through Match and differ only in the
 * character. The caption family is one string for the whole process, read at each match with an
 * empty name, so a change takes effect from the next match on.
 */
#include "platform/gfx/FontMatch.h"

#include <fontconfig/fontconfig.h>

namespace plat {

namespace {

std::string& CaptionFamily() {
  static std::string family = "sans-serif";
  return family;
}

// Writes to out only on success, so a failed match leaves the caller's value as it was.
bool Match(const std::string& family, bool bold, bool italic, const char32_t* codePoint,
           FontFile* out) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  const std::string& name = family.empty() ? CaptionFamily() : family;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcCharSet* charset = nullptr;
  if (codePoint) {
    charset = FcCharSetCreate();
    if (charset) {
      FcCharSetAddChar(charset, *codePoint);
      FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    }
  }
  // The configuration's rules and then the defaults must be filled in before FcFontMatch, which
  // expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool ok = false;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    FcBool embolden = FcFalse;
    FcMatrix* matrix = nullptr;
    FcCharSet* has = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      ok = true;
      // Fontconfig returns the nearest font even when it lacks the character, so the match's own
      // character set decides.
      if (codePoint) {
        ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
             FcCharSetHasChar(has, *codePoint);
      }
    }
    if (ok) {
      // The file name and matrix point into match, so they are copied before it is destroyed.
      out->path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      out->index = index;
      out->embolden =
          FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
      out->hasMatrix = FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix;
      if (out->hasMatrix) {
        out->xx = matrix->xx;
        out->xy = matrix->xy;
        out->yx = matrix->yx;
        out->yy = matrix->yy;
      }
    }
    FcPatternDestroy(match);
  }
  if (charset) FcCharSetDestroy(charset);
  FcPatternDestroy(pattern);
  return ok;
}

}  // namespace

void SetCaptionFamily(const char* family) {
  CaptionFamily() = family && *family ? family : "sans-serif";
}

const std::string& GetCaptionFamily() { return CaptionFamily(); }

bool MatchFontFile(const std::string& family, bool bold, bool italic, FontFile* out) {
  return Match(family, bold, italic, nullptr, out);
}

bool MatchFontFileFor(const std::string& family, bool bold, bool italic, char32_t codePoint,
                      FontFile* out) {
  return Match(family, bold, italic, &codePoint, out);
}

}  // namespace plat
