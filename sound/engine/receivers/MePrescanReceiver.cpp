// The prescan receiver: which programs a song selects, and which notes it plays on each, so that
// only those instruments and regions are loaded.
#include "sound/engine/instruments/MeBankMap.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/receivers/MeReceiver.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

int NoteOn(MeReceiver* r, uint16_t, int channel, int note, int) {
  if (channel < 0 || channel >= ME_CHANNELS || note < 0 || note > 127) return ME_E_BAD_ARG;
  // One bit a note in 32-bit words: note 60 sets bit 28 of word 1. A channel without a record yet
  // drops the note.
  if (MeProgramRecord* record = r->port->channelRecord[channel]) record->notes[note >> 5] |= 1u << (note & 31);
  return ME_OK;
}

// Points the channel at the record of its bank and program, and the notes that follow are
// collected there until the next change. The bank is the one in force now, so bank selects must
// have reached the port first.
int ProgramChange(MeReceiver* r, uint16_t, int channel, int program) {
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  MeSongPort* port = r->port;
  MeProgramRecord* record =
      me_port_find_record(port, me_channel_bank(&port->channels, channel), static_cast<uint8_t>(program & 0x7F), 1);
  // A null record is an error here, while me_prescan_sysex, which passes 0 as the last argument,
  // just leaves the channel's record alone.
  if (!record) return ME_E_NO_MEMORY;
  port->channelRecord[channel] = record;
  return ME_OK;
}

int Sysex(MeReceiver* r, uint16_t, const uint8_t* data, int32_t length) { return me_prescan_sysex(r, data, length); }

int Note(MeReceiver*, uint16_t, int, int, int) { return ME_OK; }
int Value(MeReceiver*, uint16_t, int, int) { return ME_OK; }
int Controller(MeReceiver*, uint16_t, int, int, int) { return ME_OK; }
void FreeReceiver(MeReceiver* r) { me_free(r); }

const MeReceiverOps kPrescan = {FreeReceiver, NoteOn, Note, Controller, ProgramChange, Value, Value, Sysex};

}  // namespace

int me_prescan_sysex(MeReceiver* r, const uint8_t* data, int32_t length) {
  MeSongPort* port = r->port;
  int kind = me_sysex_classify(r, data, length);
  // Either mode message puts all channels back on program 0, so the notes that follow must be
  // collected under those records, drums apart. GM1 uses the GM2 banks for this too.
  if (kind == ME_SYSEX_GM1_ON || kind == ME_SYSEX_GM2_ON) {
    MeProgramRecord* melodic = me_port_find_record(port, ME_BANK_GM2_MELODIC, 0, 0);
    MeProgramRecord* drums = me_port_find_record(port, ME_BANK_GM2_DRUMS, 0, 0);
    for (int channel = 0; channel < ME_CHANNELS; ++channel) {
      MeProgramRecord* record = channel == ME_DRUM_CHANNEL ? drums : melodic;
      if (record) port->channelRecord[channel] = record;
    }
  }
  int32_t body = length > 0 && data[length - 1] == 0xF7 ? length - 1 : length;
  // The check guarantees more than six bytes, so data[4] can be read.
  if (me_sysex_is_feature_message(data, body)) {
    int feature = data[4];
    // Feature 2 sets entry 0, feature 3 entry 1, and the rest share entry 2.
    port->usesFeature[feature == 2 ? 0 : feature == 3 ? 1 : 2] = 1;
  }
  return ME_OK;
}

const MeReceiverOps* me_receiver_prescan_ops() { return &kPrescan; }
