// Controllers, program changes and system exclusive messages of a synthesizer.
#include "sound/engine/bank/MeInstrument.h"
#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeSynthManufacturer.h"
#include "sound/engine/synth/MeSynthPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Device id that addresses every device. Both universal handlers act on no other id and still
// answer ME_OK, so a message for one particular device is ignored without an error.
constexpr uint8_t kAllCall = 0x7F;

// The flag decides, not the channel number: a bank select can turn any channel into a drum channel
// or back.
bool Drum(const MeSynth* s, int channel) { return (s->channels[channel].flags & ME_SYNTH_CHANNEL_DRUM) != 0; }

// Rebuilds the priority list, highest first, from two-byte pairs whose second byte is not read.
// The result stays a permutation of 0..15: repeats are skipped, and channels nobody named follow
// in ascending order. Pairs naming 9 and 0 give 9, 0, 1 .. 8, 10 .. 15. Voice stealing walks the
// list from its end, so the last entries lose voices first.
void SetPriority(MeSynth* s, const uint8_t* pairs, int32_t count) {
  uint8_t order[ME_SYNTH_CHANNELS];
  bool named[ME_SYNTH_CHANNELS] = {};
  int n = 0;
  for (int32_t i = 0; i < count && n < ME_SYNTH_CHANNELS; ++i) {
    const uint8_t c = pairs[2 * i];
    // A channel of 16 or more keeps the old entry at this position.
    const uint8_t chosen = c >= ME_SYNTH_CHANNELS ? s->priority[n] : c;
    if (named[chosen]) continue;
    named[chosen] = true;
    order[n] = chosen;
    ++n;
  }
  for (int c = 0; c < ME_SYNTH_CHANNELS && n < ME_SYNTH_CHANNELS; ++c) {
    if (!named[c]) order[n++] = static_cast<uint8_t>(c);
  }
  for (int i = 0; i < ME_SYNTH_CHANNELS; ++i) s->priority[i] = order[i];
}

int Universal(MeSynth* s, const uint8_t* d, int32_t length) {
  // 7E 7F sub-id1 sub-id2
  if (length < 4 || d[1] != kAllCall) return ME_OK;
  if (d[2] == 0x09 && d[3] == 0x03) {  // General MIDI 2 on
    me_synth_kill_voices(s, -1);
    s->mode = static_cast<uint8_t>((s->mode & ~ME_SYNTH_GM_MASK) | ME_SYNTH_GM2);
    // Drum flags left by earlier bank selects are dropped before the one standard drum channel
    // gets its flag back. Instruments stay as they are until the next program change.
    for (MeSynthChannel& c : s->channels) c.flags = static_cast<uint8_t>(c.flags & ~ME_SYNTH_CHANNEL_DRUM);
    s->channels[ME_SYNTH_DRUM_CHANNEL].flags |= ME_SYNTH_CHANNEL_DRUM;
  } else if (d[2] == 0x0A && d[3] == 0x01) {  // DLS on
    me_synth_kill_voices(s, -1);
    s->mode = static_cast<uint8_t>((s->mode & ~ME_SYNTH_GM_MASK) | ME_SYNTH_GM2);
  } else if (d[2] == 0x0A && d[3] == 0x02) {  // DLS off
    me_synth_kill_voices(s, -1);
  }
  return ME_OK;
}

int RealTime(MeSynth* s, const uint8_t* d, int32_t length) {
  // 7F 7F sub-id1 sub-id2 ...
  if (length < 4 || d[1] != kAllCall) return ME_OK;
  if (d[2] == 0x04 && length >= 6) {
    // The low seven bits come first: bytes 00 40 give 8192, the centre, which
    // me_synth_fill_snapshot turns into zero detuning.
    const uint16_t value = static_cast<uint16_t>((d[5] & 0x7F) << 7 | (d[4] & 0x7F));
    switch (d[3]) {
      case 0x01: s->masterVolume = value; break;
      case 0x03: s->masterFine = value; break;
      // Only the high byte counts: 0x41 gives 8320, and the snapshot makes (8320 - 8192) >> 7 = 1
      // semitone of it.
      case 0x04: s->masterCoarse = static_cast<uint16_t>((d[5] & 0x7F) << 7); break;
      default: break;  // 05: global parameter control, accepted and ignored
    }
    // A note-on before the next render pass fills the snapshot too; without this it would still
    // see the old master values.
    s->derivedValid = 0;
  } else if (d[2] == 0x0B && d[3] == 0x01) {  // scalable polyphony: channel priorities
    me_synth_kill_voices(s, -1);
    s->mode = static_cast<uint8_t>((s->mode & ~ME_SYNTH_GM_MASK) | ME_SYNTH_GM2 | ME_SYNTH_SP_MIDI);
    int32_t pairs = (length - 4) / 2;
    // A closing F7 must not count as half a pair: eight bytes ending in F7 hold one whole pair,
    // where (8 - 4) / 2 would give two.
    if (length > 4 && d[length - 1] == 0xF7) pairs = (length - 5) / 2;
    SetPriority(s, d + 4, pairs);
  }
  return ME_OK;
}

}  // namespace

