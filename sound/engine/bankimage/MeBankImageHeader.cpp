// The header checks of bank images against this build's record layout.
#include "sound/engine/bankimage/MeBankImage.h"

#include "sound/engine/bank/MeArticulation.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

// The image format's own sizes assume 32-bit pointers; an image is only ever valid for the build
// whose records it copies, so the sizes are this build's.
const uint32_t kRecordSizes[ME_BBI_RECORD_COUNT] = {
    sizeof(MeCollection),     sizeof(MeInstrumentNode), sizeof(MeInstrument),    sizeof(MeRegion),
    sizeof(MeSampleParams),   sizeof(MeArticulation),   sizeof(MeEnvelopeTimes), sizeof(MeConnection),
    sizeof(MeWaveSample),     sizeof(MeWaveSampleOps),  sizeof(MeSampleFormat),  sizeof(MeIdentity),
    sizeof(MeBankImageTable), sizeof(MeBankImageEntry),
};

// Compares from the tag's most significant byte down: for 'BROI', 0x42524F49, bytes[0] must be
// 0x42 and bytes[3] 0x49. The casts keep a signed char from spoiling the comparison.
bool IsTag(const char (&bytes)[4], uint32_t tag) {
  for (int i = 0; i < 4; ++i) {
    if (static_cast<uint8_t>(bytes[i]) != static_cast<uint8_t>(tag >> (24 - 8 * i))) return false;
  }
  return true;
}

bool CommonChecks(const MeBankImageHeader& h, uint32_t kind) {
  if (!IsTag(h.magic, ME_TYPE_BBI) || !IsTag(h.kind, kind) || h.major != 1) return false;
  if (me_mem_compare(h.recordSizes, kRecordSizes, sizeof kRecordSizes) != 0) return false;
  // platform[2] is left out because only 'BROI' fixes its value; HeaderHolds tests it there.
  if (h.platformSize != ME_BBI_PLATFORM_SIZE || h.platform[0] != 2 || h.platform[1] != 1 || h.platform[3] != 1) {
    return false;
  }
  return true;
}

// Bits 17 to 30 are in neither mask and may hold anything: 0x8000BE70 and 0x8002BE70 pass,
// 0x8000BE71 fails on bit 0.
bool FlagsHold(uint32_t flags) {
  return (flags & ME_BBI_FLAGS_SET) == ME_BBI_FLAGS_SET && (flags & ME_BBI_FLAGS_CLEAR) == 0;
}

bool HeaderHolds(const MeBankImageHeader& h, uint32_t kind) {
  if (!CommonChecks(h, kind)) return false;
  if (kind == ME_TYPE_BROI) {
    if (h.length != ME_BBI_ROI_LENGTH || h.minor > 1 || h.word16 != 1 || h.platform[2] != 1) return false;
    // Minor 0 is accepted whatever its flags word holds; only minor 1 has to satisfy the masks.
    return h.minor == 0 || FlagsHold(h.buildFlags);
  }
  // The upper bound keeps the later cast to int32_t from turning negative. The stricter minimum,
  // with room for the digest, is applied in me_bbi_load.
  return h.length > ME_BBI_HEADER_BYTES && h.length <= uint32_t{INT32_MAX} && h.minor == 0 && FlagsHold(h.buildFlags);
}

}  // namespace

const uint32_t* me_bbi_record_sizes() { return kRecordSizes; }

int me_bbi_check_header(MeStream* source, uint32_t kind, const uint8_t** mapped, int32_t* length) {
  if (mapped) *mapped = nullptr;
  if (length) *length = 0;
  if (!source) return ME_E_NULL;
  if (kind != ME_TYPE_BROI && kind != ME_TYPE_BRWI) return ME_E_MALFORMED;
  // Zeroed because h.length is read for the size below even when the seek or the unpack failed;
  // that size is used only if ok.
  MeBankImageHeader h{};
  int status = me_stream_seek(source, 0) == 0 ? me_stream_unpack(source, &h, ME_BBI_HEADER_FORMAT) : ME_E_SEEK;
  bool ok = status == ME_OK && HeaderHolds(h, kind);
  const uint8_t* bytes = nullptr;
  const auto size = static_cast<int32_t>(kind == ME_TYPE_BROI ? uint32_t{ME_BBI_ROI_LENGTH} : h.length);
  // Unpacking moved the position past the header, so the mapping needs its own seek to 0. Its
  // status is not consulted: a null pointer alone marks failure, and any seek, read or format
  // error ends as ME_E_MALFORMED.
  if (ok && me_stream_seek(source, 0) == 0) bytes = me_stream_map(source, size, &status);
  me_stream_seek(source, 0);
  if (!ok || !bytes) return ME_E_MALFORMED;
  if (mapped) *mapped = bytes;
  if (length) *length = size;
  return ME_OK;
}
