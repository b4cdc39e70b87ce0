#include "tools/mkbank/Convert.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "tools/mkbank/Articulation.h"
#include "tools/mkbank/Flatten.h"

namespace mkbank {
namespace {

// The wave pool is capped at 2^29 frames (1 GiB of data): far above any real SoundFont, well
// inside the 32-bit sizes of a RIFF file, and it keeps a damaged file whose zones overlap the
// same data many times over from asking for unbounded memory.
constexpr uint64_t kMaxPoolFrames = uint64_t{1} << 29;

// A stretch of sample data after the zone's address offsets, in frames of the 'smpl' data.
struct Stretch {
  int64_t start = 0, end = 0, loopStart = 0, loopEnd = 0;
};

Stretch StretchOf(const SoundFont& font, const FlatRegion& r) {
  const Sf2Sample& s = font.samples[static_cast<size_t>(r.sample)];
  const int32_t* g = r.gen;
  Stretch t;
  t.start = int64_t{s.start} + g[kGenStartOffset] + 32768 * int64_t{g[kGenStartCoarseOffset]};
  t.end = int64_t{s.end} + g[kGenEndOffset] + 32768 * int64_t{g[kGenEndCoarseOffset]};
  t.loopStart =
      int64_t{s.loopStart} + g[kGenLoopStartOffset] + 32768 * int64_t{g[kGenLoopStartCoarseOffset]};
  t.loopEnd =
      int64_t{s.loopEnd} + g[kGenLoopEndOffset] + 32768 * int64_t{g[kGenLoopEndCoarseOffset]};
  int64_t frames = static_cast<int64_t>(font.sampleFrames);
  t.start = std::clamp<int64_t>(t.start, 0, frames);
  t.end = std::clamp<int64_t>(t.end, t.start, frames);
  return t;
}

// Which wave a region plays: its sample stretch, and the stretch of the right-hand partner that is
// mixed into it (partner -1 for a mono region).
using WaveKey = std::tuple<int, int64_t, int64_t, int, int64_t, int64_t>;

class Converter {
 public:
  Converter(const SoundFont& font, DlsBank& bank, std::vector<std::string>& warnings)
      : font_(font), bank_(bank), warnings_(warnings) {}

  void AddPreset(const FlatPreset& flat, uint32_t bankWord) {
    const Sf2Preset& p = *flat.preset;
    DlsInstrument ins;
    ins.name = p.name;
    ins.bank = bankWord;
    ins.program = p.program;
    std::map<int32_t, uint16_t> groups;  // SoundFont exclusive class -> DLS key group
    std::vector<bool> used(flat.regions.size(), false);
    for (size_t i = 0; i < flat.regions.size(); i++) {
      if (used[i]) continue;
      used[i] = true;
      const FlatRegion& r = flat.regions[i];
      int partner = FindPartner(flat, used, i);
      const FlatRegion* left = &r;
      const FlatRegion* right = nullptr;
      if (partner >= 0) {
        used[static_cast<size_t>(partner)] = true;
        right = &flat.regions[static_cast<size_t>(partner)];
        if (font_.samples[static_cast<size_t>(r.sample)].type & kSampleRight)
          std::swap(left, right);
      }
      DlsRegion region;
      if (MakeRegion(ins.name, *left, right, groups, region))
        ins.regions.push_back(std::move(region));
    }
    if (ins.regions.empty()) {
      warnings_.push_back("preset '" + p.name + "' has no playable region; left out");
      return;
    }
    bank_.instruments.push_back(std::move(ins));
  }

  bool TooLarge() const { return tooLarge_; }

 private:
  // The other half of a stereo pair: the zone whose sample is the linked sample of the opposite
  // side and that covers the same keys and velocities.
  int FindPartner(const FlatPreset& flat, const std::vector<bool>& used, size_t i) const {
    const FlatRegion& r = flat.regions[i];
    const Sf2Sample& s = font_.samples[static_cast<size_t>(r.sample)];
    uint16_t side = s.type & (kSampleLeft | kSampleRight);
    if (side != kSampleLeft && side != kSampleRight) return -1;
    uint16_t other = side == kSampleLeft ? kSampleRight : kSampleLeft;
    for (size_t j = 0; j < flat.regions.size(); j++) {
      const FlatRegion& q = flat.regions[j];
      if (used[j] || q.sample != s.link) continue;
      if (!(font_.samples[static_cast<size_t>(q.sample)].type & other)) continue;
      if (q.keyLow == r.keyLow && q.keyHigh == r.keyHigh && q.velocityLow == r.velocityLow &&
          q.velocityHigh == r.velocityHigh)
        return static_cast<int>(j);
    }
    return -1;
  }

