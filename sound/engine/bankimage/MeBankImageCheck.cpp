// The structure check of a relocated bank image. Every record reached from the collection record
// must lie wholly inside the image's body and be aligned for its type; a pointer may be null only
// where the record allows none. The work is bounded by the image's size: the node walk stops after
// as many steps as the body could hold pointers, and the region tables visited may not hold more
// slots than that either, so a crafted image can neither cycle nor stall the check.
#include "sound/engine/bankimage/MeBankImage.h"

#include "sound/engine/bank/MeArticulation.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

// Heap sort of addresses (no recursion, no allocation).
void SiftDown(const void** a, uint64_t root, uint64_t count) {
  for (uint64_t child = 2 * root + 1; child < count; root = child, child = 2 * root + 1) {
    if (child + 1 < count && reinterpret_cast<uintptr_t>(a[child]) < reinterpret_cast<uintptr_t>(a[child + 1])) {
      ++child;
    }
    if (reinterpret_cast<uintptr_t>(a[root]) >= reinterpret_cast<uintptr_t>(a[child])) return;
    const void* t = a[root];
    a[root] = a[child];
    a[child] = t;
  }
}

void SortAddresses(const void** a, uint64_t count) {
  for (uint64_t i = count / 2; i-- > 0;) SiftDown(a, i, count);
  for (uint64_t end = count; end-- > 1;) {
    const void* t = a[0];
    a[0] = a[end];
    a[end] = t;
    SiftDown(a, 0, end);
  }
}

