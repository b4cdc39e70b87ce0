// The program's string table: texts by numeric id and language (1033 English, 2052 Simplified
// Chinese), compiled from res/StringTable.txt at build time and registered at start.
#pragma once

#include "base/core/YTypes.h"

struct YStringTableEntry {
  uint16_t id;
  uint16_t language;
  uint16_t length;  // in UTF-16 units, without the terminator
  const YWCHAR* text;
};

// Makes `entries` (sorted by id, then language) the table that lookups search; not copied.
void StringTableRegister(const YStringTableEntry* entries, size_t count);
// The entry of an id in a language; null when the table has none.
const YStringTableEntry* StringTableFind(unsigned id, unsigned language);
