// One loop body shared by the eight loops through compile-time switches, so that each loop is
// straight-line code for its sample width, filter and output layout.
#include "sound/engine/voice/MeRenderLoops.h"

namespace {

template <bool Wide>
inline int32_t Interpolate(const uint8_t* data, uint32_t phase) {
  const uint32_t i = phase >> 16;
  const uint32_t f = phase & 0xFFFF;
  if constexpr (Wide) {
    const auto* s = reinterpret_cast<const int16_t*>(data);
    const int32_t a = s[i];
    return a + ((static_cast<int32_t>(f >> 1) * (s[i + 1] - a)) >> 15);
  } else {
    const int32_t a = data[i];
    return a + ((static_cast<int32_t>(f) * (data[i + 1] - a)) >> 16) - 128;
  }
}

struct Filter {
  int64_t a0, b1, b2;
  int64_t y1, y2;

  // y = a0 x - b1 y1 - b2 y2 with the state scaled by 2^10. The terms are whole 64-bit products,
  // rounded once: cutting them down to fit 32 bits first leaves limit cycles at high resonance.
  // The state saturates at the 32-bit range.
  inline int32_t Run(int32_t x) {
    const int64_t known = (a0 * x) * 1024 - b2 * y2;  // off the feedback path through y1
    int64_t y = (known - b1 * y1) >> 16;
    if (__builtin_expect(static_cast<uint64_t>(y - INT32_MIN) > UINT32_MAX, 0)) y = y < 0 ? INT32_MIN : INT32_MAX;
    y2 = y1;
    y1 = y;
    return static_cast<int32_t>(y);
  }
};

template <bool Wide, bool Filtered>
inline int32_t Sample(const uint8_t* data, uint32_t phase, Filter& filter) {
  int32_t x = Interpolate<Wide>(data, phase);
  if constexpr (Filtered) {
    if constexpr (!Wide) x *= 256;
    return filter.Run(x);
  } else {
    return x;
  }
}

// The sample times a 0..0xFFFF gain on the 24-bit mix scale.
template <bool Wide, bool Filtered>
inline int32_t Scaled(int32_t x, int32_t gain) {
  if constexpr (Filtered) {
    return static_cast<int32_t>((int64_t{x >> 10} * (gain >> 2)) >> 6);
  } else if constexpr (Wide) {
    return (gain * x) >> 8;
  } else {
    return gain * x;
  }
}

template <bool Wide, bool Filtered, bool Stereo>
inline void Frame(const uint8_t* data, uint32_t& phase, uint32_t step, int32_t*& out, int32_t gl, int32_t gr,
                  Filter& filter) {
  const int32_t x = Sample<Wide, Filtered>(data, phase, filter);
  out[0] += Scaled<Wide, Filtered>(x, gl);
  if constexpr (Stereo) {
    out[1] += Scaled<Wide, Filtered>(x, gr);
    out += 2;
  } else {
    out += 1;
  }
  phase += step;
}

template <bool Wide, bool Filtered, bool Stereo>
void Render(MeRenderState* st) {
  const uint8_t* data = st->data;
  const uint32_t step = st->step ? st->step : 1;
  const uint32_t end = static_cast<uint32_t>(st->loopEnd) << 16;
  uint32_t phase = st->phase;
  int32_t* out = st->out;
  int32_t gl = st->leftGain, gr = st->rightGain;
  Filter filter{st->a0, st->b1, st->b2, st->y1, st->y2};
  int32_t wanted = st->frames;
  int32_t done = 0;

  while (done < wanted) {
    // Frames whose base frame lies before the loop end.
    uint32_t n = 0;
    if (phase < end) n = (end + step - phase - 1) / step;
    if (n > static_cast<uint32_t>(wanted - done)) n = static_cast<uint32_t>(wanted - done);

    for (uint32_t g = n >> 2; g > 0; --g) {
      Frame<Wide, Filtered, Stereo>(data, phase, step, out, gl, gr, filter);
      Frame<Wide, Filtered, Stereo>(data, phase, step, out, gl, gr, filter);
      Frame<Wide, Filtered, Stereo>(data, phase, step, out, gl, gr, filter);
      Frame<Wide, Filtered, Stereo>(data, phase, step, out, gl, gr, filter);
      gl += st->leftInc4;
      if constexpr (Stereo) gr += st->rightInc4;
    }
    for (uint32_t t = n & 3; t > 0; --t) {
      Frame<Wide, Filtered, Stereo>(data, phase, step, out, gl, gr, filter);
      gl += st->leftInc1;
      if constexpr (Stereo) gr += st->rightInc1;
    }
    done += static_cast<int32_t>(n);
    if (done >= wanted) break;
    if (st->loopLength == 0 || st->loopLength > end) break;
    // Back by whole loops until the phase lies before the loop end again.
    while (phase >= end) phase -= st->loopLength;
  }

  st->phase = phase;
  st->out = out;
  st->leftGain = gl;
  st->rightGain = gr;
  st->y1 = static_cast<int32_t>(filter.y1);
  st->y2 = static_cast<int32_t>(filter.y2);
  st->frames = done;
}

}  // namespace

void me_render_u8_mono(MeRenderState* s) { Render<false, false, false>(s); }
void me_render_s16_mono(MeRenderState* s) { Render<true, false, false>(s); }
void me_render_u8_stereo(MeRenderState* s) { Render<false, false, true>(s); }
void me_render_s16_stereo(MeRenderState* s) { Render<true, false, true>(s); }
void me_render_u8_filter_mono(MeRenderState* s) { Render<false, true, false>(s); }
void me_render_s16_filter_mono(MeRenderState* s) { Render<true, true, false>(s); }
void me_render_u8_filter_stereo(MeRenderState* s) { Render<false, true, true>(s); }
void me_render_s16_filter_stereo(MeRenderState* s) { Render<true, true, true>(s); }
