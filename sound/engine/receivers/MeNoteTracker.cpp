/*
 * Estimates how loud a song gets while it is scanned. Notes, controllers and programs go to the
 * chained receiver first, and an error from there ends the handling before the tracker changes its
 * own state. A note then takes a slot holding its level, decay kind and start time, which
 * releases, the pedal and sound-off messages alter later. New notes and volume or expression
 * changes trigger a fresh sum over the slots, and the port keeps the highest sum. Summing also
 * frees expired slots, so it changes state.
 */
#include "sound/engine/receivers/MeNoteTracker.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/songport/MeSongPort.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Within this time the sum counts the full level up to 10 ms after release, and a sixteenth of it
// from 11 to 15 ms.
constexpr uint32_t kReleaseLinger = 15;  // ms a released note still counts

// The cast holds because `base` is the first member of MeNoteTracker.
MeNoteTracker* Tracker(MeReceiver* r) { return reinterpret_cast<MeNoteTracker*>(r); }

// L(x) = x^2 / 16256 x 100 / 16256 for a 14-bit level.
uint8_t Loudness(uint32_t x) {
  // 16256 is 127 x 128, a full 7-bit value in 14-bit form: it gives 100, and half of it, 8128,
  // gives 25.
  uint32_t v = x * x / 16256 * 100 / 16256;
  return static_cast<uint8_t>(v > 255 ? 255 : v);
}

uint8_t ChannelLevel(const MeSongPort* port, int channel) {
  const MeChannel* c = &port->channels.channels[channel];
  return Loudness(static_cast<uint32_t>(c->volume) * c->expression / 16256);
}

// level / divisor^steps, where steps counts the whole periods that `elapsed` exceeds.
uint32_t Decayed(uint32_t level, uint32_t elapsed, uint32_t period, uint32_t divisor) {
  // Without this exit, elapsed - 1 would wrap to a huge step count.
  if (elapsed == 0) return level;
  // A level of 80 after 450 ms with period 200 and divisor 4 takes 449 / 200 = 2 steps: 80, 20, 5.
  // At exactly 200 ms it is still undivided.
  for (uint32_t steps = (elapsed - 1) / period; steps > 0 && level > 0; --steps) level /= divisor;
  return level;
}

void Update(MeNoteTracker* t) {
  int32_t sum = me_note_tracker_sum(t, me_port_song_ms(t->base.port));
  // The peak only rises here; a quieter passage leaves it as it is.
  if (sum > t->base.port->peak) t->base.port->peak = sum;
}

int NoteOff(MeReceiver* r, uint16_t tag, int channel, int note, int velocity);

int NoteOn(MeReceiver* r, uint16_t tag, int channel, int note, int velocity) {
  MeNoteTracker* t = Tracker(r);
  int status = t->next->ops->note_on(t->next, tag, channel, note, velocity);
  if (status != ME_OK) return status;
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  // The chained receiver has had the note-on by now, and NoteOff sends it a note-off as well.
  if (velocity == 0) return NoteOff(r, tag, channel, note, 0);
  uint32_t now = me_port_song_ms(r->port);
  MeTrackerSlot* slot = nullptr;
  // Over the limit a slot is taken from another note: the first released one, otherwise the one
  // with the oldest time. The count drops here and rises again below, so it stays level.
  if (t->active > t->limit) {
    --t->active;
    for (MeTrackerSlot& s : t->slots) {
      if (s.channel != ME_TRACKER_FREE && (s.flags & ME_SLOT_RELEASED)) {
        slot = &s;
        break;
      }
    }
    if (!slot) {
      for (MeTrackerSlot& s : t->slots) {
        if (s.channel != ME_TRACKER_FREE && (!slot || s.time < slot->time)) slot = &s;
      }
    }
  } else {
    // A note struck again reuses its slot, so one key is not summed twice.
    for (MeTrackerSlot& s : t->slots) {
      if (s.channel == channel && s.note == note) {
        slot = &s;
        --t->active;
        break;
      }
    }
    if (!slot) {
      for (MeTrackerSlot& s : t->slots) {
        if (s.channel == ME_TRACKER_FREE) {
          slot = &s;
          break;
        }
      }
    }
  }
  // With a limit above the number of slots there may be no free one; the note then goes uncounted,
  // which is no error.
  if (!slot) return ME_OK;
  const MeTrackerChannel& c = t->channels[channel];
  slot->channel = static_cast<uint8_t>(channel);
  slot->note = static_cast<uint8_t>(note);
  slot->decay = c.decay;
  // Velocity 127 gives 100 and velocity 64 gives 25, so the result fits the byte.
  slot->level = static_cast<uint8_t>(velocity * velocity * 100 / 16129);
  slot->flags = static_cast<uint8_t>(ME_SLOT_SOUNDING | (c.sustain ? ME_SLOT_PEDAL : 0));
  slot->time = now;
  ++t->active;
  Update(t);
  return ME_OK;
}

