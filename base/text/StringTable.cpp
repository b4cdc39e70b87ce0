#include "base/text/StringTable.h"

namespace {

const YStringTableEntry* g_strings = nullptr;
size_t g_stringCount = 0;

}  // namespace

void StringTableRegister(const YStringTableEntry* entries, size_t count) {
  g_strings = entries;
  g_stringCount = entries ? count : 0;
}

const YStringTableEntry* StringTableFind(unsigned id, unsigned language) {
  size_t lo = 0, hi = g_stringCount;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    const YStringTableEntry& e = g_strings[mid];
    if (e.id == id && e.language == language) return &e;
    if (e.id < id || (e.id == id && e.language < language)) lo = mid + 1;
    else hi = mid;
  }
  return nullptr;
}