  bool MakeRegion(const std::string& owner, const FlatRegion& r, const FlatRegion* right,
                  std::map<int32_t, uint16_t>& groups, DlsRegion& out) {
    const Sf2Sample& s = font_.samples[static_cast<size_t>(r.sample)];
    if ((s.type & kSampleRom) || s.rate == 0) {
      warnings_.push_back("'" + owner + "': sample '" + s.name +
                          "' has no usable data; zone left out");
      return false;
    }
    Stretch t = StretchOf(font_, r);
    if (t.end - t.start < 2) {
      warnings_.push_back("'" + owner + "': sample '" + s.name + "' is empty; zone left out");
      return false;
    }
    int waveIndex = WaveFor(r, right, t);
    if (waveIndex < 0) return false;

    const int32_t* g = r.gen;
    out.keyLow = static_cast<uint16_t>(r.keyLow);
    out.keyHigh = static_cast<uint16_t>(r.keyHigh);
    out.velocityLow = static_cast<uint16_t>(r.velocityLow);
    out.velocityHigh = static_cast<uint16_t>(r.velocityHigh);
    out.waveIndex = static_cast<uint32_t>(waveIndex);
    if (g[kGenExclusiveClass] != 0) {
      auto it = groups.find(g[kGenExclusiveClass]);
      if (it == groups.end() && groups.size() < 15)
        it = groups.emplace(g[kGenExclusiveClass], static_cast<uint16_t>(groups.size() + 1)).first;
      if (it != groups.end()) out.keyGroup = it->second;
      else
        warnings_.push_back("'" + owner +
                            "' has more than 15 exclusive classes; the rest are dropped");
    }

    DlsSampleInfo& info = out.sample;
    int root = g[kGenRootKey] >= 0 ? g[kGenRootKey] : s.originalPitch;
    info.unityNote = static_cast<uint16_t>(root <= 127 ? root : 60);
    info.fineTune =
        static_cast<int16_t>(g[kGenCoarseTune] * 100 + g[kGenFineTune] + s.pitchCorrection);
    // Players of SoundFonts apply 0.4 of the stated attenuation (as the hardware that the format
    // was made for did); the fonts are voiced for that, so the bank keeps the same balance.
    info.attenuation = -static_cast<int32_t>(int64_t{g[kGenAttenuation]} * 2 * 65536 / 5);
    SetLoop(owner, s, g[kGenSampleModes], t, info);
    if (!bank_.waves[out.waveIndex].sample.looped && info.looped) {
      bank_.waves[out.waveIndex].sample.looped = true;
      bank_.waves[out.waveIndex].sample.loopType = info.loopType;
      bank_.waves[out.waveIndex].sample.loopStart = info.loopStart;
      bank_.waves[out.waveIndex].sample.loopLength = info.loopLength;
    }
    int pan = right != nullptr ? (g[kGenPan] + right->gen[kGenPan]) / 2 : g[kGenPan];
    out.connections = ArticulationFor(r, pan);
    return true;
  }

  // SoundFont loop ends are exclusive (the first frame after the loop); DLS gives a length.
  void SetLoop(const std::string& owner, const Sf2Sample& s, int32_t modes, const Stretch& t,
               DlsSampleInfo& info) {
    info.looped = false;
    if (modes != 1 && modes != 3) return;
    int64_t frames = t.end - t.start;
    int64_t start = std::max<int64_t>(t.loopStart - t.start, 0);
    int64_t end = std::min<int64_t>(t.loopEnd - t.start, frames);
    if (end - start < 2) {
      warnings_.push_back("'" + owner + "': sample '" + s.name +
                          "' has a broken loop; played unlooped");
      return;
    }
    info.looped = true;
    info.loopType = modes == 3 ? kLoopRelease : kLoopForward;
    info.loopStart = static_cast<uint32_t>(start);
    info.loopLength = static_cast<uint32_t>(end - start);
  }

