// Opening sound banks in the tests: an engine, banks from bytes, the parts of a bank loaded one by
// one, and a small reader of a pool wave's description (format, data and loop) for the wave loader.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/engine/MeDlsBank.h"
#include "sound/engine/MeEngine.h"
#include "sound/engine/MeIff.h"
#include "sound/engine/MeInstrument.h"
#include "sound/engine/MeMemory.h"
#include "sound/engine/MeRegistry.h"
#include "sound/engine/MeResDir.h"
#include "sound/engine/MeResTree.h"
#include "sound/engine/MeStatus.h"
#include "sound/engine/MeWaveSample.h"
#include "tests/support/TestSupport.h"

namespace dls_test {

inline std::string Fixture(const std::string& name) {
  return testing_support::ReadFileBytes(testing_support::SourcePath("tests/sound/engine/fixtures/dls/" + name));
}

inline void PutU32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}
inline uint32_t GetU32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  return v;
}
// The offset of the n-th chunk with this tag (its first byte), or npos.
inline size_t FindChunk(const std::string& bytes, const char* tag, int n = 0) {
  size_t at = 0;
  for (;; ++at) {
    at = bytes.find(tag, at);
    if (at == std::string::npos || n-- == 0) return at;
  }
}

// A description of one pool wave, as a wave reader would give it: only what these banks hold
// (PCM 'fmt ', 'data' and a 'wsmp' with at most one loop).
inline int DescribePoolWave(MeStream* s, MeWaveFormat* w) {
  me_wave_format_init(w);
  me_stream_seek(s, 0);
  MeIffReader* r = me_iff_reader_new(s);
  int status = me_iff_open(r, s);
  if (status == ME_OK && r->current.formType != me_fourcc("wave")) status = ME_E_UNKNOWN_TYPE;
  uint16_t channels = 0, bits = 0;
  while (status == ME_OK) {
    status = me_iff_next(r, nullptr);
    if (status != ME_OK) break;
    MeChunkHeader h = r->current;
    me_stream_seek(s, h.offset + 8);
    if (h.id == me_fourcc("fmt ")) {
      struct {
        uint16_t tag, channels;
        uint32_t rate, perSecond;
        uint16_t align, bits;
      } fmt;
      status = me_stream_unpack(s, &fmt, "2s2i2s");
      if (fmt.tag != 1) status = ME_E_MALFORMED;
      channels = fmt.channels;
      bits = fmt.bits;
      w->format = MeSampleFormat{uint8_t(bits == 8 ? ME_ENCODING_UNSIGNED : ME_ENCODING_SIGNED), uint8_t(bits),
                                 uint8_t(channels), fmt.rate << 16};
      w->compression = ME_FOURCC_NONE;
    } else if (h.id == me_fourcc("data")) {
      w->dataOffset = h.offset + 8;
      w->dataLength = int32_t(h.size);
    } else if (h.id == me_fourcc("wsmp")) {
      struct {
        uint32_t size;
        uint16_t unity;
        int16_t fine;
        int32_t attenuation;
        uint32_t options, loops;
      } wsmp;
      status = me_stream_unpack(s, &wsmp, "i2s3i");
      w->unityNote = uint8_t(wsmp.unity);
      w->fineTune = wsmp.fine;
      if (status == ME_OK && wsmp.loops == 1) {
        uint32_t loop[4];
        me_stream_seek(s, int32_t(h.offset + 8 + wsmp.size));
        status = me_stream_unpack(s, loop, "4i");
        w->flags = ME_LOOP_FORWARD | (loop[1] == 1 ? ME_LOOP_RELEASE : 0);
        w->loopStart = int32_t(loop[2]);
        w->loopEnd = int32_t(loop[2] + loop[3] - 1);
      }
    }
  }
  me_iff_reader_free(r);
  if (status != ME_E_LEVEL_END) return status;
  if (channels == 0 || bits == 0 || w->dataLength < 0) return ME_E_MALFORMED;
  w->frameCount = w->dataLength * 8 / (bits * channels);
  return ME_OK;
}