int NoteOff(MeReceiver* r, uint16_t tag, int channel, int note, int velocity) {
  MeNoteTracker* t = Tracker(r);
  int status = t->next->ops->note_off(t->next, tag, channel, note, velocity);
  if (status != ME_OK) return status;
  for (MeTrackerSlot& s : t->slots) {
    if (s.channel == channel && s.note == note) {
      s.flags = static_cast<uint8_t>((s.flags & ~ME_SLOT_SOUNDING) | ME_SLOT_RELEASED);
      // Under the pedal the note keeps its start time and goes on decaying as if held.
      if (!(s.flags & ME_SLOT_PEDAL)) s.time = me_port_song_ms(r->port);
      return ME_OK;
    }
  }
  return ME_E_NOT_FOUND;
}

int Controller(MeReceiver* r, uint16_t tag, int channel, int number, int value) {
  MeNoteTracker* t = Tracker(r);
  int status = t->next->ops->controller(t->next, tag, channel, number, value);
  if (status != ME_OK) return status;
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  MeTrackerChannel& c = t->channels[channel];
  uint32_t now = me_port_song_ms(r->port);
  switch (number) {
    case 64:
      c.sustain = value >= 64;
      for (MeTrackerSlot& s : t->slots) {
        if (s.channel != channel) continue;
        if (c.sustain) {
          s.flags |= ME_SLOT_PEDAL;
        } else if (s.flags & ME_SLOT_RELEASED) {
          s.flags &= static_cast<uint8_t>(~ME_SLOT_PEDAL);
          // A note released under the pedal starts its linger when the pedal lifts, not when the
          // key did.
          s.time = now;
        }
      }
      break;
    case 7:
    case 11:
      // `value` is not used: the level comes from the port's channel state, which must hold the
      // new setting by now.
      c.level = ChannelLevel(r->port, channel);
      Update(t);
      break;
    case 120:
      // Sound off frees the slots at once, while 123 below only releases them and lets them
      // linger.
      for (MeTrackerSlot& s : t->slots) {
        if (s.channel != channel) continue;
        s.channel = ME_TRACKER_FREE;
        --t->active;
      }
      c.flag = 0;
      break;
    case 123:
      for (MeTrackerSlot& s : t->slots) {
        if (s.channel != channel) continue;
        s.flags = static_cast<uint8_t>((s.flags & ~ME_SLOT_SOUNDING) | ME_SLOT_RELEASED);
        if (!(s.flags & ME_SLOT_PEDAL)) s.time = now;
      }
      c.flag = 0;
      break;
    default: break;
  }
  return ME_OK;
}

int ProgramChange(MeReceiver* r, uint16_t tag, int channel, int program) {
  MeNoteTracker* t = Tracker(r);
  int status = t->next->ops->program_change(t->next, tag, channel, program);
  if (status != ME_OK) return status;
  if (channel < 0 || channel >= ME_CHANNELS) return ME_E_BAD_ARG;
  uint8_t kind;
  if ((me_channel_bank(&r->port->channels, channel) & 0x7F) > 1) {
    kind = ME_DECAY_NONE;
  } else if (channel == ME_DRUM_CHANNEL) {
    kind = ME_DECAY_SHORT;
  } else {
    kind = me_decay_kind_of_program(program);
  }
  // Slots copy the kind at note-on, so notes already sounding keep their old decay.
  t->channels[channel].decay = kind;
  return ME_OK;
}

int Ignored(MeReceiver*, uint16_t, int, int) { return ME_OK; }
// Handled here and not passed on; the chained prescan receiver would apply the same message a
// second time.
int Sysex(MeReceiver* r, uint16_t, const uint8_t* data, int32_t length) { return me_prescan_sysex(r, data, length); }

