// The sounding receiver (notes and messages to the synthesizer) and the silent one (everything
// but notes, for seeking), which share their controller, program and system exclusive paths.
#include "sound/engine/receivers/MeReceiver.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/util/MeListener.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// The controllers whose 14-bit values the synthesizer is told under ids of their own.
int WideId(int number) {
  // Both halves of a controller, 32 numbers apart, give the same id, so a change of either sends
  // the whole value. 0 means the controller has no wide form.
  switch (number) {
    case 1:
    case 33: return 257;
    case 4:
    case 36: return 259;
    case 7:
    case 39: return 262;
    case 10:
    case 42: return 264;
    case 11:
    case 43: return 265;
    default: return 0;
  }
}

uint16_t WideValue(const MeChannel* c, int id) {
  switch (id) {
    case 257: return c->modulation;
    case 259: return c->foot;
    case 262: return c->volume;
    case 264: return c->pan;
    default: return c->expression;
  }
}

bool IsFeature2Channel(const MeSongPort* port, int channel) {
  const MeChannel* c = &port->channels.channels[channel];
  return (port->channels.gmMode == ME_GM_NONE || port->channels.gmMode == ME_GM2) &&
         c->program == ME_PROGRAM_FEATURE_2 && me_channel_bank(&port->channels, channel) == ME_BANK_FEATURE_2;
}

// Sends a note to the synthesizer, to the feature events, or to both. On a feature 2 channel the
// note becomes an event and makes no sound; on a channel set in a feature mask it does both.
int Note(MeReceiver* r, uint16_t tag, int channel, int note, int velocity, bool on) {
  MeSongPort* port = r->port;
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  uint8_t code = on ? ME_FEATURE_ON : ME_FEATURE_OFF;
  if (IsFeature2Channel(port, channel)) {
    me_port_post_feature(port, 2, code, note);
    return ME_OK;
  }
  // Bit n stands for channel n, so channel 9 tests 0x200. The masks are set by command 5 in
  // FeatureCommand.
  if (port->featureMask[0] & (1u << channel)) me_port_post_feature(port, 2, code, note);
  if (port->featureMask[1] & (1u << channel)) me_port_post_feature(port, 4, code, note);
  auto stag = static_cast<int16_t>(tag);
  return on ? me_synth_note_on(port->manager, &port->synthPort, stag, channel, note, velocity)
            : me_synth_note_off(port->manager, &port->synthPort, stag, channel, note);
}

int SoundingNoteOn(MeReceiver* r, uint16_t tag, int channel, int note, int velocity) {
  return Note(r, tag, channel, note, velocity, true);
}
int SoundingNoteOff(MeReceiver* r, uint16_t tag, int channel, int note, int /*velocity*/) {
  return Note(r, tag, channel, note, 0, false);
}
int SilentNote(MeReceiver*, uint16_t, int, int, int) { return ME_OK; }

// Brings the synthesizer in line with a controller change, for the sounding and the silent
// receiver alike. Wide values are read from the port's channel, so the port must have stored the
// change before this runs.
int ApplyController(MeReceiver* r, int channel, int number, int value) {
  MeSongPort* port = r->port;
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  MeChannel* c = &port->channels.channels[channel];
  switch (number) {
    case 120: return me_port_channel_sound_off(port, channel);
    case 121:
      // The channel is reset in the port as well as in the synthesizer, so that the two stay in
      // step.
      me_channel_reset_controllers(c);
      return me_synth_controller(port->manager, &port->synthPort, channel, 121, value);
    case 123: return me_port_channel_notes_off(port, channel);
    case 6:
    case 38:
      // Data entry counts only while an NRPN is selected; otherwise it is accepted and dropped.
      if (c->paramKind != ME_PARAM_NRPN) return ME_OK;
      {
        int parameter = c->nrpnMsb << 7 | c->nrpnLsb;
        // Controller 6 carries the upper seven bits, so 64 becomes 8192, and 38 the lower ones as
        // they are. The voice limit takes its value from the channel instead.
        int wide = parameter == ME_SYNTH_NRPN_VOICE_LIMIT ? c->nrpn128 : (number == 6 ? value << 7 : value);
        return me_synth_nrpn(port->manager, &port->synthPort, channel, parameter, wide);
      }
    default: break;
  }
  // Must come before the test below, since the wide controllers are numbered under 64 and would be
  // dropped by it.
  if (int id = WideId(number)) {
    return me_synth_controller(port->manager, &port->synthPort, channel, id, WideValue(c, id));
  }
  // The rest under 64 are not sent from here; the bank, for one, goes out with the program change.
  if (number < 64) return ME_OK;
  return me_synth_controller(port->manager, &port->synthPort, channel, number, value & 0x7F);
}

