// The render side of a voice: the sample window and its fetches, gains and their ramps, and the
// drivers that cut a block into stretches that each lie inside one window.
#include "sound/engine/util/MeFixed.h"
#include "sound/engine/voice/MeVoice.h"
#include "sound/engine/voice/MeVoiceMath.h"
#include "sound/engine/voice/MeVoiceTables.h"

namespace {

constexpr int32_t kOne = 0x10000;
constexpr int32_t kMaxGain = 0xFFFF;

const MeVoiceRenderOps kU8Mono = {me_voice_render_mono, me_render_u8_mono, me_render_u8_filter_mono};
const MeVoiceRenderOps kS16Mono = {me_voice_render_mono, me_render_s16_mono, me_render_s16_filter_mono};
const MeVoiceRenderOps kU8Stereo = {me_voice_render_stereo, me_render_u8_stereo, me_render_u8_filter_stereo};
const MeVoiceRenderOps kS16Stereo = {me_voice_render_stereo, me_render_s16_stereo, me_render_s16_filter_stereo};

int32_t ClampGain(int64_t g) { return g < 0 ? 0 : g > kMaxGain ? kMaxGain : static_cast<int32_t>(g); }

// Ramp from `previous` to `current` across n frames: per four frames and per frame.
void Ramp(int32_t previous, int32_t current, int32_t frames, int32_t* inc4, int32_t* inc1) {
  int32_t d = (current - previous) * 256 / (frames > 0 ? frames : 1);
  *inc4 = d / 64;
  *inc1 = d / 256;
}

bool SampleIs(const MeSampleFormat& f, uint8_t bits, uint8_t encoding) {
  return f.bits == bits && f.encoding == encoding;
}

// Brings the position into a window: wraps it at the loop end, then keeps the window when the whole
// loop lies in it, or fetches up to 512 frames from the position (up to the loop end when looping,
// up to the wave's end when not). Sets the limit no base frame may reach; false when the data ran out.
bool NextWindow(MeVoice* v, bool loops, int32_t loopEnd, int32_t* limit) {
  MeVoiceSample& s = v->sample;
  int32_t count = ME_VOICE_FETCH_FRAMES;
  if (loops) {
    if (s.position >= loopEnd) s.position = s.loopStart + (s.position - s.loopStart) % s.loopLength;
    if (s.position >= s.windowStart && s.windowEnd >= loopEnd) {
      *limit = loopEnd;
      return true;
    }
    if (loopEnd - s.position < count) count = loopEnd - s.position;
  } else if (s.frameCount - s.position < count) {
    count = s.frameCount - s.position;
  }
  if (count <= 0 || me_voice_fetch(v, s.position, count) <= 0) return false;
  *limit = s.windowEnd;
  return true;
}

// Renders the block through as many windows as it takes. Returns ME_VOICE_FINISHED when the data
// ran out (the rest of the block stays silent). `needData` only says that the block will fetch:
// every stretch checks the position against the window anyway.
int Drive(MeVoice* v, const MeVoiceBlock* block, int /*needData*/, int looping, MeRenderState* st) {
  MeVoiceSample& s = v->sample;
  const bool filtered = me_filter_active(&v->filter) != 0;
  MeRenderLoop loop = filtered ? v->render->filtered : v->render->plain;
  st->a0 = filtered ? v->filter.a0 : 0;
  st->b1 = filtered ? v->filter.b1 : 0;
  st->b2 = filtered ? v->filter.b2 : 0;
  st->y1 = filtered ? v->filter.y1 : 0;
  st->y2 = filtered ? v->filter.y2 : 0;
  st->step = s.step;
  st->out = block->out;

  const bool loops = looping && (s.flags & ME_VOICE_SAMPLE_LOOPS);
  const int32_t loopEnd = s.loopStart + s.loopLength;
  int32_t limit = loops && loopEnd < s.windowEnd ? loopEnd : s.windowEnd;
  int32_t rendered = 0;
  int status = ME_VOICE_SOUNDING;
  while (rendered < block->frames) {
    if ((s.position >= limit || s.position < s.windowStart) && !NextWindow(v, loops, loopEnd, &limit)) {
      status = ME_VOICE_FINISHED;
      break;
    }
    const int32_t offset = s.position - s.windowStart;
    st->data = s.data;
    st->phase = (static_cast<uint32_t>(offset) << 16) | s.fraction;
    st->loopEnd = limit - s.windowStart;
    const bool loopInWindow = loops && s.loopStart >= s.windowStart && loopEnd <= s.windowEnd;
    st->loopLength = loopInWindow ? static_cast<uint32_t>(s.loopLength) << 16 : 0;
    st->frames = block->frames - rendered;
    loop(st);
    s.position += static_cast<int32_t>(st->phase >> 16) - offset;
    s.fraction = static_cast<uint16_t>(st->phase & 0xFFFF);
    rendered += st->frames;
    if (st->frames == 0 && s.position < limit) {
      status = ME_VOICE_FINISHED;  // nothing could be read before the limit: no way on
      break;
    }
  }
  if (filtered) {
    v->filter.y1 = st->y1;
    v->filter.y2 = st->y2;
  }
  return status;
}

}  // namespace

