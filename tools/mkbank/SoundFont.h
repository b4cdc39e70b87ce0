// The parts of a SoundFont 2 file that the bank maker converts: presets, instruments and their
// zones (generators only), the sample headers and the 16-bit sample data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mkbank {

struct Sf2Generator {
  uint16_t oper = 0;
  uint16_t amount = 0;  // a signed word, or a range: low byte = low end, high byte = high end
};

// One zone: the generators of one bag, in file order.
struct Sf2Zone {
  std::vector<Sf2Generator> generators;
};

struct Sf2Preset {
  std::string name;
  uint16_t program = 0;
  uint16_t bank = 0;
  std::vector<Sf2Zone> zones;
};

struct Sf2Instrument {
  std::string name;
  std::vector<Sf2Zone> zones;
};

// Sample type bits of a sample header.
enum : uint16_t {
  kSampleMono = 1,
  kSampleRight = 2,
  kSampleLeft = 4,
  kSampleLinked = 8,
  kSampleRom = 0x8000,
};

struct Sf2Sample {
  std::string name;
  uint32_t start = 0;      // first frame in the sample data
  uint32_t end = 0;        // one past the last frame
  uint32_t loopStart = 0;  // first frame of the loop
  uint32_t loopEnd = 0;    // one past the last frame of the loop
  uint32_t rate = 0;
  uint8_t originalPitch = 60;
  int8_t pitchCorrection = 0;  // cents
  uint16_t link = 0;
  uint16_t type = 0;
};

struct SoundFont {
  std::string name;
  std::string copyright;
  std::vector<Sf2Preset> presets;
  std::vector<Sf2Instrument> instruments;
  std::vector<Sf2Sample> samples;
  // The 'smpl' data: little-endian 16-bit frames, pointing into the caller's buffer.
  const uint8_t* sampleData = nullptr;
  size_t sampleFrames = 0;

  int16_t Frame(size_t index) const {
    const uint8_t* p = sampleData + index * 2;
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
  }
};

// Reads a SoundFont held in memory (the buffer must outlive the result). Every count, index and
// offset is checked against the file; on failure returns false with a reason in error.
bool ReadSoundFont(const uint8_t* data, size_t size, SoundFont& font, std::string& error);

}  // namespace mkbank
