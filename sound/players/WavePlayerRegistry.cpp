/*
 * Keeps the registered players in a linked list threaded through their own entries, with one mutex
 * guarding the head, the id counter and the links, so an entry must be unregistered before its
 * memory goes.
 */
#include "sound/players/WavePlayerRegistry.h"

#include <pthread.h>

namespace {

pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
YWavePlayerLink* g_head = nullptr;
uint64_t g_lastId = 0;

}  // namespace

void RegisterWavePlayer(YWavePlayerLink* link, CYWavePlayer* player) {
  pthread_mutex_lock(&g_lock);
  // Ids start at 1, so 0 finds nothing.
  link->id = ++g_lastId;
  link->player = player;
  link->next = g_head;
  g_head = link;
  pthread_mutex_unlock(&g_lock);
}

void UnregisterWavePlayer(YWavePlayerLink* link) {
  pthread_mutex_lock(&g_lock);
  // Walking the pointers to entries lets the head be unlinked like any other.
  for (YWavePlayerLink** at = &g_head; *at; at = &(*at)->next) {
    if (*at == link) {
      *at = link->next;
      break;
    }
  }
  link->next = nullptr;
  link->player = nullptr;
  pthread_mutex_unlock(&g_lock);
}

CYWavePlayer* FindWavePlayer(uint64_t id) {
  CYWavePlayer* found = nullptr;
  pthread_mutex_lock(&g_lock);
  for (YWavePlayerLink* link = g_head; link && !found; link = link->next) {
    if (link->id == id) found = link->player;
  }
  pthread_mutex_unlock(&g_lock);
  return found;
}
