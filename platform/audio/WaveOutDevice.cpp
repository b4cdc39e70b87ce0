/*
 * Plays the caller's buffers through a backend, with one feeding thread per device. Write appends
 * a prepared buffer to a linked list, Feed hands the head to the backend's play piece by piece,
 * and ReturnHead takes it off the list and posts its done message. One lock guards the list and
 * the state flags, and one condition announces their changes both ways: to the feeder when there
 * is work, to Reset when a play has ended. The lock is released during a play, so callers can
 * write, pause or reset while the backend blocks.
 */
#include "platform/audio/WaveOutDevice.h"

#include <new>

#include "platform/audio/WaveOutBackend.h"
#include "platform/audio/WaveOutSetting.h"

namespace plat {

// Arguments that do not fit their fields give an all-zero format, which IsValidPcmFormat rejects
// by its channel count. 2 channels of 16 bits at 44100 Hz give 2 x 16 / 8 = 4 bytes per frame and
// 176400 bytes per second.
WaveFormat MakePcmFormat(int channels, int bits, int rate) {
  WaveFormat f{};
  if (channels <= 0 || channels > 0xFFFF || bits <= 0 || bits > 0xFFFF || rate <= 0) return f;
  f.channels = static_cast<uint16_t>(channels);
  f.bitsPerSample = static_cast<uint16_t>(bits);
  f.sampleRate = static_cast<uint32_t>(rate);
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = f.sampleRate * f.blockAlign;
  return f;
}

bool IsValidPcmFormat(const WaveFormat& f) {
  if (f.channels < 1 || f.channels > 8) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  if (f.sampleRate < 1 || f.sampleRate > 768000) return false;
  if (f.blockAlign != f.channels * f.bitsPerSample / 8) return false;
  // The limits above keep this product within 768000 x 16 = 12288000, so it cannot wrap.
  return f.avgBytesPerSec == f.sampleRate * f.blockAlign;
}

WaveOutDevice* WaveOutDevice::Open(const WaveFormat& format, WaveMessageQueue* doneTo,
                                   uintptr_t instance) {
  char setting[4096];
  if (!GetWaveOutSetting(setting, sizeof setting)) return nullptr;
  return OpenSetting(setting, format, doneTo, instance);
}

WaveOutDevice* WaveOutDevice::OpenSetting(const char* setting, const WaveFormat& format,
                                          WaveMessageQueue* doneTo, uintptr_t instance) {
  if (!doneTo || !IsValidPcmFormat(format)) return nullptr;
  char device[4096];
  const WaveOutBootstrap* boot = FindWaveOutBackend(setting, device, sizeof device);
  if (!boot) return nullptr;
  const WaveOutBackend* backend = WaveOutBackendTable(boot);
  if (!backend) return nullptr;

  void* state = backend->open(device, format);
  if (!state) return nullptr;
  // The open state has to be closed on each failure from here on: by hand while there is no
  // object, by the destructor once there is one.
  auto* dev = new (std::nothrow) WaveOutDevice(backend, state, format, doneTo, instance);
  if (!dev) {
    backend->close(state);
    return nullptr;
  }
  if (pthread_create(&dev->m_thread, nullptr, ThreadMain, dev) != 0) {
    delete dev;  // closes the backend
    return nullptr;
  }
  return dev;
}

WaveOutDevice::WaveOutDevice(const WaveOutBackend* backend, void* state, const WaveFormat& format,
                             WaveMessageQueue* doneTo, uintptr_t instance)
    : m_backend(backend), m_state(state), m_format(format), m_doneTo(doneTo), m_instance(instance) {
  // At 44100 Hz a chunk of 10 ms is 441 frames, or 1764 bytes with 4-byte frames. A low rate can
  // round down to 0 frames, which would mean whole buffers, so it is raised to one frame.
  size_t frames =
      backend->chunkMs ? format.sampleRate * static_cast<size_t>(backend->chunkMs) / 1000 : 0;
  if (backend->chunkMs && frames == 0) frames = 1;
  m_chunkBytes = frames * format.blockAlign;  // 0: whole buffers
  pthread_mutex_init(&m_lock, nullptr);
  pthread_cond_init(&m_changed, nullptr);
}

WaveOutDevice::~WaveOutDevice() {
  m_backend->close(m_state);
  pthread_cond_destroy(&m_changed);
  pthread_mutex_destroy(&m_lock);
}

bool WaveOutDevice::Prepare(WaveBuffer* buffer) {
  if (!buffer || !buffer->data || buffer->length == 0 || buffer->length % m_format.blockAlign) {
    return false;
  }
  pthread_mutex_lock(&m_lock);
  // The flags are read even on the first Prepare, so a new buffer must come with them zeroed. The
  // lock is needed because the feeder clears the queued flag from its own thread.
  bool ok = !(buffer->flags & kWaveBufferQueued);
  if (ok) {
    buffer->capacity = buffer->length;
    buffer->flags = kWaveBufferPrepared;
    buffer->next = nullptr;
  }
  pthread_mutex_unlock(&m_lock);
  return ok;
}

bool WaveOutDevice::Unprepare(WaveBuffer* buffer) {
  if (!buffer) return false;
  pthread_mutex_lock(&m_lock);
  bool ok = !(buffer->flags & kWaveBufferQueued);
  if (ok) buffer->flags = 0;
  pthread_mutex_unlock(&m_lock);
  return ok;
}

bool WaveOutDevice::Write(WaveBuffer* buffer) {
  if (!buffer) return false;
  pthread_mutex_lock(&m_lock);
  // Comparing the whole flag word covers two cases at once: 0 is not prepared, and 3 is prepared
  // but still queued.
  bool ok = !m_failed && buffer->flags == kWaveBufferPrepared && buffer->length > 0 &&
            buffer->length <= buffer->capacity && buffer->length % m_format.blockAlign == 0;
  if (ok) {
    buffer->flags |= kWaveBufferQueued;
    buffer->writtenUser = buffer->user;
    buffer->next = nullptr;
    if (m_tail) {
      m_tail->next = buffer;
    } else {
      m_head = buffer;
    }
    m_tail = buffer;
    ++m_queued;
    pthread_cond_broadcast(&m_changed);
  }
  pthread_mutex_unlock(&m_lock);
  return ok;
}

// Cuts the current play short; the feeder then waits with m_offset kept, so Restart goes on with
// the first byte not yet taken.
bool WaveOutDevice::Pause() {
  pthread_mutex_lock(&m_lock);
  m_paused = true;
  if (m_backend->interrupt) m_backend->interrupt(m_state);
  pthread_mutex_unlock(&m_lock);
  return true;
}

bool WaveOutDevice::Restart() {
  pthread_mutex_lock(&m_lock);
  m_paused = false;
  pthread_cond_broadcast(&m_changed);
  pthread_mutex_unlock(&m_lock);
  return true;
}

// Needs a non-empty queue. Posting under the lock keeps the messages in queue order, and nothing
// reads the buffer after the Post, since its owner may reuse it from then on.
void WaveOutDevice::ReturnHead() {
  WaveBuffer* buffer = m_head;
  m_head = buffer->next;
  if (!m_head) m_tail = nullptr;
  buffer->next = nullptr;
  buffer->flags &= ~kWaveBufferQueued;
  --m_queued;
  m_offset = 0;
  m_doneTo->Post({kWaveMsgDone, buffer, buffer->writtenUser, m_instance});
}

bool WaveOutDevice::Reset() {
  pthread_mutex_lock(&m_lock);
  // Stops the feeder from starting another play when the current one ends, so flush runs with no
  // play in progress. A buffer that another thread writes during the wait is handed back too.
  m_resetting = true;
  if (m_backend->interrupt) m_backend->interrupt(m_state);
  // The feeder may be inside a play that reads the head's memory: it must be out first.
  while (m_inPlay) pthread_cond_wait(&m_changed, &m_lock);
  if (m_backend->flush) m_backend->flush(m_state);
  while (m_head) ReturnHead();
  m_resetting = false;
  pthread_cond_broadcast(&m_changed);
  pthread_mutex_unlock(&m_lock);
  return true;
}

// The reset comes first because Feed leaves on m_closing without returning what is queued. The
// join must precede the delete, as the feeder uses the lock and the backend state until it ends.
// No other call may be running or follow.
void WaveOutDevice::Close() {
  Reset();
  pthread_mutex_lock(&m_lock);
  m_closing = true;
  if (m_backend->interrupt) m_backend->interrupt(m_state);
  pthread_cond_broadcast(&m_changed);
  pthread_mutex_unlock(&m_lock);
  pthread_join(m_thread, nullptr);
  delete this;
}

size_t WaveOutDevice::QueuedCount() const {
  pthread_mutex_lock(&m_lock);
  size_t n = m_queued;
  pthread_mutex_unlock(&m_lock);
  return n;
}

void* WaveOutDevice::ThreadMain(void* self) {
  static_cast<WaveOutDevice*>(self)->Feed();
  return nullptr;
}

void WaveOutDevice::Feed() {
  pthread_mutex_lock(&m_lock);
  for (;;) {
    // m_closing is tested first so that a paused or idle device can still end.
    while (!m_closing && (m_paused || m_resetting || !m_head)) {
      pthread_cond_wait(&m_changed, &m_lock);
    }
    if (m_closing) break;
    WaveBuffer* buffer = m_head;
    size_t bytes = buffer->length - m_offset;
    // With chunks of 1764 bytes, a buffer of 4000 goes out as 1764, 1764 and 472.
    if (m_chunkBytes && bytes > m_chunkBytes) bytes = m_chunkBytes;
    const uint8_t* data = buffer->data + m_offset;
    // Set before the lock is released, so a Reset that gets the lock during the play knows the
    // head's memory is still being read.
    m_inPlay = true;
    pthread_mutex_unlock(&m_lock);
    long taken = m_backend->play(m_state, data, bytes);
    pthread_mutex_lock(&m_lock);
    m_inPlay = false;
    pthread_cond_broadcast(&m_changed);
    // A reset that waited for this play has the head already, or will take it now.
    if (m_resetting || m_head != buffer) continue;
    if (taken < 0) {
      // A failed device plays nothing more: hand everything back so no caller waits forever.
      m_failed = true;
      while (m_head) ReturnHead();
      continue;
    }
    if (static_cast<size_t>(taken) > bytes) taken = static_cast<long>(bytes);
    // A short or zero count leaves the buffer at the head, and the next turn continues after the
    // bytes taken.
    m_offset += static_cast<uint32_t>(taken);
    if (m_offset >= buffer->length) ReturnHead();
  }
  pthread_mutex_unlock(&m_lock);
}

}  // namespace plat