bool HasAddress(const void* const* a, uint64_t count, const void* p) {
  uint64_t low = 0, high = count;
  while (low < high) {
    const uint64_t mid = low + (high - low) / 2;
    if (reinterpret_cast<uintptr_t>(a[mid]) < reinterpret_cast<uintptr_t>(p)) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low < count && a[low] == p;
}

uint32_t Word(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

struct Checker {
  uintptr_t begin;  // the body: after the header
  uintptr_t end;    // and before the digest
  uint64_t budget;  // region slots and list steps left

  // `count` records of type T at p, all inside the body.
  template <typename T>
  bool Inside(const T* p, uint64_t count = 1) const {
    const auto at = reinterpret_cast<uintptr_t>(p);
    if (!p || at % alignof(T) != 0 || at < begin || at > end) return false;
    return count <= (end - at) / sizeof(T);
  }

  bool Spend(uint64_t steps) {
    if (steps > budget) return false;
    budget -= steps;
    return true;
  }

  // An array of `count` records at p: null is allowed only for an empty array.
  template <typename T>
  bool Array(const T* p, uint64_t count) const {
    return (count == 0 && !p) || Inside(p, count);
  }

  bool Articulation(const MeArticulation& a) const {
    return a.connectionSize == sizeof(MeConnection) && Array(a.connections, a.connectionCount);
  }

  bool Wave(const MeWaveSample* w) const {
    if (!Inside(w) || !Inside(w->ops)) return false;
    if (w->ops->destroy || w->ops->get_frames != me_wave_sample_get_frames_entry()) return false;
    // Held streams, decoders and cue points only exist at run time; the data is the image's own.
    if (w->cues || w->cueCount != 0 || w->decoder || w->source || w->storage != ME_WAVE_STORAGE_NONE) return false;
    if (w->compression != ME_FOURCC_NONE) return false;
    const int32_t frameBytes = me_sample_bytes_per_frame(&w->format);
    if (frameBytes <= 0 || w->frameCount < 0 || w->byteCount < 0) return false;
    if (int64_t{w->frameCount} * frameBytes > w->byteCount) return false;
    // The data and the guard frame after it, up to its last byte.
    if (!Inside(w->data, static_cast<uint64_t>(w->byteCount) + static_cast<uint64_t>(frameBytes))) return false;
    if (w->format.bits > 8 && reinterpret_cast<uintptr_t>(w->data) % 2 != 0) return false;
    return w->params.loopKind == ME_LOOP_NONE || me_sample_loop_fits(&w->params, w->frameCount);
  }

  bool Region(const MeRegion* r) const {
    if (!Inside(r)) return false;
    if (r->articulation && (!Inside(r->articulation) || !Articulation(*r->articulation))) return false;
    if (!Wave(r->wave)) return false;
    return r->sample.loopKind == ME_LOOP_NONE || me_sample_loop_fits(&r->sample, r->wave->frameCount);
  }

  bool Instrument(const MeInstrument* i) {
    if (!Inside(i)) return false;
    if (i->ops || i->refs != 0 || i->waveCache) return false;
    if (!Articulation(i->articulation) || !Array(i->regions, i->regionCount)) return false;
    if (!Spend(i->regionCount)) return false;
    for (uint32_t n = 0; n < i->regionCount; ++n) {
      if (!Region(i->regions[n])) return false;
    }
    return true;
  }

  bool RealNode(const MeInstrumentNode* node) {
    if (node->count < 0 || node->resource || node->target) return false;
    return Instrument(node->instrument);
  }

  // Real nodes are checked as they are walked; an alias node holds only its target, which must
  // be one of those real nodes (found in `real`, sorted), so the collection can follow it.
  int Collection(const MeCollection* c) {
    if (!Inside(c)) return ME_E_MALFORMED;
    // The resources, the alias table and the link into a collection set only exist at run time.
    if (c->sourceNode || c->instruments || c->aliases || c->next) return ME_E_MALFORMED;
    if (c->keyTable && !Inside(c->keyTable, 128)) return ME_E_MALFORMED;
    uint64_t count = 0;
    for (const MeInstrumentNode* node = c->nodes; node; node = node->next) {
      if (!Spend(1) || !Inside(node)) return ME_E_MALFORMED;
      if (node->count == ME_NODE_ALIAS ? node->instrument || node->resource : !RealNode(node)) return ME_E_MALFORMED;
      ++count;
    }
    if (count == 0) return ME_OK;
    auto** real = static_cast<const MeInstrumentNode**>(me_alloc(count * sizeof(MeInstrumentNode*), 1));
    if (!real) return ME_E_NO_MEMORY;
    uint64_t reals = 0;
    for (const MeInstrumentNode* node = c->nodes; node; node = node->next) {
      if (node->count != ME_NODE_ALIAS) real[reals++] = node;
    }
    SortAddresses(reinterpret_cast<const void**>(real), reals);
    int status = ME_OK;
    for (const MeInstrumentNode* node = c->nodes; node && status == ME_OK; node = node->next) {
      if (node->count == ME_NODE_ALIAS && !HasAddress(reinterpret_cast<const void**>(real), reals, node->target)) {
        status = ME_E_MALFORMED;
      }
    }
    me_free(real);
    return status;
  }

  bool Table(const MeBankImageTable* t) const {
    if (!Inside(t) || !Array(t->entries, t->count)) return false;
    for (uint32_t n = 0; n < t->count; ++n) {
      const MeBankImageEntry& e = t->entries[n];
      if (!Array(e.first.items, e.first.count) || !Array(e.second.items, e.second.count)) return false;
    }
    return true;
  }
};

}  // namespace

int me_bbi_check_structure(const uint8_t* bytes, int32_t length) {
  if (!bytes || length < ME_BBI_MIN_LENGTH) return ME_E_MALFORMED;
  const auto start = reinterpret_cast<uintptr_t>(bytes);
  Checker check{start + ME_BBI_HEADER_BYTES, start + static_cast<uint32_t>(length) - ME_BBI_DIGEST_BYTES, 0};
  // Every node and every region slot takes at least a pointer's room.
  check.budget = (check.end - check.begin) / sizeof(void*);
  const uint32_t collection = Word(bytes + ME_BBI_AT_COLLECTION);
  const uint32_t table = Word(bytes + ME_BBI_AT_TABLE);
  if (collection >= static_cast<uint32_t>(length) || table >= static_cast<uint32_t>(length)) return ME_E_MALFORMED;
  const auto* c = reinterpret_cast<const MeCollection*>(bytes + collection);
  const auto* t = reinterpret_cast<const MeBankImageTable*>(bytes + table);
  // Only compared until Inside has placed them in the body.
  if (!check.Inside(c) || !check.Inside(t)) return ME_E_MALFORMED;
  int status = check.Collection(c);
  if (status == ME_OK && !check.Table(t)) status = ME_E_MALFORMED;
  return status;
}
