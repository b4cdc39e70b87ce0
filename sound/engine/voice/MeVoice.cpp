// A voice's life: note-start set-up, the per-block update and the ways it ends.
#include "sound/engine/voice/MeVoice.h"

#include "sound/engine/util/MeFixed.h"
#include "sound/engine/voice/MeVoiceMath.h"

namespace {

constexpr int32_t kOne = 0x10000;
// Both time setters store a shorter attack as 0: 5 ms becomes 0, 6 ms stays 6.
constexpr uint16_t kMinAttackMs = 6;

const MeVoiceOps kVoiceOps = {me_voice_update, me_voice_kill, me_voice_reset};

// The limit is applied before the narrowing cast, so an overlong time becomes ME_EG_MAX_MS instead
// of its own low 16 bits.
uint16_t Ms(uint32_t ms) { return static_cast<uint16_t>(ms > ME_EG_MAX_MS ? ME_EG_MAX_MS : ms); }

void SetVolumeTimes(MeVolumeEnvelope* eg, const MeEnvelopeTimes& t) {
  eg->times[ME_EG_DELAY] = Ms(t.delay);
  eg->times[ME_EG_ATTACK] = t.attack < kMinAttackMs ? 0 : Ms(t.attack);
  eg->times[ME_EG_HOLD] = Ms(t.hold);
  me_eg_set_decay(eg, t.decay);
  me_eg_set_release(eg, t.release);
  me_eg_set_sustain(eg, t.sustain);
  // The volume envelope's fast release always runs at the 15 ms rate.
  eg->times[ME_EG_FAST_RELEASE] = Ms(t.shutdown);
}

void SetModTimes(MeModEnvelope* eg, const MeEnvelopeTimes& t) {
  eg->times[ME_EG_DELAY] = Ms(t.delay);
  eg->times[ME_EG_ATTACK] = t.attack < kMinAttackMs ? 0 : Ms(t.attack);
  eg->times[ME_EG_HOLD] = Ms(t.hold);
  eg->times[ME_EG_DECAY] = Ms(t.decay);
  eg->times[ME_EG_RELEASE] = Ms(t.release);
  eg->times[ME_EG_FAST_RELEASE] = Ms(t.shutdown);
  me_eg_mod_set_sustain(eg, t.sustain);
}

void SetCursor(MeVoiceSample* s, const MeRegion* region) {
  s->wave = region->wave;
  s->frameCount = region->wave->frameCount;
  s->flags = 0;
  // Only a loop that ends on a frame of the wave is played (its last frame may be the wave's last).
  const MeSampleParams& p = region->sample;
  if (p.loopKind != ME_LOOP_NONE && me_sample_loop_fits(&p, s->frameCount)) {
    s->loopStart = p.loopStart;
    // loopEnd names the last frame played, so the length takes one more: a loop from 100 to 199 is
    // 100 frames long, and me_voice_update works with 200 as its exclusive end.
    s->loopLength = p.loopEnd - p.loopStart + 1;
    s->flags = ME_VOICE_SAMPLE_LOOPS;
    if (p.releaseLoop) s->flags |= ME_VOICE_SAMPLE_HELD_LOOP;
  }
  s->gain = p.gain;
  s->position = 0;
  s->fraction = 0;
  // An empty window: position 0 is not below windowEnd 0, so the driver has to fetch before it
  // reads any data.
  s->windowStart = 0;
  s->windowEnd = 0;
  s->data = nullptr;
}

// Note-start set-up shared by both starts. 0, or 6 when there is nothing to play.
int SetUp(MeVoice* v, int channel, int16_t tag, int note, int velocity, MeInstrument* instrument, int16_t regionIndex,
          const MeChannelSnapshot* snapshot) {
  // The reset gives back the instrument a reused voice may still hold, so it has to come before
  // the new one is stored.
  me_voice_reset(v);
  MeRegion* region = instrument ? me_instrument_region(instrument, regionIndex) : nullptr;
  if (!region || !region->wave || !region->articulation || !snapshot) return ME_E_VOICE_NO_WAVE;
  v->state = ME_VOICE_STARTED;
  // Bit 0 stays free for ME_VOICE_PEDAL: channel 9 is stored as 0x12 and becomes 0x13 while the
  // pedal is down.
  v->channel = static_cast<uint8_t>((channel & 0x0F) << 1);
  v->tag = tag;
  me_instrument_addref(instrument);
  v->instrument = instrument;

  v->coarseTuning = snapshot->masterCoarse;
  int key = note + snapshot->masterCoarse + me_instrument_coarse_tune(instrument, snapshot->coarseTuning);
  v->effectiveKey = static_cast<uint8_t>(key < 0 ? 0 : key > 127 ? 127 : key);
  v->velocity = static_cast<uint8_t>(velocity & 0x7F);
  v->key = static_cast<uint8_t>(ME_VOICE_KEY_HELD | (note & 0x7F));
  v->exclusiveClass = region->flags & ME_REGION_KEY_GROUP;
  v->regionIndex = regionIndex;

  const MeArticulation* a = region->articulation;
  v->articulation = a;
  SetVolumeTimes(&v->volumeEg, a->volume);
  SetModTimes(&v->modEg, a->modulation);
  // A reset voice has previous gains of 0, so without this flag the first block ramps up from
  // silence.
  if (me_eg_volume_begin(&v->volumeEg)) v->gain.flags |= ME_VOICE_GAIN_NO_RAMP;
  me_eg_mod_begin(&v->modEg);
  me_lfo_set(&v->vibrato, a->vibratoDelay, a->vibratoPeriod);
  me_lfo_set(&v->lfo, a->lfoDelay, a->lfoPeriod);

  SetCursor(&v->sample, region);
  v->sample.pitchRatio = me_fx_pow2(a->pitchOffset / 12);
  me_filter_start(&v->filter, a->filterCutoff, a->filterResonance);
  v->gain.panBase = a->pan;
  v->gain.baseGain = me_fx_umul_sat(a->gain, v->sample.gain);
  return 0;
}

// Connections from velocity and key, then the region's fine tuning.
void Begin(MeVoice* v, const MeChannelSnapshot* snapshot) {
  MeRegion* region = me_instrument_region(v->instrument, v->regionIndex);
  if (!region) return;
  me_voice_eval_velocity_key(v, v->articulation, region->sample.unityNote, snapshot);
  // Cents to octaves in 16.16: 50 * 65536 / 1200 = 2730, about 0.042, which gives a ratio near
  // 1.029.
  int32_t fine = static_cast<int32_t>(region->sample.fineTune) * kOne / 1200;
  v->sample.pitchRatio = me_fx_umul_sat(v->sample.pitchRatio, me_fx_pow2(fine));
}

// Drops the instrument reference together with the pointers that depend on it. Clearing the
// instrument keeps a later me_voice_reset from releasing it twice.
void Finish(MeVoice* v) {
  v->state = ME_VOICE_FINISHED;
  if (v->instrument) me_instrument_release(v->instrument);
  v->instrument = nullptr;
  v->articulation = nullptr;
  v->sample.wave = nullptr;
  v->sample.data = nullptr;
}

// The limits are 1/64 and 32 source frames per output frame.
uint32_t ClampStep(uint32_t step) {
  return step < ME_VOICE_MIN_STEP ? ME_VOICE_MIN_STEP : step > ME_VOICE_MAX_STEP ? ME_VOICE_MAX_STEP : step;
}

}  // namespace

