// The mixer handle: an engine context with its banks, a synthesizer (the voice manager and its
// pool), the output mixer, and the engine's audio sink towards the host player.
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/bank/MeDlsBank.h"
#include "sound/engine/bankimage/MeBankImage.h"
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/framework/MeResTree.h"
#include "sound/engine/framework/MeResource.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/output/MeAudioSink.h"
#include "sound/engine/output/MeMixer.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "sound/engine/util/MeEvent.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Counts the units before the terminator. The string must not be null.
int32_t WideLength(const YWCHAR* s) {
  int32_t n = 0;
  while (s[n]) ++n;
  return n;
}

// The lengths are compared first, so the memory compare never runs past the shorter string. The
// match is exact: two spellings of one file, such as a different letter case, count as different
// paths.
bool SamePath(const YWCHAR* a, const YWCHAR* b) {
  const int32_t n = WideLength(a);
  return n == WideLength(b) && me_mem_compare(a, b, size_t(n) * sizeof(YWCHAR)) == 0;
}

// Also cleans up after a failure in me_mixer_new, so each part is tested before it is freed. The
// order matters: output stops first, then the parts built on the engine go, and the engine goes
// last.
void FreeMixer(MeMixerHandle* m) {
  if (m->engine) {
    me_engine_lock(m->engine);
    // The sink has to be stopped and detached before the output mixer it draws from is freed.
    if (m->engine->sink) {
      me_sink_stop(m->engine->sink);
      me_sink_detach_mixer(m->engine->sink);
    }
    // Delivers the events still queued while the synthesizer and the output mixer exist.
    if (m->engine->events) me_event_dispatch(m->engine->events);
    // The lock must be released here, because destroying the engine below frees the lock too.
    me_engine_unlock(m->engine);
  }
  // Freed before the synthesizer, which the output mixer was given in me_mixer_new.
  if (m->output) me_output_mixer_free(m->output);
  if (m->synth) me_voice_manager_free(m->synth);
  for (MeBankPath* b = m->banks; b;) {
    MeBankPath* next = b->next;
    me_free(b->path);
    me_free(b);
    b = next;
  }
  if (m->engine) me_engine_destroy(m->engine, m->host);
  me_handle_clear(&m->header);
  me_free(m);
}

void DestroyMixer(MeHandle* h) { FreeMixer(reinterpret_cast<MeMixerHandle*>(h)); }

int MixerInterface(MeHandle*, uint32_t code, const void** out) {
  if (code != me_fourcc("drcc")) return ME_E_BAD_ARG;
  *out = &me_mixer_drcc_table;
  return ME_OK;
}

constexpr MeHandleOps kMixerOps = {DestroyMixer, MixerInterface};

bool IsBankCode(uint32_t code) {
  return code == ME_TYPE_BBI || code == ME_TYPE_BROI || code == ME_TYPE_BRWI || code == me_fourcc("BSB_") ||
         code == ME_TYPE_DLS || code == ME_TYPE_DLSM;
}

// Returns null exactly when `*result` is not 0, so callers need to test only one of the two.
MeMixerHandle* CheckedMixer(MeHandle* h, int* result) {
  MeHandle* checked = nullptr;
  *result = me_handle_check(h, ME_HANDLE_MIXER, &checked);
  return reinterpret_cast<MeMixerHandle*>(checked);
}

}  // namespace

