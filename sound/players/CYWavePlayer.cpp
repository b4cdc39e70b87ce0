#include "sound/players/CYWavePlayer.h"

#include <new>

#include "base/core/Memory.h"
#include "base/threads/CYThread.h"
#include "base/threads/PostedCallback.h"
#include "platform/audio/WaveMessageQueue.h"
#include "platform/audio/WaveOutDevice.h"

YIMPLEMENT_CLASS(CYWavePlayer, CYObject)

namespace {

constexpr uint32_t kRingEmpty = 0;
constexpr uint32_t kRingFilled = 1;
constexpr uint32_t kRingQueued = 3;
constexpr uint32_t kNoticeDelayMs = 50;
// A buffer larger than this is refused: the device's lengths are 32-bit and nothing needs more.
constexpr uint64_t kMaxBufferBytes = 64u * 1024u * 1024u;

// Holds the player's lock for one scope.
class PlayerLock {
 public:
  explicit PlayerLock(YHANDLE lock) : m_lock(lock) { MutexLock(m_lock); }
  ~PlayerLock() { MutexUnlock(m_lock); }
  PlayerLock(const PlayerLock&) = delete;
  PlayerLock& operator=(const PlayerLock&) = delete;

 private:
  YHANDLE m_lock;
};

}  // namespace

// Waits for the device's messages and hands them to its player.
class CYWaveThread : public CYThread {
 public:
  CYWaveThread(CYWavePlayer* player, plat::WaveMessageQueue* queue)
      : m_player(player), m_queue(queue) {}
  ~CYWaveThread() override { Kill(); }

  int Run() override {
    plat::WaveMessage msg;
    while (m_queue->Get(&msg)) {
      if (msg.id == plat::kWaveMsgDone) m_player->HandleDone(msg.buffer, msg.user);
    }
    return 0;
  }

 private:
  CYWavePlayer* m_player;
  plat::WaveMessageQueue* m_queue;
};

struct CYWavePlayer::RingSlot {
  plat::WaveBuffer buffer;  // buffer.user: m_resetCount when it was last written
  uint32_t ring;            // kRingEmpty, kRingFilled or kRingQueued
};

// One allocation: the fixed part, then the sample memory of every buffer.
struct CYWavePlayer::StateBlock {
  plat::WaveOutDevice* device;
  plat::WaveMessageQueue* queue;
  CYWaveThread* thread;
  int bufferCount;
  int framesPerBuffer;
  int ringIndex;
  uint32_t bytesPerBuffer;
  RingSlot slots[kMaxBuffers];

  uint8_t* Samples(int i) {
    return reinterpret_cast<uint8_t*>(this + 1) + static_cast<size_t>(i) * bytesPerBuffer;
  }
};

CYWavePlayer::CYWavePlayer() : m_lock(MutexCreate()) { RegisterWavePlayer(&m_link, this); }

CYWavePlayer::~CYWavePlayer() {
  // First, so that nothing posted from now on or still pending reaches anyone.
  UnregisterWavePlayer(&m_link);
  SetObserver(nullptr);
  Close();
  if (m_lock) HandleClose(m_lock);
}

void CYWavePlayer::LockPlayer() const { MutexLock(m_lock); }
void CYWavePlayer::UnlockPlayer() const { MutexUnlock(m_lock); }

void CYWavePlayer::SetObserver(CYWaveObserver* observer) {
  PlayerLock hold(m_lock);
  m_observer = observer;
}

int64_t CYWavePlayer::GetPositionMs() const {
  PlayerLock hold(m_lock);
  return m_playedFrames * 1000 / m_rate;
}

int CYWavePlayer::GetState() const {
  PlayerLock hold(m_lock);
  return m_state;
}

bool CYWavePlayer::IsOpen() const {
  PlayerLock hold(m_lock);
  return m_block != nullptr;
}

int CYWavePlayer::GetBufferCount() const {
  PlayerLock hold(m_lock);
  return m_block ? m_block->bufferCount : 0;
}

int CYWavePlayer::GetFramesPerBuffer() const {
  PlayerLock hold(m_lock);
  return m_block ? m_block->framesPerBuffer : 0;
}

int CYWavePlayer::PostNotice(int code, uint32_t delayMs, uintptr_t tag, bool always) {
  if (!always) {
    PlayerLock hold(m_lock);
    if (!m_observer) return 0;
  }
  // The record names the player by its registry id, never by its address.
  return PostUiCallback(reinterpret_cast<void*>(static_cast<uintptr_t>(m_link.id)),
                        static_cast<uintptr_t>(code), tag, NoticeArrived, delayMs);
}

void CYWavePlayer::NoticeArrived(void* target, uintptr_t code, uintptr_t tag) {
  CYWavePlayer* player = FindWavePlayer(reinterpret_cast<uintptr_t>(target));
  if (player) player->DeliverNotice(static_cast<int>(code), tag);
}

