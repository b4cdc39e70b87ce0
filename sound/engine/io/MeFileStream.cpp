// File streams: a host file opened through the port. They cannot map.
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/io/MePort.h"
#include "sound/engine/util/MeStatus.h"
#include "sound/engine/io/MeStream.h"
#include "sound/engine/util/MeText.h"

namespace {

MeFileStream* AsFile(MeStream* s) { return reinterpret_cast<MeFileStream*>(s); }

// May be called repeatedly: without an open file it changes nothing. The position of -1 is what
// FileTell then reports for a closed stream.
int FileClose(MeStream* s) {
  MeFileStream* f = AsFile(s);
  if (f->file) {
    me_port_file_close(f->file);
    f->file = nullptr;
    f->position = -1;
    s->state = ME_STREAM_CLOSED;
  }
  return ME_OK;
}

void FileDestroy(MeObject* object) {
  auto* s = reinterpret_cast<MeStream*>(object);
  FileClose(s);
  me_free(s->url);
  me_free(s);
}

// "file://" + the path in UTF-8, so that two files never share a resource identity.
int SetFileUrl(MeStream* s, const YWCHAR* path) {
  // The comparison stops at the first difference, so a path shorter than the scheme is not read
  // beyond its terminator.
  static const char kScheme[] = "file://";
  bool hasScheme = true;
  for (int i = 0; i < 7; ++i) {
    if (path[i] != static_cast<YWCHAR>(kScheme[i])) {
      hasScheme = false;
      break;
    }
  }
  // The first conversion has no buffer and only yields the size; the second one below writes the
  // text behind the prefix.
  int needed = me_port_wide_to_utf8(path, nullptr, 0);
  if (needed <= 0) return me_stream_set_url(s, nullptr);
  int prefix = hasScheme ? 0 : 7;
  auto* text = static_cast<char*>(me_alloc(static_cast<size_t>(needed + prefix), 1));
  if (!text) return ME_E_NO_MEMORY;
  if (prefix) me_mem_copy(text, kScheme, 7);
  me_port_wide_to_utf8(path, text + prefix, needed);
  // The old name goes only when the new one is complete, so running out of memory leaves the
  // stream's name as it was.
  me_free(s->url);
  s->url = text;
  return ME_OK;
}

// Any file already open is closed before the arguments are checked, so a failed open leaves the
// stream closed rather than on its former file.
int FileOpen(MeStream* s, const YWCHAR* path, int mode) {
  MeFileStream* f = AsFile(s);
  FileClose(s);
  int portMode = mode == ME_STREAM_MODE_READ         ? ME_PORT_READ
                 : mode == ME_STREAM_MODE_WRITE      ? ME_PORT_WRITE
                 : mode == ME_STREAM_MODE_READ_WRITE ? ME_PORT_READ_WRITE
                                                     : 0;
  if (portMode == 0 || !path) return ME_E_BAD_ARG;
  int portStatus = ME_PORT_OK;
  void* file = me_port_file_open(path, portMode, &portStatus);
  // A null file must not come back as success, so an OK status from the port is replaced by one
  // that says the file cannot be opened.
  if (!file) return me_port_status_to_engine(portStatus == ME_PORT_OK ? ME_PORT_CANNOT_OPEN : portStatus);
  int status = SetFileUrl(s, path);
  if (status != ME_OK) {
    // The handle is not yet stored in the stream, so FileClose would not find it and it has to be
    // closed here.
    me_port_file_close(file);
    return status;
  }
  f->file = file;
  f->position = 0;
  s->state = ME_STREAM_OK;
  return ME_OK;
}

// The position follows the bytes actually read. Asking for 100 when 60 are left returns 60 and
// sets the end state, and a read of 0 bytes leaves the state OK.
int32_t FileRead(MeStream* s, void* buffer, int32_t count) {
  MeFileStream* f = AsFile(s);
  if (!buffer || count < 0) {
    s->state = ME_STREAM_BAD_ARG;
    return -1;
  }
  if (!f->file) {
    s->state = ME_STREAM_NOT_OPEN;
    return -1;
  }
  int portStatus = ME_PORT_OK;
  int32_t got = me_port_file_read(f->file, buffer, count, &portStatus);
  if (portStatus != ME_PORT_OK || got < 0) {
    s->state = ME_STREAM_FAILED;
    return got < 0 ? -1 : got;
  }
  f->position += got;
  s->state = got == count ? ME_STREAM_OK : ME_STREAM_END;
  return got;
}

// On failure the result is the old position, -1 if closed, so a caller has to look at the state or
// compare the result with what it asked for.
int32_t FileSeek(MeStream* s, int32_t position) {
  MeFileStream* f = AsFile(s);
  if (!f->file || me_port_file_seek(f->file, position) != ME_PORT_OK) {
    s->state = ME_STREAM_NOT_OPEN;
    return f->position;
  }
  f->position = position;
  s->state = ME_STREAM_OK;
  return position;
}

int32_t FileTell(MeStream* s) { return AsFile(s)->position; }

const uint8_t* FileMap(MeStream*, int32_t, int* status) {
  *status = ME_E_UNSUPPORTED;
  return nullptr;
}

// An empty file and a failure both give 0; a failure also sets the state.
int32_t FileLength(MeStream* s) {
  MeFileStream* f = AsFile(s);
  if (!f->file) {
    s->state = ME_STREAM_NOT_OPEN;
    return 0;
  }
  int portStatus = ME_PORT_OK;
  int64_t length = me_port_file_length(f->file, &portStatus);
  // Positions are 32-bit: a file the engine cannot address is a failure, not a wrapped length.
  if (portStatus != ME_PORT_OK || length < 0 || length > INT32_MAX) {
    s->state = ME_STREAM_FAILED;
    return 0;
  }
  return static_cast<int32_t>(length);
}

MeStream* FileOpenSub(MeStream* s, int32_t offset, int32_t length, uint8_t byteOrder) {
  return me_substream_new(s, offset, length, byteOrder);
}

// Skip, byte order, swapping and name use the generic stream functions, as nothing about them
// depends on the host file.
const MeStreamOps kFileOps = {
    .object = {.destroy = FileDestroy},
    .read = FileRead,
    .seek = FileSeek,
    .skip = me_stream_generic_skip,
    .tell = FileTell,
    .byte_order = me_stream_generic_byte_order,
    .map = FileMap,
    .needs_swap = me_stream_generic_needs_swap,
    .length = FileLength,
    .url = me_stream_generic_url,
    .open_sub = FileOpenSub,
    .close = FileClose,
    .open = FileOpen,
};

}  // namespace

// The stream starts closed at position -1, and reads fail with the not-open state until FileOpen
// succeeds.
MeStream* me_file_stream_new(uint8_t byteOrder) {
  auto* f = static_cast<MeFileStream*>(me_alloc(sizeof(MeFileStream), 1));
  if (!f) return nullptr;
  me_stream_init(&f->base, &kFileOps, byteOrder, 0, ME_STREAM_CLOSED);
  f->file = nullptr;
  f->position = -1;
  return &f->base;
}

// Makes a closed stream and opens it in one step. The result is either an open stream or null with
// the reason in *status, which may itself be null.
MeStream* me_file_stream_open(const YWCHAR* path, uint8_t byteOrder, int mode, int* status) {
  int ignored;
  if (!status) status = &ignored;
  MeStream* s = me_file_stream_new(byteOrder);
  if (!s) {
    *status = ME_E_NO_MEMORY;
    return nullptr;
  }
  *status = FileOpen(s, path, mode);
  if (*status != ME_OK) {
    // The stream has not been handed to anyone, so it is destroyed directly instead of through its
    // reference count.
    FileDestroy(&s->object);
    return nullptr;
  }
  return s;
}