// The voice is blanked before the reset because me_voice_reset reads its instrument, and a stray
// pointer there would be released. For the same reason a voice that holds an instrument must not
// come here: its reference would be lost.
void me_voice_init(MeVoice* v) {
  *v = MeVoice{};
  v->ops = &kVoiceOps;
  me_voice_reset(v);
}

void me_voice_reset(MeVoice* v) {
  if (v->instrument) me_instrument_release(v->instrument);
  // The operations and the list link outlive the blanking, so a voice can be reset while it sits
  // in a list.
  const MeVoiceOps* ops = v->ops;
  MeVoice* next = v->next;
  *v = MeVoice{};
  v->ops = ops;
  v->next = next;
  me_eg_volume_reset(&v->volumeEg);
  me_eg_mod_reset(&v->modEg);
  me_lfo_reset(&v->vibrato);
  me_lfo_reset(&v->lfo);
  me_filter_reset(&v->filter);
  v->regionIndex = -1;
  v->state = ME_VOICE_IDLE;
}

void me_voice_kill(MeVoice* v) {
  if (v->state == ME_VOICE_IDLE || v->state == ME_VOICE_FINISHED) return;
  v->state = ME_VOICE_KILLED;
  v->startTime = ME_VOICE_NO_START_TIME;
}

void me_voice_release(MeVoice* v) {
  v->key = static_cast<uint8_t>(v->key & ~ME_VOICE_KEY_HELD);
  // A cut or killed voice keeps its state, so a late note off cannot slow down its ending.
  if (v->state == ME_VOICE_STARTED || v->state == ME_VOICE_SOUNDING) v->state = ME_VOICE_RELEASED;
}

