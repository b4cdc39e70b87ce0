// Voices of a synthesizer: the channel lists and the counts, allocation and stealing, and the
// ways voices end (kill, release, cut).
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthPort.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/output/MeOutputStatus.h"

namespace {

int ChannelOf(const MeVoice* v) { return (v->channel >> 1) & 0x0F; }

bool KeyHeld(const MeVoice* v) { return (v->key & ME_VOICE_KEY_HELD) != 0; }
bool Pedal(const MeVoice* v) { return (v->channel & ME_VOICE_PEDAL) != 0; }

// Released, cut, or sounding with neither key nor pedal holding it.
bool Releasing(const MeVoice* v) {
  return v->state == ME_VOICE_RELEASED || v->state == ME_VOICE_CUT ||
         (v->state == ME_VOICE_SOUNDING && !KeyHeld(v) && !Pedal(v));
}

bool Playing(const MeVoice* v) {
  return v->state == ME_VOICE_STARTED || v->state == ME_VOICE_SOUNDING || v->state == ME_VOICE_RELEASED;
}

// Age at the clock; voices without a start time (cut, killed, not yet begun) count as newest.
uint32_t Age(const MeSynth* s, const MeVoice* v) {
  if (v->state == ME_VOICE_STARTED || v->startTime == ME_VOICE_NO_START_TIME) return 0;
  return me_voice_age(s->manager->clock, v->startTime);
}

MeVoice* TakeFree(MeVoiceManager* m) {
  MeVoice* v = m->freeList;
  if (v) {
    m->freeList = v->next;
    v->next = nullptr;
  }
  return v;
}

// A killed voice that has not begun has nothing to fade: it ends at once.
void Kill(MeVoice* v) {
  if (v->state == ME_VOICE_STARTED) v->state = ME_VOICE_FINISHED;
  else me_voice_kill(v);
}

// The channel walk from the lowest priority up; channel 9 left out unless asked for or in
// scalable-polyphony mode, where the walk ends after the requesting channel.
int Walk(const MeSynth* s, int requesting, bool withDrums, int out[ME_SYNTH_CHANNELS]) {
  const bool spMidi = (s->mode & ME_SYNTH_SP_MIDI) != 0;
  int n = 0;
  for (int i = ME_SYNTH_CHANNELS - 1; i >= 0; --i) {
    const int c = s->priority[i];
    if (!spMidi && !withDrums && c == ME_SYNTH_DRUM_CHANNEL && requesting != ME_SYNTH_DRUM_CHANNEL) continue;
    out[n++] = c;
    if (spMidi && c == requesting) break;
  }
  return n;
}

MeVoice* OldestOf(const MeSynth* s, MeVoice* list, bool (*accept)(const MeVoice*)) {
  MeVoice* best = nullptr;
  uint32_t bestAge = 0;
  for (MeVoice* v = list; v; v = v->next) {
    if (!accept(v)) continue;
    // Lists are newest first: of voices as old as each other the one further down is older.
    const uint32_t age = Age(s, v);
    if (!best || age >= bestAge) {
      best = v;
      bestAge = age;
    }
  }
  return best;
}

bool PedalOnly(const MeVoice* v) { return v->state == ME_VOICE_SOUNDING && !KeyHeld(v) && Pedal(v); }

// Inside a channel at its voice limit: the quietest releasing voice, else the oldest playing one.
MeVoice* ChannelVictim(const MeSynth* s, const MeSynthChannel& c) {
  MeVoice* quietest = nullptr;
  for (MeVoice* v = c.voices; v; v = v->next) {
    if (Releasing(v) && (!quietest || v->gain.gain < quietest->gain.gain)) quietest = v;
  }
  return quietest ? quietest : OldestOf(s, c.voices, Playing);
}

}  // namespace

void me_synth_unlink_voice(MeSynth* s, MeVoice* voice) {
  MeSynthChannel& c = s->channels[ChannelOf(voice)];
  for (MeVoice** p = &c.voices; *p; p = &(*p)->next) {
    if (*p == voice) {
      *p = voice->next;
      voice->next = nullptr;
      c.voiceCount--;
      s->activeVoices--;
      s->manager->inUse--;
      return;
    }
  }
}

void me_synth_kill_voices(MeSynth* s, int channel) {
  for (int c = 0; c < ME_SYNTH_CHANNELS; ++c) {
    if (channel >= 0 && c != channel) continue;
    for (MeVoice* v = s->channels[c].voices; v; v = v->next) Kill(v);
  }
}

