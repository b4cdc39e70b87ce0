// The DLS Level 2 collection that the bank maker builds in memory before writing it out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mkbank {

// Connection codes of DLS Level 1 and 2 that the converter uses.
enum : uint16_t {
  kSrcNone = 0x0000,
  kSrcLfo = 0x0001,
  kSrcKeyNumber = 0x0003,
  kSrcEg2 = 0x0005,
  kSrcVibrato = 0x0009,

  kDstGain = 0x0001,
  kDstPitch = 0x0003,
  kDstPan = 0x0004,
  kDstLfoFrequency = 0x0104,
  kDstLfoDelay = 0x0105,
  kDstVibratoFrequency = 0x0114,
  kDstVibratoDelay = 0x0115,
  kDstEg1Attack = 0x0206,
  kDstEg1Decay = 0x0207,
  kDstEg1Release = 0x0209,
  kDstEg1Sustain = 0x020A,
  kDstEg1Delay = 0x020B,
  kDstEg1Hold = 0x020C,
  kDstEg2Attack = 0x030A,
  kDstEg2Decay = 0x030B,
  kDstEg2Release = 0x030D,
  kDstEg2Sustain = 0x030E,
  kDstEg2Delay = 0x030F,
  kDstEg2Hold = 0x0310,
  kDstFilterCutoff = 0x0500,
  kDstFilterQ = 0x0501,
};

// Instrument bank word flag of a drum kit.
constexpr uint32_t kDrumBankFlag = 0x80000000u;
// Loop types of a 'wsmp' loop record.
constexpr uint32_t kLoopForward = 0;
constexpr uint32_t kLoopRelease = 1;  // loops while the key is held, then plays to the end

struct DlsConnection {
  uint16_t source = kSrcNone;
  uint16_t control = kSrcNone;
  uint16_t destination = 0;
  uint16_t transform = 0;
  int32_t scale = 0;
};

// The contents of a 'wsmp' chunk.
struct DlsSampleInfo {
  uint16_t unityNote = 60;
  int16_t fineTune = 0;     // cents
  int32_t attenuation = 0;  // gain in 1/65536 centibel: negative is quieter
  bool looped = false;
  uint32_t loopType = kLoopForward;
  uint32_t loopStart = 0;   // frames from the wave's first frame
  uint32_t loopLength = 0;  // frames
};

struct DlsRegion {
  uint16_t keyLow = 0, keyHigh = 127, velocityLow = 0, velocityHigh = 127;
  uint16_t keyGroup = 0;  // 0 none, 1..15: regions of one group cut each other off
  DlsSampleInfo sample;
  uint32_t waveIndex = 0;
  std::vector<DlsConnection> connections;  // the region's own level 2 articulation
};

struct DlsInstrument {
  std::string name;
  uint32_t bank = 0;  // MSB << 8 | LSB, plus kDrumBankFlag for a drum kit
  uint32_t program = 0;
  std::vector<DlsRegion> regions;
};

// A mono 16-bit PCM wave of the pool.
struct DlsWave {
  std::string name;
  uint32_t rate = 44100;
  std::vector<int16_t> frames;
  DlsSampleInfo sample;
};

struct DlsBank {
  std::string name;
  std::string copyright;
  std::vector<DlsInstrument> instruments;
  std::vector<DlsWave> waves;
};

// The two forms of the bank on disk. They differ only in three tags: the outermost chunk id, its
// form type and the pool table id. The engine reads its own form; outside tools read the standard one.
enum class DlsFlavour { Engine, Standard };

std::vector<uint8_t> WriteDls(const DlsBank& bank, DlsFlavour flavour);

}  // namespace mkbank
