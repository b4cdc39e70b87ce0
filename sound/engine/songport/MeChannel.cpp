/*
 * Keeps what controllers, parameter numbers and bank selects have set on each channel, and derives
 * from it the bank to look instruments up in. me_channel_controller is the write path for
 * controllers: a parameter number is selected first, and data entry then changes the value it
 * points at. The resets put defaults back in layers: controllers alone, then a whole channel by
 * mode, then all channels. The getters and the snapshot only read, and take no lock.
 */
#include "sound/engine/songport/MeChannel.h"

#include "sound/engine/voice/MeChannelSnapshot.h"

namespace {

constexpr uint16_t kCentre = 8192;

// A new MSB clears the LSB, so a sender that uses both must send the MSB first.
uint16_t SetMsb(uint16_t, int value) { return static_cast<uint16_t>((value & 0x7F) << 7); }
uint16_t SetLsb(uint16_t v, int value) { return static_cast<uint16_t>((v & 0x3F80) | (value & 0x7F)); }

// The parameter that data entry changes, or null.
uint16_t* DataTarget(MeChannel* c) {
  // The numbers are checked here and not on selection, so an unknown parameter can be selected but
  // data entry then changes nothing.
  if (c->paramKind == ME_PARAM_RPN && c->rpnMsb == 0 && c->rpnLsb < ME_RPN_COUNT) return &c->rpn[c->rpnLsb];
  if (c->paramKind == ME_PARAM_NRPN && c->nrpnMsb == 1 && c->nrpnLsb == 0) return &c->nrpn128;
  return nullptr;
}

// The last byte received decides between RPN and NRPN, while the other byte of the pair keeps its
// earlier value. A 127 in either byte deselects, so later data entry is ignored.
void SelectParameter(MeChannel* c, uint8_t* byte, int value, uint8_t kind) {
  *byte = static_cast<uint8_t>(value);
  c->paramKind = value == ME_PARAM_NULL ? static_cast<uint8_t>(ME_PARAM_NONE) : kind;
}

// Moves only registered parameters, not NRPN 128. The 14-bit result is held within 0 and 0x3FFF: 3
// stepped by -5 becomes 0.
void Step(MeChannel* c, int delta) {
  if (c->paramKind != ME_PARAM_RPN || c->rpnMsb != 0 || c->rpnLsb >= ME_RPN_COUNT) return;
  int v = c->rpn[c->rpnLsb] + delta;
  c->rpn[c->rpnLsb] = static_cast<uint16_t>(v < 0 ? 0 : v > 0x3FFF ? 0x3FFF : v);
}

}  // namespace

// Leaves volume, pan, banks, program, pressure and the stored parameter values alone. With the
// parameter numbers back at null, data entry has no target until a parameter is selected again.
void me_channel_reset_controllers(MeChannel* c) {
  c->bend = kCentre;
  c->modulation = 0;
  c->sustain = 0;
  c->soft = 0;
  c->rpnMsb = c->rpnLsb = ME_PARAM_NULL;
  c->nrpnMsb = c->nrpnLsb = ME_PARAM_NULL;
  c->expression = 127 << 7;
}

// Does not touch program, pressure or the parameter kind; me_channel_set_gm_mode clears those. The
// bank depends on gmMode, so the mode must be set before this runs.
void me_channel_full_reset(MeChannelState* state, int channel) {
  MeChannel* c = &state->channels[channel];
  me_channel_reset_controllers(c);
  c->volume = 100 << 7;
  c->pan = 64 << 7;
  c->foot = 0;
  c->reverb = 40;
  c->chorus = 0;
  for (uint8_t& s : c->sound) s = 64;
  c->bankLsb = 0;
  bool drum = channel == ME_DRUM_CHANNEL;
  if (state->gmMode == ME_GM2) {
    c->bankMsb = drum ? 120 : 121;
  } else if (state->gmMode == ME_GM_XG) {
    c->bankMsb = drum ? 127 : 0;
  } else {
    c->bankMsb = 0;
  }
  c->overrideMsb = c->overrideLsb = ME_BANK_NONE;
  // 256 is 2 << 7, a bend range of two semitones in 7.7 form.
  c->rpn[0] = 256;
  c->rpn[1] = kCentre;
  c->rpn[2] = kCentre;
  c->rpn[3] = 0;
  c->rpn[4] = 0;
  c->nrpn128 = 128;
}

