// The port layer: the only functions through which the engine reaches its host (memory, locks,
// files, the host player and an optional external MIDI device). Everything else in the engine is
// plain computation, so another host only has to supply these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/core/YTypes.h"

// Port statuses (what the port functions report): a set of their own, whose numbers mean other
// things as engine statuses; me_port_status_to_engine maps them. This host reports only the
// first four; the others are the codes another host may give.
enum MePortStatus {
  ME_PORT_OK = 0,
  ME_PORT_FAILED = 2,
  ME_PORT_UNSUPPORTED = 3,
  ME_PORT_CANNOT_OPEN = 4,
  ME_PORT_RESERVED_5 = 5,
  ME_PORT_NULL = 6,
  ME_PORT_RESERVED_7 = 7,
  ME_PORT_NO_MEMORY = 8,
  ME_PORT_RESERVED_9 = 9,
};

// Port file modes.
enum MePortFileMode { ME_PORT_READ = 1, ME_PORT_WRITE = 2, ME_PORT_READ_WRITE = 3 };

// A lock handle is pointer-sized; 0 means none.
using MeMutexHandle = uintptr_t;

int me_port_status_to_engine(int portStatus);

void* me_port_alloc(size_t size, int poolKind);
void me_port_free(void* block);
void me_port_mem_move(void* destination, const void* source, size_t count);
void me_port_mem_copy(void* destination, const void* source, size_t count);
int me_port_mem_compare(const void* a, const void* b, size_t count);
void me_port_mem_fill(void* destination, int byte, size_t count);

// Recursive: the thread that holds the lock may take it again.
MeMutexHandle me_port_mutex_create();
void me_port_mutex_lock(MeMutexHandle mutex);
void me_port_mutex_unlock(MeMutexHandle mutex);
void me_port_mutex_destroy(MeMutexHandle mutex);

// Files: a leading "file://" is stripped; relative names are the program's data files.
void* me_port_file_open(const YWCHAR* path, int portMode, int* portStatus);
int32_t me_port_file_read(void* file, void* buffer, int32_t count, int* portStatus);
int me_port_file_seek(void* file, int32_t position);
int64_t me_port_file_length(void* file, int* portStatus);
int me_port_file_close(void* file);

// A wide name in UTF-8, written to `buffer`; with `buffer` null, the bytes it needs with its
// terminator. 0 for a null name.
int me_port_wide_to_utf8(const YWCHAR* text, char* buffer, int capacity);

int me_port_host_acquire(void* host);
int me_port_host_release(void* host);

void* me_port_device_open(void* host);
int me_port_device_close(void* device);
int me_port_device_sysex(void* device, uint16_t channelMask, uint8_t deviceId, const uint8_t* data, int32_t length);
int me_port_device_control(void* device, uint16_t channelMask, int32_t value, int32_t operation, int32_t argument);

// Audio output of the host player. A host that plays the engine's output starts with a
// MePortAudioHost record; the engine's host pointer points at it. A null host has no output.
struct MePortAudioFormat {
  int32_t kind;  // 1 unsigned, 2 signed PCM
  int32_t bits;
  int32_t channels;
  int32_t rate;  // Hz
};
struct MePortAudioHostOps {
  void* (*attach)(void* host);  // the host player, or null
  int (*detach)(void* host);
  int (*open)(void* host, void* reserved, void* sink);  // the host keeps the sink it renders from
  int (*close)(void* host);
  int (*is_open)(void* host);
  int (*get_format)(void* host, MePortAudioFormat* out);
  int (*is_format_supported)(void* host, const MePortAudioFormat* format);
};
struct MePortAudioHost {
  const MePortAudioHostOps* audio;
};
void* me_port_audio_attach(void* host);
int me_port_audio_detach(void* host);
int me_port_audio_open(void* host, void* reserved, void* sink);
int me_port_audio_close(void* host);
int me_port_audio_is_open(void* host);
int me_port_audio_get_format(void* host, MePortAudioFormat* out);
int me_port_audio_is_format_supported(void* host, const MePortAudioFormat* format);

// Event-worker hooks: this host runs no worker, so create answers null.
void* me_port_worker_create(void* host);
int me_port_worker_start(void* worker, void* queue);
void me_port_worker_signal(void* worker);
int me_port_worker_stop(void* worker);
int me_port_worker_destroy(void* worker);
