#include "tools/mkbank/Articulation.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace mkbank {
namespace {

// DLS scales are 16.16: the unit (cents, time cents, centibels, 0.1 %) times 65536.
int32_t Fixed(int64_t units) {
  int64_t v = units * 65536;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN + 1, INT32_MAX));
}

// SoundFont times bottom out at -12000 time cents (1 ms), which stands for "no time". DLS has a
// value of its own for that; a 1 ms delay would otherwise cost a whole control step of silence.
int32_t Time(int32_t timecents) { return timecents <= -12000 ? INT32_MIN : Fixed(timecents); }

class ConnectionList {
 public:
  void Static(uint16_t destination, int32_t scale) {
    list_.push_back({kSrcNone, kSrcNone, destination, 0, scale});
  }
  void From(uint16_t source, uint16_t destination, int32_t scale) {
    list_.push_back({source, kSrcNone, destination, 0, scale});
  }
  std::vector<DlsConnection> Take() { return std::move(list_); }

 private:
  std::vector<DlsConnection> list_;
};

// The generators of one SoundFont envelope and the DLS destinations they feed.
struct EnvelopeMap {
  int delay, attack, hold, decay, release, keyToHold, keyToDecay;
  uint16_t delayTo, attackTo, holdTo, decayTo, releaseTo;
};

const EnvelopeMap kVolumeEnvelope = {kGenVolEnvDelay,      kGenVolEnvAttack,  kGenVolEnvHold,
                                     kGenVolEnvDecay,      kGenVolEnvRelease, kGenKeyToVolEnvHold,
                                     kGenKeyToVolEnvDecay, kDstEg1Delay,      kDstEg1Attack,
                                     kDstEg1Hold,          kDstEg1Decay,      kDstEg1Release};
const EnvelopeMap kModulationEnvelope = {
    kGenModEnvDelay,   kGenModEnvAttack,    kGenModEnvHold,       kGenModEnvDecay,
    kGenModEnvRelease, kGenKeyToModEnvHold, kGenKeyToModEnvDecay, kDstEg2Delay,
    kDstEg2Attack,     kDstEg2Hold,         kDstEg2Decay,         kDstEg2Release};

// SoundFont key scaling of hold and decay is in time cents per key away from key 60 (higher keys
// shorter); DLS scales by key / 128 from key 0, so the base moves by 60 keys' worth.
void Envelope(ConnectionList& out, const int32_t* gen, const EnvelopeMap& m) {
  int32_t keyToHold = gen[m.keyToHold];
  int32_t keyToDecay = gen[m.keyToDecay];
  out.Static(m.delayTo, Time(gen[m.delay]));
  out.Static(m.attackTo, Time(gen[m.attack]));
  out.Static(m.holdTo, keyToHold != 0 ? Fixed(gen[m.hold] + 60 * keyToHold) : Time(gen[m.hold]));
  out.Static(m.decayTo,
             keyToDecay != 0 ? Fixed(gen[m.decay] + 60 * keyToDecay) : Time(gen[m.decay]));
  out.Static(m.releaseTo, Time(gen[m.release]));
  if (keyToHold != 0) out.From(kSrcKeyNumber, m.holdTo, Fixed(-128 * int64_t{keyToHold}));
  if (keyToDecay != 0) out.From(kSrcKeyNumber, m.decayTo, Fixed(-128 * int64_t{keyToDecay}));
}

}  // namespace

std::vector<DlsConnection> ArticulationFor(const FlatRegion& r, int pan) {
  const int32_t* g = r.gen;
  ConnectionList out;

  // Volume envelope. Its sustain is an attenuation in centibels; DLS gives the level in 0.1 % of a
  // scale that runs linearly in decibels from silence to full, 100 dB for 1000 steps.
  Envelope(out, g, kVolumeEnvelope);
  out.Static(kDstEg1Sustain, Fixed(1000 - std::min<int32_t>(g[kGenVolEnvSustain], 1000)));

  // Modulation envelope, only when something listens to it. Its sustain is a decrease in 0.1 %.
  bool eg2Used = g[kGenModEnvToPitch] != 0 || g[kGenModEnvToFilterFc] != 0;
  if (eg2Used) {
    Envelope(out, g, kModulationEnvelope);
    out.Static(kDstEg2Sustain, Fixed(1000 - g[kGenModEnvSustain]));
    if (g[kGenModEnvToPitch] != 0) out.From(kSrcEg2, kDstPitch, Fixed(g[kGenModEnvToPitch]));
    if (g[kGenModEnvToFilterFc] != 0)
      out.From(kSrcEg2, kDstFilterCutoff, Fixed(g[kGenModEnvToFilterFc]));
  }

  // Modulation LFO (frequencies are absolute cents from 8.176 Hz in both formats).
  bool lfoUsed =
      g[kGenModLfoToPitch] != 0 || g[kGenModLfoToFilterFc] != 0 || g[kGenModLfoToVolume] != 0;
  if (lfoUsed) {
    out.Static(kDstLfoFrequency, Fixed(g[kGenModLfoFreq]));
    out.Static(kDstLfoDelay, Time(g[kGenModLfoDelay]));
    if (g[kGenModLfoToPitch] != 0) out.From(kSrcLfo, kDstPitch, Fixed(g[kGenModLfoToPitch]));
    if (g[kGenModLfoToFilterFc] != 0)
      out.From(kSrcLfo, kDstFilterCutoff, Fixed(g[kGenModLfoToFilterFc]));
    // A positive SoundFont amount makes the LFO's upper half louder, as a positive DLS gain does.
    if (g[kGenModLfoToVolume] != 0) out.From(kSrcLfo, kDstGain, Fixed(g[kGenModLfoToVolume]));
  }
  if (g[kGenVibLfoToPitch] != 0) {
    out.Static(kDstVibratoFrequency, Fixed(g[kGenVibLfoFreq]));
    out.Static(kDstVibratoDelay, Time(g[kGenVibLfoDelay]));
    out.From(kSrcVibrato, kDstPitch, Fixed(g[kGenVibLfoToPitch]));
  }

  // Filter. A SoundFont filter at its top cutoff is open; DLS switches the filter off unless a
  // cutoff is given, so give one when an envelope or LFO sweeps it.
  bool sweeps =
      (eg2Used && g[kGenModEnvToFilterFc] != 0) || (lfoUsed && g[kGenModLfoToFilterFc] != 0);
  if (g[kGenFilterFc] < 13500 || sweeps) {
    out.Static(kDstFilterCutoff, Fixed(g[kGenFilterFc]));
    if (g[kGenFilterQ] > 0) out.Static(kDstFilterQ, Fixed(g[kGenFilterQ]));
  }

  if (pan != 0) out.Static(kDstPan, Fixed(pan));
  // Key to pitch: DLS defaults to 100 cents a key (12800 over the key range).
  if (g[kGenScaleTuning] != 100)
    out.From(kSrcKeyNumber, kDstPitch, Fixed(128 * int64_t{g[kGenScaleTuning]}));
  return out.Take();
}

}  // namespace mkbank
