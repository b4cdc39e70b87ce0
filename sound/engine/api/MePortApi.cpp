// The MIDI port handle: one song port of a player. Its "hear" and "drcc" tables reach the port's
// synthesizer; its sends queue MIDI events on the port at a time in the synthesizer's clock.
#include "sound/engine/api/MeHandles.h"
#include "sound/engine/framework/MeComponent.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/sequencer/MeSong.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/synth/MeSynth.h"
#include "sound/engine/synth/MeVoiceManager.h"
#include "sound/engine/output/MeOutputStatus.h"
#include "sound/engine/util/MeStatus.h"

MeHandle* me_port_handle_new(MePlayerHandle* player, MeSongPort* port, int* status);

namespace {

// Gives back the port reference that me_port_handle_new took. The player and song pointers are
// only forgotten, since no reference was taken on them there.
void DestroyPort(MeHandle* h) {
  auto* p = reinterpret_cast<MePortHandle*>(h);
  if (p->port) me_port_release(p->port);
  me_handle_clear(h);
  me_free(p);
}

int PortInterface(MeHandle*, uint32_t code, const void** out) {
  if (code == me_fourcc("hear")) *out = &me_hear_table;
  else if (code == me_fourcc("drcc")) *out = &me_port_drcc_table;
  else return ME_E_BAD_ARG;
  return ME_OK;
}

constexpr MeHandleOps kPortOps = {DestroyPort, PortInterface};

MeVoiceManager* Manager(MePortHandle* p) { return p->port->manager; }
MeSynthPort* Synth(MePortHandle* p) { return &p->port->synthPort; }
MePortHandle* AsPort(MeHandle* h) { return reinterpret_cast<MePortHandle*>(h); }

// Truncates toward zero: 333 becomes 21823, from 21823.488. The product is formed in 64 bits so
// that it cannot overflow.
int32_t PerMilleToFixed(int32_t v) { return int32_t((int64_t(v) << 16) / 1000); }
// Adding half a unit before the shift undoes that truncation. 21823 * 1000 + 32768 is 21855768,
// which shifts down to 333, where plain truncation would give 332. Negative pans survive as well:
// -65536 comes back as -1000.
int32_t FixedToPerMille(int64_t v) { return int32_t((v * 1000 + 0x8000) >> 16); }

// "hear": the port synthesizer's level, pan offset and stealing priority.
int SetLevel(MePortHandle* p, int32_t perMille) {
  // 1000 is unity gain, or 65536 in 16.16, so the limit of 5000 allows up to five times that.
  if (perMille < 0 || perMille > 5000) return ME_E_BAD_ARG;
  return me_synth_set_gain(Manager(p), Synth(p), uint32_t(PerMilleToFixed(perMille)));
}
int GetLevel(MePortHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  // The gain is read straight from the synthesizer that serves this port, so the call fails with
  // ME_E_NULL when the manager finds none.
  MeSynth* s = me_voice_manager_find(Manager(p), Synth(p));
  if (!s) return ME_E_NULL;
  *out = FixedToPerMille(s->gain);
  return ME_OK;
}
// The offset is signed: -1000 to 1000 per mille maps to -65536 to 65536, with 0 leaving the pan
// unshifted.
int SetPan(MePortHandle* p, int32_t perMille) {
  if (perMille < -1000 || perMille > 1000) return ME_E_BAD_ARG;
  return me_synth_set_pan_offset(Manager(p), Synth(p), PerMilleToFixed(perMille));
}
int GetPan(MePortHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  int32_t pan = 0;
  const int status = me_synth_get_pan_offset(Manager(p), Synth(p), &pan);
  *out = FixedToPerMille(pan);
  return status;
}
int SetPriority(MePortHandle* p, int32_t priority) {
  if (priority < 1 || priority > 10) return ME_E_BAD_ARG;
  return me_synth_set_steal_priority(Manager(p), Synth(p), uint16_t(priority));
}
int GetPriority(MePortHandle* p, int32_t* out) {
  if (!out) return ME_E_NULL;
  uint16_t priority = 0;
  const int status = me_synth_get_steal_priority(Manager(p), Synth(p), &priority);
  *out = priority;
  return status;
}

// "drcc": the port synthesizer's compressor.
int DrccSet(MeHandle* h, uint32_t id, int32_t value) {
  // Parameter lists carry no length, so the {0, 0} entry closes this list of one. Lists given to
  // DrccSetList and DrccGetList need the same ending.
  const MeDynParam list[2] = {{id, value}, {0, 0}};
  return me_synth_set_dyn_params(Manager(AsPort(h)), Synth(AsPort(h)), list);
}
int DrccGet(MeHandle* h, uint32_t id, int32_t* out) {
  if (!out) return ME_E_NULL;
  MeDynParam list[2] = {{id, 0}, {0, 0}};
  const int status = me_synth_get_dyn_params(Manager(AsPort(h)), Synth(AsPort(h)), list);
  *out = list[0].value;
  return status;
}
int DrccSetList(MeHandle* h, const MeDynParam* list) {
  return list ? me_synth_set_dyn_params(Manager(AsPort(h)), Synth(AsPort(h)), list) : ME_E_NULL;
}
int DrccGetList(MeHandle* h, MeDynParam* list) {
  return list ? me_synth_get_dyn_params(Manager(AsPort(h)), Synth(AsPort(h)), list) : ME_E_NULL;
}

// Returns null with a public result when the handle is not a port, so callers can return *result
// unchanged.
MePortHandle* CheckedPort(MeHandle* h, int* result) {
  MeHandle* checked = nullptr;
  *result = me_handle_check(h, ME_HANDLE_PORT, &checked);
  return AsPort(checked);
}

// A time in ms from now on the synthesizer's clock; 0 stays 0 (at once).
uint32_t QueueTime(MePortHandle* p, uint32_t ms) {
  if (ms == 0 || !Manager(p)) return 0;
  // The clock runs in microseconds: at clock 5000000, 20 ms gives 5020000. The sum wraps at 32
  // bits like the clock itself.
  const uint32_t t = Manager(p)->clock + ms * 1000u;
  // A sum that wraps to exactly 0 would read as "at once", so it is moved to 1, a microsecond
  // later.
  return t ? t : 1;
}

// Builds a short channel message and queues it. The status byte already contains the channel, and
// the return value is a public result, unlike the table functions above.
int Queue(MePortHandle* p, uint16_t status, uint8_t d1, uint8_t d2, uint32_t ms) {
  MeMidiEvent e = {};
  e.time = QueueTime(p, ms);
  e.track = ME_TAG_HOST;
  e.status = status;
  e.bytes.data1 = d1;
  e.bytes.data2 = d2;
  return me_result_of_status(me_port_queue_event(p->port, &e));
}

// The senders OR the channel into the status byte, so a value above 15 would alter the message:
// 0x80 | 16 is 0x90, a note-on instead of a note-off.
bool BadChannel(int channel) { return channel < 0 || channel > 15; }

}  // namespace