// Builds the parts in order of dependence: engine, synthesizer with its voices, output mixer.
// `status` carries the first failure, and each later step runs only while it is ME_OK. A null
// `result` is allowed.
MeHandle* me_mixer_new(int32_t voices, int32_t reserved, int attachOutput, void* host, int* result) {
  int ignored;
  if (!result) result = &ignored;
  // Bit 15 marks a negative 16-bit number, so -1 is out of range. A positive `reserved` is then
  // refused as unsupported, which leaves 0 as the normal value.
  if ((voices & 0x8000) || (reserved & 0x8000)) return *result = ME_R_RANGE, nullptr;
  if (reserved > 0) return *result = ME_R_UNSUPPORTED, nullptr;
  auto* m = static_cast<MeMixerHandle*>(me_alloc(sizeof(MeMixerHandle), 1));
  if (!m) return *result = ME_R_NO_MEMORY, nullptr;
  // The zero fill is needed by FreeMixer, which tells from null pointers which parts were never
  // made.
  me_mem_fill(m, 0, sizeof *m);
  // The mixer is its own owner, so me_handle_engine finds the engine lock from it as it does from
  // a player or port.
  m->header = {ME_HANDLE_MIXER, ME_HANDLE_TAG, &m->header, &kMixerOps};
  m->host = host;
  int status = ME_OK;
  int outcome = ME_R_OK;
  m->engine = me_engine_create(host, &status);
  // An engine without a worker is still usable. The status is reset so that building goes on, and
  // the outcome tells the caller to dispatch events itself.
  if (m->engine && status == ME_E_NO_WORKER) {
    outcome = ME_R_NO_WORKER;
    status = ME_OK;
  }
  if (status == ME_OK) m->synth = me_voice_manager_new(m->engine, &status);
  if (status == ME_OK) status = me_voice_manager_create_voices(m->synth, voices);
  if (status == ME_OK) m->output = me_output_mixer_new(m->engine, &status);
  if (status == ME_OK) me_mixer_set_voice_manager(m->output, m->synth);
  // A failed attach is reported as ME_R_NO_OUTPUT, whatever the sink's own status was. With
  // `attachOutput` 0 the sink stays unattached until me_output_start.
  if (status == ME_OK && attachOutput && me_sink_attach_mixer(m->engine->sink, m->output) != ME_OK) {
    FreeMixer(m);
    return *result = ME_R_NO_OUTPUT, nullptr;
  }
  if (status != ME_OK) {
    FreeMixer(m);
    return *result = me_result_of_status(status), nullptr;
  }
  *result = outcome;
  return &m->header;
}

MeHandle* me_mixer_open_with_bank(void* host, const YWCHAR* bankPath, int mediaType, int* result) {
  int ignored;
  if (!result) result = &ignored;
  // Asks for 64 voices, none reserved, with the output attached.
  MeHandle* mixer = me_mixer_new(64, 0, 1, host, result);
  if (!mixer) return nullptr;
  const int opened = *result;
  const int loaded = me_mixer_load_bank(mixer, bankPath, mediaType, 0);
  if (loaded != ME_R_OK) {
    me_handle_destroy(mixer);
    *result = loaded;
    return nullptr;
  }
  *result = opened;  // a 29 from the opening stays: the host must dispatch events itself
  return mixer;
}

// Opens the file, checks that it holds a bank of the requested type and inserts it at `index`. The
// path is recorded only after the engine has accepted the bank, so a failed load can be tried
// again with the same path.
int me_mixer_load_bank(MeHandle* handle, const YWCHAR* path, int mediaType, int32_t index) {
  MeApiScope scope(handle);
  int result;
  MeMixerHandle* m = CheckedMixer(handle, &result);
  if (!m) return result;
  if (!path || !mediaType) return ME_R_NULL;
  const int32_t count = me_engine_bank_count(m->engine);
  if (index == ME_BANK_APPEND) index = count;
  // An index equal to the count is allowed and means after the last bank. With two banks loaded,
  // 0, 1 and 2 are valid and 3 is refused.
  if (index < 0 || index > count) return ME_R_RANGE;
  if (mediaType == ME_MEDIA_BBI) return ME_R_TYPE_REFUSED;
  for (MeBankPath* b = m->banks; b; b = b->next) {
    if (SamePath(b->path, path)) return ME_R_BANK_LOADED;
  }
  const uint32_t asked = me_media_code_of_type(mediaType);
  int status = ME_OK;
  MeStream* stream = me_file_stream_open(path, ME_LITTLE_ENDIAN, ME_STREAM_MODE_READ, &status);
  if (!stream) return me_result_of_status(status);
  // Holds a reference of our own while the resource is opened. It is dropped right after the call,
  // whether or not the open succeeded.
  me_stream_addref(stream);
  MeResource* bank = nullptr;
  status = me_resource_open(m->engine->resources, &bank, stream, asked);
  me_stream_release(stream);
  if (status != ME_OK) return me_result_of_status(status);
  // Compares the type found with the type asked for. A DLS bank is accepted when DLSM was asked
  // for, but other mismatches between bank types are malformed. A resource that is no bank at all
  // gets ME_E_UNKNOWN_TYPE.
  if (IsBankCode(asked) && bank->type != asked) {
    if (!IsBankCode(bank->type)) status = ME_E_UNKNOWN_TYPE;
    else if (!(asked == ME_TYPE_DLSM && bank->type == ME_TYPE_DLS)) status = ME_E_MALFORMED;
  } else if (!IsBankCode(bank->type)) {
    status = ME_E_UNKNOWN_TYPE;
  }
  // Both allocations are made before the bank is added, so running out of memory cannot leave a
  // bank in the engine without its path on record.
  auto* entry = static_cast<MeBankPath*>(me_alloc(sizeof(MeBankPath), 1));
  const size_t bytes = size_t(WideLength(path) + 1) * sizeof(YWCHAR);
  // Stays null when the entry could not be allocated, so the test below covers both allocations.
  YWCHAR* copy = entry ? static_cast<YWCHAR*>(me_alloc(bytes, 1)) : nullptr;
  if (status == ME_OK && !copy) status = ME_E_NO_MEMORY;
  if (status == ME_OK) status = me_engine_add_bank(m->engine, bank, index);
  // Gives up the reference from me_resource_open on success and failure alike; `bank` must not be
  // used after this.
  me_resource_release(m->engine->resources, bank);
  if (status != ME_OK) {
    me_free(copy);
    me_free(entry);
    return me_result_of_status(status);
  }
  me_mem_copy(copy, path, bytes);
  entry->path = copy;
  // New paths go to the front, so the list follows the order of loading, newest first, and not the
  // bank indexes.
  entry->next = m->banks;
  m->banks = entry;
  return ME_R_OK;
}

