// Walks every level of a chunk file and reads every chunk's data and a record from it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "sound/engine/framework/MeIff.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// The step count is shared by all depths through the pointer, so 100000 bounds the whole walk, not
// one level.
void Walk(MeIffReader* r, int depth, int* steps) {
  MeChunkHeader h;
  char piece[512];
  while (++*steps < 100000 && me_iff_next(r, &h) == ME_OK) {
    if (me_iff_is_group(h.id)) {
      // Each level keeps its own 512-byte buffer on the stack, so the depth is capped. Only a
      // descend that succeeded is paired with an ascend.
      if (depth < 64 && me_iff_descend(r) == ME_OK) {
        Walk(r, depth + 1, steps);
        me_iff_ascend(r);
      }
      continue;
    }
    for (uint32_t left = h.size; left > 0;) {
      // The comparison comes before the cast, so a size above INT32_MAX never turns negative; 1300
      // bytes are read as 512, 512 and 276.
      int32_t n = left < sizeof(piece) ? int32_t(left) : int32_t(sizeof(piece));
      if (me_iff_read(r, piece, n) != ME_OK) break;
      left -= uint32_t(n);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  for (uint8_t order : {ME_LITTLE_ENDIAN, ME_BIG_ENDIAN}) {
    int status = 0;
    MeStream* s = me_stream_open_memory(data, int32_t(size), order, 0, &status);
    if (!s) return 0;
    me_stream_addref(s);
    MeIffReader* r = me_iff_reader_new(s);
    if (r && me_iff_open(r, s) == ME_OK) {
      int steps = 0;
      Walk(r, 0, &steps);
      me_iff_rewind(r);
      struct {
        uint32_t a;
        uint16_t b[2];
        uint32_t c[3];
      } record;
      // The format mirrors the struct (one 32-bit field, two 16-bit, three 32-bit), so the two
      // must change together.
      me_iff_read_struct(r, 0x77736D70 /* wsmp */, &record, "i2s3i");
      me_iff_rewind(r);
      me_iff_find_group(r, 0x6C696E73 /* lins */);
    }
    me_iff_reader_free(r);
    me_stream_release(s);
  }
  return 0;
}