  // The pool index of the wave for a region, made on first use. A stereo pair becomes one wave
  // holding the mean of its two sides.
  int WaveFor(const FlatRegion& r, const FlatRegion* right, const Stretch& t) {
    Stretch rt;
    int partner = -1;
    if (right != nullptr) {
      rt = StretchOf(font_, *right);
      partner = right->sample;
    }
    WaveKey key{r.sample, t.start, t.end, partner, rt.start, rt.end};
    auto found = waves_.find(key);
    if (found != waves_.end()) return found->second;

    int64_t frames = t.end - t.start;
    if (poolFrames_ + static_cast<uint64_t>(frames) > kMaxPoolFrames) {
      tooLarge_ = true;
      return -1;
    }
    poolFrames_ += static_cast<uint64_t>(frames);
    const Sf2Sample& s = font_.samples[static_cast<size_t>(r.sample)];
    DlsWave w;
    w.name = s.name;
    w.rate = s.rate;
    w.sample.unityNote = s.originalPitch <= 127 ? s.originalPitch : 60;
    w.sample.fineTune = s.pitchCorrection;
    w.frames.resize(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; i++) {
      int32_t v = font_.Frame(static_cast<size_t>(t.start + i));
      if (partner >= 0) {
        int64_t j = rt.start + i;
        int32_t other = j < rt.end ? font_.Frame(static_cast<size_t>(j)) : 0;
        v = (v + other) / 2;
      }
      w.frames[static_cast<size_t>(i)] = static_cast<int16_t>(v);
    }
    int index = static_cast<int>(bank_.waves.size());
    bank_.waves.push_back(std::move(w));
    waves_.emplace(key, index);
    return index;
  }

  const SoundFont& font_;
  DlsBank& bank_;
  std::vector<std::string>& warnings_;
  std::map<WaveKey, int> waves_;
  uint64_t poolFrames_ = 0;
  bool tooLarge_ = false;
};

}  // namespace

bool ConvertSoundFont(const SoundFont& font, DlsBank& bank, std::string& error,
                      std::vector<std::string>& warnings) {
  bank = DlsBank();
  bank.name = font.name;
  bank.copyright = font.copyright;

  // Melodic banks first, then the drum kits, each in program order.
  struct Entry {
    uint32_t bankWord;
    const Sf2Preset* preset;
  };
  std::vector<Entry> order;
  std::set<std::pair<uint32_t, uint32_t>> seen;
  for (const Sf2Preset& p : font.presets) {
    // 120 and 121 are the drum and melodic banks of the newer bank scheme, which a bank of
    // converted General MIDI instruments must not mix in; others do not fit a bank select.
    bool drum = p.bank == 128;
    bool fits = (drum || (p.bank <= 127 && p.bank != 120 && p.bank != 121)) && p.program <= 127;
    if (!fits) {
      warnings.push_back("preset '" + p.name + "' (bank " + std::to_string(p.bank) + ", program " +
                         std::to_string(p.program) + ") does not fit a DLS bank; left out");
      continue;
    }
    uint32_t bankWord = drum ? kDrumBankFlag : uint32_t{p.bank} << 8;
    if (!seen.insert({bankWord, p.program}).second) {
      warnings.push_back("preset '" + p.name + "' repeats bank " + std::to_string(p.bank) +
                         " program " + std::to_string(p.program) + "; left out");
      continue;
    }
    order.push_back({bankWord, &p});
  }
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    return std::make_pair(a.bankWord, a.preset->program) <
           std::make_pair(b.bankWord, b.preset->program);
  });

  Converter converter(font, bank, warnings);
  for (const Entry& e : order) {
    FlatPreset flat;
    if (!FlattenPreset(font, *e.preset, flat, error)) {
      bank = DlsBank();
      return false;
    }
    converter.AddPreset(flat, e.bankWord);
    if (converter.TooLarge()) {
      error = "the samples do not fit in a bank (more than 2^29 frames)";
      bank = DlsBank();
      return false;
    }
  }
  if (bank.instruments.empty()) {
    error = "no preset could be converted";
    return false;
  }
  return true;
}

}  // namespace mkbank
