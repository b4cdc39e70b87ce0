// The message queue of a thread that a wave-out device reports to: the device posts one done
// message per finished buffer, the owner thread waits for them in order and ends on quit.
#pragma once

#include <pthread.h>

#include <cstdint>

namespace plat {

struct WaveBuffer;

// Message ids.
// buffer: the finished buffer; user: its `user` word as it was when written; instance: the
// opener's word.
constexpr uint32_t kWaveMsgDone = 0x3BD;
constexpr uint32_t kWaveMsgQuit = 0x0012;

struct WaveMessage {
  uint32_t id;
  WaveBuffer* buffer;
  uintptr_t user;
  uintptr_t instance;
};

class WaveMessageQueue {
 public:
  WaveMessageQueue();
  ~WaveMessageQueue();
  WaveMessageQueue(const WaveMessageQueue&) = delete;
  WaveMessageQueue& operator=(const WaveMessageQueue&) = delete;

  // Any thread. False when the message could not be stored.
  bool Post(const WaveMessage& msg);
  // Any thread: the owner's Get returns false once everything posted before the quit was taken.
  void PostQuit();
  // Owner thread: waits for the next message; false for the quit (which stays pending, so every
  // later Get returns false at once too).
  bool Get(WaveMessage* out);
  // Drops every waiting message and a pending quit, so the queue can serve a new owner.
  void Clear();

 private:
  struct Node {
    WaveMessage msg;
    Node* next;
  };

  pthread_mutex_t m_lock;
  pthread_cond_t m_ready;
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  bool m_quit = false;
};

}  // namespace plat
