#include "base/text/TextConvert.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one code point from s[0..n); stores the number of bytes used (at least 1). Invalid or
// truncated sequences give U+FFFD and consume the longest valid-looking prefix, as Unicode's
// "maximal subpart" rule says.
uint32_t DecodeUtf8(const unsigned char* s, int n, int* used) {
  unsigned char b = s[0];
  *used = 1;
  if (b < 0x80) return b;
  int extra;
  uint32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    if (i >= n) return kReplacement;
    unsigned char c = s[i];
    unsigned char l = i == 1 ? lo : 0x80;
    unsigned char h = i == 1 ? hi : 0xBF;
    if (c < l || c > h) return kReplacement;
    cp = (cp << 6) | (c & 0x3F);
    *used = i + 1;
  }
  return cp;
}

int SourceLength(const char* text, int length) {
  if (length >= 0) return length;
  int n = 0;
  while (text[n]) ++n;
  return n + 1;
}

int SourceLength(const YWCHAR* text, int length) {
  if (length >= 0) return length;
  int n = 0;
  while (text[n]) ++n;
  return n + 1;
}

}  // namespace

int Utf8ToWide(const char* text, int length, YWCHAR* buffer, int bufferSize) {
  if (!text || bufferSize < 0) return 0;
  int n = SourceLength(text, length);
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  bool measure = !buffer || bufferSize == 0;
  int out = 0;
  for (int i = 0; i < n;) {
    int used;
    uint32_t cp = DecodeUtf8(s + i, n - i, &used);
    i += used;
    int units = cp >= 0x10000 ? 2 : 1;
    if (!measure) {
      if (out + units > bufferSize) return 0;
      if (units == 2) {
        cp -= 0x10000;
        buffer[out] = static_cast<YWCHAR>(0xD800 + (cp >> 10));
        buffer[out + 1] = static_cast<YWCHAR>(0xDC00 + (cp & 0x3FF));
      } else {
        buffer[out] = static_cast<YWCHAR>(cp);
      }
    }
    out += units;
  }
  return out;
}

int WideToUtf8(const YWCHAR* text, int length, char* buffer, int bufferSize) {
  if (!text || bufferSize < 0) return 0;
  int n = SourceLength(text, length);
  bool measure = !buffer || bufferSize == 0;
  int out = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;  // a lone surrogate
    }
    unsigned char bytes[4];
    int count;
    if (cp < 0x80) {
      bytes[0] = static_cast<unsigned char>(cp);
      count = 1;
    } else if (cp < 0x800) {
      bytes[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
      bytes[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      count = 2;
    } else if (cp < 0x10000) {
      bytes[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
      bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      count = 3;
    } else {
      bytes[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
      bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
      bytes[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
      count = 4;
    }
    if (!measure) {
      if (out + count > bufferSize) return 0;
      for (int k = 0; k < count; ++k) buffer[out + k] = static_cast<char>(bytes[k]);
    }
    out += count;
  }
  return out;
}
