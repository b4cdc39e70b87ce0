/*
 * Maps a linear progress to an eased one by scaling per mille to 0..1, applying the curve and
 * scaling back.
 */
#include "ui/popups/DialogEasing.h"

#include <cmath>

namespace {

constexpr float kPeriod = 0.3f;
constexpr float kShift = kPeriod / 4.0f;
constexpr float kTwoPi = 6.2831855f;

// The quarter-period shift makes the wave -1 at u = 0, so elastic-out starts at 1 * -1 + 1 = 0.
float ElasticWave(float u) { return std::sin((u - kShift) * kTwoPi / kPeriod); }

bool Ease(int kind, float t, float* out) {
  switch (kind) {
    case YDE_CUBIC_IN: *out = t * t * t; return true;
    case YDE_CUBIC_OUT: *out = std::cbrt(t); return true;
    case YDE_CUBIC_IN_OUT: {
      float u = 2.0f * t;
      if (u < 1.0f) {
        *out = u * u * u / 2.0f;
      } else {
        // The second half mirrors the first: 750 gives u = 1.5, v = -0.5 and 0.9375, which
        // EaseDialogProgress cuts to 937.
        float v = u - 2.0f;
        *out = (v * v * v + 2.0f) / 2.0f;
      }
      return true;
    }
    case YDE_ELASTIC_IN: {
      float u = t - 1.0f;
      *out = -std::exp2(10.0f * u) * ElasticWave(u);
      return true;
    }
    case YDE_ELASTIC_OUT: *out = std::exp2(-10.0f * t) * ElasticWave(t) + 1.0f; return true;
    case YDE_ELASTIC_IN_OUT: {
      float u = 2.0f * t - 1.0f;
      if (u < 0.0f) {
        *out = -0.5f * std::exp2(10.0f * u) * ElasticWave(u);
      } else {
        *out = std::exp2(-10.0f * u) * ElasticWave(u) * 0.5f + 1.0f;
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace

int EaseDialogProgress(int kind, int perMille) {
  if (perMille <= 0 || perMille >= 1000) return perMille;
  float eased = 0.0f;
  if (!Ease(kind, static_cast<float>(perMille) / 1000.0f, &eased)) return perMille;
  return static_cast<int>(1000.0f * eased);  // toward zero
}
