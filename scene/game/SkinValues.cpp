/*
 * Turns the text attributes of a skin element into numbers, screen positions, anchors and image
 * names. The typed readers all go through one lookup that ignores case, and use the caller's
 * fallback when the attribute is absent. Image names given as formats are checked before they
 * reach snprintf, because they come from the skin.
 */
#include "scene/game/SkinValues.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using cocos2d::CCPoint;

// The array ends at the entry with a null name. A null value is returned as "", so null means only
// that the attribute is absent.
const char* FindXmlAttribute(const YXmlAttrA* attrs, const char* name) {
  if (attrs == nullptr) return nullptr;
  for (const YXmlAttrA* a = attrs; a->name != nullptr; ++a)
    if (strcasecmp(a->name, name) == 0) return a->value != nullptr ? a->value : "";
  return nullptr;
}

// The fallback covers a missing attribute only; text that is not a number gives 0.
int ParseIntAttribute(const YXmlAttrA* attrs, const char* name, int fallback) {
  const char* v = FindXmlAttribute(attrs, name);
  return v != nullptr ? std::atoi(v) : fallback;
}

float ParseFloatAttribute(const YXmlAttrA* attrs, const char* name, float fallback) {
  const char* v = FindXmlAttribute(attrs, name);
  return v != nullptr ? static_cast<float>(std::atof(v)) : fallback;
}

// Examples for size 480: "-50" gives 430, "0.5" gives 240, "c-20" gives 220 and "10.5" gives 10,
// since its second character is not a dot.
int ParseCoordValue(const char* value, int size) {
  if (value[0] == '-') return size - std::atoi(value + 1);
  if (value[0] != 0 && value[1] == '.') return static_cast<int>(size * std::atof(value));
  if (value[0] == 'c' || value[0] == 'C') return size / 2 + std::atoi(value + 1);
  return std::atoi(value);
}

int ParseCoordAttribute(const YXmlAttrA* attrs, const char* name, int size, int fallback) {
  const char* v = FindXmlAttribute(attrs, name);
  return v != nullptr ? ParseCoordValue(v, size) : fallback;
}

CCPoint ParseAnchorAttribute(const YXmlAttrA* attrs, CCPoint fallback) {
  switch (ParseIntAttribute(attrs, "anchor", 0)) {
    case 1: return CCPoint(0, 1);
    case 2: return CCPoint(1, 1);
    case 3: return CCPoint(0, 0);
    case 4: return CCPoint(1, 0);
    case 5: return CCPoint(0.5f, 0.5f);
    default: return fallback;
  }
}

namespace {

// Counts the conversions of a printf format; `integers` those of the int kinds without a length
// modifier or a '*'. "%%" is text.
void CountConversions(const char* format, int* all, int* integers) {
  *all = *integers = 0;
  for (const char* p = format; *p != 0; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    bool plain = true;
    while (*p != 0 && std::strchr("-+ #0", *p) != nullptr) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    while (*p != 0 && std::strchr("hlLqjzt*$", *p) != nullptr) plain = false, ++p;
    ++*all;
    // A format ending inside a conversion stops here, before the loop could step past the
    // terminator.
    if (*p == 0) return;
    if (plain && std::strchr("diouxX", *p) != nullptr) ++*integers;
  }
}

}  // namespace

// "key%d.png" with 3 gives key3.png. "%s" or "%d%d" comes back unchanged, as snprintf would
// otherwise read arguments that were never passed.
std::string FormatImageName(const char* format, int number) {
  int all = 0, integers = 0;
  CountConversions(format, &all, &integers);
  if (all != 1 || integers != 1) return format;
  // The format is checked above to take exactly the one int.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  int length = std::snprintf(nullptr, 0, format, number);
  if (length < 0) return format;
  // One byte more than the measured length, for the terminator that the resize below cuts off
  // again.
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, number);
#pragma GCC diagnostic pop
  out.resize(static_cast<size_t>(length));
  return out;
}
