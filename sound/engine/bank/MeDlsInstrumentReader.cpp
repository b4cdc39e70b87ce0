// Reading one DLS instrument: its header, its articulation and its regions. Lists may come in
// any order; the articulation must be known before the regions that share it are read, so the
// walk over the instrument's chunks may run twice. Counts in the file are checked against the
// chunks that hold them before anything is allocated for them.
#include "sound/engine/bank/MeConditions.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/framework/MeChunkTags.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWsmp.h"

namespace {

// The smallest region list: a LIST header and its form type.
constexpr uint32_t kMinRegionBytes = 12;

// The state one read passes from function to function. Every helper moves the same reader, so each
// must leave it at the depth its caller expects. A null keyMask accepts all keys. The level behind
// the pointer is raised to 2 by a level 2 list and stays there for the rest of the read.
struct Reading {
  MeIffReader* reader;
  MeStream* stream;
  const uint32_t* keyMask;
  int32_t* level;
};

int SeekData(Reading& rd, uint32_t skip = 0) { return me_iff_seek_data(rd.stream, &rd.reader->current, skip); }

// A record at the start of the current chunk's data; 12 when the chunk is too short for it.
int ReadRecord(Reading& rd, void* record, const char* format) {
  return me_iff_read_record(rd.stream, &rd.reader->current, 0, record, format);
}

bool IsList(const MeChunkHeader& h, uint32_t form) { return h.id == ME_TAG_LIST && h.formType == form; }

// The mask is eight 32-bit words, one bit per key: key 60 is bit 28 of word 1. Keys from 256 up
// are outside it, and without a mask every key passes.
bool KeyInMask(const uint32_t* mask, uint32_t key) {
  return !mask || (key < 256 && ((mask[key >> 5] >> (key & 31)) & 1));
}

// One wanted key is enough to keep the whole range. With a mask, a range whose low key lies above
// its high key matches nothing.
bool RangeInMask(const uint32_t* mask, uint32_t low, uint32_t high) {
  if (!mask) return true;
  // The keys come raw from the file and may reach 65535, so the 256 bound keeps the loop inside
  // the mask.
  for (uint32_t key = low; key <= high && key < 256; ++key) {
    if (KeyInMask(mask, key)) return true;
  }
  return false;
}

uint8_t Clamp7(uint16_t v) { return static_cast<uint8_t>(v > 127 ? 127 : v); }

// Enters the current list and evaluates its 'cdl ' chunks; the reader is left inside the list,
// before its first child. A missing condition is true.
int EnterList(Reading& rd, bool* wanted) {
  *wanted = true;
  int status = me_iff_descend(rd.reader);
  while (status == ME_OK) {
    status = me_iff_next(rd.reader, nullptr);
    // The continue goes back to the loop test, so a failed or finished search ends the loop there,
    // while a chunk of another kind is passed over.
    if (status != ME_OK || rd.reader->current.id != ME_TAG_CDL) continue;
    uint32_t size = rd.reader->current.size;
    status = SeekData(rd);
    // The first false condition settles the answer, so several conditions in one list must all
    // hold.
    if (status == ME_OK && !me_dls_condition(rd.stream, size)) {
      *wanted = false;
      break;
    }
  }
  // Running out of children is the normal end of the search; other codes are real failures.
  if (status != ME_OK && status != ME_E_LEVEL_END) return status;
  return me_iff_rewind(rd.reader);
}

// One 'art1' or 'art2' chunk: a header whose first word is its own size, then the blocks.
int ReadConnections(Reading& rd, MeConnList* staticList, MeConnList* modulating) {
  // The size word counts from the start of the chunk's data, so it is also the offset of the first
  // block.
  struct {
    uint32_t size, count;
  } header;
  int status = ReadRecord(rd, &header, "2i");
  if (status != ME_OK) return status;
  const uint32_t chunkSize = rd.reader->current.size;
  // The order of the tests matters: the size is known to fit before it is subtracted, so the
  // difference cannot wrap, and dividing avoids overflow in count times 12. With a 56-byte chunk
  // and an 8-byte header, (56 - 8) / 12 allows four blocks.
  if (header.size < 8 || header.size > chunkSize || header.count > (chunkSize - header.size) / 12) {
    return ME_E_MALFORMED;
  }
  // Seeking by the stated size rather than by 8 steps over extra header fields. From here the
  // blocks are read one after another, 12 bytes each.
  status = SeekData(rd, header.size);
  const int level2 = *rd.level >= 2;
  for (uint32_t i = 0; i < header.count && status == ME_OK; ++i) {
    MeDlsConnection block{};
    status = me_stream_unpack(rd.stream, &block, "4si");
    if (status == ME_OK) status = me_connection_take(block, level2, staticList, modulating);
  }
  return status;
}

// The current articulation list, when its conditions hold; *taken tells whether it was read.
int ReadArticulationList(Reading& rd, MeConnList* staticList, MeConnList* modulating, bool* taken) {
  // When the conditions fail, taken comes back false with a good status, so the loop is skipped
  // and the list is simply left.
  int status = EnterList(rd, taken);
  while (status == ME_OK && *taken) {
    status = me_iff_next(rd.reader, nullptr);
    if (status == ME_OK && (rd.reader->current.id == ME_TAG_ART1 || rd.reader->current.id == ME_TAG_ART2)) {
      status = ReadConnections(rd, staticList, modulating);
    }
  }
  if (status != ME_OK && status != ME_E_LEVEL_END) return status;
  // This undoes the descent made by EnterList, so the caller goes on with the chunk after this
  // list.
  return me_iff_ascend(rd.reader);
}

int ReadSampleInfo(Reading& rd, MeRegion* region) {
  MeWsmp wsmp;
  int status = me_wsmp_read(rd.stream, &rd.reader->current, &wsmp);
  if (status != ME_OK) return status;
  MeSampleParams& p = region->sample;
  p.unityNote = wsmp.unityNote;
  p.fineTune = wsmp.fineTune;
  p.gain = wsmp.gain;
  // Both flags are set by default in a new region, so they are cleared first. The file's option
  // bits forbid something while the flags permit it, hence the negated tests.
  region->flags = static_cast<uint8_t>(region->flags & ~(ME_REGION_TRUNCATABLE | ME_REGION_COMPRESSIBLE));
  if (!(wsmp.options & ME_WSMP_NO_TRUNCATION)) region->flags |= ME_REGION_TRUNCATABLE;
  if (!(wsmp.options & ME_WSMP_NO_COMPRESSION)) region->flags |= ME_REGION_COMPRESSIBLE;
  p.loopKind = wsmp.loopKind;
  // Without a loop the loop points keep the values they had from the region's set-up.
  if (wsmp.loopKind != ME_LOOP_NONE) {
    p.loopStart = static_cast<int32_t>(wsmp.loopStart);
    p.loopEnd = static_cast<int32_t>(wsmp.loopEnd);
    p.releaseLoop = wsmp.releaseLoop;
  }
  // Only the low three bits are replaced; the wave-attached bit above them survives.
  region->state = static_cast<uint8_t>((region->state & ~7) | ME_REGION_SAMPLE_READ);
  return ME_OK;
}

// Gives the region an articulation of its own from the lists it held.
int OwnArticulation(MeRegion* region, MeConnList* staticList, MeConnList* modulating) {
  // The articulation is hung on the region, with its ownership flag, before any later step can
  // fail. On an error the caller's me_region_free then finds and frees it.
  auto* a = static_cast<MeArticulation*>(me_alloc(sizeof(MeArticulation), 4));
  if (!a) return ME_E_NO_MEMORY;
  me_articulation_init(a);
  region->articulation = a;
  region->flags |= ME_REGION_OWN_ARTICULATION;
  if (me_connlist_add_defaults(modulating) != ME_OK) return ME_E_NO_MEMORY;
  me_articulation_fold(a, staticList);
  return me_articulation_pack(a, modulating);
}

// The chunks of one region list (the reader stands inside it). *used turns false for a region
// outside the key mask, which is then not read further.
int ReadRegionChunks(Reading& rd, MeInstrument* instrument, MeRegion* region, bool* used) {
  // These lists belong to this call. Every way out of the loop below leads to the two frees at the
  // end, so leave it with break and not with return.
  MeConnList staticList, modulating;
  me_connlist_init(&staticList);
  me_connlist_init(&modulating);
  bool header = false, articulated = false;
  int status = ME_OK;
  while (status == ME_OK) {
    status = me_iff_next(rd.reader, nullptr);
    if (status != ME_OK) break;
    const MeChunkHeader h = rd.reader->current;
    if (h.id == ME_TAG_RGNH) {
      struct {
        uint16_t keyLow, keyHigh, velocityLow, velocityHigh, options, keyGroup;
      } rgnh;
      status = ReadRecord(rd, &rgnh, "6s");
      if (status == ME_OK && h.size > 12) {
        uint16_t layer = 0;  // read and not used
        status = me_stream_unpack(rd.stream, &layer, "s");
      }
      if (status != ME_OK) break;
      // The test uses the raw keys, before they are clamped to 127. A region outside the mask ends
      // the loop with a good status, since skipping it is no error.
      if (!RangeInMask(rd.keyMask, rgnh.keyLow, rgnh.keyHigh)) {
        *used = false;
        break;
      }
      region->keyLow = Clamp7(rgnh.keyLow);
      region->keyHigh = Clamp7(rgnh.keyHigh);
      region->velocityLow = Clamp7(rgnh.velocityLow);
      region->velocityHigh = Clamp7(rgnh.velocityHigh);
      region->flags = static_cast<uint8_t>(region->flags & ~(ME_REGION_SELF_EXCLUSIVE | ME_REGION_KEY_GROUP));
      // Bit 0 of the options permits overlapping notes of the same key, so the self-exclusive flag
      // is set when that bit is clear.
      if (!(rgnh.options & 1)) region->flags |= ME_REGION_SELF_EXCLUSIVE;
      // Groups 0 to 15 fit the low four flag bits cleared above. A larger number would spill into
      // the other flags, so it leaves the group at 0.
      if (rgnh.keyGroup <= 15) region->flags |= static_cast<uint8_t>(rgnh.keyGroup);
      header = true;
    } else if (h.id == ME_TAG_WSMP) {
      status = ReadSampleInfo(rd, region);
    } else if (h.id == ME_TAG_WLNK) {
      struct {
        uint16_t options, phaseGroup;
        uint32_t channel, tableIndex;
      } wlnk;
      status = ReadRecord(rd, &wlnk, "2s2i");
      if (status == ME_OK) region->waveIndex = wlnk.tableIndex;
    } else if (IsList(h, ME_TAG_LART) || IsList(h, ME_TAG_LAR2)) {
      bool taken = false;
      status = ReadArticulationList(rd, &staticList, &modulating, &taken);
      // Several lists may add to the same two connection lists; one whose conditions held is
      // enough to give the region its own articulation.
      articulated = articulated || taken;
    }
  }
  if (status == ME_E_LEVEL_END) status = ME_OK;
  // A region must have its header. One rejected by the mask also leaves the header flag false,
  // which is why used is tested too.
  if (status == ME_OK && *used && !header) status = ME_E_MALFORMED;
  if (status == ME_OK && *used) {
    // The shared case stores the address of the instrument's embedded articulation, so what is
    // packed into it after the walk reaches these regions as well.
    if (articulated) status = OwnArticulation(region, &staticList, &modulating);
    else region->articulation = &instrument->articulation;
  }
  me_connlist_free(&staticList);
  me_connlist_free(&modulating);
  return status;
}

// The slot takes ownership only when the region was read and is wanted; otherwise the region is
// freed here and the slot stays null. No wave is attached yet, so no cache is passed.
int ReadRegion(Reading& rd, MeInstrument* instrument, MeRegion** slot) {
  MeRegion* region = me_region_new();
  if (!region) return ME_E_NO_MEMORY;
  bool used = true;
  int status = ReadRegionChunks(rd, instrument, region, &used);
  if (status == ME_OK && used) {
    *slot = region;
  } else {
    me_region_free(region, nullptr);
  }
  return status;
}

// The current LIST 'lrgn': fills the empty slots of the region table in order.
int ReadRegionList(Reading& rd, MeInstrument* instrument) {
  int status = me_iff_descend(rd.reader);
  uint32_t taken = 0;
  // Once the header's count is reached, further region lists are ignored; too few of them are an
  // error below.
  while (status == ME_OK && taken < instrument->regionCount) {
    status = me_iff_next(rd.reader, nullptr);
    if (status != ME_OK) break;
    const MeChunkHeader h = rd.reader->current;
    if (!IsList(h, ME_TAG_RGN) && !IsList(h, ME_TAG_RGN2)) continue;
    if (h.formType == ME_TAG_RGN2) *rd.level = 2;
    bool wanted = true;
    status = EnterList(rd, &wanted);
    // A filled slot is kept, so a later partial read adds only what is missing.
    if (status == ME_OK && wanted && !instrument->regions[taken]) {
      status = ReadRegion(rd, instrument, &instrument->regions[taken]);
    }
    if (status == ME_OK) status = me_iff_ascend(rd.reader);
    // A region outside the key mask still uses up its slot, which keeps slot numbers stable
    // between reads with different masks. With three regions and the second masked out, slots 0
    // and 2 are filled and slot 1 stays null. A region whose conditions fail takes no slot.
    if (wanted) ++taken;
  }
  if (status == ME_E_LEVEL_END) status = ME_OK;
  if (status != ME_OK) return status;
  if (taken < instrument->regionCount) return ME_E_MALFORMED;
  return me_iff_ascend(rd.reader);
}

// Replaces the instrument's region table with an empty one of the stated size. The limit follows
// from the smallest list: 120 bytes can hold at most ten regions.
int ReadHeader(Reading& rd, MeInstrument* instrument, uint32_t listSize) {
  struct {
    uint32_t regions, bank, program;
  } insh;
  int status = ReadRecord(rd, &insh, "3i");
  if (status != ME_OK) return status;
  // Every region needs a list of its own inside the instrument.
  if (insh.regions > listSize / kMinRegionBytes) return ME_E_MALFORMED;
  // This also sets the count to 0, so a failed allocation below leaves a consistent, empty
  // instrument.
  me_instrument_free_regions(instrument);
  if (insh.regions > 0) {
    auto** table = static_cast<MeRegion**>(me_alloc(sizeof(MeRegion*) * insh.regions, 4));
    if (!table) return ME_E_NO_MEMORY;
    // Null marks a slot as not loaded; both the region reader and the code that frees the table
    // rely on it.
    for (uint32_t i = 0; i < insh.regions; ++i) table[i] = nullptr;
    instrument->regions = table;
  }
  instrument->regionCount = insh.regions;
  return ME_OK;
}

enum class Stage { Unseen, Seen, Read };

// Progress kept across both walks, so the second does not repeat finished work. The connection
// lists gather the instrument's own articulation.
struct InstrumentWalk {
  bool header;
  Stage articulation;
  Stage regions;  // Seen means deferred
  MeConnList staticList;
  MeConnList modulating;
};

// Visits the instrument's chunks once and reads those whose prerequisites are met. In the order
// regions, header, articulation, the first walk defers the regions and reads the other two; the
// second reads the regions.
int WalkOnce(Reading& rd, MeInstrument* instrument, InstrumentWalk& w, uint32_t listSize) {
  int status = me_iff_rewind(rd.reader);
  while (status == ME_OK) {
    status = me_iff_next(rd.reader, nullptr);
    if (status != ME_OK) break;
    const MeChunkHeader h = rd.reader->current;
    if (h.id == ME_TAG_INSH && !w.header) {
      status = ReadHeader(rd, instrument, listSize);
      // Once set, this keeps a second walk from reading the header again, which would free the
      // regions already loaded.
      w.header = status == ME_OK;
    } else if (IsList(h, ME_TAG_LART) || IsList(h, ME_TAG_LAR2)) {
      if (h.formType == ME_TAG_LAR2) *rd.level = 2;
      if (w.articulation == Stage::Unseen) w.articulation = Stage::Seen;
      // After one articulation list has been taken, later ones are skipped; a list whose
      // conditions fail leaves the next one its chance.
      if (w.header && w.articulation != Stage::Read) {
        bool taken = false;
        status = ReadArticulationList(rd, &w.staticList, &w.modulating, &taken);
        if (status == ME_OK && taken) {
          if (me_connlist_add_defaults(&w.modulating) != ME_OK) status = ME_E_NO_MEMORY;
          me_articulation_fold(&instrument->articulation, &w.staticList);
          w.articulation = Stage::Read;
        }
      }
    } else if (IsList(h, ME_TAG_LRGN)) {
      if (w.regions == Stage::Unseen) w.regions = Stage::Seen;
      if (w.header && w.articulation != Stage::Unseen && w.regions != Stage::Read) {
        status = ReadRegionList(rd, instrument);
        if (status == ME_OK) w.regions = Stage::Read;
      }
    }
  }
  return status == ME_E_LEVEL_END ? ME_OK : status;
}

int Walk(Reading& rd, MeInstrument* instrument, InstrumentWalk& w, uint32_t listSize) {
  // The second walk finds a full picture, so two walks always settle the instrument.
  for (int pass = 0; pass < 2; ++pass) {
    int status = WalkOnce(rd, instrument, w, listSize);
    if (status != ME_OK) return status;
    // One full walk has met every chunk, so a header or region list still missing will not turn up
    // in a second.
    if (!w.header || w.regions == Stage::Unseen) return ME_E_MALFORMED;
    if (w.regions == Stage::Read && w.articulation != Stage::Unseen) return ME_OK;
    // The instrument has no articulation list at all. The defaults stand in for it, and marking it
    // as seen lets the second walk read the regions.
    if (w.articulation == Stage::Unseen) {
      if (me_connlist_add_defaults(&w.modulating) != ME_OK) return ME_E_NO_MEMORY;
      w.articulation = Stage::Seen;
    }
  }
  return ME_E_MALFORMED;
}

}  // namespace

