// The WAV-file sink: a 16-byte PCM "fmt " chunk and one "data" chunk, written as the device
// plays, at the pace of the pace clock. The sizes in the header are set on every reset and at
// close.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/audio/WaveOutBackend.h"
#include "platform/audio/WavePacer.h"

namespace plat {

namespace {

// 12 bytes of RIFF header, 24 of the "fmt " chunk and 8 of the "data" chunk header.
constexpr uint32_t kHeaderBytes = 44;
// The RIFF size field must hold the data plus the 36 header bytes after it.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFu - 36u;

// Owns fd until FileClose. dataBytes counts only sample bytes, not the header.
struct FileDevice {
  WavePacer pacer;
  WaveFormat format;
  int fd;
  uint64_t dataBytes;
};

// Lowest byte first: 44100, or 0xAC44, in 4 bytes becomes 44 AC 00 00.
void PutLe(uint8_t* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Continues after short writes and signals, and treats a write of 0 bytes as failure rather than
// looping forever. `at` matters only for positioned writes, which leave the file offset where it
// was.
bool WriteAll(int fd, const uint8_t* p, size_t n, off_t at, bool positioned) {
  while (n > 0) {
    ssize_t w = positioned ? pwrite(fd, p, n, at) : write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
    at += w;
  }
  return true;
}

bool WriteHeader(int fd, const WaveFormat& f, uint64_t dataBytes) {
  uint8_t h[kHeaderBytes];
  // Loses nothing, because FilePlay keeps the count within 32 bits. For 1000 bytes of sound the
  // two size fields become 1036 and 1000.
  const uint32_t data = static_cast<uint32_t>(dataBytes);
  h[0] = 'R', h[1] = 'I', h[2] = 'F', h[3] = 'F';
  PutLe(h + 4, 36u + data, 4);
  h[8] = 'W', h[9] = 'A', h[10] = 'V', h[11] = 'E';
  h[12] = 'f', h[13] = 'm', h[14] = 't', h[15] = ' ';
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);  // PCM
  PutLe(h + 22, f.channels, 2);
  PutLe(h + 24, f.sampleRate, 4);
  PutLe(h + 28, f.avgBytesPerSec, 4);
  PutLe(h + 32, f.blockAlign, 2);
  PutLe(h + 34, f.bitsPerSample, 2);
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  PutLe(h + 40, data, 4);
  return WriteAll(fd, h, sizeof h, 0, true);
}

void* FileOpen(const char* path, const WaveFormat& format) {
  if (!path || !*path) return nullptr;
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  // The positioned header write does not move the offset; without the seek the first samples would
  // overwrite the header.
  if (!WriteHeader(fd, format, 0) || lseek(fd, kHeaderBytes, SEEK_SET) != kHeaderBytes) {
    close(fd);
    return nullptr;
  }
  auto* state = new (std::nothrow)
      FileDevice{WavePacer(CurrentWavePaceClock(), format.sampleRate), format, fd, 0};
  // Without a state FileClose cannot run, so the descriptor is closed here.
  if (!state) close(fd);
  return state;
}

long FilePlay(void* state, const uint8_t* data, size_t bytes) {
  FileDevice& dev = *static_cast<FileDevice*>(state);
  // Checked before anything is written, so a refused buffer leaves the file unchanged.
  if (dev.dataBytes + bytes > kMaxDataBytes) return -1;
  if (!WriteAll(dev.fd, data, bytes, 0, false)) return -1;
  dev.dataBytes += bytes;
  // The pacer counts frames: 1764 bytes with a blockAlign of 4 are 441.
  dev.pacer.Take(bytes / dev.format.blockAlign);
  return static_cast<long>(bytes);
}

void FileFlush(void* state) {
  auto* dev = static_cast<FileDevice*>(state);
  dev->pacer.Restart();
  // Rewrites the header in place, so the next samples still go to the end of the file.
  WriteHeader(dev->fd, dev->format, dev->dataBytes);
}

void FileClose(void* state) {
  auto* dev = static_cast<FileDevice*>(state);
  // Needs the final byte count and an open descriptor, so it comes before the close.
  WriteHeader(dev->fd, dev->format, dev->dataBytes);
  close(dev->fd);
  delete dev;
}

bool FileInit(WaveOutBackend* impl) {
  impl->open = FileOpen;
  impl->play = FilePlay;
  impl->flush = FileFlush;
  impl->close = FileClose;
  impl->chunkMs = 5;
  return true;
}

}  // namespace

const WaveOutBootstrap kFileWaveOut = {"file", "Records the sound into a WAV file", FileInit};

}  // namespace plat