void FreeTracker(MeReceiver* r) {
  MeNoteTracker* t = Tracker(r);
  // `next` must go first, as the pointer to it lives in the tracker.
  me_receiver_free(t->next);
  me_free(t);
}

const MeReceiverOps kTracker = {FreeTracker, NoteOn, NoteOff, Controller, ProgramChange, Ignored, Ignored, Sysex};

}  // namespace

MeNoteTracker* me_note_tracker_new(MeSongPort* port, MeReceiver* next) {
  auto* t = static_cast<MeNoteTracker*>(me_alloc(sizeof(MeNoteTracker), 1));
  if (!t) {
    me_receiver_free(next);
    return nullptr;
  }
  me_mem_fill(t, 0, sizeof(*t));
  t->base.ops = &kTracker;
  t->base.port = port;
  t->next = next;
  t->limit = ME_TRACKER_DEFAULT_LIMIT;
  // Needed after the zero fill, since a zeroed slot would read as a note on channel 0 and not as
  // free.
  me_note_tracker_reset(t);
  return t;
}

// Clears the slots and channel states but keeps the limit and the port's peak.
void me_note_tracker_reset(MeNoteTracker* t) {
  t->active = 0;
  for (int i = 0; i < ME_CHANNELS; ++i) {
    // 61 is the level ChannelLevel gives for volume 100 (12800) at full expression (16256).
    t->channels[i] = {static_cast<uint8_t>(i == ME_DRUM_CHANNEL ? ME_DECAY_SHORT : ME_DECAY_MELODIC), 61, 0, 0};
  }
  for (MeTrackerSlot& s : t->slots) {
    s = {};
    s.channel = ME_TRACKER_FREE;
  }
}

int me_note_tracker_set_limit(MeNoteTracker* t, int limit) {
  if (limit <= 0) return ME_E_BAD_ARG;
  // NoteOn compares with "greater than", so a limit of 8 lets nine notes count and the tenth takes
  // over a slot.
  t->limit = static_cast<int16_t>(limit > 0x7FFF ? 0x7FFF : limit);
  return ME_OK;
}

int32_t me_note_tracker_sum(MeNoteTracker* t, uint32_t now) {
  int32_t sum = 0;
  for (MeTrackerSlot& s : t->slots) {
    if (s.channel == ME_TRACKER_FREE) continue;
    // A time later than `now` counts as no time elapsed, where the subtraction would wrap.
    uint32_t elapsed = now >= s.time ? now - s.time : 0;
    bool released = (s.flags & ME_SLOT_RELEASED) && !(s.flags & ME_SLOT_PEDAL);
    if (released && elapsed > kReleaseLinger) {
      s.channel = ME_TRACKER_FREE;
      --t->active;
      continue;
    }
    uint32_t level = s.level;
    if (released) {
      level = Decayed(level, elapsed, 10, 16);
    } else if (s.decay == ME_DECAY_MELODIC) {
      level = Decayed(level, elapsed, 200, 4);
    } else if (s.decay == ME_DECAY_SHORT) {
      level = Decayed(level, elapsed, 100, 8);
    }
    // A note level of 25 on a channel at 61 adds 25 x 61 / 100 = 15.
    sum += static_cast<int32_t>(level * t->channels[s.channel].level / 100);
  }
  return sum;
}

uint8_t me_decay_kind_of_program(int p) {
  // Programs in neither list, such as the organs at 16 to 23, count as held at full level until
  // release, as do numbers out of range.
  if ((p >= 0 && p <= 11) || p == 14 || p == 15 || (p >= 24 && p <= 39) || p == 46 || p == 104 || p == 105 ||
      p == 107) {
    return ME_DECAY_MELODIC;
  }
  if (p == 12 || p == 13 || p == 45 || p == 47 || p == 55 || p == 108 || (p >= 112 && p <= 118) || p == 120 ||
      p == 121 || p == 127) {
    return ME_DECAY_SHORT;
  }
  return ME_DECAY_NONE;
}

int32_t me_norm_count_for_peak(int32_t peak) {
  // Rounds to the nearest hundred: 149 gives 1, 150 gives 2.
  int32_t n = (peak < 2 ? 51 : peak + 50) / 100;
  return n < 1 ? 1 : n;
}