int me_synth_controller(MeVoiceManager* m, MeSynthPort* port, int channel, int controller, int value) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (channel < 0 || channel >= ME_SYNTH_CHANNELS) return ME_E_BAD_ARG;
  MeSynthChannel& c = s->channels[channel];
  switch (controller) {
    case 120: me_synth_kill_voices(s, channel); break;
    case 121:
      // Controller values are not kept here but read through the port, so the voice limit is all
      // there is to lift.
      if (value == 127) c.voiceLimit = 0;
      break;
    case 123: me_synth_release_channel(m, port, channel); break;
    case 124:
    case 125:
      // Drum channels ignore the mode changes 124 to 127, so their voices play on.
      if (!Drum(s, channel)) me_synth_kill_voices(s, channel);
      break;
    case 126:
    case 127:
      if (!Drum(s, channel)) {
        me_synth_kill_voices(s, channel);
        c.flags = static_cast<uint8_t>((c.flags & ~0x0C) | (controller == 126 ? ME_SYNTH_CHANNEL_MONO : 0));
      }
      break;
    case ME_SYNTH_CTRL_BANK: {
      // The value is the 14-bit bank: 15360 (120 << 7) makes a drum channel, 15488 (121 << 7) a
      // melodic one. The flag takes effect at once, but the instrument changes only with the next
      // program change.
      const int msb = (value >> 7) & 0x7F;
      c.bank = static_cast<uint16_t>(value & 0x3FFF);
      if (msb == 120) c.flags |= ME_SYNTH_CHANNEL_DRUM;
      else c.flags = static_cast<uint8_t>(c.flags & ~ME_SYNTH_CHANNEL_DRUM);
      break;
    }
    default: break;  // the rest reaches the voices through the snapshot
  }
  return ME_OK;
}

int me_synth_nrpn(MeVoiceManager* m, MeSynthPort* port, int channel, int parameter, int value) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (channel < 0 || channel >= ME_SYNTH_CHANNELS) return ME_E_BAD_ARG;
  if (parameter != ME_SYNTH_NRPN_VOICE_LIMIT) return ME_OK;
  if (value < 0 || value > 0x3FFF) return ME_E_BAD_ARG;
  MeSynthChannel& c = s->channels[channel];
  // A limit of 0 means none. Only a tighter limit clears the channel: 0 to 4 or 8 to 4 kills its
  // voices, 4 to 8 leaves them alone.
  if (value != 0 && (c.voiceLimit == 0 || value < c.voiceLimit)) me_synth_kill_voices(s, channel);
  c.voiceLimit = static_cast<int16_t>(value);
  return ME_OK;
}

int me_synth_program_change(MeVoiceManager* m, MeSynthPort* port, int channel, int program) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (channel < 0 || channel >= ME_SYNTH_CHANNELS || program < 0 || program > 127) return ME_E_BAD_ARG;
  MeSynthChannel& c = s->channels[channel];
  // A port without a bank map, or a program the map lacks, leaves the channel with no instrument;
  // note-ons then fail with ME_E_NO_INSTRUMENT_SET.
  MeBankMap* map = s->port->ops->bank_map ? s->port->ops->bank_map(s->port) : nullptr;
  MeInstrument* found = nullptr;
  if (map) {
    const auto p = static_cast<uint8_t>(program);
    if (Drum(s, channel)) {
      found = me_bank_map_find_drum(map, c.bank, p, 128);
      // The key table belongs to the synthesizer, not the channel, and me_synth_note_on maps drum
      // notes through it.
      if (found) me_bank_map_key_table(map, found, s->drumKeys);
    } else {
      found = me_bank_map_find(map, c.bank, p);
    }
  }
  // The new reference is taken before the old one is dropped, so selecting the same instrument
  // again cannot free it in between.
  if (found) me_instrument_addref(found);
  MeInstrument* previous = c.instrument;
  c.instrument = found;
  if (previous) me_instrument_release(previous);
  c.program = static_cast<uint8_t>(program);
  return ME_OK;
}

// Expects the message without its leading F0. Messages that match none of the forms below are
// accepted and ignored.
int me_synth_sysex(MeVoiceManager* m, MeSynthPort* port, const uint8_t* data, int32_t length) {
  MeSynth* s = me_voice_manager_find(m, port);
  if (!s) return ME_E_UNKNOWN_PORT;
  if (!data || length < 0) return ME_E_NULL;
  if (length < 1) return ME_OK;
  if (data[0] == 0x7E) return Universal(s, data, length);
  if (data[0] == 0x7F) return RealTime(s, data, length);
  if (length > 4 && data[0] == kMeManufacturerId[0] && data[1] == kMeManufacturerId[1] &&
      data[2] == kMeManufacturerId[2] && data[3] == 0x01 && data[4] == 0x00) {
    me_synth_kill_voices(s, -1);
    s->mode = static_cast<uint8_t>(s->mode & ~ME_SYNTH_SP_MIDI);
    // The drum channel ranks highest and channel 15 lowest, so stealing starts at 15.
    static const uint8_t kReset[ME_SYNTH_CHANNELS] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < ME_SYNTH_CHANNELS; ++i) s->priority[i] = kReset[i];
  }
  return ME_OK;
}
