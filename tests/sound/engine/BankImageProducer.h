// A producer of bank images for the tests and the fuzz seeds: snapshots live instrument records
// (instruments with their regions, articulations and wave samples) into a 'BRWI' image laid out
// as the engine's records, every pointer an offset listed in the relocation table, sealed with
// its SHA-1 digest. The offsets of what it laid out stay readable so that tests can craft faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/bankimage/MeBankImage.h"
#include "sound/engine/instruments/MeCollectionSet.h"
#include "sound/engine/util/MeSha1.h"
#include "sound/engine/wave/MeWaveSample.h"

namespace engine_test {

// Owns none of what it points at: the records and the key table are read during Build and have to
// live until it returns. The index in an alias counts into instruments and must be within it.
struct BankImageSource {
  std::vector<const MeInstrument*> instruments;      // one real node each, in list order
  std::vector<std::pair<uint32_t, size_t>> aliases;  // alias nodes (id, instrument index), listed first
  const uint8_t* keyTable = nullptr;                 // 128 bytes, or none
  // One pair of word lists for each table entry. Either list may be empty; its count is then 0 and
  // its pointer stays null.
  std::vector<std::pair<std::vector<uint32_t>, std::vector<uint32_t>>> index;
};

// Stores the low byte first whatever the host's byte order, so 0x1234 becomes 34 12 00 00. The
// four bytes must already exist, as the vector is not grown.
inline void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
inline uint32_t GetWord(const std::vector<uint8_t>& bytes, size_t at) {
  // Each byte is widened before its shift, so a top byte of 0x80 or more does not run into the
  // sign bit of an int.
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

// Writes the digest of everything before the last 20 bytes into them.
inline void SealImage(std::vector<uint8_t>& image) {
  // The image must already include room for the digest. Changing a byte of the body afterwards
  // makes the digest stale, so a test that patches an image has to seal it again if the digest
  // should match.
  const size_t body = image.size() - ME_BBI_DIGEST_BYTES;
  me_sha1_digest(image.data(), body, image.data() + body);
}

// The first 92 bytes every image kind shares.
inline void WriteCommonHeader(std::vector<uint8_t>& image, const char* kind, uint16_t minor, uint32_t length) {
  // Both tags are copied as four bytes without a terminator. Bytes not set here keep their value,
  // so callers pass a zeroed image.
  std::memcpy(image.data(), "BBI_", 4);
  std::memcpy(image.data() + 4, kind, 4);
  image[8] = 1;
  image[10] = static_cast<uint8_t>(minor);
  PutWord(image, 12, length);
  // The sizes come from the engine itself, which keeps the header in step with the record layouts
  // this build uses.
  for (int i = 0; i < ME_BBI_RECORD_COUNT; ++i) PutWord(image, 24 + 4 * i, me_bbi_record_sizes()[i]);
  PutWord(image, 80, ME_BBI_PLATFORM_SIZE);
  image[84] = 2;
  image[85] = 1;
  image[86] = 1;
  image[87] = 1;
  PutWord(image, 88, ME_BBI_FLAGS_SET);
}

inline std::vector<uint8_t> MakeReadOnlyImage(uint16_t minor) {
  std::vector<uint8_t> image(ME_BBI_ROI_LENGTH, 0);
  WriteCommonHeader(image, "BROI", minor, ME_BBI_ROI_LENGTH);
  PutWord(image, 16, 1);
  return image;
}

// Appends records to one growing buffer and refers to them by offset, because growth can move the
// buffer and would leave real pointers dangling. Pointer fields are cleared in the copied record,
// then filled through Pointer, which also lists them for relocation; a field left null is not
// listed. Build resets the state first, so one producer can make several images.
class BankImageProducer {
 public:
  std::vector<uint8_t> Build(const BankImageSource& source) {
    // Reserving the header first means no record lands at offset 0, which leaves 0 free to mean
    // "none" in the offset lists below.
    bytes_.assign(ME_BBI_HEADER_BYTES, 0);
    fields_.clear();
    seen_.clear();
    nodes.clear();
    instruments.clear();
    waves.clear();
    ops = Place(MeWaveSampleOps{});
    collection = Place(MeCollection{});
    for (const MeInstrument* i : source.instruments) instruments.push_back(Instrument(i));
    for (const auto& alias : source.aliases) {
      MeInstrumentNode node{ME_NODE_ALIAS, alias.first, nullptr, nullptr, nullptr, nullptr};
      nodes.push_back(Place(node));
    }
    // Real nodes follow the aliases. With one alias and two instruments firstReal is 1, so an
    // alias of instrument 0 targets nodes[1].
    const size_t firstReal = nodes.size();
    for (size_t n = 0; n < source.instruments.size(); ++n) {
      MeInstrumentNode node{0, source.instruments[n]->key, nullptr, nullptr, nullptr, nullptr};
      nodes.push_back(Place(node));
      Pointer(nodes.back() + offsetof(MeInstrumentNode, instrument), instruments[n]);
    }
    for (size_t a = 0; a < source.aliases.size(); ++a) {
      Pointer(nodes[a] + offsetof(MeInstrumentNode, target), nodes[firstReal + source.aliases[a].second]);
    }
    // Written as n + 1 < size so that an empty list does not wrap around. The last node keeps its
    // null next.
    for (size_t n = 0; n + 1 < nodes.size(); ++n) Pointer(nodes[n] + offsetof(MeInstrumentNode, next), nodes[n + 1]);
    if (!nodes.empty()) Pointer(collection + offsetof(MeCollection, nodes), nodes[0]);
    if (source.keyTable) Pointer(collection + offsetof(MeCollection, keyTable), Raw(source.keyTable, 128, 1));
    Index(source.index);
    // All calls to Pointer must be done by now, since the table is sized from fields_: a count
    // word, then one word for each field, so 3 fields take 16 bytes.
    relocations = Align(4);
    bytes_.resize(relocations + 4 + 4 * fields_.size(), 0);
    PutWord(bytes_, relocations, static_cast<uint32_t>(fields_.size()));
    for (size_t n = 0; n < fields_.size(); ++n) PutWord(bytes_, relocations + 4 + 4 * n, fields_[n]);
    bytes_.resize(bytes_.size() + ME_BBI_DIGEST_BYTES, 0);
    // The stored length includes the digest, so the header waits for the final resize. Sealing
    // comes last because the digest covers the header too.
    WriteCommonHeader(bytes_, "BRWI", 0, static_cast<uint32_t>(bytes_.size()));
    PutWord(bytes_, ME_BBI_AT_COLLECTION, collection);
    PutWord(bytes_, ME_BBI_AT_TABLE, table);
    PutWord(bytes_, ME_BBI_AT_ONE, 1);
    PutWord(bytes_, ME_BBI_AT_OPS, ops);
    PutWord(bytes_, ME_BBI_AT_RELOCATIONS, relocations);
    SealImage(bytes_);
    return bytes_;
  }

  // Offsets of what the last Build laid out.
  uint32_t ops = 0, collection = 0, table = 0, relocations = 0;
  std::vector<uint32_t> nodes;        // in list order
  std::vector<uint32_t> instruments;  // in source order
  std::vector<uint32_t> waves;        // in the order first met

 private:
  uint32_t Align(size_t to) {
    // Rounds the end up to a multiple of `to`, so 93 becomes 96 for 4, and fills the gap with
    // zeros.
    size_t at = (bytes_.size() + to - 1) / to * to;
    bytes_.resize(at, 0);
    return static_cast<uint32_t>(at);
  }

  // A size of 0 only aligns and returns the offset, which callers use to start an array they
  // resize themselves. The data must not lie in bytes_, which the resize may move.
  uint32_t Raw(const void* data, size_t size, size_t align) {
    uint32_t at = Align(align);
    bytes_.resize(at + size, 0);
    if (size) std::memcpy(bytes_.data() + at, data, size);
    return at;
  }

  template <typename T>
  uint32_t Place(const T& record) {
    return Raw(&record, sizeof(T), alignof(T));
  }

  // A pointer field at `field` that points at `target`: the offset now, an address once relocated.
  void Pointer(size_t field, uint32_t target) {
    // Widened to the size of a pointer, so the whole field is overwritten. The field itself must
    // already be laid out.
    const uintptr_t value = target;
    std::memcpy(bytes_.data() + field, &value, sizeof value);
    fields_.push_back(static_cast<uint32_t>(field));
  }

  void Connections(uint32_t articulation, const MeArticulation& a) {
    if (a.connectionCount == 0 || !a.connections) return;
    uint32_t at = Raw(a.connections, sizeof(MeConnection) * a.connectionCount, alignof(MeConnection));
    Pointer(articulation + offsetof(MeArticulation, connections), at);
  }

  uint32_t Articulation(const MeArticulation* a) {
    // An articulation shared by several regions is placed once, and they all get the same offset.
    if (auto hit = seen_.find(a); hit != seen_.end()) return hit->second;
    MeArticulation copy = *a;
    copy.connections = nullptr;
    uint32_t at = Place(copy);
    Connections(at, *a);
    return seen_[a] = at;
  }

  uint32_t Wave(const MeWaveSample* w) {
    if (auto hit = seen_.find(w); hit != seen_.end()) return hit->second;
    MeWaveSample copy = *w;
    // Pointers of the running process mean nothing in an image. Only ops and data are filled in
    // again; the cue count is cleared along with its array.
    copy.ops = nullptr;
    copy.cues = nullptr;
    copy.cueCount = 0;
    copy.decoder = nullptr;
    copy.source = nullptr;
    copy.storage = ME_WAVE_STORAGE_NONE;
    copy.data = nullptr;
    uint32_t at = Place(copy);
    waves.push_back(at);
    Pointer(at + offsetof(MeWaveSample, ops), ops);
    // The frames and the guard frame after them.
    const size_t size = static_cast<size_t>(w->byteCount) + static_cast<size_t>(me_sample_bytes_per_frame(&w->format));
    // The source buffer must hold the guard frame as well: 8 mono 16-bit frames read 16 + 2 = 18
    // bytes.
    Pointer(at + offsetof(MeWaveSample, data), Raw(w->data, size, 4));
    return seen_[w] = at;
  }

  uint32_t Region(const MeRegion* r, const MeInstrument* owner, uint32_t ownerAt) {
    MeRegion copy = *r;
    copy.articulation = nullptr;
    copy.wave = nullptr;
    uint32_t at = Place(copy);
    // The instrument's own articulation lies inside its record, so the region points into the
    // record already placed. Going through Articulation would make a separate copy.
    if (r->articulation == &owner->articulation) {
      Pointer(at + offsetof(MeRegion, articulation), ownerAt + offsetof(MeInstrument, articulation));
    } else if (r->articulation) {
      Pointer(at + offsetof(MeRegion, articulation), Articulation(r->articulation));
    }
    if (r->wave) Pointer(at + offsetof(MeRegion, wave), Wave(r->wave));
    return at;
  }

  uint32_t Instrument(const MeInstrument* i) {
    MeInstrument copy = *i;
    copy.ops = nullptr;
    copy.refs = 0;
    copy.waveCache = nullptr;
    copy.articulation.connections = nullptr;
    copy.regions = nullptr;
    uint32_t at = Place(copy);
    Connections(at + offsetof(MeInstrument, articulation), i->articulation);
    if (i->regionCount == 0) return at;
    std::vector<uint32_t> regions;
    // Regions append data of their own, so they are all placed before the slot array, which has to
    // be contiguous. A null region becomes 0 and keeps its slot as a null pointer, so later
    // regions keep their numbers.
    for (uint32_t n = 0; n < i->regionCount; ++n) regions.push_back(i->regions[n] ? Region(i->regions[n], i, at) : 0);
    uint32_t slots = Raw(nullptr, 0, alignof(MeRegion*));
    bytes_.resize(slots + sizeof(MeRegion*) * regions.size(), 0);
    for (size_t n = 0; n < regions.size(); ++n) {
      if (regions[n]) Pointer(slots + sizeof(MeRegion*) * n, regions[n]);
    }
    Pointer(at + offsetof(MeInstrument, regions), slots);
    return at;
  }

  uint32_t Words(const std::vector<uint32_t>& words) {
    return Raw(words.data(), words.size() * sizeof(uint32_t), alignof(uint32_t));
  }

  void Index(const std::vector<std::pair<std::vector<uint32_t>, std::vector<uint32_t>>>& index) {
    MeBankImageTable t{static_cast<uint32_t>(index.size()), nullptr};
    // Placed even for an empty index, so the header's offset leads to a real table with a count of
    // 0.
    table = Place(t);
    if (index.empty()) return;
    std::vector<uint32_t> arrays;
    // Entry n leaves its two offsets at 2n and 2n + 1, with 0 for an empty list.
    for (const auto& entry : index) {
      arrays.push_back(entry.first.empty() ? 0 : Words(entry.first));
      arrays.push_back(entry.second.empty() ? 0 : Words(entry.second));
    }
    uint32_t entries = Raw(nullptr, 0, alignof(MeBankImageEntry));
    bytes_.resize(entries + sizeof(MeBankImageEntry) * index.size(), 0);
    for (size_t n = 0; n < index.size(); ++n) {
      MeBankImageEntry e{{static_cast<uint32_t>(index[n].first.size()), nullptr},
                         {static_cast<uint32_t>(index[n].second.size()), nullptr}};
      const size_t at = entries + sizeof(MeBankImageEntry) * n;
      std::memcpy(bytes_.data() + at, &e, sizeof e);
      if (arrays[2 * n]) Pointer(at + offsetof(MeBankImageEntry, first.items), arrays[2 * n]);
      if (arrays[2 * n + 1]) Pointer(at + offsetof(MeBankImageEntry, second.items), arrays[2 * n + 1]);
    }
    Pointer(table + offsetof(MeBankImageTable, entries), entries);
  }

  std::vector<uint8_t> bytes_;
  // Offsets of the pointer fields set so far, which become the relocation table.
  std::vector<uint32_t> fields_;
  // Maps the address of a live articulation or wave to its offset in the image.
  std::map<const void*, uint32_t> seen_;
};

}  // namespace engine_test