MeVoice* me_synth_pick_victim(MeSynth* s, int channel) {
  int walk[ME_SYNTH_CHANNELS];
  int n = Walk(s, channel, false, walk);
  // 1: the oldest releasing voice of the first channel that has one (lists are newest first).
  for (int i = 0; i < n; ++i) {
    MeVoice* last = nullptr;
    for (MeVoice* v = s->channels[walk[i]].voices; v; v = v->next) {
      if (Releasing(v)) last = v;
    }
    if (last) return last;
  }
  // 2: the oldest voice held only by the pedal, on any channel of the walk with drums.
  int all[ME_SYNTH_CHANNELS];
  const int allCount = Walk(s, channel, true, all);
  MeVoice* pedal = nullptr;
  uint32_t pedalAge = 0;
  for (int i = 0; i < allCount; ++i) {
    MeVoice* v = OldestOf(s, s->channels[all[i]].voices, PedalOnly);
    if (v && (!pedal || Age(s, v) > pedalAge)) {
      pedal = v;
      pedalAge = Age(s, v);
    }
  }
  if (pedal) return pedal;
  // 3: the oldest playing voice of the first channel that has one.
  for (int i = 0; i < n; ++i) {
    if (MeVoice* v = OldestOf(s, s->channels[walk[i]].voices, Playing)) return v;
  }
  // 4: scalable polyphony only: the last voice of the first channel that has any.
  if (s->mode & ME_SYNTH_SP_MIDI) {
    for (int i = 0; i < n; ++i) {
      MeVoice* last = s->channels[walk[i]].voices;
      while (last && last->next) last = last->next;
      if (last) return last;
    }
  }
  return nullptr;
}

MeVoice* me_synth_alloc_voice(MeSynth* s, int channel, int* stolenHere) {
  MeVoiceManager* m = s->manager;
  *stolenHere = 0;
  const int32_t d = s->polyphonyLimit < s->voiceBudget ? s->polyphonyLimit : s->voiceBudget;
  const MeSynthChannel& c = s->channels[channel];
  MeVoice* victim = nullptr;
  MeSynth* owner = s;
  MeVoice* voice = nullptr;
  if (c.voiceLimit > 0 && c.voiceCount >= c.voiceLimit) {
    victim = ChannelVictim(s, c);
  } else if (m->inUse < m->budget && s->activeVoices < d) {
    voice = TakeFree(m);
  }
  if (!voice && !victim) {
    for (MeSynth* other = m->synths; other && !victim; other = other->next) {
      if (other == s || other->removing || other->stealPriority >= s->stealPriority) continue;
      victim = me_synth_pick_victim(other, ME_SYNTH_DRUM_CHANNEL);
      if (victim) owner = other;
    }
    if (!victim) victim = me_synth_pick_victim(s, channel);
  }
  if (!victim) return voice;
  if (owner != s) {
    // Taken from a synthesizer of lower priority: out of its lists now, reused at once.
    me_synth_unlink_voice(owner, victim);
    me_voice_reset(victim);
    return victim;
  }
  Kill(victim);
  if (s->activeVoices < d && m->freeList) {
    return TakeFree(m);  // the victim ends at its next update
  }
  me_synth_unlink_voice(s, victim);
  me_voice_reset(victim);
  *stolenHere = 1;
  return victim;
}

namespace {

void Link(MeSynth* s, int channel, MeVoice* v) {
  MeSynthChannel& c = s->channels[channel];
  v->next = c.voices;
  c.voices = v;
  c.voiceCount++;
  s->activeVoices++;
  s->manager->inUse++;
}

void GiveBack(MeVoiceManager* m, MeVoice* v) { me_voice_manager_give_back(m, v); }

// Cuts voices of the channel: by region and note (self-exclusive), or by exclusive class. The
// voices this note-on has started already (its other layers) are spared.
void Cut(MeSynth* s, int channel, int16_t region, int note, uint8_t exclusiveClass, MeVoice* const* spared,
         int sparedCount) {
  for (MeVoice* v = s->channels[channel].voices; v; v = v->next) {
    const bool same =
        exclusiveClass ? v->exclusiveClass == exclusiveClass : v->regionIndex == region && (v->key & 0x7F) == note;
    if (!same) continue;
    bool mine = false;
    for (int i = 0; i < sparedCount && !mine; ++i) mine = spared[i] == v;
    if (mine) continue;
    if (v->state == ME_VOICE_STARTED) v->state = ME_VOICE_FINISHED;
    else if (v->state == ME_VOICE_SOUNDING || v->state == ME_VOICE_RELEASED) me_voice_cut(v);
  }
}

}  // namespace