void me_channel_set_gm_mode(MeChannelState* state, uint8_t mode) {
  state->gmMode = mode;
  for (int i = 0; i < ME_CHANNELS; ++i) {
    me_channel_full_reset(state, i);
    MeChannel* c = &state->channels[i];
    c->program = 0;
    c->pressure = 0;
    c->paramKind = ME_PARAM_NONE;
  }
}

void me_channel_controller(MeChannelState* state, int channel, int number, int value) {
  if (channel < 0 || channel >= ME_CHANNELS) return;
  MeChannel* c = &state->channels[channel];
  value &= 0x7F;
  switch (number) {
    case 0:
      c->bankMsb = static_cast<uint8_t>(value);
      // A bank MSB also resets the LSB, so the LSB has to follow it. Either bank controller ends
      // an override, since me_channel_bank needs both override bytes.
      c->bankLsb = 0;
      c->overrideMsb = ME_BANK_NONE;
      break;
    case 32:
      c->bankLsb = static_cast<uint8_t>(value);
      c->overrideLsb = ME_BANK_NONE;
      break;
    case 1: c->modulation = SetMsb(c->modulation, value); break;
    case 4: c->foot = SetMsb(c->foot, value); break;
    case 7: c->volume = SetMsb(c->volume, value); break;
    case 10: c->pan = SetMsb(c->pan, value); break;
    case 11: c->expression = SetMsb(c->expression, value); break;
    case 33: c->modulation = SetLsb(c->modulation, value); break;
    case 36: c->foot = SetLsb(c->foot, value); break;
    case 39: c->volume = SetLsb(c->volume, value); break;
    case 42: c->pan = SetLsb(c->pan, value); break;
    case 43: c->expression = SetLsb(c->expression, value); break;
    case 64: c->sustain = static_cast<uint8_t>(value); break;
    case 67: c->soft = static_cast<uint8_t>(value); break;
    case 91: c->reverb = static_cast<uint8_t>(value); break;
    case 93: c->chorus = static_cast<uint8_t>(value); break;
    case 98: SelectParameter(c, &c->nrpnLsb, value, ME_PARAM_NRPN); break;
    case 99: SelectParameter(c, &c->nrpnMsb, value, ME_PARAM_NRPN); break;
    case 100: SelectParameter(c, &c->rpnLsb, value, ME_PARAM_RPN); break;
    case 101: SelectParameter(c, &c->rpnMsb, value, ME_PARAM_RPN); break;
    case 6:
      // With RPN 0 selected, a 12 here stores 1536 (12 semitones), and a following controller 38
      // of 50 makes it 1586.
      if (uint16_t* p = DataTarget(c)) *p = static_cast<uint16_t>(value << 7);
      break;
    case 38:
      if (uint16_t* p = DataTarget(c)) *p = SetLsb(*p, value);
      break;
    // The data value is the size of the step, so a value of 0 changes nothing.
    case 96: Step(c, value); break;
    case 97: Step(c, -value); break;
    case ME_CTRL_OVERRIDE_MSB:
      c->overrideMsb = static_cast<uint8_t>(value);
      // The override takes effect only once its LSB follows. me_route_event masks numbers to 7
      // bits, so these two pseudo-controllers do not arrive through it.
      c->overrideLsb = ME_BANK_NONE;
      break;
    case ME_CTRL_OVERRIDE_LSB: c->overrideLsb = static_cast<uint8_t>(value); break;
    default:
      if (number >= 71 && number <= 78) c->sound[number - 71] = static_cast<uint8_t>(value);
      break;
  }
}

