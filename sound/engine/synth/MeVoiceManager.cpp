/*
 * Owns the voice pool and passes voices between a free list and the channel lists of the attached
 * synthesizers. Each render pass clears the mix, lets the synthesizers render in turn into one
 * shared scratch buffer, adds each through its dynamics stage and then steps its port. Voices
 * sound only once both a pool and an output format have been set. A voice is on the free list or
 * in one channel list, linked through the same next field, so it must leave one before it joins
 * the other.
 */
#include "sound/engine/synth/MeVoiceManager.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthPort.h"
#include "sound/engine/util/MeStatus.h"

MeVoiceManager* me_voice_manager_new(MeEngine* engine, int* status) {
  int ignored;
  if (!status) status = &ignored;
  auto* m = static_cast<MeVoiceManager*>(me_alloc(sizeof(MeVoiceManager), 1));
  if (!m) {
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  *m = MeVoiceManager{};
  m->engine = engine;
  m->clock = ME_SYNTH_CLOCK_START;
  *status = ME_OK;
  return m;
}

// Synthesizers go first, because removing one returns its voices to the pool that is freed
// afterwards.
void me_voice_manager_free(MeVoiceManager* m) {
  if (!m) return;
  while (m->synths) me_voice_manager_remove(m, m->synths->port);
  for (int32_t i = 0; i < m->poolSize; ++i) me_voice_reset(&m->pool[i]);
  me_free(m->pool);
  me_free(m->scratch);
  me_free(m->formats);
  me_free(m);
}

int me_voice_manager_create_voices(MeVoiceManager* m, int32_t count) {
  if (!m) return ME_E_NULL;
  if (count <= 0 || count > 0x7FFF) return ME_E_BAD_ARG;
  // The pool is made once and never resized, since the lists hold pointers into it.
  if (m->pool) return ME_E_BUSY;
  m->pool = static_cast<MeVoice*>(me_alloc(sizeof(MeVoice) * size_t(count), 1));
  if (!m->pool) return ME_E_NO_MEMORY;
  m->freeList = nullptr;
  // Built from the back so that the free list hands out pool[0] first.
  for (int32_t i = count - 1; i >= 0; --i) {
    me_voice_init(&m->pool[i]);
    m->pool[i].next = m->freeList;
    m->freeList = &m->pool[i];
  }
  m->poolSize = count;
  m->budget = count;
  for (MeSynth* s = m->synths; s; s = s->next) {
    s->voiceBudget = static_cast<int16_t>(count);
    s->polyphonyLimit = static_cast<int16_t>(count);
    s->noteOnBudget = static_cast<int16_t>(2 * count + 1);
  }
  return ME_OK;
}

// A synthesizer being removed is no longer found, so calls for its port get ME_E_UNKNOWN_PORT.
MeSynth* me_voice_manager_find(MeVoiceManager* m, const MeSynthPort* port) {
  if (!m || !port) return nullptr;
  for (MeSynth* s = m->synths; s; s = s->next) {
    if (s->port == port && !s->removing) return s;
  }
  return nullptr;
}

int me_voice_manager_add(MeVoiceManager* m, MeSynthPort* port) {
  if (!m || !port) return ME_E_NULL;
  if (me_voice_manager_find(m, port)) return ME_E_PORT_ATTACHED;
  MeSynth* s = me_synth_new(m, port);
  if (!s) return ME_E_NO_MEMORY;
  // Appending keeps the list in attach order, which is also the order of rendering.
  MeSynth** tail = &m->synths;
  while (*tail) tail = &(*tail)->next;
  *tail = s;
  return ME_OK;
}

int me_voice_manager_remove(MeVoiceManager* m, MeSynthPort* port) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  s->removing = 1;
  for (int c = 0; c < ME_SYNTH_CHANNELS; ++c) {
    // Voices are reset outright, with no fade. Unlinking comes first: it lowers the counts, and
    // giving back reuses v->next.
    while (MeVoice* v = s->channels[c].voices) {
      me_synth_unlink_voice(s, v);
      me_voice_manager_give_back(m, v);
    }
  }
  for (MeSynth** p = &m->synths; *p; p = &(*p)->next) {
    if (*p == s) {
      *p = s->next;
      break;
    }
  }
  me_synth_free(s);
  return ME_OK;
}

