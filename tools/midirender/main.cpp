// midirender [--bank FILE] INPUT OUTPUT.wav
//
// Renders a MIDI file (.mid) or a song file (.sng) offline, as fast as it goes, through the
// engine's public me_* calls with the built bank, into a 44.1 kHz 16-bit stereo WAV file. Prints
// the song's length, the render time and the peak resident memory. A file that cannot be read or
// played gives "midirender: <file>: <reason>", exit status 1 and no output file.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/text/TextConvert.h"
#include "sound/engine/api/MeApi.h"
#include "sound/engine/io/MePort.h"
#include "sound/players/MidiFile.h"

namespace {

constexpr int32_t kRate = 44100;
constexpr int32_t kChunk = 882;         // two 10 ms quanta
constexpr int32_t kTailLimitMs = 5000;  // after the song: until silent, at most this long
constexpr int32_t kSilentTailMs = 200;

struct Host {
  MePortAudioHost base{&kOps};
  MeAudioSink* sink = nullptr;
  static Host* Of(void* h) { return static_cast<Host*>(h); }
  static constexpr MePortAudioHostOps kOps = {
      [](void* h) -> void* { return h; },
      [](void*) { return 0; },
      [](void* h, void*, void* sink) { return Of(h)->sink = static_cast<MeAudioSink*>(sink), 0; },
      [](void* h) { return Of(h)->sink = nullptr, 0; },
      [](void* h) { return Of(h)->sink ? 1 : 0; },
      [](void*, MePortAudioFormat* out) {
        return *out = MePortAudioFormat{2, 16, 2, kRate}, 0;
      },
      [](void*, const MePortAudioFormat* f) {
        return f->bits == 16 && f->channels == 2 && f->rate == kRate ? 1 : 0;
      },
  };
};

int Fail(const char* file, const std::string& reason) {
  std::fprintf(stderr, "midirender: %s: %s\n", file, reason.c_str());
  return 1;
}

bool ReadAll(const char* path, std::vector<uint8_t>* out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out->insert(out->end(), buffer, buffer + n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// UTF-8 to UTF-16 (the path as the engine's file layer takes it); false for bad UTF-8, which the
// conversion turns into U+FFFD and so does not come back the same.
bool Utf16(const char* text, std::u16string* out) {
  const int units = Utf8ToWide(text, -1, nullptr, 0);
  out->assign(size_t(units), u'\0');
  Utf8ToWide(text, -1, out->data(), units);
  out->pop_back();  // the terminator
  std::string back(std::strlen(text) + 1, '\0');
  return WideToUtf8(out->c_str(), -1, back.data(), int(back.size())) == int(back.size()) &&
         std::strcmp(back.c_str(), text) == 0;
}

// A song file back to a plain MIDI file; the reason when the data is neither.
const char* ToPlainMidi(std::vector<uint8_t>* data) {
  if (MidiReadHeader(data->data(), data->size(), nullptr, nullptr, nullptr) < 0)
    return "not a MIDI or song file";
  const int64_t length = MidiUnscramble(data->data(), data->size());
  if (length < 0) return "unknown song-file kind or damaged song file";
  data->resize(size_t(length));
  return nullptr;
}

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

std::vector<uint8_t> WavHeader(uint32_t frames) {
  std::vector<uint8_t> h(44);
  std::memcpy(&h[0], "RIFF", 4);
  Put32(h, 4, 36 + frames * 4);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  Put32(h, 16, 16);
  Put16(h, 20, 1);  // PCM
  Put16(h, 22, 2);
  Put32(h, 24, kRate);
  Put32(h, 28, kRate * 4);
  Put16(h, 32, 4);
  Put16(h, 34, 16);
  std::memcpy(&h[36], "data", 4);
  Put32(h, 40, frames * 4);
  return h;
}

// The peak resident size of this program's own memory (VmHWM; the rusage figure would include
// the memory of a parent process that forked this one).
long PeakResidentKiB() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  }
  std::fclose(f);
  return kib;
}

struct Session {
  Host host;
  MeHandle* mixer = nullptr;
  MeHandle* player = nullptr;
  MeHandle* port = nullptr;
  ~Session() {
    if (port) me_handle_destroy(port);
    if (player) me_handle_destroy(player);
    if (mixer) {
      me_output_stop(mixer);
      me_handle_destroy(mixer);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const char* bank = TINKLA_DEFAULT_BANK;
  int arg = 1;
  if (arg + 1 < argc && std::strcmp(argv[arg], "--bank") == 0) {
    bank = argv[arg + 1];
    arg += 2;
  }
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: midirender [--bank FILE] INPUT OUTPUT.wav\n");
    return 2;
  }
  const char* input = argv[arg];
  const char* output = argv[arg + 1];

  std::vector<uint8_t> song;
  if (!ReadAll(input, &song)) return Fail(input, std::strerror(errno));
  if (const char* reason = ToPlainMidi(&song)) return Fail(input, reason);

  Session s;
  std::u16string bankPath;
  if (!Utf16(bank, &bankPath)) return Fail(bank, "bad file name");
  int result = 0;
  s.mixer = me_mixer_open_with_bank(&s.host, bankPath.c_str(), ME_MEDIA_DLS, &result);
  if (!s.mixer)
    return Fail(bank, "cannot load the sound bank (result " + std::to_string(result) + ")");
  if (result == ME_R_NO_WORKER) me_dispatch_events(s.mixer);
  s.player = me_player_new(s.mixer, &result);
  if (s.player) s.port = me_midi_open_port(s.player, 0, &result);
  if (!s.port || me_output_start(s.mixer) != 0 || !s.host.sink)
    return Fail(input, "cannot open the engine's output");

  const auto begin = std::chrono::steady_clock::now();
  result = me_load_memory(s.player, song.data(), ME_MEDIA_MIDI, int32_t(song.size()), 0);
  if (result != 0)
    return Fail(input, "cannot play this MIDI file (result " + std::to_string(result) + ")");
  uint32_t duration = 0;
  if (me_play_get_duration(s.player, &duration) != 0) return Fail(input, "song length unknown");
  if (me_play_start(s.player) != 0) return Fail(input, "cannot start the song");

  // Written as it renders, into a temporary file that takes the output's name when complete.
  const std::string temporary = std::string(output) + ".part";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return Fail(output, std::strerror(errno));
  bool ok = std::fwrite(WavHeader(0).data(), 1, 44, f) == 44;
  std::vector<int16_t> chunk(size_t(kChunk) * 2);
  std::vector<uint8_t> bytes(chunk.size() * 2);
  uint64_t frames = 0;
  // The song, one quantum for the sequencer's start, then the release tails until silence.
  int32_t tailMs = 0, silentMs = 0;
  const uint64_t songFrames = (uint64_t(duration) + 10) * kRate / 1000;
  while (ok && tailMs < kTailLimitMs && silentMs < kSilentTailMs) {
    me_render(s.host.sink, chunk.data(), kChunk);
    frames += kChunk;
    bool silent = true;
    for (size_t i = 0; i < chunk.size(); ++i) {
      silent = silent && chunk[i] == 0;
      bytes[2 * i] = uint8_t(uint16_t(chunk[i]));
      bytes[2 * i + 1] = uint8_t(uint16_t(chunk[i]) >> 8);
    }
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (frames >= songFrames) {
      tailMs += kChunk * 1000 / kRate;
      silentMs = silent ? silentMs + kChunk * 1000 / kRate : 0;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ok = ok && frames * 4 + 36 <= 0xFFFFFFFFu && std::fseek(f, 0, SEEK_SET) == 0 &&
       std::fwrite(WavHeader(uint32_t(frames)).data(), 1, 44, f) == 44;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), output) != 0) {
    std::remove(temporary.c_str());
    return Fail(output, "cannot write the output file");
  }

  std::printf("song length: %.3f s\n", duration / 1000.0);
  std::printf("render time: %.3f s\n", seconds);
  std::printf("peak memory: %.1f MiB\n", PeakResidentKiB() / 1024.0);
  return 0;
}
