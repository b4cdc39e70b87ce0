// Whole songs rendered offline, as fast as they go, by the engine (tools/midirender: the public
// me_* calls with the built bank) and by Debian's fluidsynth (fast render to a file, reverb and
// chorus off, the SoundFont the bank is made from), in the same run: both wall times (each whole
// program, loading included), both peak resident sizes, the ratio, and how well the two renders
// agree in time (the correlation of their RMS envelopes in 50 ms windows, each normalised). Songs:
// every .mid and .sng of res/default, and long General MIDI songs made here (several minutes,
// sixteen channels). Needs GNU time (/usr/bin/time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/MidiBytes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const std::string kWork = std::string(TINKLA_BENCH_WORK_DIR);

struct Run {
  bool ok = false;
  double seconds = 0;
  double peakMiB = 0;
};

// Each program runs under GNU time, whose report of its child's peak resident size is not raised
// by this (larger) benchmark's own memory, as a child spawned from here directly would be.
Run Spawn(std::vector<std::string> args) {
  const std::string report = kWork + "/time.txt";
  args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", report});
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(report);
    double kib = 0;
    in >> kib;
    run.peakMiB = kib / 1024.0;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The mono RMS envelope of a 16-bit WAV file in 50 ms windows, normalised to its peak.
std::vector<double> Envelope(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes b((std::istreambuf_iterator<char>(in)), {});
  std::vector<double> env;
  size_t at = 12, data = 0, size = 0;
  int channels = 2;
  while (at + 8 <= b.size()) {
    const size_t n = size_t(b[at + 4]) | size_t(b[at + 5]) << 8 | size_t(b[at + 6]) << 16 |
                     size_t(b[at + 7]) << 24;
    if (std::equal(b.begin() + long(at), b.begin() + long(at) + 4, "fmt ")) channels = b[at + 10];
    if (std::equal(b.begin() + long(at), b.begin() + long(at) + 4, "data")) {
      data = at + 8;
      size = std::min(n, b.size() - data);
      break;
    }
    at += 8 + n + (n & 1);
  }
  if (!data || channels < 1) return env;
  const size_t frames = size / 2 / size_t(channels), window = 2205;
  auto sample = [&](size_t i) {
    return double(int16_t(b[data + 2 * i] | b[data + 2 * i + 1] << 8));
  };
  for (size_t f = 0; f + window <= frames; f += window) {
    double sum = 0;
    for (size_t k = f; k < f + window; ++k) {
      double m = 0;
      for (int c = 0; c < channels; ++c) m += sample(k * size_t(channels) + size_t(c));
      m /= channels;
      sum += m * m;
    }
    env.push_back(std::sqrt(sum / double(window)));
  }
  const double peak = env.empty() ? 0 : *std::max_element(env.begin(), env.end());
  if (peak > 0)
    for (double& v : env) v /= peak;
  return env;
}

double Correlation(std::vector<double> a, std::vector<double> b) {
  const size_t n = std::min(a.size(), b.size());
  if (n < 2) return 0;
  a.resize(n);
  b.resize(n);
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
  ma /= double(n);
  mb /= double(n);
  double cov = 0, va = 0, vb = 0;
  for (size_t i = 0; i < n; ++i) {
    cov += (a[i] - ma) * (b[i] - mb);
    va += (a[i] - ma) * (a[i] - ma);
    vb += (b[i] - mb) * (b[i] - mb);
  }
  return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

// A long General MIDI song: `minutes` at 120 BPM, fifteen melodic channels on their own programs
// playing chords and runs of varied length, and a drum pattern on channel 10.
Bytes LongSong(int minutes, uint32_t seed) {
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::vector<Bytes> tracks;
  const uint32_t ticks = uint32_t(minutes) * 60 * 2 * 96;  // 96 per quarter
  for (int ch = 0; ch < 16; ++ch) {
    Bytes t;
    auto ev = [&t](uint32_t delta, std::initializer_list<uint8_t> bytes) {
      midi_bytes::Append(t, midi_bytes::VarLen(delta));
      t.insert(t.end(), bytes.begin(), bytes.end());
    };
    if (ch != 9) ev(0, {uint8_t(0xC0 | ch), uint8_t((ch * 8 + seed % 8) % 128)});
    ev(0, {uint8_t(0xB0 | ch), 7, 90});
    ev(0, {uint8_t(0xB0 | ch), 10, uint8_t(ch * 8)});
    uint32_t now = 0, pending = 0;
    while (now < ticks) {
      const uint32_t length = ch == 9 ? 24 : 24u * (1 + next() % 8);
      const int voices = ch == 9 ? 1 + int(next() % 2) : 1 + int(next() % 3);
      const int root = ch == 9 ? 35 + int(next() % 12) : 36 + (ch % 5) * 7 + int(next() % 12);
      for (int v = 0; v < voices; ++v)
        ev(v ? 0 : pending, {uint8_t(0x90 | ch), uint8_t(root + v * 4), uint8_t(60 + next() % 60)});
      for (int v = 0; v < voices; ++v)
        ev(v ? 0 : length, {uint8_t(0x80 | ch), uint8_t(root + v * 4), 0});
      pending = next() % 4 == 0 ? 48 : 0;  // a rest now and then
      now += length + pending;
    }
    ev(0, {0xFF, 0x2F, 0x00});
    tracks.push_back(t);
  }
  Bytes out = midi_bytes::Header(1, uint16_t(tracks.size()), 96);
  for (const Bytes& t : tracks) midi_bytes::Append(out, midi_bytes::Track(t));
  return out;
}

void RenderBoth(benchmark::State& state, const std::string& song) {
  const std::string stem = fs::path(song).filename().string();
  const std::string ours = kWork + "/" + stem + ".engine.wav";
  const std::string theirs = kWork + "/" + stem + ".fluidsynth.wav";
  // FluidSynth takes plain MIDI files only: a song file is given to it as midirender's input only.
  std::string fluidInput = song;
  if (fs::path(song).extension() == ".sng") fluidInput.clear();
  Run engine, fluid;
  for (auto _ : state) {
    engine = Spawn({MIDIRENDER, song, ours});
    if (!fluidInput.empty())
      fluid = Spawn({"fluidsynth", "-ni", "-q", "-r", "44100", "-R", "0", "-C", "0", "-o",
                     "synth.default-soundfont=" + kWork + "/none.sf2", "-F", theirs,
                     TINKLA_SOUNDFONT, fluidInput});
    state.SetIterationTime(engine.seconds);
  }
  if (!engine.ok) {
    state.SkipWithError("midirender failed");
    return;
  }
  state.counters["engine_s"] = engine.seconds;
  state.counters["engine_MiB"] = engine.peakMiB;
  if (fluid.ok) {
    state.counters["fluid_s"] = fluid.seconds;
    state.counters["fluid_MiB"] = fluid.peakMiB;
    state.counters["speedup"] = fluid.seconds / engine.seconds;
    state.counters["env_corr"] = Correlation(Envelope(ours), Envelope(theirs));
  }
}

bool Register() {
  fs::create_directories(kWork);
  std::vector<std::string> songs;
  for (const auto& e : fs::directory_iterator(std::string(TINKLA_SOURCE_DIR) + "/res/default")) {
    const std::string ext = e.path().extension().string();
    if (ext == ".mid" || ext == ".sng") songs.push_back(e.path().string());
  }
  std::sort(songs.begin(), songs.end());
  for (int i = 0; i < 2; ++i) {
    const std::string path = kWork + "/long-gm-" + std::to_string(i + 1) + ".mid";
    const Bytes song = LongSong(4 + i * 2, 7u + uint32_t(i));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()), long(song.size()));
    songs.push_back(path);
  }
  for (const std::string& s : songs) {
    benchmark::RegisterBenchmark(("Render/" + fs::path(s).filename().string()).c_str(),
                                 [s](benchmark::State& st) { RenderBoth(st, s); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}

const bool kRegistered = Register();

}  // namespace