// Runs the queued events with the engine lock held. An engine without an event queue is not an
// error, and the result is then still 0.
int me_dispatch_events(MeHandle* handle) {
  MeApiScope scope(handle);
  int result;
  MeMixerHandle* m = CheckedMixer(handle, &result);
  if (m && m->engine->events) me_event_dispatch(m->engine->events);
  return result;
}

int me_output_start(MeHandle* handle) {
  MeApiScope scope(handle);
  int result;
  MeMixerHandle* m = CheckedMixer(handle, &result);
  if (!m) return result;
  MeAudioSink* sink = m->engine->sink;
  if (!sink) return ME_R_NO_OUTPUT;
  // Starting an output that is already open succeeds and changes nothing.
  if (sink->open) return ME_R_OK;
  // Covers a mixer made without `attachOutput`: the sink is attached on the first start.
  if (!sink->mixer) {
    if (me_sink_attach_mixer(sink, m->output) != ME_OK) return ME_R_NO_OUTPUT;
  }
  return me_result_of_status(me_sink_start(sink));
}

int me_output_stop(MeHandle* handle) {
  MeApiScope scope(handle);
  int result;
  MeMixerHandle* m = CheckedMixer(handle, &result);
  if (!m) return result;
  MeAudioSink* sink = m->engine->sink;
  // Stopping twice, or without a sink, is not an error, so closing code may call this in any
  // state.
  if (!sink || !sink->open) return ME_R_OK;
  return me_result_of_status(me_sink_stop(sink));
}

// The master limiter's dynamics.
namespace {

// The handle's kind is not checked here. MixerInterface gives out this table for mixer handles
// only, which makes the cast valid.
MeMixer* DrccMixer(MeHandle* h) { return reinterpret_cast<MeMixerHandle*>(h)->output; }

int MixerDrccSet(MeHandle* h, uint32_t id, int32_t value) {
  // One parameter is sent as a list of one, closed by the zero entry.
  const MeDynParam list[2] = {{id, value}, {0, 0}};
  return me_mixer_set_dyn_params(DrccMixer(h), list);
}
int MixerDrccGet(MeHandle* h, uint32_t id, int32_t* out) {
  if (!out) return ME_E_NULL;
  // The value is filled in next to its id in the list. `*out` is written even when the status is
  // an error, so callers must check the status before they use it.
  MeDynParam list[2] = {{id, 0}, {0, 0}};
  const int status = me_mixer_get_dyn_params(DrccMixer(h), list);
  *out = list[0].value;
  return status;
}
int MixerDrccSetList(MeHandle* h, const MeDynParam* list) {
  return list ? me_mixer_set_dyn_params(DrccMixer(h), list) : ME_E_NULL;
}
// The caller's list names the wanted ids and receives the values in place; it needs the closing
// zero entry as well.
int MixerDrccGetList(MeHandle* h, MeDynParam* list) {
  return list ? me_mixer_get_dyn_params(DrccMixer(h), list) : ME_E_NULL;
}

}  // namespace

const MeDrccTable me_mixer_drcc_table = {MixerDrccSet, MixerDrccGet, MixerDrccSetList, MixerDrccGetList};