int me_dls_read_instrument_from(MeStream* source, MeInstrument* instrument, const uint32_t* keyMask, int full,
                                int32_t* level) {
  if (!source || !instrument || !level) return ME_E_NULL;
  *level = 1;
  // Each read starts at the beginning, so one stream can serve several reads.
  if (me_stream_seek(source, 0) != 0) return ME_E_UNKNOWN_TYPE;
  MeIffReader* reader = me_iff_reader_new(source);
  if (!reader) return ME_E_MALFORMED;
  int status = me_iff_open(reader, source);
  if (status == ME_OK && !IsList(reader->current, ME_TAG_INS)) status = ME_E_UNKNOWN_TYPE;
  else if (status != ME_OK) status = ME_E_UNKNOWN_TYPE;
  // A partial read starts with the header and articulation marked as done and the regions as
  // deferred. It therefore keeps the instrument's table and fills only its empty slots.
  InstrumentWalk w{full == 0,
                   full == 0 ? Stage::Read : Stage::Unseen,
                   full == 0 ? Stage::Seen : Stage::Unseen,
                   {nullptr, 0},
                   {nullptr, 0}};
  Reading rd{reader, source, keyMask, level};
  // The size is taken here, while the reader still stands on the instrument list; walking changes
  // the current chunk.
  if (status == ME_OK) status = Walk(rd, instrument, w, reader->current.size);
  // A partial read gathers no instrument connections, so the articulation is left as it is. After
  // a failure, regions already stored stay in the table and belong to the instrument.
  if (status == ME_OK && full) status = me_articulation_pack(&instrument->articulation, &w.modulating);
  me_connlist_free(&w.staticList);
  me_connlist_free(&w.modulating);
  me_iff_reader_free(reader);
  return status;
}
