// INI files from disk (the user data, the instrument list, the scene engine's defaults): any bytes
// load in both widths without error, and what is held afterwards is well formed: one record per
// name, no line breaks in names or values.
#include <cstdint>
#include <cstdlib>

#include "base/ini/CYIniA.h"
#include "base/ini/CYIniW.h"

namespace {

template <typename Section, typename Char>
void CheckModel(Section* first, bool hasLoadedSomething) {
  auto noBreaks = [](const Char* text) {
    for (; *text; ++text) {
      if (*text == Char('\r') || *text == Char('\n')) std::abort();
    }
  };
  auto same = [](const Char* a, const Char* b) {
    for (; *a == *b; ++a, ++b) {
      if (!*a) return true;
    }
    return false;
  };
  int sections = 0;
  for (Section* s = first; s; s = s->next) {
    ++sections;
    noBreaks(s->Name());
    for (Section* t = s->next; t; t = t->next) {
      if (same(s->Name(), t->Name())) std::abort();
    }
    for (auto* k = s->firstKey; k; k = k->next) {
      noBreaks(k->Name());
      noBreaks(k->value);
      for (auto* j = k->next; j; j = j->next) {
        if (same(k->Name(), j->Name())) std::abort();
      }
    }
  }
  if (sections && !hasLoadedSomething) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  CYIniW wide;
  int headers = wide.LoadFromMemory(data, size);
  if (wide.IsModified()) std::abort();
  CheckModel<YIniSectionW, YWCHAR>(wide.FindSection(nullptr), headers > 0);
  // Loading the same bytes again changes nothing.
  wide.LoadFromMemory(data, size);
  if (wide.IsModified()) std::abort();

  CYIniA narrow;
  headers = narrow.LoadFromMemory(data, size);
  CheckModel<YIniSectionA, char>(narrow.FindSection(nullptr), headers > 0);
  return 0;
}
