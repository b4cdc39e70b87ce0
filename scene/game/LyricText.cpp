#include "scene/game/LyricText.h"

#include "base/core/Memory.h"
#include "base/text/TextConvert.h"
#include "sound/players/MidiFile.h"

namespace {

// Lead bytes of CP936's two-byte characters.
bool IsCp936LeadByte(uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }

// How many of the text's bytes are shown: all up to 62, else as many whole characters as fit.
int ShownLength(const uint8_t* text, uint32_t length) {
  if (length <= static_cast<uint32_t>(kLyricTextMaxBytes)) return static_cast<int>(length);
  int shown = 0;
  while (shown < kLyricTextMaxBytes) {
    int width = IsCp936LeadByte(text[shown]) ? 2 : 1;
    if (shown + width > kLyricTextMaxBytes) break;
    shown += width;
  }
  return shown;
}

}  // namespace

int MakeLyricLabelText(int metaType, const uint8_t* data, char* out) {
  out[0] = 0;
  if (data == nullptr) return 0;
  uint32_t length = 0;
  // The reader parsed this field inside the track already: it ends within its four bytes.
  int used = MidiReadVarLen(data, data + 4, &length);
  if (used < 0) return 0;
  const uint8_t* text = data + used;
  int n = ShownLength(text, length);
  int start = 0;
  int end = n;
  bool dashBefore = false;
  bool dashAfter = false;
  if (metaType == 5) {
    bool ascii = true;
    for (int i = 0; i < n; ++i) ascii = ascii && text[i] < 0x80;
    if (n > 0 && text[n - 1] == ' ') {
      end = n - 1;
    } else {
      dashAfter = ascii;
    }
  } else if (n >= 2 && text[0] == '\\' && text[1] == '\\') {
    start = 2;
  } else if (n >= 1 && (text[0] == '\\' || text[0] == '/' || text[0] == ' ')) {
    start = 1;
  } else {
    dashBefore = true;
  }
  int w = 0;
  if (dashBefore) out[w++] = '-';
  MemCopy(out + w, text + start, static_cast<size_t>(end - start));
  w += end - start;
  if (dashAfter) out[w++] = '-';
  out[w] = 0;
  return w;
}

void LyricTextToUtf8(const char* text, char* out) {
  out[0] = 0;
  SetCodePageForLanguage(YLANG_ZH_CN);
  YWCHAR wide[kLyricTextSize];
  if (LegacyToWide(text, -1, wide, kLyricTextSize) <= 0) return;
  if (WideToUtf8(wide, -1, out, kLyricUtf8Size) <= 0) out[0] = 0;
}
