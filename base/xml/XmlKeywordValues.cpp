/*
 * Turns keyword attributes into numeric flags through constant tables, in two ways. Single-valued
 * attributes go through LookUp, which needs the whole text to equal a table word, so "HD" or "hd "
 * gives the fallback 0. Corner and edge attributes go through ParseFlagList, which walks a comma
 * list with MatchKeywordA and combines the bits of the words. Nothing is kept between calls.
 */
#include "base/xml/XmlValueText.h"
#include "base/xml/XmlValues.h"

namespace {

using namespace xml_values;

const Keyword<int> kDensities[] = {{"auto", 0x800}, {"xhd", 0x1000}, {"xxhd", 0x2000},
                                   {"hd", 0x400},   {"md", 0x200},   {"ld", 0x100}};

const Keyword<uint32_t> kOrientations[] = {{"vert", 0x100000}, {"horz", 0}};

const Keyword<uint32_t> kGradients[] = {
    {"none", 0},         {"solid", 0x1000000}, {"g1c2", 0x2000000}, {"g2c3", 0x3000000},
    {"g2c4", 0x4000000}, {"g3c4", 0x5000000},  {"l2c2", 0x6000000}};

// "selected" and "focused" share one bit, so the result cannot tell them apart.
const Keyword<uint32_t> kStates[] = {{"normal", 0},
                                     {"selected", 0x20000000},
                                     {"focused", 0x20000000},
                                     {"pressed", 0x40000000},
                                     {"disabled", 0x80000000}};

// The side words are unions of corner bits: "left" 0x5000 is "topleft" 0x1000 with "bottomleft"
// 0x4000. "auto" has a bit of its own, outside the 0xF000 of "rect".
const Keyword<uint32_t> kCorners[] = {
    {"auto", 0x400000},      {"rect", 0xF000},     {"left", 0x5000}, {"right", 0xA000},
    {"topleft", 0x1000},     {"topright", 0x2000}, {"top", 0x3000},  {"bottomleft", 0x4000},
    {"bottomright", 0x8000}, {"bottom", 0xC000}};

const Keyword<uint32_t> kEdges[] = {{"auto", 0x800000}, {"rect", 0xF0000}, {"left", 0x10000},
                                    {"right", 0x20000}, {"top", 0x40000},  {"bottom", 0x80000}};

// Reads the list word by word (comma to comma), ORing the flags of the words, and stops at the
// first word that is no keyword.
template <size_t N>
uint32_t ParseFlagList(const char* text, const Keyword<uint32_t> (&table)[N]) {
  if (!text) return 0;
  uint32_t flags = 0;
  const char* p = text;
  for (;;) {
    bool matched = false;
    for (const auto& k : table) {
      if (MatchKeywordA(p, k.text) == 0) {
        flags |= k.value;
        matched = true;
        break;
      }
    }
    if (!matched) return flags;
    // p is still at the start of the matched word, so this finds the comma that ended it. Spaces
    // after a comma are not skipped: "left, top" gives the flags of "left" alone.
    p = StrFindCharA(p, ',');
    if (!p) return flags;
    ++p;
  }
}

}  // namespace

int MatchKeywordA(const char* text, const char* keyword) {
  if (!text || !keyword) return -1;
  while (*keyword) {
    if (*text != *keyword) return -1;
    ++text;
    ++keyword;
  }
  // The 1 for a longer word keeps "topleft" from passing as "top", so the order of the table does
  // not matter.
  return *text == ',' || *text == 0 ? 0 : 1;
}

int ParseDensityA(const char* text) { return LookUp(text, kDensities, 0); }
int ParseDensityW(const YWCHAR* text) { return LookUp(text, kDensities, 0); }
uint32_t ParseOrientationA(const char* text) { return LookUp(text, kOrientations, 0u); }
uint32_t ParseGradientA(const char* text) { return LookUp(text, kGradients, 0u); }
uint32_t ParseDrawableStateA(const char* text) { return LookUp(text, kStates, 0u); }
uint32_t ParseCornerFlagsA(const char* text) { return ParseFlagList(text, kCorners); }
uint32_t ParseEdgeFlagsA(const char* text) { return ParseFlagList(text, kEdges); }
