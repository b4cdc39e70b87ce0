// Reading a SoundFont 2 file: a RIFF 'sfbk' form with LIST 'INFO', LIST 'sdta' (the 'smpl' data) and
// LIST 'pdta' (the nine record tables that describe presets, instruments and samples).
#include "tools/mkbank/SoundFont.h"

#include <cstring>

namespace mkbank {
namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would
  // overflow when shifted by 24.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool TagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// A fixed-size text field, cut at its first 0 byte.
std::string FixedText(const uint8_t* p, size_t size) {
  // The size bound matters because a name that fills its whole field has no 0 byte.
  size_t n = 0;
  while (n < size && p[n] != 0) n++;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// A view into the file's bytes, which it does not own. Null data means that the chunk has not been
// found.
struct Chunk {
  const uint8_t* tag = nullptr;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Walks the chunks laid out in [begin, begin + size); a chunk that claims more bytes than are left
// stops the walk with an error.
class ChunkWalker {
 public:
  ChunkWalker(const uint8_t* begin, size_t size) : pos_(begin), end_(begin + size) {}

  // 1 with the next chunk, 0 at the end, -1 for a chunk that runs past the end.
  int Next(Chunk& chunk) {
    // Fewer than 8 bytes cannot hold a chunk header, so such a remainder counts as the end, not as
    // an error.
    if (static_cast<size_t>(end_ - pos_) < 8) return 0;
    uint32_t size = Le32(pos_ + 4);
    size_t left = static_cast<size_t>(end_ - pos_) - 8;
    // Comparing with the bytes left, before any pointer moves, keeps a huge claimed size from
    // carrying pos_ out of the buffer.
    if (size > left) return -1;
    chunk.tag = pos_;
    chunk.data = pos_ + 8;
    chunk.size = size;
    // RIFF pads odd chunks to an even length: a size of 5 advances by 8 + 5 + 1 = 14 bytes.
    size_t step = 8 + static_cast<size_t>(size) + (size & 1);
    // The pad byte may be absent after the last chunk, so the step is cut at the end.
    pos_ = step > static_cast<size_t>(end_ - pos_) ? end_ : pos_ + step;
    return 1;
  }

 private:
  const uint8_t* pos_;
  const uint8_t* end_;
};

struct Tables {
  Chunk phdr, pbag, pgen, inst, ibag, igen, shdr;
};

bool Fail(std::string& error, const std::string& text) {
  error = text;
  return false;
}

// Record counts of one table: the chunk must hold whole records, and at least `minimum`.
bool CountRecords(const Chunk& chunk, size_t recordSize, size_t minimum, const char* name,
                  size_t& count, std::string& error) {
  if (chunk.data == nullptr) return Fail(error, std::string("missing '") + name + "' table");
  // The callers step through the tables by fixed record sizes, so a partial record at the end
  // would mean that the table is damaged.
  if (chunk.size % recordSize != 0)
    return Fail(error, std::string("'") + name + "' table is not a whole number of records");
  count = chunk.size / recordSize;
  if (count < minimum) return Fail(error, std::string("'") + name + "' table is too short");
  return true;
}

// Splits a generator table into zones through a bag table: bag i covers generators
// [bag[i].gen, bag[i + 1].gen). bagFirst..bagLast (exclusive) are the bags of one owner.
bool ReadZones(const Chunk& bags, size_t bagCount, const Chunk& gens, size_t genCount,
               size_t bagFirst, size_t bagLast, const char* owner, std::vector<Sf2Zone>& zones,
               std::string& error) {
  // bagLast itself must be a valid record, because the last zone takes its end from the bag after
  // it.
  if (bagFirst > bagLast || bagLast >= bagCount)
    return Fail(error, std::string(owner) + " bag index out of range");
  for (size_t b = bagFirst; b < bagLast; b++) {
    // Bags starting at generators 0, 3 and 7 give the zones [0, 3) and [3, 7). The other two bytes
    // of a bag record are not used.
    size_t genFirst = Le16(bags.data + b * 4);
    size_t genLast = Le16(bags.data + (b + 1) * 4);
    // This check also keeps the subtraction in reserve from wrapping around. genLast may equal
    // genCount because it is exclusive.
    if (genFirst > genLast || genLast > genCount)
      return Fail(error, std::string(owner) + " generator index out of range");
    Sf2Zone zone;
    zone.generators.reserve(genLast - genFirst);
    for (size_t g = genFirst; g < genLast; g++) {
      const uint8_t* p = gens.data + g * 4;
      zone.generators.push_back({Le16(p), Le16(p + 2)});
    }
    zones.push_back(std::move(zone));
  }
  return true;
}

bool ReadTables(const Tables& t, SoundFont& font, std::string& error) {
  size_t nPhdr, nPbag, nPgen, nInst, nIbag, nIgen, nShdr;
  // Presets and instruments need two records, one real and one closing; a sample table with just
  // its closing record passes and yields no samples.
  if (!CountRecords(t.phdr, 38, 2, "phdr", nPhdr, error) ||
      !CountRecords(t.pbag, 4, 1, "pbag", nPbag, error) ||
      !CountRecords(t.pgen, 4, 1, "pgen", nPgen, error) ||
      !CountRecords(t.inst, 22, 2, "inst", nInst, error) ||
      !CountRecords(t.ibag, 4, 1, "ibag", nIbag, error) ||
      !CountRecords(t.igen, 4, 1, "igen", nIgen, error) ||
      !CountRecords(t.shdr, 46, 1, "shdr", nShdr, error))
    return false;

  // The last record of the preset, instrument and sample tables only closes the list.
  for (size_t i = 0; i + 1 < nPhdr; i++) {
    const uint8_t* p = t.phdr.data + i * 38;
    Sf2Preset preset;
    preset.name = FixedText(p, 20);
    preset.program = Le16(p + 20);
    preset.bank = Le16(p + 22);
    // The end of a preset's bags is the first bag of the next record, 38 bytes on. For the last
    // preset that is the closing record, so the read stays inside the table.
    if (!ReadZones(t.pbag, nPbag, t.pgen, nPgen, Le16(p + 24), Le16(p + 38 + 24), "preset",
                   preset.zones, error))
      return false;
    font.presets.push_back(std::move(preset));
  }
  for (size_t i = 0; i + 1 < nInst; i++) {
    const uint8_t* p = t.inst.data + i * 22;
    Sf2Instrument instrument;
    instrument.name = FixedText(p, 20);
    if (!ReadZones(t.ibag, nIbag, t.igen, nIgen, Le16(p + 20), Le16(p + 22 + 20), "instrument",
                   instrument.zones, error))
      return false;
    // Instruments keep their file order because preset zones name them by index.
    font.instruments.push_back(std::move(instrument));
  }
  for (size_t i = 0; i + 1 < nShdr; i++) {
    const uint8_t* p = t.shdr.data + i * 46;
    Sf2Sample s;
    s.name = FixedText(p, 20);
    // Addresses count frames of the 'smpl' data and are stored unchecked; the converter clamps
    // them after adding the zone's offsets.
    s.start = Le32(p + 20);
    s.end = Le32(p + 24);
    s.loopStart = Le32(p + 28);
    s.loopEnd = Le32(p + 32);
    s.rate = Le32(p + 36);
    s.originalPitch = p[40];
    // The correction is a signed byte: 0xFB means -5 cents.
    s.pitchCorrection = static_cast<int8_t>(p[41]);
    s.link = Le16(p + 42);
    s.type = Le16(p + 44);
    // Unusable samples are kept too, since dropping one would shift the indexes that zones and
    // stereo links refer to.
    font.samples.push_back(std::move(s));
  }
  return true;
}

}  // namespace

bool ReadSoundFont(const uint8_t* data, size_t size, SoundFont& font, std::string& error) {
  font = SoundFont();
  // The size test comes before the tag tests, which read the first 12 bytes.
  if (data == nullptr || size < 12 || !TagIs(data, "RIFF") || !TagIs(data + 8, "sfbk"))
    return Fail(error, "not a SoundFont 2 file (no RIFF 'sfbk' header)");
  size_t formSize = Le32(data + 4);
  // The form size counts from the form type at byte 8. Bytes after the form are tolerated and
  // ignored.
  if (formSize < 4 || formSize > size - 8)
    return Fail(error, "file is shorter than its RIFF header says");

  // Tables are only noted during the walk and decoded after it, so the lists and their chunks may
  // come in any order.
  Tables tables;
  const uint8_t* smpl = nullptr;
  size_t smplSize = 0;
  bool sawPdta = false;
  ChunkWalker top(data + 12, formSize - 4);
  Chunk list;
  int step;
  while ((step = top.Next(list)) > 0) {
    if (!TagIs(list.tag, "LIST") || list.size < 4) continue;
    const uint8_t* form = list.data;
    ChunkWalker inner(list.data + 4, list.size - 4);
    Chunk c;
    int innerStep;
    while ((innerStep = inner.Next(c)) > 0) {
      if (TagIs(form, "INFO")) {
        if (TagIs(c.tag, "INAM")) font.name = FixedText(c.data, c.size);
        if (TagIs(c.tag, "ICOP")) font.copyright = FixedText(c.data, c.size);
      } else if (TagIs(form, "sdta")) {
        if (TagIs(c.tag, "smpl")) {
          // If the chunk occurs more than once, the last one counts.
          smpl = c.data;
          smplSize = c.size;
        }
      } else if (TagIs(form, "pdta")) {
        // Set per chunk, so a 'pdta' list without chunks is reported as missing.
        sawPdta = true;
        Chunk* slot = nullptr;
        if (TagIs(c.tag, "phdr")) slot = &tables.phdr;
        if (TagIs(c.tag, "pbag")) slot = &tables.pbag;
        if (TagIs(c.tag, "pgen")) slot = &tables.pgen;
        if (TagIs(c.tag, "inst")) slot = &tables.inst;
        if (TagIs(c.tag, "ibag")) slot = &tables.ibag;
        if (TagIs(c.tag, "igen")) slot = &tables.igen;
        if (TagIs(c.tag, "shdr")) slot = &tables.shdr;
        if (slot != nullptr) *slot = c;
      }
    }
    if (innerStep < 0) return Fail(error, "a chunk runs past the end of its list");
  }
  if (step < 0) return Fail(error, "a chunk runs past the end of the file");
  if (smpl == nullptr) return Fail(error, "no 'smpl' sample data");
  if (!sawPdta) return Fail(error, "no 'pdta' list");
  // The samples are not copied here: the caller's buffer must outlive the use of font.
  font.sampleData = smpl;
  // Frames are 16-bit, and an odd last byte is dropped: 7 bytes give 3 frames.
  font.sampleFrames = smplSize / 2;
  if (!ReadTables(tables, font, error)) {
    // ReadTables may have added some presets or instruments before it failed; the reset keeps a
    // half-filled font from the caller.
    font = SoundFont();
    return false;
  }
  return true;
}

}  // namespace mkbank