// One engine with the bank reader registered, and the banks opened in it.
class BankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int status = -1;
    engine_ = me_engine_create(nullptr, &status);
    ASSERT_NE(engine_, nullptr);
    tree_ = engine_->resources;
  }
  void TearDown() override {
    for (MeStream* s : streams_) me_stream_release(s);
    me_engine_destroy(engine_, nullptr);
  }

  MeStream* Memory(const std::string& bytes) {
    int status = -1;
    auto* copy = static_cast<char*>(me_alloc(bytes.size() + 1, 1));
    memcpy(copy, bytes.data(), bytes.size());
    MeStream* s = me_stream_open_memory(copy, int32_t(bytes.size()), ME_LITTLE_ENDIAN, 1, &status);
    me_stream_addref(s);
    streams_.push_back(s);
    return s;
  }

  // Opens the bank and its collection; the collection, or null with the status in *status.
  MeResource* OpenCollection(MeStream* s, uint32_t type, int* status) {
    MeResource* file = nullptr;
    *status = me_resource_open(tree_, &file, s, type);
    if (*status != ME_OK) return nullptr;
    MeResource* collection = nullptr;
    MeLoadOptions share{1};
    *status = me_resource_load_by_index(tree_, &collection, ME_KIND_COLLECTION, 0, file, &share);
    me_resource_release(tree_, file);  // the collection keeps its parent
    return *status == ME_OK ? collection : nullptr;
  }
  MeResource* OpenCollection(const std::string& bytes, int* status, uint32_t type = ME_TYPE_DLS) {
    return OpenCollection(Memory(bytes), type, status);
  }

  int32_t Count(MeResource* collection, uint32_t kind) { return me_resource_count(tree_, collection, kind); }

  std::vector<int32_t> Keys(MeResource* collection) {
    std::vector<int32_t> keys;
    MeResDir* dir = me_restree_node(tree_, collection)->dir;
    MeResDirInfo info{};
    for (int32_t i = 0; me_resdir_find_index(dir, &info, ME_KIND_INSTRUMENT, i) == ME_OK; ++i) keys.push_back(info.id);
    return keys;
  }

  // Reads instrument `index` of the collection into a new instrument (released by the caller).
  int ReadInstrument(MeResource* collection, int32_t index, MeInstrument** out, const uint32_t* mask = nullptr,
                     int full = 1, MeInstrument* into = nullptr) {
    MeResource* part = nullptr;
    MeLoadOptions share{1};
    int status = me_resource_load_by_index(tree_, &part, ME_KIND_INSTRUMENT, index, collection, &share);
    if (status != ME_OK) return status;
    MeInterface* source = nullptr;
    status = me_registry_create_for_type(engine_->registry, &source, ME_IID_DLS_PARSER_KIND, collection->type,
                                         ME_IID_DLS_SOURCE);
    MeInterface* reader = nullptr;
    if (status == ME_OK) status = me_dls_set_source(source, part->stream);
    if (status == ME_OK) status = me_interface_query(source, ME_IID_DLS_INSTRUMENT, &reader);
    MeInstrument* instrument = into ? into : me_instrument_new(uint32_t(part->identity.id), nullptr);
    if (!into) me_instrument_addref(instrument);
    if (status == ME_OK) status = me_dls_read_instrument(reader, instrument, mask, full);
    me_interface_release(reader);
    me_interface_release(source);
    me_resource_release(tree_, part);
    *out = instrument;
    return status;
  }

  // Loads wave `index` of the collection into a new sample (freed by the caller).
  int LoadWave(MeResource* collection, int32_t index, MeWaveSample** out) {
    *out = nullptr;
    MeResource* part = nullptr;
    MeLoadOptions share{1};
    int status = me_resource_load_by_index(tree_, &part, ME_KIND_WAVE, index, collection, &share);
    if (status != ME_OK) return status;
    MeWaveFormat format;
    status = DescribePoolWave(part->stream, &format);
    MeWaveSample* sample = me_wave_sample_new();
    if (status == ME_OK) status = me_wave_load(sample, &format, part->stream, &part->identity);
    me_wave_format_reset(&format);
    me_resource_release(tree_, part);
    *out = sample;
    return status;
  }

  // Opens the bank and loads every instrument and wave: the first failure, or 0.
  int LoadEverything(const std::string& bytes) {
    int status = ME_OK;
    MeResource* collection = OpenCollection(bytes, &status);
    if (!collection) return status;
    for (int32_t i = 0; status == ME_OK && i < Count(collection, ME_KIND_INSTRUMENT); ++i) {
      MeInstrument* instrument = nullptr;
      status = ReadInstrument(collection, i, &instrument);
      me_instrument_release(instrument);
    }
    for (int32_t i = 0; status == ME_OK && i < Count(collection, ME_KIND_WAVE); ++i) {
      MeWaveSample* sample = nullptr;
      status = LoadWave(collection, i, &sample);
      me_wave_sample_free(sample);
    }
    me_resource_release(tree_, collection);
    return status;
  }

  MeEngine* engine_ = nullptr;
  MeResTree* tree_ = nullptr;
  std::vector<MeStream*> streams_;
};

}  // namespace dls_test
