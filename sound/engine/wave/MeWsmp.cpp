/*
 * Turns a chunk's header record and optional loop record into one MeWsmp. The header is read and
 * its sizes checked before *out is touched. The loop comes last, when the no-loop result already
 * stands, so an empty or too long loop simply leaves that result.
 */
#include "sound/engine/wave/MeWsmp.h"

#include "sound/engine/util/MeFixedUnits.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveFormat.h"

namespace {

constexpr uint32_t kHeaderBytes = 20;
constexpr uint32_t kLoopBytes = 16;
constexpr uint32_t kLoopReleased = 1;  // the loop type of a loop left at note release

}  // namespace

int me_wsmp_read(MeStream* s, const MeChunkHeader* chunk, MeWsmp* out) {
  struct {
    uint32_t size;
    uint16_t unityNote;
    int16_t fineTune;
    int32_t attenuation;
    uint32_t options;
    uint32_t loops;
  } wsmp{};
  int status = me_iff_read_record(s, chunk, 0, &wsmp, "i2s3i");
  if (status != ME_OK) return status;
  // The loop records follow the header's own stated size.
  const uint32_t chunkSize = chunk->size;
  // Testing size against the chunk first keeps the subtraction from wrapping, and dividing avoids
  // an overflowing product. A 36-byte chunk with size 20 has room for (36 - 20) / 16 = 1 loop.
  if (wsmp.size < kHeaderBytes || wsmp.size > chunkSize || wsmp.loops > (chunkSize - wsmp.size) / kLoopBytes) {
    return ME_E_MALFORMED;
  }
  *out = MeWsmp{};
  out->unityNote = wsmp.unityNote;
  out->fineTune = wsmp.fineTune;
  out->gain = me_attenuation_to_gain(wsmp.attenuation);
  out->options = wsmp.options;
  out->loopKind = ME_LOOP_NONE;
  if (wsmp.loops != 1) return ME_OK;
  struct {
    uint32_t size, type, start, length;
  } loop{};
  status = me_iff_read_record(s, chunk, wsmp.size, &loop, "4i");
  if (status != ME_OK) return status;
  if (loop.length == 0) return ME_OK;
  // Inclusive, and summed in 64 bits so that it cannot wrap: start 100 with length 50 ends at 149.
  const uint64_t end = uint64_t{loop.start} + loop.length - 1;
  if (end > UINT32_MAX) return ME_OK;
  out->loopKind = ME_LOOP_FORWARD;
  out->releaseLoop = loop.type == kLoopReleased ? 1 : 0;
  out->loopStart = loop.start;
  out->loopEnd = static_cast<uint32_t>(end);
  return ME_OK;
}