void me_voice_cut(MeVoice* v) {
  // The comparison relies on the enum order: ME_VOICE_KILLED and ME_VOICE_FINISHED come last, and
  // a cut must not revive either.
  if (v->state == ME_VOICE_IDLE || v->state >= ME_VOICE_KILLED) return;
  v->state = ME_VOICE_CUT;
  v->startTime = ME_VOICE_NO_START_TIME;
}

int me_voice_start(MeVoice* v, int channel, int16_t tag, int note, int velocity, MeInstrument* instrument,
                   int16_t regionIndex, const MeChannelSnapshot* snapshot) {
  int status = SetUp(v, channel, tag, note, velocity, instrument, regionIndex, snapshot);
  if (status != 0) me_voice_reset(v);
  return status;
}

int me_voice_start_now(MeVoice* v, int channel, int16_t tag, int note, int velocity, MeInstrument* instrument,
                       int16_t regionIndex, const MeChannelSnapshot* snapshot) {
  int status = SetUp(v, channel, tag, note, velocity, instrument, regionIndex, snapshot);
  if (status != 0) {
    me_voice_reset(v);
    return status;
  }
  Begin(v, snapshot);
  return 0;
}

void me_voice_begin(MeVoice* v, const MeChannelSnapshot* snapshot) {
  // Run this once per deferred start: Begin multiplies and adds onto the base values, so a second
  // call would apply the connections and fine tuning twice.
  if (v->instrument && snapshot) Begin(v, snapshot);
}

