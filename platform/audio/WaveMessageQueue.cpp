/*
 * Hands messages from thread to thread in posting order, through a linked list under one mutex.
 * Post copies each message into an allocated node, which Get or Clear frees. Get sleeps until a
 * message or the quit flag appears and delivers what is queued before it reports the quit. The
 * flag then stays set until Clear.
 */
#include "platform/audio/WaveMessageQueue.h"

#include <cstdlib>

namespace plat {

WaveMessageQueue::WaveMessageQueue() {
  pthread_mutex_init(&m_lock, nullptr);
  pthread_cond_init(&m_ready, nullptr);
}

WaveMessageQueue::~WaveMessageQueue() {
  Clear();
  pthread_cond_destroy(&m_ready);
  pthread_mutex_destroy(&m_lock);
}

bool WaveMessageQueue::Post(const WaveMessage& msg) {
  auto* node = static_cast<Node*>(std::malloc(sizeof(Node)));
  if (!node) return false;
  node->msg = msg;
  node->next = nullptr;
  pthread_mutex_lock(&m_lock);
  if (m_tail) {
    m_tail->next = node;
  } else {
    m_head = node;
  }
  m_tail = node;
  pthread_cond_signal(&m_ready);
  pthread_mutex_unlock(&m_lock);
  return true;
}

void WaveMessageQueue::PostQuit() {
  pthread_mutex_lock(&m_lock);
  m_quit = true;
  pthread_cond_broadcast(&m_ready);
  pthread_mutex_unlock(&m_lock);
}

bool WaveMessageQueue::Get(WaveMessage* out) {
  pthread_mutex_lock(&m_lock);
  while (!m_head && !m_quit) pthread_cond_wait(&m_ready, &m_lock);
  Node* node = m_head;
  if (node) {
    m_head = node->next;
    // Otherwise the next Post would link its node to a freed one.
    if (!m_head) m_tail = nullptr;
  }
  pthread_mutex_unlock(&m_lock);
  if (!node) {
    *out = {kWaveMsgQuit, nullptr, 0, 0};
    return false;
  }
  *out = node->msg;
  std::free(node);
  return true;
}

void WaveMessageQueue::Clear() {
  pthread_mutex_lock(&m_lock);
  Node* node = m_head;
  m_head = m_tail = nullptr;
  m_quit = false;
  pthread_mutex_unlock(&m_lock);
  // The list is already detached, so it is freed without holding up other threads.
  while (node) {
    Node* next = node->next;
    std::free(node);
    node = next;
  }
}

}  // namespace plat
