// The program-alias chunk 'pgal' of a collection: the drum key alias table (which note each drum
// note plays) and program aliases from one bank and program to another. Versions 1 and 2 start
// with their version word; version 0 has none and starts with the key table, recognised by the
// first bytes 00 01 02 03 of an identity table. Banks are 7-bit LSBs of bank 121 in versions 0
// and 1 and 14-bit banks in version 2.
#pragma once

#include <cstdint>

struct MeAliasTable;
struct MeStream;

// Reads the chunk that `stream` holds from its header on. *aliases gets a new table holding one
// reference for the caller, or null when the chunk has no alias; `keys` gets the 128 key
// entries, each a note 0..127. 0, 12 for a malformed chunk or another version, or 5.
int me_pgal_read(MeStream* stream, MeAliasTable** aliases, uint8_t keys[128]);
