// The sound card through ALSA: a blocking PCM with a device buffer of about 20 ms, so that the
// players' own short rings keep their latency.
#include <alsa/asoundlib.h>

#include "platform/audio/WaveOutBackend.h"

namespace plat {

namespace {

constexpr unsigned kDeviceLatencyUs = 20000;

struct AlsaDevice {
  snd_pcm_t* pcm;
  uint32_t blockAlign;
};

void* AlsaOpen(const char* device, const WaveFormat& format) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, device && *device ? device : "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
    return nullptr;
  }
  snd_pcm_format_t sampleFormat =
      format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  if (snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels,
                         format.sampleRate, 1, kDeviceLatencyUs) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  auto* dev = static_cast<AlsaDevice*>(calloc(1, sizeof(AlsaDevice)));
  if (!dev) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  dev->pcm = pcm;
  dev->blockAlign = format.blockAlign;
  return dev;
}

long AlsaPlay(void* state, const uint8_t* data, size_t bytes) {
  auto* dev = static_cast<AlsaDevice*>(state);
  snd_pcm_uframes_t frames = bytes / dev->blockAlign;
  snd_pcm_uframes_t done = 0;
  while (done < frames) {
    snd_pcm_sframes_t n = snd_pcm_writei(dev->pcm, data + done * dev->blockAlign, frames - done);
    if (n == -EAGAIN) continue;
    if (n < 0) {
      // An underrun (after a pause or a starved ring) or a suspend: start the device again.
      if (snd_pcm_recover(dev->pcm, static_cast<int>(n), 1) < 0) return -1;
      continue;
    }
    done += static_cast<snd_pcm_uframes_t>(n);
  }
  return static_cast<long>(done * dev->blockAlign);
}

void AlsaFlush(void* state) {
  auto* dev = static_cast<AlsaDevice*>(state);
  snd_pcm_drop(dev->pcm);
  snd_pcm_prepare(dev->pcm);
}

void AlsaClose(void* state) {
  auto* dev = static_cast<AlsaDevice*>(state);
  snd_pcm_close(dev->pcm);
  free(dev);
}

bool AlsaInit(WaveOutBackend* impl) {
  impl->open = AlsaOpen;
  impl->play = AlsaPlay;
  impl->flush = AlsaFlush;
  impl->close = AlsaClose;
  impl->chunkMs = 5;
  return true;
}

}  // namespace

const WaveOutBootstrap kAlsaWaveOut = {"alsa", "The sound card through ALSA", AlsaInit};

}  // namespace plat
