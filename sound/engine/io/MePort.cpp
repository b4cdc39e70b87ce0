/*
 * Implements the port on the host's memory functions, pthread mutexes and CYFile. Memory, locks
 * and files are worked directly, with handles passed to the engine as untyped values. Audio calls
 * are forwarded to a table of functions that the host object carries, with a fixed answer when the
 * host, its table or the function is absent. File calls report port statuses, which
 * me_port_status_to_engine turns into the engine's own.
 */
#include "sound/engine/io/MePort.h"

#include <pthread.h>

#include "base/files/CYFile.h"
#include "base/core/Memory.h"
#include "base/text/TextConvert.h"
#include "sound/engine/util/MeStatus.h"

// A code outside the list becomes the general port error, so an unknown value cannot pass for
// success.
int me_port_status_to_engine(int portStatus) {
  switch (portStatus) {
    case ME_PORT_OK: return ME_OK;
    case ME_PORT_FAILED: return ME_E_OTHER;
    case ME_PORT_UNSUPPORTED: return ME_E_UNSUPPORTED;
    case ME_PORT_CANNOT_OPEN: return ME_E_FILE_OPEN;
    case ME_PORT_RESERVED_5: return ME_E_PORT_5;
    case ME_PORT_NULL: return ME_E_NULL;
    case ME_PORT_RESERVED_7: return ME_E_PORT_7;
    case ME_PORT_NO_MEMORY: return ME_E_NO_MEMORY;
    case ME_PORT_RESERVED_9: return ME_E_PORT_9;
    default: return ME_E_PORT;
  }
}

// The pool kind has no effect here; blocks of every kind come from the same allocator.
void* me_port_alloc(size_t size, int /*poolKind*/) { return MemAlloc(size); }
void me_port_free(void* block) { MemFree(block); }
void me_port_mem_move(void* destination, const void* source, size_t count) { MemMove(destination, source, count); }
void me_port_mem_copy(void* destination, const void* source, size_t count) { MemCopy(destination, source, count); }
int me_port_mem_compare(const void* a, const void* b, size_t count) { return MemCompare(a, b, count); }
void me_port_mem_fill(void* destination, int byte, size_t count) { MemFill(destination, byte, count); }

// The mutex is recursive, so a thread that holds it may lock it again and must unlock it as many
// times. Failure at any step gives 0 and leaves nothing allocated.
MeMutexHandle me_port_mutex_create() {
  auto* mutex = static_cast<pthread_mutex_t*>(MemAlloc(sizeof(pthread_mutex_t)));
  if (!mutex) return 0;
  pthread_mutexattr_t attr;
  bool made = pthread_mutexattr_init(&attr) == 0;
  if (made) {
    made = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) == 0 && pthread_mutex_init(mutex, &attr) == 0;
    // The attributes are needed only while the mutex is initialised, so they are destroyed whether
    // or not that worked.
    pthread_mutexattr_destroy(&attr);
  }
  if (!made) {
    MemFree(mutex);
    return 0;
  }
  return reinterpret_cast<MeMutexHandle>(mutex);
}

void me_port_mutex_lock(MeMutexHandle mutex) {
  // A handle of 0 makes lock and unlock do nothing, so code running with one gets no exclusion.
  if (mutex) pthread_mutex_lock(reinterpret_cast<pthread_mutex_t*>(mutex));
}

void me_port_mutex_unlock(MeMutexHandle mutex) {
  if (mutex) pthread_mutex_unlock(reinterpret_cast<pthread_mutex_t*>(mutex));
}

// No thread may hold the mutex or wait for it at this point; its memory is freed along with it.
void me_port_mutex_destroy(MeMutexHandle mutex) {
  if (!mutex) return;
  pthread_mutex_destroy(reinterpret_cast<pthread_mutex_t*>(mutex));
  MemFree(reinterpret_cast<void*>(mutex));
}

void* me_port_file_open(const YWCHAR* path, int portMode, int* portStatus) {
  static const YWCHAR kScheme[] = u"file://";
  if (path) {
    int i = 0;
    while (i < 7 && path[i] == kScheme[i]) ++i;
    if (i == 7) path += 7;
  }
  int flags = portMode == ME_PORT_READ         ? (YFILE_READ | YFILE_SHARE_READ)
              : portMode == ME_PORT_READ_WRITE ? (YFILE_READ | YFILE_OPEN_ALWAYS)
                                               : YFILE_OPEN_ALWAYS;
  auto* file = new CYFile();
  // A null path is tested before Open is called. Whatever the cause, the caller gets the same
  // cannot-open status.
  if (!file || !path || !file->Open(path, flags)) {
    delete file;
    if (portStatus) *portStatus = ME_PORT_CANNOT_OPEN;
    return nullptr;
  }
  if (portStatus) *portStatus = ME_PORT_OK;
  return file;
}

