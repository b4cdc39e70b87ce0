// Streams: reference-counted readers over a host file, a memory block, a window of another
// stream, or a window with a 256-byte read buffer. They carry the byte order of their data, can
// hand out pointers into memory, and keep an error state instead of failing loudly.
#pragma once

#include <cstdint>

#include "base/core/YTypes.h"
#include "sound/engine/util/MeObject.h"

// Stream states: a set of their own (me_stream_error gives the engine status of each). No stream
// of ours sets the reserved ones; they keep their own engine statuses.
enum MeStreamState : uint8_t {
  ME_STREAM_OK = 0,
  ME_STREAM_CLOSED = 1,
  ME_STREAM_RESERVED_2 = 2,
  ME_STREAM_RESERVED_3 = 3,
  ME_STREAM_FAILED = 4,
  ME_STREAM_BAD_ARG = 5,
  ME_STREAM_NOT_OPEN = 6,
  ME_STREAM_RESERVED_7 = 7,
  ME_STREAM_END = 8,
};

// Byte-order flag: 0 little-endian (the host's order), anything else big-endian.
enum MeByteOrder : uint8_t { ME_LITTLE_ENDIAN = 0, ME_BIG_ENDIAN = 1 };

// File stream open modes.
enum MeStreamMode { ME_STREAM_MODE_READ = 0, ME_STREAM_MODE_WRITE = 1, ME_STREAM_MODE_READ_WRITE = 2 };

struct MeStream;

struct MeStreamOps {
  MeObjectOps object;  // destroy: close, free the URL, release what is held, free the object
  int32_t (*read)(MeStream* s, void* buffer, int32_t count);
  int32_t (*seek)(MeStream* s, int32_t position);
  int32_t (*skip)(MeStream* s, int32_t count);
  int32_t (*tell)(MeStream* s);
  uint8_t (*byte_order)(MeStream* s);
  const uint8_t* (*map)(MeStream* s, int32_t count, int* status);
  int (*needs_swap)(MeStream* s);
  int32_t (*length)(MeStream* s);
  const char* (*url)(MeStream* s);
  MeStream* (*open_sub)(MeStream* s, int32_t offset, int32_t length, uint8_t byteOrder);
  int (*close)(MeStream* s);
  int (*open)(MeStream* s, const YWCHAR* path, int mode);  // file streams only, else null
};

struct MeStream {
  MeObject object;
  uint8_t state;
  uint8_t byteOrder;
  uint8_t isMemory;  // data can be used in place (mapped)
  char* url;         // owned, or null
};

struct MeFileStream {
  MeStream base;
  void* file;        // host file, null when not open
  int32_t position;  // -1 before the first open
};

struct MeMemoryStream {
  MeStream base;
  uint8_t* data;
  int32_t size;
  int32_t position;
  uint8_t ownsData;  // the block is freed at close
};

struct MeSubStream {
  MeStream base;
  MeStream* parent;  // one reference held
  int32_t offset;
  int32_t length;
  int32_t position;
  int32_t parentLength;  // the parent's length when the window was made
};

constexpr int ME_BUFFER_SIZE = 256;

struct MeBufferedStream {
  MeSubStream window;
  int32_t absolute;     // position inside the window
  uint8_t* buffer;      // ME_BUFFER_SIZE bytes
  int32_t bufferStart;  // window position of buffer[0]
  uint16_t readIndex;
  uint16_t valid;
};

// Calls of the slots; each checks for a null stream.
int32_t me_stream_read(MeStream* s, void* buffer, int32_t count);
int32_t me_stream_seek(MeStream* s, int32_t position);
int32_t me_stream_skip(MeStream* s, int32_t count);
int32_t me_stream_tell(MeStream* s);
uint8_t me_stream_byte_order(MeStream* s);
const uint8_t* me_stream_map(MeStream* s, int32_t count, int* status);
int me_stream_needs_swap(MeStream* s);
int32_t me_stream_length(MeStream* s);
const char* me_stream_url(MeStream* s);
MeStream* me_stream_open_sub(MeStream* s, int32_t offset, int32_t length, uint8_t byteOrder);
int me_stream_close(MeStream* s);
int me_stream_open(MeStream* s, const YWCHAR* path, int mode);
void me_stream_addref(MeStream* s);
void me_stream_release(MeStream* s);

// The engine status of the stream's state.
int me_stream_error(MeStream* s);
// Four bytes as a big-endian tag whatever the stream's order.
int me_stream_read_fourcc(MeStream* s, uint32_t* out);
int me_stream_read_u32(MeStream* s, uint32_t* out);
int me_stream_read_u16(MeStream* s, uint16_t* out);
int me_stream_set_url(MeStream* s, const char* text);

// Shared by file and memory streams: seek to tell + count.
int32_t me_stream_generic_skip(MeStream* s, int32_t count);
uint8_t me_stream_generic_byte_order(MeStream* s);
int me_stream_generic_needs_swap(MeStream* s);
const char* me_stream_generic_url(MeStream* s);
// Fills the common part; the state starts as given.
void me_stream_init(MeStream* s, const MeStreamOps* ops, uint8_t byteOrder, uint8_t isMemory, uint8_t state);

// Constructors: new streams have a reference count of 0.
MeStream* me_file_stream_new(uint8_t byteOrder);
MeStream* me_file_stream_open(const YWCHAR* path, uint8_t byteOrder, int mode, int* status);
MeStream* me_stream_open_memory(const void* data, int32_t size, uint8_t byteOrder, uint8_t ownsData, int* status);
MeStream* me_substream_new(MeStream* parent, int32_t offset, int32_t length, uint8_t byteOrder);
MeStream* me_bufstream_new(MeStream* parent, int32_t offset, int32_t length, uint8_t byteOrder);
