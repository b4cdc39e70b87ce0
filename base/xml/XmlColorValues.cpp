#include "base/xml/XmlValueText.h"
#include "base/xml/XmlValues.h"

namespace {

using namespace xml_values;

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// Longest colour text that ParseXmlColor4 takes from one brace group.
constexpr int kBracedColorMax = 31;

uint32_t Pack(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  return red | green << 8 | blue << 16 | alpha << 24;
}

// Components above 254 read as 255; a negative one as 0, so that it cannot spill into the
// other channels of the packed value.
uint32_t Component(int value) {
  if (value > 254) return 255;
  if (value < 0) return 0;
  return static_cast<uint32_t>(value);
}

template <typename C>
uint32_t ParseColor(const C* text) {
  if (!text) return kOpaqueBlack;
  if (*text == '{') ++text;
  if (*text == '#') {
    const C* hex = text + 1;
    int length = 0;
    while (hex[length] && length < 9) ++length;
    if (length != 6 && length != 8) return kOpaqueBlack;
    uint32_t value = static_cast<uint32_t>(HexToInt(hex));
    uint32_t alpha = length == 8 ? value >> 24 : 255;
    return Pack(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF, alpha);
  }
  uint32_t parts[4] = {0, 0, 0, 255};
  const C* p = text;
  for (int i = 0; i < 4; ++i) {
    parts[i] = Component(ToInt(p));
    const C* comma = FindChar(p, static_cast<C>(','));
    if (!comma) break;
    p = comma + 1;
  }
  return Pack(parts[0], parts[1], parts[2], parts[3]);
}

}  // namespace

uint32_t ParseXmlColor(const char* text) { return ParseColor(text); }
uint32_t ParseXmlColorW(const YWCHAR* text) { return ParseColor(text); }

int ParseXmlColor4(const char* text, uint32_t colors[4]) {
  if (!text || !colors) return 0;
  uint32_t found[4];
  int count = 0;
  char group[kBracedColorMax + 1];
  const char* p = text;
  while (count < 4 && (p = ExtractBracedA(group, sizeof(group), p, '{', '}'))) {
    found[count++] = ParseXmlColor(group);
  }
  if (!count) return 0;
  for (int i = 0; i < 4; ++i) colors[i] = i < count ? found[i] : found[0];
  return count;
}

const char* ExtractBracedA(char* out, int outSize, const char* text, char open, char close) {
  if (out && outSize > 0) out[0] = 0;
  if (!text) return nullptr;
  const char* begin = StrFindCharA(text, open);
  if (!begin) return nullptr;
  ++begin;
  const char* end = StrFindCharA(begin, close);
  if (!end) return nullptr;
  if (out && outSize > 0) {
    // A longer group is cut to the buffer: user skins may carry values of any length.
    int length = static_cast<int>(end - begin);
    if (length > outSize - 1) length = outSize - 1;
    for (int i = 0; i < length; ++i) out[i] = begin[i];
    out[length] = 0;
  }
  return end + 1;
}