const MeHearTable me_hear_table = {SetLevel, GetLevel, SetPan, GetPan, SetPriority, GetPriority};
const MeDrccTable me_port_drcc_table = {DrccSet, DrccGet, DrccSetList, DrccGetList};

// The status pointer is written on each path and must not be null. The handle's owner is the
// player's own owner, not the player.
MeHandle* me_port_handle_new(MePlayerHandle* player, MeSongPort* port, int* status) {
  if (!port) return *status = ME_E_NULL, nullptr;
  auto* h = static_cast<MePortHandle*>(me_alloc(sizeof(MePortHandle), 1));
  if (!h) return *status = ME_E_NO_MEMORY, nullptr;
  h->header = {ME_HANDLE_PORT, ME_HANDLE_TAG, player->header.owner, &kPortOps};
  h->player = player;
  h->song = player->song;
  h->port = port;
  // The reference is taken last, once nothing can fail any more, so the early returns have nothing
  // to release.
  me_port_addref(port);
  *status = ME_OK;
  return &h->header;
}

int me_note_on(MeHandle* h, int channel, int key, int velocity, uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  if (!p) return result;
  if (BadChannel(channel)) return ME_R_RANGE;
  // Channel 9 gives status 0x99. Key and velocity are cut to seven bits and not refused, so key
  // 128 plays as 0.
  return Queue(p, uint16_t(0x90 | channel), uint8_t(key & 0x7F), uint8_t(velocity & 0x7F), timeMs);
}

int me_note_off(MeHandle* h, int channel, int key, int velocity, uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  if (!p) return result;
  if (BadChannel(channel)) return ME_R_RANGE;
  return Queue(p, uint16_t(0x80 | channel), uint8_t(key & 0x7F), uint8_t(velocity & 0x7F), timeMs);
}