int SoundingController(MeReceiver* r, uint16_t tag, int channel, int number, int value) {
  MeSongPort* port = r->port;
  // The bounds are checked first because `number` indexes both the bit mask and the listener
  // table. The listener hears of the change before it is applied, and whether or not that
  // succeeds.
  if (number >= 0 && number < 128 && (port->watched[number >> 5] & (1u << (number & 31))) &&
      port->controllerListeners[number]) {
    me_listener_channel(port->controllerListeners[number], static_cast<uint8_t>(channel), tag,
                        static_cast<uint8_t>(number), static_cast<uint8_t>(value));
  }
  return ApplyController(r, channel, number, value);
}
int SilentController(MeReceiver* r, uint16_t, int channel, int number, int value) {
  return ApplyController(r, channel, number, value);
}

int ProgramChange(MeReceiver* r, uint16_t tag, int channel, int program) {
  MeSongPort* port = r->port;
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  // The bank goes first, so that the program is looked up in it.
  int status = me_synth_controller(port->manager, &port->synthPort, channel, ME_SYNTH_CTRL_BANK,
                                   me_channel_bank(&port->channels, channel));
  if (status == ME_OK) status = me_synth_program_change(port->manager, &port->synthPort, channel, program);
  // A program change from the song ends a bank override, one from the host leaves it standing. The
  // bank sent above was read before this, so the override still applied to it.
  if (tag != ME_TAG_HOST) {
    MeChannel* c = &port->channels.channels[channel];
    c->overrideMsb = c->overrideLsb = ME_BANK_NONE;
  }
  return status;
}

// Pitch bend and channel pressure in both tables: accepted, with nothing sent on from here.
int Ignored(MeReceiver*, uint16_t, int, int) { return ME_OK; }

// The manufacturer's feature commands (sub-id 0C).
void FeatureCommand(MeSongPort* port, const uint8_t* data, int32_t length, bool sounding) {
  // The caller has checked the message with me_sysex_is_feature_message, so bytes up to data[6]
  // exist.
  int feature = data[4];
  int command = data[6];
  if (command == 5 && (feature == 2 || feature == 3)) {
    if (sounding) me_port_post_feature(port, feature == 2 ? 2 : 4, ME_FEATURE_OFF, 0);
    uint16_t mask = 0;
    // Each byte names a channel in its low four bits: 00 09 gives the mask 0x0201. An empty list
    // clears the mask and so detaches all channels.
    for (int32_t i = 7; i < length && data[i] != 0xF7; ++i) mask = static_cast<uint16_t>(mask | 1u << (data[i] & 0x0F));
    port->featureMask[feature - 2] = mask;
    return;
  }
  int kind;
  switch (feature) {
    case 1: kind = 1; break;
    case 2: kind = 2; break;
    case 3: kind = 4; break;
    case 4: kind = 16; break;
    case 5: kind = 32; break;
    case 127: kind = 255; break;
    default: kind = 0xD0; break;
  }
  switch (command) {
    // Commands 1 and 2 are posted during a silent seek too, while 3 and 4 are posted only when
    // sounding.
    case 1: me_port_post_feature(port, kind, ME_FEATURE_DATA, 0); break;
    case 2: me_port_post_feature(port, kind, 1, 0); break;
    case 3:
    case 4:
      if (sounding) me_port_post_feature(port, kind, command - 1, 0);
      break;
    case 6:
      // Only the exact length is accepted. The three 7-bit values get a byte each: 01 02 03
      // becomes 0x010203.
      if (length == 10) {
        me_port_post_feature(port, kind, ME_FEATURE_VALUE,
                             (data[7] & 0x7F) << 16 | (data[8] & 0x7F) << 8 | (data[9] & 0x7F));
      }
      break;
    default: break;
  }
}