int me_synth_note_on(MeVoiceManager* m, MeSynthPort* port, int16_t tag, int channel, int note, int velocity) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (channel < 0 || channel >= ME_SYNTH_CHANNELS || note < 0 || note > 127 || velocity < 0 || velocity > 127) {
    return ME_E_BAD_ARG;
  }
  MeSynthChannel& c = s->channels[channel];
  if (!c.instrument) return ME_E_NO_INSTRUMENT_SET;
  if (s->noteOnsTaken > s->noteOnBudget) return ME_OK;  // too many in this pass: dropped
  s->noteOnsTaken++;
  me_synth_fill_snapshot(s, channel);

  const bool drum = (c.flags & ME_SYNTH_CHANNEL_DRUM) != 0;
  int key;
  if (drum) {
    note = s->drumKeys[note] & 0x7F;
    key = note;
  } else {
    key = note + s->snapshot.masterCoarse + me_instrument_coarse_tune(c.instrument, s->snapshot.coarseTuning);
    key = key < 0 ? 0 : key > 127 ? 127 : key;
  }
  MeInstrument* ins = c.instrument;
  me_instrument_addref(ins);  // a cut or a steal below cannot take it away mid-loop
  constexpr int kLayers = 32;
  MeVoice* started[kLayers];
  int startedCount = 0;
  for (uint32_t r = 0; r < ins->regionCount && startedCount < kLayers; ++r) {
    const MeRegion* region = ins->regions[r];
    if (!region || !region->wave || key < region->keyLow || key > region->keyHigh || velocity < region->velocityLow ||
        velocity > region->velocityHigh) {
      continue;
    }
    const auto index = static_cast<int16_t>(r);
    if (region->flags & ME_REGION_SELF_EXCLUSIVE) Cut(s, channel, index, note, 0, started, startedCount);
    if (region->flags & ME_REGION_KEY_GROUP) {
      Cut(s, channel, -1, -1, region->flags & ME_REGION_KEY_GROUP, started, startedCount);
    }
    int stolenHere = 0;
    MeVoice* v = me_synth_alloc_voice(s, channel, &stolenHere);
    if (!v) break;
    int status;
    if (stolenHere) {
      status = me_voice_start(v, channel, tag, note, velocity, ins, index, &s->snapshot);
    } else {
      status = me_voice_start_now(v, channel, tag, note, velocity, ins, index, &s->snapshot);
      if (status == 0) status = m->frames > 0 ? me_voice_prepare_render(v, &m->formats[0]) : ME_E_NOT_READY;
      if (status == 0) {
        v->state = ME_VOICE_SOUNDING;
        v->startTime = m->clock;
      }
    }
    if (status != 0) {
      GiveBack(m, v);
      continue;
    }
    Link(s, channel, v);
    started[startedCount++] = v;
  }
  me_instrument_release(ins);
  return ME_OK;
}

int me_synth_note_off(MeVoiceManager* m, MeSynthPort* port, int16_t tag, int channel, int note) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (channel < 0 || channel >= ME_SYNTH_CHANNELS || note < 0 || note > 127) return ME_E_BAD_ARG;
  if (s->channels[channel].flags & ME_SYNTH_CHANNEL_DRUM) return ME_OK;
  for (MeVoice* v = s->channels[channel].voices; v; v = v->next) {
    // A voice that has not begun yet is let go too, so that it starts released.
    if ((v->key & 0x7F) == note && v->tag == tag && (v->state == ME_VOICE_SOUNDING || v->state == ME_VOICE_STARTED)) {
      v->key = static_cast<uint8_t>(v->key & ~ME_VOICE_KEY_HELD);
    }
  }
  return ME_OK;
}

namespace {

void ReleaseVoices(MeSynth* s, int channel) {
  for (int c = 0; c < ME_SYNTH_CHANNELS; ++c) {
    if (channel >= 0 && c != channel) continue;
    for (MeVoice* v = s->channels[c].voices; v; v = v->next) {
      if (v->state != ME_VOICE_SOUNDING && v->state != ME_VOICE_STARTED) continue;
      v->key = static_cast<uint8_t>(v->key & ~ME_VOICE_KEY_HELD);
      v->channel = static_cast<uint8_t>(v->channel & ~ME_VOICE_PEDAL);
      if (v->state == ME_VOICE_SOUNDING) {
        v->state = ME_VOICE_RELEASED;
        v->startTime = ME_VOICE_NO_START_TIME;
      }
    }
  }
}

}  // namespace

int me_synth_kill_channel(MeVoiceManager* m, MeSynthPort* port, int channel) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (channel < 0 || channel >= ME_SYNTH_CHANNELS) return ME_E_BAD_ARG;
  me_synth_kill_voices(s, channel);
  return ME_OK;
}

int me_synth_release_channel(MeVoiceManager* m, MeSynthPort* port, int channel) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (channel < 0 || channel >= ME_SYNTH_CHANNELS) return ME_E_BAD_ARG;
  ReleaseVoices(s, channel);
  return ME_OK;
}

int me_synth_kill_all(MeVoiceManager* m, MeSynthPort* port) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  me_synth_kill_voices(s, -1);
  return ME_OK;
}

int me_synth_release_all(MeVoiceManager* m, MeSynthPort* port) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  ReleaseVoices(s, -1);
  return ME_OK;
}

int me_synth_kill_tag(MeVoiceManager* m, MeSynthPort* port, int16_t tag) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  for (MeSynthChannel& c : s->channels) {
    for (MeVoice* v = c.voices; v; v = v->next) {
      if (v->tag == tag) Kill(v);
    }
  }
  return ME_OK;
}
