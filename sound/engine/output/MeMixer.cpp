/*
 * Produces the audio the host pulls, one fixed quantum at a time. me_mixer_configure builds the
 * buffers and converters for the output formats and marks the mixer ready when a voice manager is
 * set. me_mixer_pull then renders a quantum whenever the last is used up, converts as much as the
 * request still needs, and finally calls the listener and the tick. Changing the voice manager
 * clears the ready flag, so a new manager must be followed by another configure before pulls work.
 */
#include "sound/engine/output/MeMixer.h"

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "sound/engine/util/MeEvent.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Also serves as the cleanup of a half-built configuration, and clears ready so that no pull can
// reach freed buffers.
void FreeOutputs(MeMixer* m) {
  for (int32_t i = 0; i < m->outputCount; ++i) me_free(m->outputs[i].mix);
  me_free(m->outputs);
  me_free(m->mixPointers);
  me_free(m->mixFormats);
  m->outputs = nullptr;
  m->mixPointers = nullptr;
  m->mixFormats = nullptr;
  m->outputCount = 0;
  m->mix = MeMixBuffers{};
  m->ready = 0;
}

void RenderQuantum(MeMixer* m) {
  if (m->manager) {
    me_voice_manager_render(m->manager, &m->mix);
    // The limiter works in place on the mix, and overwrite mode clamps it to 24 bits, which the
    // converters rely on.
    me_dyn_process(m->master, &m->mix, &m->mix, 0);
  } else {
    for (int32_t i = 0; i < m->outputCount; ++i) {
      me_mem_fill(m->outputs[i].mix, 0, size_t(m->quantum) * 4 * m->outputs[i].format.channels);
    }
  }
  // The read positions ran to the end of the mix while the last quantum was converted.
  for (int32_t i = 0; i < m->outputCount; ++i) m->outputs[i].read = m->outputs[i].mix;
}

void Notify(MeMixer* m, const MeMixBuffers* request) {
  // The lock is held through the callback, so me_mixer_set_listener on another thread waits for a
  // running call to end before it swaps the function and user.
  me_mutex_lock(m->listenerLock);
  if (m->listener && request->count > 0) {
    m->listener(m->listenerUser, request->buffers[0], &m->outputs[0].format, request->frames);
  }
  me_mutex_unlock(m->listenerLock);
  me_mutex_lock(m->tickLock);
  if (m->tick) {
    // Posting hands the tick to the engine's events; without an engine or events it is called
    // directly on the pulling thread.
    if (m->tickPosted && m->engine && m->engine->events) {
      MeEvent e{};
      e.code = ME_EVENT_NOTICE;
      e.callback = reinterpret_cast<MeEventFn>(m->tick);
      e.user = m->tickUser;
      me_event_post(m->engine->events, &e);
    } else {
      m->tick(m->tickUser);
    }
  }
  me_mutex_unlock(m->tickLock);
}

}  // namespace

