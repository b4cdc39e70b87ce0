#include "base/text/StringResource.h"

#include "base/files/FileFunctions.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/StringTable.h"

namespace {

constexpr unsigned kEnglish = 1033;
constexpr unsigned kChinese = 2052;

unsigned UserLanguage() {
  YWCHAR locale[16];
  if (GetUserLocaleName(locale) && StrCompareNoCaseW(locale, u"zh-CN") == 0) return kChinese;
  return kEnglish;
}

// The entry of id in the user's language, else in English; an empty text counts as missing, as
// the system's loader reports no characters for it.
const YStringTableEntry* FindText(unsigned id) {
  unsigned language = UserLanguage();
  const YStringTableEntry* entry = StringTableFind(id, language);
  if (!entry && language != kEnglish) entry = StringTableFind(id, kEnglish);
  return entry && entry->length > 0 ? entry : nullptr;
}

}  // namespace

int LoadStringResource(unsigned id, CYStringW& string) {
  const YStringTableEntry* entry = FindText(id);
  if (!entry) {
    string.Clear();
    return -1;
  }
  return string.Assign(entry->text, entry->length);
}

int LoadStringResourceBuf(unsigned id, YWCHAR* buffer, int bufferSize) {
  const YStringTableEntry* entry = FindText(id);
  if (!buffer) return entry ? entry->length : -1;
  if (bufferSize <= 0) return 0;
  buffer[0] = 0;
  if (!entry) return 0;
  int count = entry->length < bufferSize - 1 ? entry->length : bufferSize - 1;
  for (int i = 0; i < count; ++i) buffer[i] = entry->text[i];
  buffer[count] = 0;
  return count;
}
