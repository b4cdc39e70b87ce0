// The voice's inner loops: linear interpolation at a 16.16 step through one window of sample
// data, an optional two-pole low-pass, and a gain ramped once per four frames, added into 32-bit
// mix words (24-bit scale). Integer adds, multiplies and shifts only; nothing is called out.
#pragma once

#include <cstdint>

struct MeRenderState {
  const uint8_t* data;  // frame 0 of the window
  uint32_t phase;       // 16.16 frames from the window start
  int32_t* out;         // mix words, left/right interleaved for stereo
  int32_t leftGain;     // 0..0xFFFF (the only gain of mono loops)
  uint32_t step;        // 16.16
  int32_t frames;       // in: frames wanted; out: frames rendered
  int32_t leftInc4;     // gain increment per group of four frames
  int32_t leftInc1;     // per frame, in the tail
  int32_t y1;           // filter state, samples x 2^10
  int32_t a0;           // filter coefficients, 16.16
  int32_t b1;
  int32_t b2;
  int32_t y2;
  int32_t rightGain;
  int32_t rightInc4;
  int32_t rightInc1;
  int32_t loopEnd;      // frames from the window start: no base frame at or past it is read
  uint32_t loopLength;  // 16.16; 0: stop at the loop end instead of wrapping
};

using MeRenderLoop = void (*)(MeRenderState* state);

void me_render_u8_mono(MeRenderState* state);
void me_render_s16_mono(MeRenderState* state);
void me_render_u8_stereo(MeRenderState* state);
void me_render_s16_stereo(MeRenderState* state);
void me_render_u8_filter_mono(MeRenderState* state);
void me_render_s16_filter_mono(MeRenderState* state);
void me_render_u8_filter_stereo(MeRenderState* state);
void me_render_s16_filter_stereo(MeRenderState* state);
