// A synthesizer's render pass and the channel snapshot its voices read.
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthPort.h"

// Fills the synthesizer's one shared snapshot for a channel, so it holds good only until the next
// call. Master values are the same for all channels and are computed once, then kept in the
// snapshot itself while derivedValid is set.
void me_synth_fill_snapshot(MeSynth* s, int channel) {
  if (!s->derivedValid) {
    // Volume gain = normalisation x (master volume / 0x3FFF)^2.
    const uint64_t v = (uint64_t{s->masterVolume} << 16) / 0x3FFF;
    // In 16.16 terms full volume gives v = 65536 and leaves normGain unchanged; 8192 gives v =
    // 32770 and square = 16386, about a quarter. The product needs 64 bits, since 65536 squared is
    // 2^32.
    const uint64_t square = (v * v) >> 16;
    s->snapshot.masterGain = static_cast<uint32_t>((square * s->normGain) >> 16);
    s->snapshot.panOffset = s->panOffset;
    s->snapshot.masterFine = (int32_t{s->masterFine} - 8192) * 8;
    s->snapshot.masterCoarse = (int32_t{s->masterCoarse} - 8192) >> 7;
    s->derivedValid = 1;
  }
  MeChannelSnapshot& snap = s->snapshot;
  // The init below wipes the whole snapshot, so the cached master values are saved and put back.
  const MeChannelSnapshot derived = snap;
  me_channel_snapshot_init(&snap);
  snap.masterGain = derived.masterGain;
  snap.panOffset = derived.panOffset;
  snap.masterFine = derived.masterFine;
  snap.masterCoarse = derived.masterCoarse;
  MeChannelSnapshot read = snap;
  if (s->port->ops->read_channel) s->port->ops->read_channel(s->port, channel, &read);
  snap.volume = read.volume;
  snap.pan = read.pan;
  snap.expression = read.expression;
  // Drum channels take only volume, pan and expression from the port; the other controllers keep
  // their initial values.
  if (!(s->channels[channel].flags & ME_SYNTH_CHANNEL_DRUM)) {
    snap.modWheel = read.modWheel;
    snap.foot = read.foot;
    snap.sustain = read.sustain;
    snap.bendRange = read.bendRange;
    snap.fineTuning = read.fineTuning;
    snap.coarseTuning = read.coarseTuning;
    snap.pressure = read.pressure;
    snap.pitchBend = read.pitchBend;
  }
}

void me_synth_render(MeSynth* s) {
  MeVoiceManager* m = s->manager;
  s->derivedValid = 0;  // master values are derived again each pass
  const MeVoiceBlock block{m->frames, m->scratch};
  for (int c = 0; c < ME_SYNTH_CHANNELS; ++c) {
    MeSynthChannel& ch = s->channels[c];
    if (!ch.voices) continue;
    me_synth_fill_snapshot(s, c);
    // The link points at whatever refers to the current voice, so a finished voice is cut out
    // without tracking its predecessor, and the link then stays put.
    MeVoice** link = &ch.voices;
    while (MeVoice* v = *link) {
      // Voices started on a stolen slot begin here, a pass later than those me_synth_note_on could
      // start at once.
      if (v->state == ME_VOICE_STARTED) {
        me_voice_begin(v, &s->snapshot);
        if (me_voice_prepare_render(v, &m->formats[0]) == 0) {
          v->state = ME_VOICE_SOUNDING;
          v->startTime = m->clock;
        } else {
          v->state = ME_VOICE_FINISHED;
        }
      }
      if (v->state != ME_VOICE_FINISHED) v->ops->update(v, &s->snapshot, &block);
      if (v->state == ME_VOICE_FINISHED) {
        *link = v->next;
        ch.voiceCount--;
        s->activeVoices--;
        m->inUse--;
        // Comes after the unlinking because giving back overwrites v->next.
        me_voice_manager_give_back(m, v);
        continue;
      }
      link = &v->next;
    }
  }
  s->noteOnsTaken = 0;
}
