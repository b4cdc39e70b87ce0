// Loading a 'BRWI' bank image: digest, relocation of a writable copy, structure check. Every
// offset the image gives is bounded by the image's body (after the header, before the digest)
// before anything is read or written through it.
#include "sound/engine/bankimage/MeBankImage.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/util/MeSha1.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace {

uint32_t Word(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint64_t Base(const uint8_t* bytes) {
  return uint64_t{Word(bytes + ME_BBI_AT_BASE)} | uint64_t{Word(bytes + ME_BBI_AT_BASE + 4)} << 32;
}

void SetBase(uint8_t* bytes, uint64_t base) {
  for (int i = 0; i < 8; ++i) bytes[ME_BBI_AT_BASE + i] = static_cast<uint8_t>(base >> (8 * i));
}

// [offset, offset + size) lies in the body [header end, length - digest).
bool InBody(uint64_t offset, uint64_t size, int32_t length) {
  const uint64_t end = static_cast<uint64_t>(length) - ME_BBI_DIGEST_BYTES;
  return offset >= ME_BBI_HEADER_BYTES && offset <= end && size <= end - offset;
}

bool Overlap(uint64_t a, uint64_t aSize, uint64_t b, uint64_t bSize) { return a < b + bSize && b < a + aSize; }

bool DigestHolds(const uint8_t* bytes, int32_t length) {
  uint8_t digest[ME_SHA1_DIGEST_BYTES];
  const auto body = static_cast<size_t>(length - ME_BBI_DIGEST_BYTES);
  me_sha1_digest(bytes, body, digest);
  return me_mem_compare(digest, bytes + body, ME_SHA1_DIGEST_BYTES) == 0;
}

struct Relocation {
  uint8_t* bytes;
  int32_t length;
  uint32_t table;       // offset of the table
  uint64_t tableBytes;  // count word and entries
};

// The table itself, the operations table and every field must not overlap: patching one must
// never change another's offsets or the entries still to be read.
int RelocateFields(const Relocation& r, uint32_t opsAt) {
  const uint32_t count = Word(r.bytes + r.table);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t field = Word(r.bytes + r.table + 4 + uint64_t{4} * i);
    if (!InBody(field, sizeof(uintptr_t), r.length) || field % alignof(uintptr_t) != 0) return ME_E_MALFORMED;
    if (Overlap(field, sizeof(uintptr_t), r.table, r.tableBytes)) return ME_E_MALFORMED;
    if (Overlap(field, sizeof(uintptr_t), opsAt, sizeof(MeWaveSampleOps))) return ME_E_MALFORMED;
    uintptr_t value = 0;
    me_mem_copy(&value, r.bytes + field, sizeof value);
    if (value >= static_cast<uintptr_t>(r.length)) return ME_E_MALFORMED;
    const uintptr_t address = reinterpret_cast<uintptr_t>(r.bytes) + value;
    me_mem_copy(r.bytes + field, &address, sizeof address);
  }
  return ME_OK;
}

int Relocate(uint8_t* bytes, int32_t length) {
  if (!DigestHolds(bytes, length)) return ME_E_MALFORMED;
  const uint32_t opsAt = Word(bytes + ME_BBI_AT_OPS);
  if (!InBody(opsAt, sizeof(MeWaveSampleOps), length) || opsAt % alignof(MeWaveSampleOps) != 0) {
    return ME_E_MALFORMED;
  }
  Relocation r{bytes, length, Word(bytes + ME_BBI_AT_RELOCATIONS), 0};
  if (!InBody(r.table, 4, length)) return ME_E_MALFORMED;
  r.tableBytes = 4 + uint64_t{4} * Word(bytes + r.table);
  if (!InBody(r.table, r.tableBytes, length) || Overlap(r.table, r.tableBytes, opsAt, sizeof(MeWaveSampleOps))) {
    return ME_E_MALFORMED;
  }
  // The image's wave samples read their frames through the engine's own entry.
  auto* ops = reinterpret_cast<MeWaveSampleOps*>(bytes + opsAt);
  ops->get_frames = me_wave_sample_get_frames_entry();
  int status = RelocateFields(r, opsAt);
  if (status != ME_OK) return status;
  SetBase(bytes, reinterpret_cast<uintptr_t>(bytes));
  return ME_OK;
}

}  // namespace

int me_bbi_image_copy(MeBankImage* image, const uint8_t* bytes, int32_t length) {
  if (!image || !bytes || length < 0) return ME_E_NULL;
  image->bytes = static_cast<uint8_t*>(me_alloc(length > 0 ? static_cast<size_t>(length) : 1, 1));
  image->length = image->bytes ? length : 0;
  if (!image->bytes) return ME_E_NO_MEMORY;
  me_mem_copy(image->bytes, bytes, static_cast<size_t>(length));
  return ME_OK;
}

void me_bbi_image_free(MeBankImage* image) {
  if (!image) return;
  me_free(image->bytes);
  image->bytes = nullptr;
  image->length = 0;
}

int me_bbi_load(MeBankImage* image) {
  if (!image || !image->bytes) return ME_E_NULL;
  uint8_t* bytes = image->bytes;
  const int32_t length = image->length;
  if (length < ME_BBI_MIN_LENGTH || Word(bytes + ME_BBI_AT_LENGTH) != static_cast<uint32_t>(length)) {
    return ME_E_MALFORMED;
  }
  // Pointer-aligned, so that the records inside can be read in place.
  if (reinterpret_cast<uintptr_t>(bytes) % alignof(void*) != 0) return ME_E_MALFORMED;
  const uint64_t base = Base(bytes);
  const bool relocated = base == reinterpret_cast<uintptr_t>(bytes);
  if (base != 0 && !relocated) return ME_E_UNSUPPORTED;
  if (Word(bytes + ME_BBI_AT_ONE) != 1) return ME_E_MALFORMED;
  if (!relocated) {
    int status = Relocate(bytes, length);
    if (status != ME_OK) return status;
  }
  return me_bbi_check_structure(bytes, length);
}

int me_bbi_validate(MeStream* source, uint32_t type) {
  const uint8_t* mapped = nullptr;
  int32_t length = 0;
  int status = me_bbi_check_header(source, type, &mapped, &length);
  if (status != ME_OK || type == ME_TYPE_BROI) return status;
  MeBankImage image{};
  status = me_bbi_image_copy(&image, mapped, length);
  if (status == ME_OK) status = me_bbi_load(&image);
  me_bbi_image_free(&image);
  if (status != ME_OK && status != ME_E_NO_MEMORY) status = ME_E_MALFORMED;
  return status;
}
