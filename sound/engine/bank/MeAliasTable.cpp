/*
 * Maps a source bank and program to a destination pair through two levels of keyed lists: the
 * outer is keyed by 14-bit bank, the inner by program. Adding creates a bank's inner list on first
 * use, and finding walks the same two steps. Destinations are packed into the item pointer itself,
 * so entries need no memory of their own.
 */
#include "sound/engine/bank/MeAliasTable.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// A stored value carries this marker so that a present entry is never mistaken for an empty one.
constexpr uint32_t kPresent = 0xFF00;

void DestroyAliasTable(MeObject* object) {
  auto* table = reinterpret_cast<MeAliasTable*>(object);
  // Inner lists are freed before the outer one, whose nodes lead to them. Their items are packed
  // numbers, not pointers to free.
  for (MeKeyedNode* n = table->banks ? table->banks->head : nullptr; n; n = n->next) {
    me_keyed_free(static_cast<MeKeyedList*>(n->item));
  }
  me_keyed_free(table->banks);
  me_free(table);
}

const MeObjectOps kAliasTableOps = {DestroyAliasTable};

}  // namespace

MeAliasTable* me_alias_new() {
  auto* table = static_cast<MeAliasTable*>(me_alloc(sizeof(MeAliasTable), 1));
  if (!table) return nullptr;
  me_obj_init(&table->header, &kAliasTableOps);
  table->count = 0;
  table->banks = me_keyed_new();
  if (!table->banks) {
    me_free(table);
    return nullptr;
  }
  return table;
}

int me_alias_add(MeAliasTable* table, uint16_t sourceBank, uint8_t sourceProgram, uint16_t destinationBank,
                 uint8_t destinationProgram) {
  if (!table) return ME_E_BAD_ARG;
  uint32_t bankKey = sourceBank & 0x3FFFu;
  auto* programs = static_cast<MeKeyedList*>(me_keyed_find(table->banks, bankKey));
  if (!programs) {
    programs = me_keyed_new();
    if (!programs) return ME_E_NO_MEMORY;
    if (me_keyed_push(table->banks, programs, bankKey) != 0) {
      me_keyed_free(programs);
      return ME_E_NO_MEMORY;
    }
  }
  // Bank 1, program 5 is stored as 0x1FF05. The marker keeps bank 0, program 0 from becoming a
  // null item.
  uintptr_t value = (uintptr_t(destinationBank & 0x3FFFu) << 16) | kPresent | destinationProgram;
  // On failure a new, still empty inner list stays in the table and is freed with it.
  if (me_keyed_push(programs, reinterpret_cast<void*>(value), sourceProgram) != 0) return ME_E_NO_MEMORY;
  ++table->count;
  return 0;
}

int me_alias_find(const MeAliasTable* table, uint16_t bank, uint8_t program, uint16_t* outBank, uint8_t* outProgram) {
  if (!table) return ME_E_NOT_FOUND;
  auto* programs = static_cast<MeKeyedList*>(me_keyed_find(table->banks, bank & 0x3FFFu));
  if (!programs) return ME_E_NOT_FOUND;
  auto value = reinterpret_cast<uintptr_t>(me_keyed_find(programs, program));
  // A missing program yields no marker bits, so it is reported as not found.
  if ((value & kPresent) != kPresent) return ME_E_NOT_FOUND;
  if (outBank) *outBank = static_cast<uint16_t>((value >> 16) & 0x3FFFu);
  if (outProgram) *outProgram = static_cast<uint8_t>(value & 0xFFu);
  return 0;
}