uint16_t me_channel_bank(const MeChannelState* state, int channel) {
  if (channel < 0 || channel >= ME_CHANNELS) return 0;
  const MeChannel* c = &state->channels[channel];
  auto bank = [](int msb, int lsb) { return static_cast<uint16_t>(msb << 7 | lsb); };
  // A complete override wins over the mode and the selected bank.
  if (c->overrideMsb != ME_BANK_NONE && c->overrideLsb != ME_BANK_NONE) return bank(c->overrideMsb, c->overrideLsb);
  bool drum = channel == ME_DRUM_CHANNEL;
  int defaultMsb = drum ? 120 : 121;
  int msb = c->bankMsb;
  int lsb = c->bankLsb;
  switch (state->gmMode) {
    case ME_GM_NONE:
      // Without a mode, MSB 120 and 121 are used as they are. MSB 0 takes the channel's default
      // MSB and keeps the LSB. Another MSB moves into the LSB when that is 0: MSB 3, LSB 0 on
      // channel 0 gives 121 << 7 | 3 = 15491, while MSB 3, LSB 5 gives 121 << 7 = 15488.
      if (msb == 120 || msb == 121) return bank(msb, lsb);
      if (msb == 0) return bank(defaultMsb, lsb);
      return lsb == 0 ? bank(defaultMsb, msb) : bank(defaultMsb, 0);
    case ME_GM2: return bank(msb, lsb);
    // Here the selected MSB, not the channel number, chooses drums, so another channel than 9 can
    // play them too.
    case ME_GM_XG: return msb == 126 || msb == 127 ? bank(120, 0) : bank(121, 0);
    case ME_GM1:
    case ME_GM_GS: return bank(defaultMsb, 0);
    default: return 0;
  }
}

// Data entry, the step controllers and the pseudo-controllers read as 0, like numbers that are not
// kept.
int me_channel_controller_value(const MeChannelState* state, int channel, int number) {
  if (channel < 0 || channel >= ME_CHANNELS) return 0;
  const MeChannel* c = &state->channels[channel];
  switch (number) {
    case 0: return c->bankMsb;
    case 32: return c->bankLsb;
    case 1: return c->modulation >> 7;
    case 4: return c->foot >> 7;
    case 7: return c->volume >> 7;
    case 10: return c->pan >> 7;
    case 11: return c->expression >> 7;
    case 33: return c->modulation & 0x7F;
    case 36: return c->foot & 0x7F;
    case 39: return c->volume & 0x7F;
    case 42: return c->pan & 0x7F;
    case 43: return c->expression & 0x7F;
    case 64: return c->sustain;
    case 67: return c->soft;
    case 91: return c->reverb;
    case 93: return c->chorus;
    case 98: return c->nrpnLsb;
    case 99: return c->nrpnMsb;
    case 100: return c->rpnLsb;
    case 101: return c->rpnMsb;
    default: return number >= 71 && number <= 78 ? c->sound[number - 71] : 0;
  }
}

int me_channel_rpn(const MeChannelState* state, int channel, int parameter) {
  if (channel < 0 || channel >= ME_CHANNELS || parameter < 0 || parameter >= ME_RPN_COUNT) return -1;
  return state->channels[channel].rpn[parameter];
}

// Fills only the fields below. For a channel out of range the snapshot stays as the caller left
// it.
void me_channel_read_snapshot(const MeChannelState* state, int channel, MeChannelSnapshot* s) {
  if (channel < 0 || channel >= ME_CHANNELS) return;
  const MeChannel* c = &state->channels[channel];
  s->volume = c->volume;
  s->pan = c->pan;
  s->expression = c->expression;
  s->modWheel = c->modulation;
  s->foot = c->foot;
  s->sustain = c->sustain;
  s->bendRange = c->rpn[0];
  s->fineTuning = c->rpn[1];
  s->coarseTuning = c->rpn[2];
  s->pressure = c->pressure;
  s->pitchBend = c->bend;
}
