// mkbank: converts a General MIDI SoundFont 2 file into the program's sound bank, and into a
// standard DLS Level 2 twin that outside tools can load.
//
//   mkbank [--quiet] [--engine OUT] [--standard OUT] IN.sf2
//
// Each output is written to a temporary file beside it and renamed into place, so a failed run
// never leaves a half-written bank behind.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/mkbank/Convert.h"

namespace {

bool ReadWhole(const char* path, std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  bytes.clear();
  uint8_t buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

int Usage() {
  std::fprintf(stderr, "usage: mkbank [--quiet] [--engine OUT] [--standard OUT] IN.sf2\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  auto began = std::chrono::steady_clock::now();
  std::vector<std::string> engineOut, standardOut;
  const char* input = nullptr;
  bool quiet = false;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--engine") == 0 && i + 1 < argc) {
      engineOut.push_back(argv[++i]);
    } else if (std::strcmp(argv[i], "--standard") == 0 && i + 1 < argc) {
      standardOut.push_back(argv[++i]);
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else if (argv[i][0] == '-' || input != nullptr) {
      return Usage();
    } else {
      input = argv[i];
    }
  }
  if (input == nullptr) return Usage();

  std::vector<uint8_t> bytes;
  if (!ReadWhole(input, bytes)) {
    std::fprintf(stderr, "mkbank: %s: cannot read: %s\n", input, std::strerror(errno));
    return 1;
  }
  mkbank::SoundFont font;
  mkbank::DlsBank bank;
  std::string error;
  std::vector<std::string> warnings;
  if (!mkbank::ReadSoundFont(bytes.data(), bytes.size(), font, error) ||
      !mkbank::ConvertSoundFont(font, bank, error, warnings)) {
    std::fprintf(stderr, "mkbank: %s: %s\n", input, error.c_str());
    return 1;
  }
  if (!quiet)
    for (const std::string& w : warnings)
      std::fprintf(stderr, "mkbank: %s: %s\n", input, w.c_str());

  size_t regions = 0;
  for (const mkbank::DlsInstrument& ins : bank.instruments) regions += ins.regions.size();
  size_t written = 0;
  struct Job {
    const std::vector<std::string>* paths;
    mkbank::DlsFlavour flavour;
  };
  for (const Job& job : {Job{&engineOut, mkbank::DlsFlavour::Engine},
                         Job{&standardOut, mkbank::DlsFlavour::Standard}}) {
    if (job.paths->empty()) continue;
    std::vector<uint8_t> out = mkbank::WriteDls(bank, job.flavour);
    written = out.size();
    for (const std::string& path : *job.paths) {
      if (!WriteWhole(path, out)) {
        std::fprintf(stderr, "mkbank: %s: cannot write: %s\n", path.c_str(), std::strerror(errno));
        return 1;
      }
    }
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  began);
  if (!quiet)
    std::printf("mkbank: %zu instruments, %zu regions, %zu waves, %zu bytes, %lld ms\n",
                bank.instruments.size(), regions, bank.waves.size(), written,
                static_cast<long long>(ms.count()));
  return 0;
}
