// Opening sound banks in the tests: an engine, banks from bytes, and the parts of a bank loaded
// one by one.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/engine/bank/MeBankRead.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeIff.h"
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/framework/MeRegistry.h"
#include "sound/engine/framework/MeResDir.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/wave/MeWaveReader.h"
#include "sound/engine/wave/MeWaveSample.h"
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
    *out = into;
    return me_bank_read_instrument(engine_, collection, index, out, mask, full);
  }

  // Loads wave `index` of the collection into a new sample (freed by the caller).
  int LoadWave(MeResource* collection, int32_t index, MeWaveSample** out) {
    return me_bank_read_wave(engine_, collection, index, out);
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