void CYWavePlayer::DeliverNotice(int code, uintptr_t) {
  CYWaveObserver* observer;
  {
    PlayerLock hold(m_lock);
    observer = m_observer;
  }
  // Called without the lock: the observer's work must not hold up the wave thread's filling.
  if (!observer) return;
  switch (code) {
    case kWaveNoticeOpened: observer->OnWaveOpened(this); break;
    case kWaveNoticePosition: observer->OnWavePosition(this); break;
    case kWaveNoticeStopped: observer->OnWaveStopped(this); break;
    case kWaveNoticeClosed: observer->OnWaveClosed(this); break;
    case kWaveNoticeFinished: observer->OnWaveFinished(this); break;
    default: break;
  }
}

int CYWavePlayer::OpenDefault(int channels, int bits, int rate) {
  return Open(channels, bits, rate, 3, rate / 10);
}

int CYWavePlayer::Open(int channels, int bits, int rate, int bufferCount, int framesPerBuffer) {
  if (!m_lock) return 0;
  // This class's own: a subclass's Close releases more than the device (the MIDI players'
  // engine, which they open before the device).
  CYWavePlayer::Close();
  if (channels <= 0 || bits <= 0 || rate <= 0 || framesPerBuffer <= 0) return 0;
  const int bytesPerFrame = channels * bits / 8;
  if (bytesPerFrame <= 0 || channels > 0xFFFF || bits > 0xFFFF) return 0;
  if (bufferCount < kMinBuffers) bufferCount = kMinBuffers;
  if (bufferCount > kMaxBuffers) bufferCount = kMaxBuffers;
  const uint64_t bytesPerBuffer =
      static_cast<uint64_t>(framesPerBuffer) * static_cast<uint64_t>(bytesPerFrame);
  if (bytesPerBuffer > kMaxBufferBytes) return 0;

  const size_t size = sizeof(StateBlock) + static_cast<size_t>(bytesPerBuffer) * bufferCount;
  auto* block = static_cast<StateBlock*>(MemAlloc(size));
  if (!block) return 0;
  MemZero(block, sizeof(StateBlock));
  block->bufferCount = bufferCount;
  block->framesPerBuffer = framesPerBuffer;
  block->bytesPerBuffer = static_cast<uint32_t>(bytesPerBuffer);

  {
    PlayerLock hold(m_lock);
    m_channels = channels;
    m_bits = bits;
    m_rate = rate;
    m_bytesPerFrame = bytesPerFrame;
    m_playedFrames = 0;
    m_state = kWaveStopped;
    m_nextMarkMs = 0;
    m_block = block;
  }
  // Failures tear down without the lock held, as Close does.
  block->queue = new (std::nothrow) plat::WaveMessageQueue;
  if (block->queue) block->thread = new CYWaveThread(this, block->queue);
  if (!block->thread || !block->thread->Start(0, 0)) {
    TearDown();
    return 0;
  }
  bool prepared;
  {
    PlayerLock hold(m_lock);
    block->device =
        plat::WaveOutDevice::Open(plat::MakePcmFormat(channels, bits, rate), block->queue, 0);
    prepared = block->device != nullptr;
    for (int i = 0; prepared && i < bufferCount; ++i) {
      RingSlot& slot = block->slots[i];
      slot.buffer.data = block->Samples(i);
      slot.buffer.length = block->bytesPerBuffer;
      prepared = block->device->Prepare(&slot.buffer);
      slot.buffer.length = 0;
    }
  }
  if (!prepared) {
    TearDown();
    return 0;
  }
  PostNotice(kWaveNoticeOpened, kNoticeDelayMs);
  return 1;
}

void CYWavePlayer::Close() {
  if (!m_lock) return;
  {
    PlayerLock hold(m_lock);
    if (!m_block) return;
    if (m_state != kWaveStopped) Stop();
  }
  TearDown();
  PostNotice(kWaveNoticeClosed, kNoticeDelayMs);
}

void CYWavePlayer::TearDown() {
  StateBlock* block;
  {
    PlayerLock hold(m_lock);
    block = m_block;
    if (!block) return;
    m_state = kWaveStopped;
    ++m_resetCount;
    if (block->device) {
      block->device->Reset();
      for (int i = 0; i < block->bufferCount; ++i)
        block->device->Unprepare(&block->slots[i].buffer);
      block->device->Close();
      block->device = nullptr;
    }
  }
  // Without the lock: the thread may be waiting for it to handle a last message.
  if (block->thread) {
    block->queue->PostQuit();
    delete block->thread;  // joins
  }
  delete block->queue;
  PlayerLock hold(m_lock);
  m_block = nullptr;
  m_playedFrames = 0;
  m_state = kWaveStopped;
  m_nextMarkMs = 0;
  MemFree(block);
}

