// Receivers: where a song port sends its events. The sounding receiver drives the synthesizer,
// the silent one applies controllers and programs without notes (seeking), the prescan one
// collects the programs and notes a song uses, and the note tracker (MeNoteTracker.h) sits in
// front of the prescan receiver to estimate how loud the song gets.
//
// `tag` names the event's source (its track, or ME_TAG_HOST) and is passed to the synthesizer.
// Every operation answers an engine status.
#pragma once

#include <cstdint>

struct MeReceiver;
struct MeSongPort;

struct MeReceiverOps {
  void (*free)(MeReceiver* receiver);
  int (*note_on)(MeReceiver* receiver, uint16_t tag, int channel, int note, int velocity);
  int (*note_off)(MeReceiver* receiver, uint16_t tag, int channel, int note, int velocity);
  int (*controller)(MeReceiver* receiver, uint16_t tag, int channel, int number, int value);
  int (*program_change)(MeReceiver* receiver, uint16_t tag, int channel, int program);
  int (*pitch_bend)(MeReceiver* receiver, uint16_t tag, int channel, int value);
  int (*channel_pressure)(MeReceiver* receiver, uint16_t tag, int channel, int value);
  // `data` are the bytes after 0xF0; `length` counts them with the closing 0xF7.
  int (*sysex)(MeReceiver* receiver, uint16_t tag, const uint8_t* data, int32_t length);
};

struct MeReceiver {
  const MeReceiverOps* ops;
  MeSongPort* port;
};

const MeReceiverOps* me_receiver_sounding_ops();
const MeReceiverOps* me_receiver_silent_ops();
const MeReceiverOps* me_receiver_prescan_ops();

// Null when out of memory.
MeReceiver* me_receiver_new(MeSongPort* port, const MeReceiverOps* ops);
// Through its table (null is ignored).
void me_receiver_free(MeReceiver* receiver);

// System exclusive classes.
enum MeSysexClass : int {
  ME_SYSEX_OTHER = 0,
  ME_SYSEX_GM1_ON = 1,
  ME_SYSEX_GM2_ON = 2,
  ME_SYSEX_GM_OFF = 3,
  ME_SYSEX_SP_MIDI = 6,
  ME_SYSEX_MANUFACTURER = 7,
  ME_SYSEX_XG = 8,
  ME_SYSEX_GS = 9,
};

// Classifies a message (bytes after 0xF0, the closing 0xF7 not counted when present) and applies
// the mode messages to the receiver's port: GM1 on, GM2 on and GM off, XG on, GS reset set its
// GM mode and reset its controllers.
int me_sysex_classify(MeReceiver* receiver, const uint8_t* data, int32_t length);

// Shared by the receivers.
// Whether a message is the engine's own manufacturer message with sub-id 0C (feature commands).
bool me_sysex_is_feature_message(const uint8_t* data, int32_t length);
// The prescan's handling of system exclusive (also the note tracker's).
int me_prescan_sysex(MeReceiver* receiver, const uint8_t* data, int32_t length);
