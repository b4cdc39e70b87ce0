/*
 * Keeps one parsed list in memory and answers lookups by walking its sections and keys in order.
 * The names returned belong to that list, so they must not be used after FreeInstrumentList.
 */
#include "songs/InstrumentList.h"

#include "base/ini/CYIniW.h"
#include "base/text/StrNumber.h"

namespace {

CYIniW* g_instruments = nullptr;

// The percussive family starts at this program; drum parts are named after that family.
constexpr int kPercussiveFamilyStart = 112;
constexpr int kPercussionChannel = 9;

}  // namespace

int LoadInstrumentList() {
  if (g_instruments) return 1;
  g_instruments = new CYIniW;
  if (!g_instruments) return 0;
  g_instruments->Load(u"Program.ini");
  return 1;
}

const YWCHAR* GetInstrumentName(int channel, int program, int* familyIndex) {
  if (!g_instruments) return nullptr;
  int index = 0;
  if (channel == kPercussionChannel && program == 0) {
    for (YIniSectionW* s = g_instruments->FindSection(nullptr); s; s = s->next, ++index) {
      // Only the first key of each section is compared, so 112 further down a family does not
      // select it.
      if (s->firstKey && StrToIntW(s->firstKey->value) == kPercussiveFamilyStart) {
        if (familyIndex) *familyIndex = index;
        return s->Name();
      }
    }
    return nullptr;
  }
  for (YIniSectionW* s = g_instruments->FindSection(nullptr); s; s = s->next, ++index) {
    for (YIniKeyW* k = s->firstKey; k; k = k->next) {
      if (StrToIntW(k->value) == program) {
        if (familyIndex) *familyIndex = index;
        return k->Name();
      }
    }
  }
  // familyIndex is not written when nothing matches, so callers must check the name before using
  // the index.
  return nullptr;
}

YIniSectionW* GetInstrumentFamilies() {
  return g_instruments ? g_instruments->FindSection(nullptr) : nullptr;
}

void FreeInstrumentList() {
  delete g_instruments;
  g_instruments = nullptr;
}