int me_controller(MeHandle* h, int channel, int controller, int value, uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  if (!p) return result;
  if (BadChannel(channel) || controller < 0 || (controller & 0x80)) return ME_R_RANGE;
  // The value is masked to seven bits, so 130 is sent as 2.
  return Queue(p, uint16_t(0xB0 | channel), uint8_t(controller), uint8_t(value & 0x7F), timeMs);
}

int me_program_change(MeHandle* h, int channel, int program, uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  if (!p) return result;
  if (BadChannel(channel)) return ME_R_RANGE;
  // Program change has a single data byte, so the second one is sent as 0.
  return Queue(p, uint16_t(0xC0 | channel), uint8_t(program & 0x7F), 0, timeMs);
}

int me_pitch_bend(MeHandle* h, int channel, int value14, uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  if (!p) return result;
  if (BadChannel(channel)) return ME_R_RANGE;
  // The 14-bit value is split into seven low bits, sent first, and seven high bits. The centre,
  // 8192, becomes 0 and 64.
  return Queue(p, uint16_t(0xE0 | channel), uint8_t(value14 & 0x7F), uint8_t((value14 >> 7) & 0x7F), timeMs);
}

// The data must be a complete message including its 0xF0 and 0xF7. A null pointer, a short length
// and wrong framing all give ME_R_NULL.
int me_system_exclusive(MeHandle* h, const uint8_t* data, int32_t length, uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  if (!p) return result;
  // The last byte is 0xF7, so the queue's copy, which ends at the first 0xF7, stays inside.
  if (!data || length < 2 || data[0] != 0xF0 || data[length - 1] != 0xF7) return ME_R_NULL;
  MeMidiEvent e = {};
  e.time = QueueTime(p, timeMs);
  e.track = ME_TAG_HOST;
  e.status = 0xF0;
  // The leading 0xF0 is already in the status field, so the data begins after it.
  e.data = data + 1;
  return me_result_of_status(me_port_queue_event(p->port, &e));
}

// With time 0 the port's voices are killed directly in the synthesizer. A later time has to go
// through the queue, so it is sent as controller events.
int me_all_notes_off(MeHandle* h, uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  if (!p) return result;
  if (timeMs == 0) {
    const int status = me_synth_kill_all(Manager(p), Synth(p));
    // A port unknown to the voice manager has nothing to silence, which counts as success.
    return status == ME_E_UNKNOWN_PORT ? ME_R_OK : me_result_of_status(status);
  }
  for (int channel = 0; channel < 16; ++channel) {
    // Controller 123 is MIDI's "all notes off" and acts on one channel, so it is queued for all
    // 16. A failure stops the loop, but the channels already queued keep their event.
    result = Queue(p, uint16_t(0xB0 | channel), 123, 0, timeMs);
    if (result != ME_R_OK) return result;
  }
  return ME_R_OK;
}

int me_midi_send(MeHandle* h, int status, int data1, int data2, const uint8_t* sysex, int32_t sysexLength,
                 uint32_t timeMs) {
  MeApiScope scope(h);
  int result;
  MePortHandle* p = CheckedPort(h, &result);
  // The handle is checked here although the senders check it again, because ignored messages would
  // otherwise return ME_R_OK even for a bad handle. Those senders also open another MeApiScope on
  // h, so scopes must be able to nest.
  if (!p) return result;
  // The low four bits can only be 0 to 15, so the senders' channel test cannot fail from here.
  const int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: return me_note_off(h, channel, data1, data2, timeMs);
    case 0x90: return me_note_on(h, channel, data1, data2, timeMs);
    case 0xB0: return me_controller(h, channel, data1, data2, timeMs);
    case 0xC0: return me_program_change(h, channel, data1, timeMs);
    // Data bytes arrive low part first: 0 and 64 make 8192, which me_pitch_bend splits back into
    // the same pair.
    case 0xE0: return me_pitch_bend(h, channel, (data2 & 0x7F) * 128 + (data1 & 0x7F), timeMs);
    default: break;
  }
  // Compared as a whole byte, since the other 0xF_ statuses share the high nibble but carry no
  // such data.
  if (status == 0xF0) return sysex ? me_system_exclusive(h, sysex, sysexLength, timeMs) : ME_R_NULL;
  return ME_R_OK;  // pressure and the rest are taken and ignored
}