uint32_t me_voice_pan_factor(int32_t pan) {
  int64_t i = ((int64_t{pan} + kOne) * 500) >> 17;
  if (i < 0) i = 0;
  if (i > ME_PAN_TABLE_SIZE - 1) i = ME_PAN_TABLE_SIZE - 1;
  return kMePanTable[i];
}

const MeVoiceRenderOps* me_voice_select_render(const MeSampleFormat* wave, int outputChannels) {
  if (!wave || wave->channels != 1 || (outputChannels != 1 && outputChannels != 2)) return nullptr;
  const bool wide = SampleIs(*wave, 16, ME_ENCODING_SIGNED);
  if (!wide && !SampleIs(*wave, 8, ME_ENCODING_UNSIGNED)) return nullptr;
  if (outputChannels == 1) return wide ? &kS16Mono : &kU8Mono;
  return wide ? &kS16Stereo : &kU8Stereo;
}

int me_voice_prepare_render(MeVoice* v, const MeSampleFormat* output) {
  const MeWaveSample* wave = v->sample.wave;
  if (!wave || !output) return ME_E_VOICE_SAMPLE_FORMAT;
  const MeSampleFormat& f = wave->format;
  if (!SampleIs(f, 8, ME_ENCODING_UNSIGNED) && !SampleIs(f, 16, ME_ENCODING_SIGNED)) return ME_E_VOICE_SAMPLE_FORMAT;
  const MeVoiceRenderOps* ops = me_voice_select_render(&f, output->channels);
  if (!ops || output->rate == 0) return ME_E_VOICE_CHANNELS;
  v->render = ops;
  me_filter_set_rate(&v->filter, output->rate);
  const uint32_t previous = v->outputRate ? v->outputRate : f.rate;
  uint64_t ratio = (uint64_t{v->sample.pitchRatio} * previous) / output->rate;
  v->sample.pitchRatio = ratio > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(ratio);
  v->outputRate = output->rate;
  return 0;
}

int32_t me_voice_fetch(MeVoice* v, int32_t first, int32_t count) {
  MeVoiceSample& s = v->sample;
  const uint8_t* data = nullptr;
  int32_t got = 0;
  int status = s.wave && count > 0 ? me_wave_get_frames(s.wave, first, first + count - 1, &data, &got) : -1;
  int32_t usable = 0;
  if (data && (status == 0 || status == ME_E_WAVE_LAST_FRAMES) && got > 0) {
    usable = got;
    // At the wave's end the last frame given is the guard frame: it only partners the one before.
    if (got > count || first + got >= s.frameCount) usable = got - 1;
    if (usable > count) usable = count;
    if (usable < 0) usable = 0;
  }
  s.windowStart = first;
  s.windowEnd = first + usable;
  s.data = usable > 0 ? data : nullptr;
  return usable;
}

int me_voice_render_mono(MeVoice* v, const MeVoiceBlock* block, int needData, int looping) {
  MeVoiceGain& g = v->gain;
  const int32_t current = ClampGain(g.gain);
  const int32_t previous = (g.flags & ME_VOICE_GAIN_NO_RAMP) ? current : ClampGain(g.previousLeft);
  g.flags = static_cast<uint8_t>(g.flags & ~ME_VOICE_GAIN_NO_RAMP);
  MeRenderState st{};
  st.leftGain = previous;
  Ramp(previous, current, block->frames, &st.leftInc4, &st.leftInc1);
  int status = Drive(v, block, needData, looping, &st);
  g.previousLeft = current;
  return status;
}

int me_voice_render_stereo(MeVoice* v, const MeVoiceBlock* block, int needData, int looping) {
  MeVoiceGain& g = v->gain;
  const int32_t right = ClampGain((uint64_t{g.gain} * me_voice_pan_factor(g.pan)) >> 16);
  const int32_t left = ClampGain((uint64_t{g.gain} * me_voice_pan_factor(-g.pan)) >> 16);
  const bool jump = (g.flags & ME_VOICE_GAIN_NO_RAMP) != 0;
  const int32_t previousLeft = jump ? left : ClampGain(g.previousLeft);
  const int32_t previousRight = jump ? right : ClampGain(g.previousRight);
  g.flags = static_cast<uint8_t>(g.flags & ~ME_VOICE_GAIN_NO_RAMP);
  MeRenderState st{};
  st.leftGain = previousLeft;
  st.rightGain = previousRight;
  Ramp(previousLeft, left, block->frames, &st.leftInc4, &st.leftInc1);
  Ramp(previousRight, right, block->frames, &st.rightInc4, &st.rightInc1);
  int status = Drive(v, block, needData, looping, &st);
  g.previousLeft = left;
  g.previousRight = right;
  return status;
}
