/*
 * Keeps the backend setting as one text and turns it into a function table. GetWaveOutSetting
 * reads the environment on first use, FindWaveOutBackend splits the text into a known name and a
 * device, and WaveOutBackendTable runs that backend's init once and keeps the result. Setting and
 * tables have separate locks, so a long init does not hold up readers of the setting.
 */
#include "platform/audio/WaveOutSetting.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

constexpr size_t kSpecMax = 4096;

// Every backend, in the order they are looked up.
const WaveOutBootstrap* const kBootstraps[] = {&kAlsaWaveOut, &kNullWaveOut, &kFileWaveOut,
                                               &kFakeWaveOut};

constexpr size_t kBackendCount = sizeof kBootstraps / sizeof kBootstraps[0];

pthread_mutex_t g_tableLock = PTHREAD_MUTEX_INITIALIZER;
WaveOutBackend g_tables[kBackendCount];
// Kept apart from g_tableUsable so that a failed init is remembered and not run again.
bool g_tableTried[kBackendCount];
bool g_tableUsable[kBackendCount];

pthread_mutex_t g_specLock = PTHREAD_MUTEX_INITIALIZER;
bool g_specRead = false;
bool g_settingValid = true;
char g_setting[kSpecMax] = "alsa";

// Under the lock: stores `setting`, or marks the setting unusable when it is too long.
void StoreSetting(const char* setting) {
  size_t n = std::strlen(setting);
  // 4095 characters still fit with the terminator. A longer text leaves the old one in place, but
  // the cleared flag makes GetWaveOutSetting fail instead of returning it.
  g_settingValid = n < kSpecMax;
  if (g_settingValid) std::memcpy(g_setting, setting, n + 1);
}

void ReadEnvironmentOnce() {
  if (g_specRead) return;
  g_specRead = true;
  const char* env = std::getenv("TINKLA_AUDIO");
  StoreSetting(env && *env ? env : "alsa");
}

}  // namespace

bool GetWaveOutSetting(char* out, size_t size) {
  if (!out || size == 0) return false;
  pthread_mutex_lock(&g_specLock);
  ReadEnvironmentOnce();
  size_t n = std::strlen(g_setting);
  bool ok = g_settingValid && n < size;
  if (ok) std::memcpy(out, g_setting, n + 1);
  pthread_mutex_unlock(&g_specLock);
  if (!ok) out[0] = '\0';
  return ok;
}

void SetWaveOutSetting(const char* setting) {
  pthread_mutex_lock(&g_specLock);
  if (setting) {
    g_specRead = true;
    StoreSetting(setting);
  } else {
    g_specRead = false;
    ReadEnvironmentOnce();
  }
  pthread_mutex_unlock(&g_specLock);
}

const WaveOutBootstrap* FindWaveOutBackend(const char* setting, char* device, size_t deviceSize) {
  if (!setting || !device || deviceSize == 0) return nullptr;
  device[0] = '\0';
  const char* colon = std::strchr(setting, ':');
  // Only the first colon splits: "alsa:hw:0,0" has a name of 4 characters and the device "hw:0,0".
  // Comparing lengths first keeps "als" from matching "alsa".
  size_t nameLength = colon ? static_cast<size_t>(colon - setting) : std::strlen(setting);
  for (const WaveOutBootstrap* boot : kBootstraps) {
    if (std::strlen(boot->name) != nameLength ||
        std::strncmp(boot->name, setting, nameLength) != 0) {
      continue;
    }
    if (colon) {
      size_t n = std::strlen(colon + 1);
      if (n >= deviceSize) return nullptr;
      std::memcpy(device, colon + 1, n + 1);
    }
    return boot;
  }
  return nullptr;
}

const WaveOutBackend* WaveOutBackendTable(const WaveOutBootstrap* boot) {
  for (size_t i = 0; i < kBackendCount; ++i) {
    if (kBootstraps[i] != boot) continue;
    pthread_mutex_lock(&g_tableLock);
    if (!g_tableTried[i]) {
      g_tableTried[i] = true;
      // Zeroed first, so optional functions that init leaves alone read as null. The shared table
      // is written only after the check and not changed again, so callers may keep the pointer.
      WaveOutBackend impl{};
      // A backend must at least open, play and close.
      g_tableUsable[i] = boot->init(&impl) && impl.open && impl.play && impl.close;
      if (g_tableUsable[i]) g_tables[i] = impl;
    }
    const WaveOutBackend* table = g_tableUsable[i] ? &g_tables[i] : nullptr;
    pthread_mutex_unlock(&g_tableLock);
    return table;
  }
  return nullptr;
}

}  // namespace plat
