/*
 * Keeps a directory of resources, listing id, size and offset under each kind, in a compact byte
 * encoding. New entries go into per-kind lists; packing moves them into one block per kind, behind
 * those packed earlier. Lookups and counts share one walk that reads the block first and then the
 * list, so an entry keeps its index when it is packed. Adding may go on after packing.
 */
#include "sound/engine/framework/MeResDir.h"

#include "sound/engine/util/MeList.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Kinds 0x20 and 0xA0 therefore share one list. Lookups report the kind as the caller gave it, not
// the masked key.
constexpr uint32_t kKindMask = 0x7F7F7F7F;  // kinds compare without the top bit of each byte
// A multiple of 4, so a length rounded up for packing still fits the entry's single length byte.
constexpr int kMaxEntry = 252;

struct Group {
  int32_t count;
  uint32_t bytes;
  uint8_t* block;  // entries back to back, each padded to 4 bytes
};

// Decodes one entry; its length byte comes back in *length. False when it is malformed.
bool Decode(const uint8_t* e, uint32_t available, int32_t* id, uint32_t* size, uint32_t* offset, uint32_t* length) {
  // An entry is the id in 4 bytes, lowest first, its length in one byte, then size and offset as
  // variable-length numbers.
  if (available < 5) return false;
  *id = static_cast<int32_t>(uint32_t{e[0]} | (uint32_t{e[1]} << 8) | (uint32_t{e[2]} << 16) | (uint32_t{e[3]} << 24));
  *length = e[4];
  if (*length < 5 || *length > available) return false;
  uint32_t p = 5;
  uint32_t* fields[2] = {size, offset};
  for (uint32_t* field : fields) {
    uint32_t v = 0;
    uint8_t b;
    int n = 0;
    do {
      // Neither number may run past the entry or take more than 5 bytes, which is enough for 32
      // bits.
      if (p >= *length || n == 5) return false;
      b = e[p++];
      // Seven bits per byte, highest group first, with the top bit set on all but the last. Bytes
      // 0x82 0x2C give 2 * 128 + 44 = 300.
      v = (v << 7) | (b & 0x7F);
      ++n;
    } while (b & 0x80);
    *field = v;
  }
  return true;
}

// Walks the entries of a kind in insertion order; stops when `visit` returns true.
template <typename Visit>
bool Walk(const MeResDir* dir, uint32_t kind, Visit visit) {
  uint32_t key = kind & kKindMask;
  int32_t index = 0;
  int32_t id;
  uint32_t size, offset, length;
  if (dir->packed) {
    if (auto* g = static_cast<const Group*>(me_keyed_find(dir->packed, key))) {
      // The step is the stored length, which packing has rounded to include the padding. Decode
      // rejects lengths under 5, so the walk always advances.
      for (uint32_t at = 0; at < g->bytes; at += length) {
        // A malformed entry ends the walk as if nothing matched, since the start of the next one
        // can't be known.
        if (!Decode(g->block + at, g->bytes - at, &id, &size, &offset, &length)) return false;
        if (visit(id, size, offset, index++)) return true;
      }
    }
  }
  if (dir->building) {
    if (auto* list = static_cast<const MeList*>(me_keyed_find(dir->building, key))) {
      for (MeListNode* n = list->head; n; n = n->next) {
        auto* e = static_cast<const uint8_t*>(n->item);
        // List entries are separate blocks that don't record their allocated size; the length byte
        // written by me_resdir_add bounds the read.
        if (!Decode(e, kMaxEntry, &id, &size, &offset, &length)) return false;
        if (visit(id, size, offset, index++)) return true;
      }
    }
  }
  return false;
}

void FreeEntries(MeList* list) {
  for (MeListNode* n = list->head; n; n = n->next) me_free(n->item);
  me_list_free(list);
}

}  // namespace

// One byte for each 7 bits: 127 takes one, 128 takes two. me_varnum_write relies on this count to
// place the continuation bits.
int me_varnum_size(uint32_t value) {
  if (value < 0x80) return 1;
  if (value < 0x4000) return 2;
  if (value < 0x200000) return 3;
  if (value <= 0xFFFFFFF) return 4;
  return 5;
}

uint8_t* me_varnum_write(uint8_t* out, uint32_t value) {
  int n = me_varnum_size(value);
  for (int i = n - 1; i >= 0; --i) {
    uint8_t group = static_cast<uint8_t>((value >> (7 * i)) & 0x7F);
    *out++ = i ? static_cast<uint8_t>(group | 0x80) : group;
  }
  return out;
}

MeResDir* me_resdir_new() {
  auto* dir = static_cast<MeResDir*>(me_alloc(sizeof(MeResDir), 1));
  if (!dir) return nullptr;
  dir->building = me_keyed_new();
  dir->packed = nullptr;
  if (!dir->building) {
    me_free(dir);
    return nullptr;
  }
  return dir;
}