int32_t me_port_file_read(void* file, void* buffer, int32_t count, int* portStatus) {
  if (!file || !buffer || count < 0) {
    if (portStatus) *portStatus = ME_PORT_FAILED;
    return 0;
  }
  // The status is set before the read, and the result of Read is passed on as it is. Callers must
  // therefore test for a negative count as well, as FileRead does.
  if (portStatus) *portStatus = ME_PORT_OK;
  if (count == 0) return 0;
  return static_cast<CYFile*>(file)->Read(buffer, count);
}

int me_port_file_seek(void* file, int32_t position) {
  if (!file || position < 0) return ME_PORT_FAILED;
  // Success means the file landed exactly on the requested position; any other answer counts as a
  // failure.
  return static_cast<CYFile*>(file)->Seek(position, YFILE_BEGIN) == position ? ME_PORT_OK : ME_PORT_FAILED;
}

// The length stays 64-bit here, and FileLength refuses what does not fit the engine's 32-bit
// positions. A null file gives -1 and a failed status.
int64_t me_port_file_length(void* file, int* portStatus) {
  int64_t size = file ? static_cast<CYFile*>(file)->GetSize() : -1;
  if (portStatus) *portStatus = size < 0 ? ME_PORT_FAILED : ME_PORT_OK;
  return size;
}

// Closes the file and deletes the object that me_port_file_open made, so the handle is dead
// afterwards. Null is accepted.
int me_port_file_close(void* file) {
  if (file) {
    auto* f = static_cast<CYFile*>(file);
    f->Close();
    delete f;
  }
  return ME_PORT_OK;
}

int me_port_wide_to_utf8(const YWCHAR* text, char* buffer, int capacity) {
  // Null text gives 0, which SetFileUrl treats as having no name to convert.
  if (!text) return 0;
  return WideToUtf8(text, -1, buffer, capacity);
}

int me_port_host_acquire(void* /*host*/) { return ME_PORT_OK; }
int me_port_host_release(void* /*host*/) { return ME_PORT_OK; }

void* me_port_device_open(void* /*host*/) { return nullptr; }
int me_port_device_close(void* /*device*/) { return ME_PORT_OK; }
int me_port_device_sysex(void* /*device*/, uint16_t /*channelMask*/, uint8_t /*deviceId*/, const uint8_t* /*data*/,
                         int32_t /*length*/) {
  return ME_PORT_UNSUPPORTED;
}
int me_port_device_control(void* /*device*/, uint16_t /*channelMask*/, int32_t /*value*/, int32_t /*operation*/,
                           int32_t /*argument*/) {
  return ME_PORT_UNSUPPORTED;
}

namespace {
// The host pointer must be a MePortAudioHost or null. The result may be null for a valid host too,
// so each caller tests the table and then the function it needs.
const MePortAudioHostOps* Audio(void* host) { return host ? static_cast<MePortAudioHost*>(host)->audio : nullptr; }
}  // namespace

void* me_port_audio_attach(void* host) {
  const MePortAudioHostOps* a = Audio(host);
  return a && a->attach ? a->attach(host) : nullptr;
}
// With nothing to detach from this succeeds, as closing does, so teardown works for a host without
// audio.
int me_port_audio_detach(void* host) {
  const MePortAudioHostOps* a = Audio(host);
  return a && a->detach ? a->detach(host) : ME_PORT_OK;
}
// Unlike close, opening without host support is an error, so a caller cannot take silence for a
// working output.
int me_port_audio_open(void* host, void* reserved, void* sink) {
  const MePortAudioHostOps* a = Audio(host);
  return a && a->open ? a->open(host, reserved, sink) : ME_PORT_UNSUPPORTED;
}
int me_port_audio_close(void* host) {
  const MePortAudioHostOps* a = Audio(host);
  return a && a->close ? a->close(host) : ME_PORT_OK;
}
int me_port_audio_is_open(void* host) {
  const MePortAudioHostOps* a = Audio(host);
  return a && a->is_open ? a->is_open(host) : 0;
}
// A null out is answered like a missing function, and the host is not called.
int me_port_audio_get_format(void* host, MePortAudioFormat* out) {
  const MePortAudioHostOps* a = Audio(host);
  return a && a->get_format && out ? a->get_format(host, out) : ME_PORT_UNSUPPORTED;
}
// Without a host function, or with a null format, the answer is 0, meaning not supported.
int me_port_audio_is_format_supported(void* host, const MePortAudioFormat* format) {
  const MePortAudioHostOps* a = Audio(host);
  return a && a->is_format_supported && format ? a->is_format_supported(host, format) : 0;
}

void* me_port_worker_create(void* /*host*/) { return nullptr; }
int me_port_worker_start(void* /*worker*/, void* /*queue*/) { return ME_PORT_OK; }
void me_port_worker_signal(void* /*worker*/) {}
int me_port_worker_stop(void* /*worker*/) { return ME_PORT_OK; }
int me_port_worker_destroy(void* /*worker*/) { return ME_PORT_OK; }