// Does not touch the counts or channel lists; the caller must have unlinked the voice, or never
// linked it.
void me_voice_manager_give_back(MeVoiceManager* m, MeVoice* v) {
  me_voice_reset(v);
  v->next = m->freeList;
  m->freeList = v;
}

int me_synth_set_format(MeVoiceManager* m, const MeSampleFormat* formats, int32_t count, int32_t* frames) {
  if (!m || !formats || !frames) return ME_E_NULL;
  if (count <= 0) return ME_E_BAD_ARG;
  // The rate is 16.16 fixed point, and its fraction is dropped: 44100 Hz gives 441 frames, 22050
  // Hz gives 220.
  const int64_t perPass = (int64_t{formats[0].rate >> 16} * ME_SYNTH_PASS_US) / 1000000;
  if (perPass < ME_SYNTH_MIN_FRAMES || perPass > ME_SYNTH_MAX_FRAMES) return ME_E_FORMAT;
  if (formats[0].channels != 1 && formats[0].channels != 2) return ME_E_FORMAT;
  const auto n = static_cast<int32_t>(perPass);
  auto* copy = static_cast<MeSampleFormat*>(me_alloc(sizeof(MeSampleFormat) * size_t(count), 1));
  auto* scratch = static_cast<int32_t*>(me_alloc(sizeof(int32_t) * size_t(n) * formats[0].channels, 1));
  // Both buffers are obtained before the old ones are freed, so a failure leaves the previous
  // format in force.
  if (!copy || !scratch) {
    me_free(copy);
    me_free(scratch);
    return ME_E_NO_MEMORY;
  }
  for (int32_t i = 0; i < count; ++i) copy[i] = formats[i];
  me_free(m->formats);
  me_free(m->scratch);
  m->formats = copy;
  m->formatCount = count;
  m->scratch = scratch;
  m->frames = n;
  for (MeSynth* s = m->synths; s; s = s->next) {
    for (int c = 0; c < ME_SYNTH_CHANNELS; ++c) {
      for (MeVoice* v = s->channels[c].voices; v; v = v->next) {
        // Voices not yet begun are prepared when me_synth_render begins them. One that cannot play
        // in the new format is killed.
        if (v->state != ME_VOICE_STARTED && me_voice_prepare_render(v, &m->formats[0]) != 0) me_voice_kill(v);
      }
    }
  }
  *frames = n;
  return ME_OK;
}

void me_voice_manager_render(MeVoiceManager* m, const MeMixBuffers* mix) {
  for (int32_t i = 0; i < mix->count; ++i) {
    me_mem_fill(mix->buffers[i], 0, sizeof(int32_t) * size_t(mix->frames) * mix->formats[i].channels);
  }
  // With no format set, or a different frame count, the pass is silent and ports are not stepped,
  // but the clock still advances.
  if (m->scratch && m->frames == mix->frames) {
    const int channels = m->formats[0].channels;
    const int32_t* scratchPointers[1] = {m->scratch};
    MeMixBuffers scratch{m->formats, 1, m->frames, reinterpret_cast<void**>(const_cast<int32_t**>(scratchPointers))};
    MeMixBuffers first{mix->formats, 1, mix->frames, mix->buffers};
    for (MeSynth* s = m->synths; s; s = s->next) {
      if (s->removing) continue;
      // The scratch buffer is shared, so the previous synthesizer's output has to be cleared out.
      me_mem_fill(m->scratch, 0, sizeof(int32_t) * size_t(m->frames) * channels);
      me_synth_render(s);
      me_dyn_process(s->dynamics, &scratch, &first, 1);
      // Runs after rendering, so notes started by the step are first heard in the next pass.
      if (s->port->ops->step) s->port->ops->step(s->port, m->clock);
    }
  }
  m->clock += ME_SYNTH_PASS_US;
}
