// A program-alias table: (bank, program) -> (bank, program), as a bank's alias chunk or a song
// port fills it. Banks are 14-bit numbers (MSB << 7 | LSB), programs whole bytes: the
// alias chunk stores a byte, and one above 127 must not stand in for a MIDI program.
#pragma once

#include <cstdint>

#include "sound/engine/util/MeList.h"
#include "sound/engine/util/MeObject.h"

struct MeAliasTable {
  MeObject header;     // slot 0 of the operations destroys the table
  int32_t count;       // entries added
  MeKeyedList* banks;  // bank -> MeKeyedList of program -> packed destination
};

// A new empty table with a reference count of 0, or null when out of memory.
MeAliasTable* me_alias_new();
// 0, 4 for a null table, or 5 when out of memory. A later entry for the same source wins.
int me_alias_add(MeAliasTable* table, uint16_t sourceBank, uint8_t sourceProgram, uint16_t destinationBank,
                 uint8_t destinationProgram);
// 0 with the destination, or 13 when the table has no alias for (bank, program).
int me_alias_find(const MeAliasTable* table, uint16_t bank, uint8_t program, uint16_t* outBank, uint8_t* outProgram);
