/*
 * Recognises system exclusive messages by their leading bytes and makes and frees receivers
 * through their operation tables. Classifying is not a pure query: a mode message also changes the
 * GM mode of the receiver's port, so running it twice on one message sets the mode twice.
 */
#include "sound/engine/receivers/MeReceiver.h"

#include <initializer_list>

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/synth/MeSynthManufacturer.h"

namespace {

// Compares only the start of the message; longer data still match, and a negative entry accepts
// any byte.
bool Matches(const uint8_t* data, int32_t length, std::initializer_list<int> pattern) {
  if (length < static_cast<int32_t>(pattern.size())) return false;
  int32_t i = 0;
  for (int b : pattern) {
    if (b >= 0 && data[i] != b) return false;
    ++i;
  }
  return true;
}

constexpr int kAny = -1;

}  // namespace

bool me_sysex_is_feature_message(const uint8_t* data, int32_t length) {
  // More than six bytes are required because callers go on to read data[4] and data[6].
  return data && length > 6 && data[0] == kMeManufacturerId[0] && data[1] == kMeManufacturerId[1] &&
         data[2] == kMeManufacturerId[2] && data[3] == 0x0C;
}

int me_sysex_classify(MeReceiver* receiver, const uint8_t* data, int32_t length) {
  if (!data) return ME_SYSEX_OTHER;
  if (length > 0 && data[length - 1] == 0xF7) --length;
  // At least four bytes remain after this, which the manufacturer test below relies on.
  if (length <= 3) return ME_SYSEX_OTHER;
  // Without a receiver the message is classified and no mode is set.
  MeSongPort* port = receiver ? receiver->port : nullptr;
  auto setMode = [port](uint8_t mode) {
    if (port) me_port_set_gm_mode(port, mode);
  };
  if (Matches(data, length, {0x7E, kAny, 0x09, 0x01})) {
    setMode(ME_GM1);
    return ME_SYSEX_GM1_ON;
  }
  if (Matches(data, length, {0x7E, kAny, 0x09, 0x02})) {
    setMode(ME_GM_NONE);
    return ME_SYSEX_GM_OFF;
  }
  if (Matches(data, length, {0x7E, kAny, 0x09, 0x03})) {
    setMode(ME_GM2);
    return ME_SYSEX_GM2_ON;
  }
  if (Matches(data, length, {0x7F, kAny, 0x0B, 0x01})) return ME_SYSEX_SP_MIDI;
  if (data[0] == kMeManufacturerId[0] && data[1] == kMeManufacturerId[1] && data[2] == kMeManufacturerId[2]) {
    return ME_SYSEX_MANUFACTURER;
  }
  // Every message with this leading byte is classed as XG, but only the exact XG on message
  // changes the mode. The GS branch below works the same way.
  if (data[0] == 0x43) {
    if (length == 7 && Matches(data, length, {0x43, kAny, 0x4C, 0x00, 0x00, 0x7E, 0x00})) setMode(ME_GM_XG);
    return ME_SYSEX_XG;
  }
  if (data[0] == 0x41) {
    if (length == 9 && Matches(data, length, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41})) {
      setMode(ME_GM_GS);
    }
    return ME_SYSEX_GS;
  }
  return ME_SYSEX_OTHER;
}

MeReceiver* me_receiver_new(MeSongPort* port, const MeReceiverOps* ops) {
  auto* r = static_cast<MeReceiver*>(me_alloc(sizeof(MeReceiver), 1));
  if (!r) return nullptr;
  r->ops = ops;
  r->port = port;
  return r;
}

void me_receiver_free(MeReceiver* receiver) {
  if (receiver) receiver->ops->free(receiver);
}
