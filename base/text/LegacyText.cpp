// The legacy code pages of the language table, converted through glibc's iconv. The chosen
// language and code page are module state of the UI thread, which alone converts lyric texts.
#include <errno.h>
#include <iconv.h>

#include "base/files/FileFunctions.h"
#include "base/core/ModuleHooks.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/TextConvert.h"

namespace {

struct LanguageRow {
  const YWCHAR* localeName;  // null for row 0
  int codePage;              // 0: the system's narrow text
};

constexpr LanguageRow kLanguages[YLANG_COUNT] = {
    {nullptr, 0}, {u"ja", 932}, {u"ko", 949}, {u"zh-CN", 936}, {u"zh-TW", 950},
    {u"fr", 863}, {u"it", 0},   {u"de", 0},   {u"es", 0},      {u"nl", 0},
    {u"ru", 866}, {u"hu", 0},   {u"pt", 860}, {u"ar", 864},
};

constexpr int kNoCodePage = -1;

int g_language = 0;
int g_codePage = kNoCodePage;
// The converter of g_codePage, opened on first use.
iconv_t g_converter = reinterpret_cast<iconv_t>(-1);
int g_converterCodePage = kNoCodePage;

bool ConverterOpen() { return g_converter != reinterpret_cast<iconv_t>(-1); }

void CloseConverter() {
  if (ConverterOpen()) iconv_close(g_converter);
  g_converter = reinterpret_cast<iconv_t>(-1);
  g_converterCodePage = kNoCodePage;
}

iconv_t Converter(int codePage) {
  if (ConverterOpen() && g_converterCodePage == codePage) return g_converter;
  CloseConverter();
  char name[16] = "CP";
  int n = 2;
  char digits[8];
  int d = 0;
  for (int v = codePage; v && d < 7; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
  while (d) name[n++] = digits[--d];
  name[n] = 0;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const char* wide = "UTF-16LE";
#else
  const char* wide = "UTF-16BE";
#endif
  g_converter = iconv_open(wide, name);
  if (ConverterOpen()) g_converterCodePage = codePage;
  return g_converter;
}

// Collects converted units: counts them, and stores them while the caller's buffer has room.
struct WideOutput {
  YWCHAR* buffer;
  int size;
  bool measure;
  int count = 0;
  bool overflow = false;

  void Add(const YWCHAR* units, int n) {
    for (int i = 0; i < n; ++i) {
      if (!measure) {
        if (count >= size) {
          overflow = true;
          return;
        }
        buffer[count] = units[i];
      }
      ++count;
    }
  }
};

int IconvToWide(iconv_t cd, const char* text, int n, YWCHAR* buffer, int bufferSize) {
  WideOutput out{buffer, bufferSize, !buffer || bufferSize == 0};
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  char* in = const_cast<char*>(text);
  size_t inLeft = static_cast<size_t>(n);
  const YWCHAR replacement = 0xFFFD;
  while (inLeft > 0 && !out.overflow) {
    YWCHAR chunk[256];
    char* dst = reinterpret_cast<char*>(chunk);
    size_t dstLeft = sizeof chunk;
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    int err = r == static_cast<size_t>(-1) ? errno : 0;
    out.Add(chunk, static_cast<int>((sizeof chunk - dstLeft) / sizeof(YWCHAR)));
    if (err == E2BIG || err == 0) continue;
    // A byte that starts no character, or a character cut off at the end of the text.
    out.Add(&replacement, 1);
    if (err == EILSEQ) {
      ++in;
      --inLeft;
    } else {
      break;
    }
  }
  return out.overflow ? 0 : out.count;
}

}  // namespace

int SetCodePageForLanguage(int id) {
  if (id < 0 || id >= YLANG_COUNT) id = YLANG_NONE;
  if (id == g_language && g_codePage != kNoCodePage) return 1;
  g_language = id;
  g_codePage = kLanguages[id].codePage;
  return 1;
}

int GetSystemLanguage() {
  YWCHAR name[16];
  if (!GetUserLocaleName(name)) return YLANG_NONE;
  for (int id = 1; id < YLANG_COUNT; ++id) {
    if (StrCompareW(name, kLanguages[id].localeName) == 0) return id;
  }
  return YLANG_NONE;
}

int LegacyToWide(const char* text, int length, YWCHAR* buffer, int bufferSize) {
  if (g_codePage == kNoCodePage) SetCodePageForLanguage(GetSystemLanguage());
  if (g_codePage == 0) return Utf8ToWide(text, length, buffer, bufferSize);
  if (!text || bufferSize < 0) return 0;
  int n = length;
  if (n < 0) {
    n = 0;
    while (text[n]) ++n;
    ++n;  // the terminator too
  }
  if (n == 0) return 0;
  iconv_t cd = Converter(g_codePage);
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  return IconvToWide(cd, text, n, buffer, bufferSize);
}

void TextModuleTerm() {
  g_language = 0;
  g_codePage = kNoCodePage;
  CloseConverter();
}
