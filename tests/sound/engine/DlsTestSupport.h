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
#include "tests/sound/engine/EngineHolders.h"
#include "tests/support/Held.h"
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

using engine_test::Instrument;
using engine_test::Sample;

struct ReleaseResource {
  MeResTree* tree;
  void operator()(MeResource* resource) const { me_resource_release(tree, resource); }
};
using Resource = testing_support::Held<MeResource, ReleaseResource>;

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

  // Opens the bank and its collection; the collection, or none with the status in *status.
  Resource OpenCollection(MeStream* s, uint32_t type, int* status) {
    Resource file(nullptr, ReleaseResource{tree_});
    *status = me_resource_open(tree_, file.place(), s, type);
    if (*status != ME_OK) return Resource(nullptr, ReleaseResource{tree_});
    Resource collection(nullptr, ReleaseResource{tree_});
    MeLoadOptions share{1};
    *status = me_resource_load_by_index(tree_, collection.place(), ME_KIND_COLLECTION, 0, file, &share);
    return collection;  // it keeps its parent
  }
  Resource OpenCollection(const std::string& bytes, int* status, uint32_t type = ME_TYPE_DLS) {
    return OpenCollection(Memory(bytes), type, status);
  }
  // A part of a collection, released with the test.
  Resource Part() { return Resource(nullptr, ReleaseResource{tree_}); }

  int32_t Count(MeResource* collection, uint32_t kind) { return me_resource_count(tree_, collection, kind); }

  std::vector<int32_t> Keys(MeResource* collection) {
    std::vector<int32_t> keys;
    MeResDir* dir = me_restree_node(tree_, collection)->dir;
    MeResDirInfo info{};
    for (int32_t i = 0; me_resdir_find_index(dir, &info, ME_KIND_INSTRUMENT, i) == ME_OK; ++i) keys.push_back(info.id);
    return keys;
  }

  // Reads instrument `index` of the collection: into the instrument *out holds, or a new one.
  int ReadInstrument(MeResource* collection, int32_t index, Instrument* out, const uint32_t* mask = nullptr,
                     int full = 1) {
    return me_bank_read_instrument(engine_, collection, index, out->place(), mask, full);
  }

  // Loads wave `index` of the collection into a new sample.
  int LoadWave(MeResource* collection, int32_t index, Sample* out) {
    out->reset();
    return me_bank_read_wave(engine_, collection, index, out->place());
  }

  // Opens the bank and loads every instrument and wave: the first failure, or 0.
  int LoadEverything(const std::string& bytes) {
    int status = ME_OK;
    Resource collection = OpenCollection(bytes, &status);
    if (!collection) return status;
    for (int32_t i = 0; status == ME_OK && i < Count(collection, ME_KIND_INSTRUMENT); ++i) {
      Instrument instrument;
      status = ReadInstrument(collection, i, &instrument);
    }
    for (int32_t i = 0; status == ME_OK && i < Count(collection, ME_KIND_WAVE); ++i) {
      Sample sample;
      status = LoadWave(collection, i, &sample);
    }
    return status;
  }

  MeEngine* engine_ = nullptr;
  MeResTree* tree_ = nullptr;
  std::vector<MeStream*> streams_;
};

}  // namespace dls_test
