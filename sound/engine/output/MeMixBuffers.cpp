/*
 * Rounds sample widths up to 1, 2 or 4 bytes, so 24-bit stereo takes 8.
 */
#include "sound/engine/output/MeMixBuffers.h"

int32_t me_format_frame_bytes(const MeSampleFormat* f) {
  if (!f) return 0;
  if (f->bits <= 8) return f->channels;
  if (f->bits <= 16) return f->channels * 2;
  return f->channels * 4;
}