MeMixer* me_output_mixer_new(MeEngine* engine, int* status) {
  int ignored;
  if (!status) status = &ignored;
  auto* m = static_cast<MeMixer*>(me_alloc(sizeof(MeMixer), 1));
  if (!m) {
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  *m = MeMixer{};
  m->engine = engine;
  m->tickLock = me_mutex_create();
  m->listenerLock = me_mutex_create();
  m->master = me_dyn_new();
  if (!m->tickLock || !m->listenerLock || !m->master) {
    *status = m->master ? ME_E_PORT : ME_E_NO_MEMORY;
    me_output_mixer_free(m);
    return nullptr;
  }
  // With a threshold of 0 dB, levels up to full scale keep gain 1.0. A peak 6 dB over heads for 6
  // x (0.1 - 1) = -5.4 dB, and the clamp catches what still exceeds the scale. The times 3277 are
  // 0.05 in 16.16.
  const MeDynParam limiter[] = {
      {ME_DYN_RATIO, 10 << 16}, {ME_DYN_THRESHOLD, 0}, {ME_DYN_ATTACK, 3277}, {ME_DYN_RELEASE, 3277}, {0, 0}};
  me_dyn_set_params(m->master, limiter);
  me_dyn_set_gain(m->master, 0x10000);
  me_dyn_set_on(m->master, 1);
  *status = ME_OK;
  return m;
}

void me_output_mixer_free(MeMixer* m) {
  if (!m) return;
  FreeOutputs(m);
  me_dyn_free(m->master);
  me_mutex_destroy(m->tickLock);
  me_mutex_destroy(m->listenerLock);
  me_free(m);
}

int me_mixer_configure(MeMixer* m, const MeSampleFormat* formats, int32_t count, int32_t* frames) {
  if (!m || !formats || !frames) return ME_E_NULL;
  if (count <= 0) return ME_E_BAD_ARG;
  // The old outputs go first, so every failure below leaves the mixer not ready.
  FreeOutputs(m);
  m->outputs = static_cast<MeMixerOutput*>(me_alloc(sizeof(MeMixerOutput) * size_t(count), 1));
  m->mixPointers = static_cast<void**>(me_alloc(sizeof(void*) * size_t(count), 1));
  m->mixFormats = static_cast<MeSampleFormat*>(me_alloc(sizeof(MeSampleFormat) * size_t(count), 1));
  if (!m->outputs || !m->mixPointers || !m->mixFormats) {
    FreeOutputs(m);
    return ME_E_NO_MEMORY;
  }
  // Zeroed before outputCount is set, since FreeOutputs frees the mix pointer of each counted
  // output.
  me_mem_fill(m->outputs, 0, sizeof(MeMixerOutput) * size_t(count));
  m->outputCount = count;
  for (int32_t i = 0; i < count; ++i) {
    m->outputs[i].format = formats[i];
    // The mix keeps the output's channels and rate; only the sample type differs, so conversion
    // never resamples.
    m->mixFormats[i] = MeSampleFormat{ME_ENCODING_SIGNED, 24, formats[i].channels, formats[i].rate};
  }
  int status = ME_OK;
  if (m->manager) {
    // The quantum is read from *frames only after this call, because the voice manager may replace
    // the caller's value.
    status = me_synth_set_format(m->manager, m->mixFormats, count, frames);
    if (status != ME_OK) {
      FreeOutputs(m);
      return status;
    }
  }
  if (*frames <= 0 || *frames > 0x100000) {
    FreeOutputs(m);
    return ME_E_BAD_ARG;
  }
  m->quantum = *frames;
  bool converters = true;
  for (int32_t i = 0; i < count; ++i) {
    MeMixerOutput& o = m->outputs[i];
    if (me_converter_select(&m->mixFormats[i], &o.format, &o.convert) != ME_OK) converters = false;
    // Four bytes per word: 441 stereo frames take 3528 bytes. Counting 0 channels as 1 avoids a
    // zero-sized request, so null here means out of memory.
    o.mix = static_cast<int32_t*>(me_alloc(size_t(m->quantum) * 4 * (o.format.channels ? o.format.channels : 1), 1));
    if (!o.mix) {
      FreeOutputs(m);
      return ME_E_NO_MEMORY;
    }
    me_mem_fill(o.mix, 0, size_t(m->quantum) * 4 * o.format.channels);
    o.read = o.mix;
    m->mixPointers[i] = o.mix;
  }
  m->mix = MeMixBuffers{m->mixFormats, count, m->quantum, m->mixPointers};
  // Any undelivered rest of the previous quantum is dropped, and the next pull renders afresh.
  m->delivered = 0;
  // The outputs stay allocated, but ready remains 0 and pulls are refused.
  if (!converters) return ME_E_FORMAT;
  m->ready = m->manager ? 1 : 0;
  return ME_OK;
}

void me_mixer_set_voice_manager(MeMixer* m, MeVoiceManager* manager) {
  m->manager = manager;
  m->ready = 0;
}

int me_mixer_clear_voice_manager(MeMixer* m, MeVoiceManager* manager) {
  // A manager can only detach itself, not one that has since taken its place.
  if (m->manager != manager) return ME_E_NOT_ATTACHED;
  m->manager = nullptr;
  m->ready = 0;
  return ME_OK;
}

void me_mixer_set_listener(MeMixer* m, MeMixerListener listener, void* user) {
  me_mutex_lock(m->listenerLock);
  m->listener = listener;
  m->listenerUser = user;
  me_mutex_unlock(m->listenerLock);
}

void me_mixer_set_tick(MeMixer* m, MeMixerTick tick, void* user, int posted) {
  me_mutex_lock(m->tickLock);
  m->tick = tick;
  m->tickUser = user;
  m->tickPosted = posted ? 1 : 0;
  me_mutex_unlock(m->tickLock);
}

int me_mixer_set_dyn_params(MeMixer* m, const MeDynParam* list) { return me_dyn_set_params(m->master, list); }
int me_mixer_get_dyn_params(MeMixer* m, MeDynParam* list) { return me_dyn_get_params(m->master, list); }
void me_mixer_set_dyn_on(MeMixer* m, int on) { me_dyn_set_on(m->master, on); }
int me_mixer_dyn_on(const MeMixer* m) { return m->master->on; }

int me_mixer_pull(MeMixer* m, const MeMixBuffers* request) {
  if (!m || !m->ready) return ME_E_NOT_READY;
  // The request may name more buffers than there are outputs; the extra ones are not written. All
  // checks come before rendering, so a refused pull uses up no audio.
  if (!request || (request->frames > 0 && !request->buffers) || request->count < m->outputCount) return ME_E_NULL;
  for (int32_t i = 0; i < m->outputCount; ++i) {
    if (!request->buffers[i]) return ME_E_NULL;
    m->outputs[i].write = static_cast<uint8_t*>(request->buffers[i]);
  }
  int32_t left = request->frames;
  while (left > 0) {
    // A delivered count of 0 means that nothing rendered is waiting. It returns to 0 when a
    // quantum is used up, which puts off the next render until frames are wanted.
    if (m->delivered == 0) RenderQuantum(m);
    const int32_t room = m->quantum - m->delivered;
    // The smaller of what is left in the quantum and in the request. With 382 frames waiting, a
    // pull of 500 takes 382, renders, then takes 118.
    const int32_t c = room < left ? room : left;
    for (int32_t i = 0; i < m->outputCount; ++i) {
      MeMixerOutput& o = m->outputs[i];
      const int32_t samples = c * o.format.channels;
      // Read and write positions advance together and persist over the loop, so pieces from two
      // quanta join without a gap.
      o.write = o.convert(o.read, o.write, samples);
      o.read += samples;
    }
    m->delivered += c;
    if (m->delivered == m->quantum) m->delivered = 0;
    left -= c;
  }
  Notify(m, request);
  return ME_OK;
}