int me_voice_update(MeVoice* v, const MeChannelSnapshot* snap, const MeVoiceBlock* block) {
  if (v->state == ME_VOICE_FINISHED || v->state == ME_VOICE_IDLE) return v->state;
  // A missing input ends the voice for good rather than skipping the block. That includes a block
  // of 0 frames and a voice whose render operations were not yet chosen.
  if (!v->render || !v->sample.wave || !snap || !block || block->frames <= 0) {
    Finish(v);
    return v->state;
  }

  // Sustain pedal and whether the note still counts as held.
  if (snap->sustain >= 64) v->channel |= ME_VOICE_PEDAL;
  else v->channel = static_cast<uint8_t>(v->channel & ~ME_VOICE_PEDAL);
  const int held = v->state != ME_VOICE_RELEASED && ((v->key & ME_VOICE_KEY_HELD) || (v->channel & ME_VOICE_PEDAL));

  // The stage test lets the cut start the fast release once, not again in each following block.
  if (v->state == ME_VOICE_CUT && v->volumeEg.stage != ME_EG_FAST_RELEASE && v->volumeEg.stage != ME_EG_OFF) {
    me_eg_volume_cut(&v->volumeEg);
    me_eg_mod_cut(&v->modEg);
  } else if (v->state == ME_VOICE_KILLED) {
    me_eg_volume_silence(&v->volumeEg);
    me_eg_mod_silence(&v->modEg);
  }

  bool ended = me_eg_volume_step(&v->volumeEg, held) == ME_EG_OFF;
  me_eg_mod_step(&v->modEg, held);
  me_lfo_step(&v->vibrato);
  me_lfo_step(&v->lfo);

  // Envelopes and LFOs have stepped by now, so the connections read this block's outputs. They
  // fill the accumulators that the pitch, filter, gain and pan steps below consume.
  me_voice_apply_connections(v, v->articulation, snap);

  MeVoiceSample& s = v->sample;
  uint32_t step = me_fx_umul_sat(s.pitchRatio, me_fx_pow2(v->pitchAcc / 12));
  // The connections add to the accumulators, so one left uncleared would build up from block to
  // block.
  v->pitchAcc = 0;
  me_filter_update(&v->filter);

  MeVoiceGain& g = v->gain;
  g.gain = g.baseGain;
  // Decibels over 20 are the power of ten: -20 dB gives 0.1. A sum of 0 or more is ignored, so
  // connections cannot lift the gain above baseGain.
  if (g.attenuationAcc < 0) g.gain = me_fx_umul_sat(g.gain, me_fx_pow10(g.attenuationAcc / 20));
  g.attenuationAcc = 0;
  g.pan = me_clamp32(me_sat32(int64_t{g.panBase} + g.panAcc), -kOne, 0xFFFF);
  g.panAcc = 0;

  // The note already contains the coarse tuning of its start, so just the change since then
  // counts: 2 at the start and 5 now shift it by 3 semitones.
  const int32_t coarse = snap->masterCoarse - v->coarseTuning;
  if (snap->masterFine != 0 || coarse != 0) {
    int32_t semitones = me_sat32(int64_t{coarse} * kOne + snap->masterFine);
    step = me_fx_umul_sat(step, me_fx_pow2(semitones / 12));
  }
  s.step = ClampStep(step);

  // The sum above was limited before this offset is added, so 1.5 with an offset of -0.5 ends near
  // 0.5, not at 1.0.
  g.pan = me_clamp32(me_sat32(int64_t{g.pan} + snap->panOffset), -kOne, kOne);
  if (snap->masterGain != 0x10000) g.gain = me_fx_umul_sat(g.gain, snap->masterGain);
  if (v->volumeEg.output != 0xFFFF) g.gain = me_fx_umul_sat(g.gain, v->volumeEg.output);

  // Source frames this block reads from the position on (the phase fraction included, so that a
  // block that is not looping never reads a base frame at or past the loop end).
  const uint64_t reach = (uint64_t{s.fraction} + uint64_t(block->frames - 1) * s.step) >> 16;
  // The last base frame's index plus one is the count: 4 frames at step 1.5 from fraction 0.5
  // reach 0.5 + 4.5 = 5, so 6 frames are needed.
  const int64_t needed = static_cast<int64_t>(reach) + 1;
  v->framesEstimate = static_cast<int16_t>(needed > INT16_MAX ? INT16_MAX : needed);
  int looping = 0;
  int64_t available = s.windowEnd;
  if (s.flags & ME_VOICE_SAMPLE_LOOPS) {
    const int64_t loopEnd = int64_t{s.loopStart} + s.loopLength;
    // Once a held loop's note is let go, looping stays 0 and the voice plays on past the loop end
    // towards the end of the wave.
    looping = s.position + needed >= loopEnd && (held || !(s.flags & ME_VOICE_SAMPLE_HELD_LOOP));
    if (available > loopEnd) available = loopEnd;
  }
  const int needData = available < s.position + needed;

  // The driver call must stay left of the test for ended: the block in which the envelope goes off
  // is still rendered, letting the gain ramp to its last value.
  if (v->render->driver(v, block, needData, looping) == ME_VOICE_FINISHED || ended) Finish(v);
  return v->state;
}