void CYWavePlayer::EmptyRing() {
  ++m_resetCount;
  for (int i = 0; i < m_block->bufferCount; ++i) {
    m_block->slots[i].ring = kRingEmpty;
    m_block->slots[i].buffer.length = 0;
  }
  m_block->ringIndex = 0;
}

void CYWavePlayer::QueueWaveBuffers() {
  if (m_state == kWaveStopped || !m_block || !m_block->device) return;
  StateBlock& b = *m_block;
  for (int n = 0; n < b.bufferCount; ++n) {
    RingSlot& slot = b.slots[b.ringIndex];
    if (slot.ring == kRingEmpty) {
      const uint32_t resets = m_resetCount;
      int frames = FillBuffer(b.Samples(b.ringIndex), b.framesPerBuffer);
      // A fill that stopped, sought or closed the player has emptied the ring itself.
      if (m_resetCount != resets || m_state == kWaveStopped || !m_block) return;
      if (frames > b.framesPerBuffer) frames = b.framesPerBuffer;
      if (frames > 0) {
        slot.buffer.length = static_cast<uint32_t>(frames) * static_cast<uint32_t>(m_bytesPerFrame);
        slot.ring = kRingFilled;
      }
    }
    if (slot.ring != kRingFilled) break;
    slot.buffer.user = m_resetCount;
    if (!b.device->Write(&slot.buffer)) break;
    slot.ring = kRingQueued;
    b.ringIndex = (b.ringIndex + 1) % b.bufferCount;
  }
}

void CYWavePlayer::HandleDone(plat::WaveBuffer* buffer, uintptr_t writtenUnder) {
  PlayerLock hold(m_lock);
  if (!m_block) return;
  RingSlot* found = nullptr;
  for (int i = 0; i < m_block->bufferCount && !found; ++i) {
    if (&m_block->slots[i].buffer == buffer) found = &m_block->slots[i];
  }
  // A buffer handed back by a Stop, seek or Close was written under an earlier number: it
  // neither counts nor empties the slot, which may have been filled and written again since.
  if (!found || found->ring != kRingQueued || writtenUnder != m_resetCount) return;
  RingSlot& slot = *found;
  m_playedFrames += slot.buffer.length / static_cast<uint32_t>(m_bytesPerFrame);
  slot.ring = kRingEmpty;
  slot.buffer.length = 0;

  const int64_t position = m_playedFrames * 1000 / m_rate;
  bool moved = false;
  while (m_nextMarkMs < position) {
    m_nextMarkMs += kProgressStepMs;
    moved = true;
  }
  if (moved) PostNotice(kWaveNoticePosition, 0);
  if (m_state != kWaveStopped) QueueWaveBuffers();
}

int CYWavePlayer::Play() {
  if (!m_lock) return 0;
  PlayerLock hold(m_lock);
  if (!m_block) return 0;
  if (m_state == kWavePlaying) return 1;
  if (!m_block->device->Restart()) return 0;
  m_state = kWavePlaying;
  QueueWaveBuffers();
  return 1;
}

int CYWavePlayer::Pause() {
  if (!m_lock) return 0;
  PlayerLock hold(m_lock);
  if (!m_block) return 0;
  if (m_state == kWavePaused) return 1;
  if (m_state != kWavePlaying) return 0;
  if (!m_block->device->Pause()) return 0;
  m_state = kWavePaused;
  return 1;
}

int CYWavePlayer::Stop() {
  if (!m_lock) return 0;
  PlayerLock hold(m_lock);
  if (!m_block) return 0;
  if (m_state == kWaveStopped) return 1;
  m_state = kWaveStopped;
  if (!m_block->device->Reset()) return 0;
  // Without this the ring stays marked queued and Play after Stop never queues again.
  EmptyRing();
  m_playedFrames = 0;
  m_nextMarkMs = 0;
  PostNotice(kWaveNoticeStopped, kNoticeDelayMs);
  return 1;
}

int CYWavePlayer::SeekFrame(int64_t frame) {
  if (!m_lock) return 0;
  PlayerLock hold(m_lock);
  if (!m_block) return 0;
  // The position in ms must stay within 64 bits.
  if (frame < 0 || frame > INT64_MAX / 1000) return 0;
  const int state = m_state;
  m_state = kWaveStopped;
  if (state != kWaveStopped && !m_block->device->Reset()) {
    m_state = state;
    return 0;
  }
  EmptyRing();
  m_playedFrames = frame;
  m_nextMarkMs = frame * 1000 / m_rate;
  m_state = state;
  if (state == kWavePlaying) m_block->device->Restart();
  QueueWaveBuffers();
  PostNotice(kWaveNoticePosition, kNoticeDelayMs);
  return 1;
}

int CYWavePlayer::SeekMs(int64_t ms) {
  if (ms < 0 || ms > INT64_MAX / m_rate) return 0;
  return SeekFrame(ms * m_rate / 1000);
}
