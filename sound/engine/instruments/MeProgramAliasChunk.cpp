/*
 * Parses a 'pgal' chunk into a 128-note key table and a table of program aliases. ReadChunk checks
 * sizes before it reads the tables, and AddEntry creates the alias table at the first entry that
 * changes anything. me_pgal_read wraps them so that a failure hands back no alias table.
 */
#include "sound/engine/instruments/MeProgramAliasChunk.h"

#include "sound/engine/bank/MeAliasTable.h"
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/util/MeStatus.h"

namespace {

constexpr uint32_t kAliases = me_fourcc("pgal");
constexpr uint32_t kKeyBytes = 128;
constexpr uint32_t kEntryBytes = 8;

struct Entry {
  uint16_t sourceBank, sourceProgram, destinationBank, destinationProgram;
};

uint16_t Bank(uint16_t field, uint32_t version) {
  // Before version 2 the field gives only an LSB, placed under MSB 121: 5 becomes 0x3C85, which is
  // 121/5.
  return version >= 2 ? static_cast<uint16_t>(field & 0x3FFF) : static_cast<uint16_t>(0x3C80 | (field & 0x7F));
}

int AddEntry(MeAliasTable** aliases, const Entry& e, uint32_t version) {
  const uint16_t fromBank = Bank(e.sourceBank, version);
  const uint16_t toBank = Bank(e.destinationBank, version);
  const auto fromProgram = static_cast<uint8_t>(e.sourceProgram);
  const auto toProgram = static_cast<uint8_t>(e.destinationProgram);
  // Entries that map a program to itself are dropped; if there are no others, the alias table
  // stays null.
  if (fromBank == toBank && fromProgram == toProgram) return ME_OK;
  if (!*aliases) {
    *aliases = me_alias_new();
    if (!*aliases) return ME_E_NO_MEMORY;
    // This reference passes to the caller of me_pgal_read.
    me_obj_addref(&(*aliases)->header);
  }
  return me_alias_add(*aliases, fromBank, fromProgram, toBank, toProgram);
}

int ReadChunk(MeStream* s, MeAliasTable** aliases, uint8_t keys[128]) {
  uint32_t id = 0, size = 0;
  if (me_stream_seek(s, 0) != 0) return ME_E_MALFORMED;
  int status = me_stream_read_fourcc(s, &id);
  if (status == ME_OK) status = me_stream_read_u32(s, &size);
  if (status != ME_OK || id != kAliases) return ME_E_MALFORMED;
  // Everything below stays inside the chunk, and the chunk inside the stream.
  const int64_t available = int64_t{me_stream_length(s)} - 8;
  if (available < 0 || int64_t{size} > available) return ME_E_MALFORMED;
  uint8_t head[4];
  if (size < 4 || me_stream_read(s, head, 4) != 4) return ME_E_MALFORMED;
  uint32_t version = 0;
  uint32_t used = 0;  // chunk bytes before the key table
  // Bytes 0, 1, 2, 3 here are the start of the key table itself, so there is no version field and
  // the version stays 0. Otherwise the same four bytes are read again as the version.
  if (!(head[0] == 0 && head[1] == 1 && head[2] == 2 && head[3] == 3)) {
    if (me_stream_seek(s, 8) != 8 || me_stream_read_u32(s, &version) != ME_OK) return ME_E_MALFORMED;
    if (version != 1 && version != 2) return ME_E_MALFORMED;
    used = 4;
  }
  // A version field moves the keys from offset 8 to 12, and the chunk then needs at least 4 + 128
  // + 4 = 136 bytes.
  if (size < used + kKeyBytes + 4 || me_stream_seek(s, static_cast<int32_t>(8 + used)) != int32_t(8 + used) ||
      me_stream_read(s, keys, kKeyBytes) != int32_t(kKeyBytes)) {
    return ME_E_MALFORMED;
  }
  // The notes index 128-note masks and tables.
  for (uint32_t n = 0; n < kKeyBytes; ++n) keys[n] &= 0x7F;
  uint32_t count = 0;
  if (me_stream_read_u32(s, &count) != ME_OK) return ME_E_MALFORMED;
  // Dividing avoids a 32-bit product that a huge count could wrap. A versioned chunk of 152 bytes
  // has room for (152 - 4 - 128 - 4) / 8 = 2 entries.
  if (count > (size - used - kKeyBytes - 4) / kEntryBytes) return ME_E_MALFORMED;
  for (uint32_t i = 0; i < count && status == ME_OK; ++i) {
    Entry e{};
    status = me_stream_unpack(s, &e, "4s");
    if (status != ME_OK) return ME_E_MALFORMED;
    status = AddEntry(aliases, e, version);
  }
  return status;
}

}  // namespace

int me_pgal_read(MeStream* stream, MeAliasTable** aliases, uint8_t keys[128]) {
  if (!stream || !aliases || !keys) return ME_E_NULL;
  *aliases = nullptr;
  int status = ReadChunk(stream, aliases, keys);
  // Entries before the failing one may already have built a table. `keys` keeps whatever was read.
  if (status != ME_OK && *aliases) {
    me_obj_release(&(*aliases)->header);
    *aliases = nullptr;
  }
  return status;
}