// Duplicate ids are accepted; me_resdir_find_id returns the one added first.
int me_resdir_add(MeResDir* dir, uint32_t kind, int32_t id, uint32_t size, uint32_t offset) {
  if (!dir) return ME_E_NULL;
  // With id 1, size 300 and offset 20 this is 5 + 2 + 1 = 8 bytes.
  int length = 5 + me_varnum_size(size) + me_varnum_size(offset);
  if (length > kMaxEntry) return ME_E_NO_MEMORY;
  if (!dir->building && !(dir->building = me_keyed_new())) return ME_E_NO_MEMORY;
  uint32_t key = kind & kKindMask;
  auto* list = static_cast<MeList*>(me_keyed_find(dir->building, key));
  if (!list) {
    list = me_list_new();
    if (!list) return ME_E_NO_MEMORY;
    if (me_keyed_push(dir->building, list, key) != ME_OK) {
      me_list_free(list);
      return ME_E_NO_MEMORY;
    }
  }
  auto* e = static_cast<uint8_t*>(me_alloc(static_cast<size_t>(length), 1));
  if (!e) return ME_E_NO_MEMORY;
  auto uid = static_cast<uint32_t>(id);
  e[0] = static_cast<uint8_t>(uid);
  e[1] = static_cast<uint8_t>(uid >> 8);
  e[2] = static_cast<uint8_t>(uid >> 16);
  e[3] = static_cast<uint8_t>(uid >> 24);
  e[4] = static_cast<uint8_t>(length);
  // The inner call writes the size and returns the position where the offset goes.
  me_varnum_write(me_varnum_write(e + 5, size), offset);
  if (me_list_append(list, e) != ME_OK) {
    me_free(e);
    return ME_E_NO_MEMORY;
  }
  return ME_OK;
}

// Moves one kind at a time. If memory runs out, kinds already moved stay packed and the rest stay
// in their lists, so lookups still find them all and a later call can continue.
int me_resdir_pack(MeResDir* dir) {
  if (!dir) return ME_E_NULL;
  if (!dir->building) return ME_OK;
  if (!dir->packed && !(dir->packed = me_keyed_new())) return ME_E_NO_MEMORY;
  // Takes the head each time, and the removal at the end of the body brings up the next kind.
  while (MeKeyedNode* k = dir->building->head) {
    auto* list = static_cast<MeList*>(k->item);
    auto* old = static_cast<Group*>(me_keyed_find(dir->packed, k->key));
    uint32_t bytes = old ? old->bytes : 0;
    int32_t count = old ? old->count : 0;
    for (MeListNode* n = list->head; n; n = n->next) {
      bytes += (static_cast<const uint8_t*>(n->item)[4] + 3u) & ~3u;
      ++count;
    }
    // A list can be empty when the entry allocation failed after me_resdir_add had pushed it; the
    // 4 avoids asking for zero bytes.
    auto* block = static_cast<uint8_t*>(me_alloc(bytes ? bytes : 4, 1));
    if (!block) return ME_E_NO_MEMORY;
    me_mem_fill(block, 0, bytes);
    uint32_t at = 0;
    if (old) {
      me_mem_copy(block, old->block, old->bytes);
      at = old->bytes;
    }
    for (MeListNode* n = list->head; n; n = n->next) {
      auto* e = static_cast<const uint8_t*>(n->item);
      uint32_t rounded = (e[4] + 3u) & ~3u;
      me_mem_copy(block + at, e, e[4]);
      // Replaces the entry's length with the padded one, so 7 becomes 8. The numbers end before
      // the zero padding, and Decode never reads it.
      block[at + 4] = static_cast<uint8_t>(rounded);
      at += rounded;
    }
    Group* g = old;
    if (!g) {
      g = static_cast<Group*>(me_alloc(sizeof(Group), 1));
      if (!g || me_keyed_push(dir->packed, g, k->key) != ME_OK) {
        me_free(g);
        me_free(block);
        return ME_E_NO_MEMORY;
      }
    } else {
      // The old block is freed only now, after its entries have been copied to the front of the
      // new one.
      me_free(g->block);
    }
    *g = Group{count, bytes, block};
    FreeEntries(list);
    me_keyed_remove(dir->building, k->key);
  }
  return ME_OK;
}

int me_resdir_find_id(const MeResDir* dir, MeResDirInfo* info, uint32_t kind, int32_t id) {
  if (!dir) return ME_E_NOT_FOUND;
  bool found = Walk(dir, kind, [&](int32_t eid, uint32_t size, uint32_t offset, int32_t index) {
    if (eid != id) return false;
    if (info) *info = MeResDirInfo{kind, eid, index, size, offset};
    return true;
  });
  return found ? ME_OK : ME_E_NOT_FOUND;
}

// Indexes count from 0 within a kind, in the order of adding.
int me_resdir_find_index(const MeResDir* dir, MeResDirInfo* info, uint32_t kind, int32_t index) {
  if (!dir || index < 0) return ME_E_NOT_FOUND;
  bool found = Walk(dir, kind, [&](int32_t eid, uint32_t size, uint32_t offset, int32_t i) {
    if (i != index) return false;
    if (info) *info = MeResDirInfo{kind, eid, i, size, offset};
    return true;
  });
  return found ? ME_OK : ME_E_NOT_FOUND;
}

int32_t me_resdir_count(const MeResDir* dir, uint32_t kind) {
  if (!dir) return 0;
  int32_t count = 0;
  // Returning false keeps the walk going to the end, so the count costs a full decode of the kind.
  Walk(dir, kind, [&](int32_t, uint32_t, uint32_t, int32_t) {
    ++count;
    return false;
  });
  return count;
}

void me_resdir_free(MeResDir* dir) {
  if (!dir) return;
  if (dir->building) {
    for (MeKeyedNode* k = dir->building->head; k; k = k->next) FreeEntries(static_cast<MeList*>(k->item));
    me_keyed_free(dir->building);
  }
  if (dir->packed) {
    for (MeKeyedNode* k = dir->packed->head; k; k = k->next) {
      auto* g = static_cast<Group*>(k->item);
      me_free(g->block);
      me_free(g);
    }
    me_keyed_free(dir->packed);
  }
  me_free(dir);
}
