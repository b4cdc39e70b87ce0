/*
 * Connects the mixer to the host's audio output. me_sink_attach obtains the host player and stores
 * its format, me_sink_attach_mixer sizes the mixer for that format, and me_sink_start opens the
 * stream; the later steps refuse to run before the earlier ones have. The host's fill then enters
 * through me_render, which takes the engine lock and pulls the mixer through me_sink_render. The
 * stored formats, the mixer and the open flag are shared by all of this, so formats and mixer are
 * changed only with the stream closed.
 */
#include "sound/engine/output/MeAudioSink.h"

#include "sound/engine/framework/MeEngine.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/io/MePort.h"
#include "sound/engine/output/MeMixer.h"
#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/util/MeStatus.h"

namespace {

MePortAudioFormat ToPort(const MeSampleFormat& f) {
  return MePortAudioFormat{f.encoding, f.bits, f.channels, int32_t(f.rate >> 16)};
}

// A field that does not fit the engine's record becomes 0. The rate must be below 0x10000 to fit
// 16.16: 44100 becomes 44100 << 16, while 96000 becomes 0.
MeSampleFormat FromPort(const MePortAudioFormat& f) {
  MeSampleFormat out{};
  out.encoding = static_cast<uint8_t>(f.kind >= 1 && f.kind <= 3 ? f.kind : 0);
  out.bits = static_cast<uint8_t>(f.bits > 0 && f.bits <= 255 ? f.bits : 0);
  out.channels = static_cast<uint8_t>(f.channels > 0 && f.channels <= 255 ? f.channels : 0);
  out.rate = f.rate > 0 && f.rate < 0x10000 ? uint32_t(f.rate) << 16 : 0;
  return out;
}

int OpenStream(MeAudioSink* s) {
  const int port = me_port_audio_open(s->host, nullptr, s);
  if (port != ME_PORT_OK) return me_port_status_to_engine(port);
  s->open = 1;
  return ME_OK;
}

void CloseStream(MeAudioSink* s) {
  if (!s->open) return;
  me_port_audio_close(s->host);
  s->open = 0;
}

int ConfigureMixer(MeAudioSink* s, int32_t* frames) {
  // Ten milliseconds of the first output: 44100 Hz gives 441 frames, 22050 Hz gives 220. A rate of
  // 0 would give a quantum of 0, which the mixer refuses, so the floor is 1.
  int32_t quantum = s->formats ? int32_t(s->formats[0].rate / (100u << 16)) : 0;
  if (quantum <= 0) quantum = 1;
  const int status = me_mixer_configure(s->mixer, s->formats, s->outputCount, &quantum);
  if (frames) *frames = quantum;
  return status;
}

}  // namespace

MeAudioSink* me_sink_new(MeEngine* engine, void* port) {
  auto* s = static_cast<MeAudioSink*>(me_alloc(sizeof(MeAudioSink), 1));
  if (!s) return nullptr;
  *s = MeAudioSink{};
  s->engine = engine;
  s->port = port;
  return s;
}

void me_sink_free(MeAudioSink* s) {
  if (!s) return;
  // Closing the stream needs the host handle, so it comes before the detach. The mixer is not
  // owned here and is left alone.
  me_sink_stop(s);
  if (s->host) me_port_audio_detach(s->host);
  me_free(s->formats);
  me_free(s);
}

int me_sink_attach(MeAudioSink* s) {
  if (!s) return ME_E_NULL;
  void* host = me_port_audio_attach(s->port);
  if (!host) return ME_E_NO_HOST;
  // Stored before the format query, so that me_sink_free still detaches the host when the query
  // fails.
  s->host = host;
  MePortAudioFormat f{};
  const int port = me_port_audio_get_format(host, &f);
  if (port != ME_PORT_OK) return me_port_status_to_engine(port);
  const MeSampleFormat format = FromPort(f);
  return me_sink_set_formats(s, &format, 1, nullptr);
}

int me_sink_set_formats(MeAudioSink* s, const MeSampleFormat* formats, int32_t count, int32_t* frames) {
  if (!s || !formats) return ME_E_NULL;
  if (count <= 0) return ME_E_BAD_ARG;
  for (int32_t i = 0; i < count; ++i) {
    const MePortAudioFormat f = ToPort(formats[i]);
    if (!me_port_audio_is_format_supported(s->host, &f)) return ME_E_FORMAT;
  }
  // The copy is made before anything is torn down: a refused format or a failed allocation leaves
  // the old formats and an open stream as they were.
  auto* copy = static_cast<MeSampleFormat*>(me_alloc(sizeof(MeSampleFormat) * size_t(count), 1));
  if (!copy) return ME_E_NO_MEMORY;
  for (int32_t i = 0; i < count; ++i) copy[i] = formats[i];
  const bool wasOpen = s->open != 0;
  CloseStream(s);
  me_free(s->formats);
  s->formats = copy;
  s->outputCount = count;
  int status = s->mixer ? ConfigureMixer(s, frames) : ME_OK;
  // Reopens only what was open before; when the mixer rejects the formats the stream stays closed.
  if (wasOpen && status == ME_OK) status = OpenStream(s);
  return status;
}

int me_sink_attach_mixer(MeAudioSink* s, MeMixer* mixer) {
  if (!s || !mixer) return ME_E_NULL;
  if (!s->host || !s->formats) return ME_E_NOT_READY;
  if (s->open) return ME_E_BUSY;
  s->mixer = mixer;
  // The mixer becomes ready here only if its voice manager is already set.
  return ConfigureMixer(s, nullptr);
}

void me_sink_detach_mixer(MeAudioSink* s) {
  if (!s) return;
  me_sink_stop(s);
  s->mixer = nullptr;
}

int me_sink_start(MeAudioSink* s) {
  if (!s) return ME_E_NULL;
  if (!s->host || !s->mixer) return ME_E_NOT_READY;
  if (s->open) return ME_E_ALREADY_OPEN;
  return OpenStream(s);
}

int me_sink_stop(MeAudioSink* s) {
  if (!s) return ME_E_NULL;
  CloseStream(s);
  return ME_OK;
}

int me_sink_get_format(const MeAudioSink* s, int32_t index, MeSampleFormat* out) {
  if (!s || !s->host || !s->formats) return ME_E_NOT_READY;
  if (index < 0 || index >= s->outputCount) return ME_E_BAD_ARG;
  if (!out) return ME_E_NULL;
  *out = s->formats[index];
  return ME_OK;
}

int me_sink_render(MeAudioSink* s, void** buffers, int32_t count, int32_t frames) {
  if (!s || !s->mixer) return ME_E_NOT_READY;
  if (frames < 0) return ME_E_BAD_ARG;
  MeMixBuffers request{s->formats, count, frames, buffers};
  return me_mixer_pull(s->mixer, &request);
}

int me_render(MeAudioSink* s, void* buffer, int32_t frames) {
  if (!s || !buffer || frames <= 0) return ME_E_NULL;
  me_engine_lock(s->engine);
  void* buffers[1] = {buffer};
  int status = me_sink_render(s, buffers, 1, frames);
  if (status != ME_OK && s->formats) {
    // Silence is the midpoint of the sample range, which is 0x80 for unsigned 8-bit. For 441
    // frames of 16-bit stereo the fill is 441 x 2 x 2 = 1764 bytes.
    const MeSampleFormat& f = s->formats[0];
    const int fill = f.bits == 8 && f.encoding == ME_ENCODING_UNSIGNED ? 0x80 : 0;
    me_mem_fill(buffer, fill, size_t(frames) * (f.bits / 8) * f.channels);
  }
  me_engine_unlock(s->engine);
  return status;
}