int Sysex(MeReceiver* r, const uint8_t* data, int32_t length, bool sounding) {
  MeSongPort* port = r->port;
  // Classifying also switches the port's GM mode, so what follows sees the new mode.
  int kind = me_sysex_classify(r, data, length);
  int32_t body = length > 0 && data[length - 1] == 0xF7 ? length - 1 : length;
  if (me_sysex_is_feature_message(data, body)) FeatureCommand(port, data, body, sounding);
  // The listener gets the message with its closing F7, but not the manufacturer's own messages and
  // none while seeking.
  if (sounding && kind != ME_SYSEX_MANUFACTURER && port->sysexListener) {
    me_listener_sysex(port->sysexListener, length, data);
  }
  // With SP-MIDI off the message stops here; with it on, the table is applied and the message goes
  // on to the synthesizer below.
  if (kind == ME_SYSEX_SP_MIDI) {
    if (!port->spMidiOn) return ME_OK;
    // The table that follows 7F xx 0B 01 decides which channels stay playable.
    me_port_apply_sp_midi_table(port, data + 4, body - 4);
  }
  // These four are not passed to the synthesizer as messages. GM1 on still resets the programs
  // below, and the other three are done once the port's mode is set.
  if (kind == ME_SYSEX_GM1_ON || kind == ME_SYSEX_GM_OFF || kind == ME_SYSEX_XG || kind == ME_SYSEX_GS) {
    if (kind == ME_SYSEX_GM1_ON) me_port_post_feature(port, 2, ME_FEATURE_OFF, 0);
    if (kind != ME_SYSEX_GM1_ON) return ME_OK;
  } else {
    int status = me_synth_sysex(port->manager, &port->synthPort, data, length);
    if (status != ME_OK) return status;
    if (kind != ME_SYSEX_GM2_ON) return ME_OK;
    me_port_post_feature(port, 2, ME_FEATURE_OFF, 0);
  }
  // GM1 or GM2 on: every channel starts again from program 0.
  for (int channel = 0; channel < ME_CHANNELS; ++channel) {
    // Goes straight to the synthesizer, past ProgramChange, so no bank is sent and bank overrides
    // stay.
    me_synth_program_change(port->manager, &port->synthPort, channel, 0);
  }
  return ME_OK;
}

int SoundingSysex(MeReceiver* r, uint16_t, const uint8_t* data, int32_t length) { return Sysex(r, data, length, true); }
int SilentSysex(MeReceiver* r, uint16_t, const uint8_t* data, int32_t length) { return Sysex(r, data, length, false); }

void FreeReceiver(MeReceiver* r) { me_free(r); }

// The entries must follow the field order of MeReceiverOps. The two tables differ in notes,
// controllers and system exclusive.
const MeReceiverOps kSounding = {FreeReceiver,  SoundingNoteOn, SoundingNoteOff, SoundingController,
                                 ProgramChange, Ignored,        Ignored,         SoundingSysex};
const MeReceiverOps kSilent = {FreeReceiver,  SilentNote, SilentNote, SilentController,
                               ProgramChange, Ignored,    Ignored,    SilentSysex};

}  // namespace

const MeReceiverOps* me_receiver_sounding_ops() { return &kSounding; }
const MeReceiverOps* me_receiver_silent_ops() { return &kSilent; }
