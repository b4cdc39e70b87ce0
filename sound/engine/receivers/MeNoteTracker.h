// The note tracker: a receiver chained in front of the prescan receiver that follows the notes
// of the song as it is scanned and keeps the song port's peak of the summed note levels (each
// note's velocity level, decayed with time, times its channel's volume and expression). The
// peak sets the synthesizer's normalisation count when the prescan ends.
//
// Times are the song time in milliseconds, kept in 32 bits so that songs longer than a minute
// still decay right.
#pragma once

#include <cstdint>

#include "sound/engine/receivers/MeReceiver.h"

constexpr int ME_TRACKER_SLOTS = 65;
constexpr uint8_t ME_TRACKER_FREE = 255;
constexpr int16_t ME_TRACKER_DEFAULT_LIMIT = 64;

// Decay kinds.
enum MeDecayKind : uint8_t { ME_DECAY_NONE = 0, ME_DECAY_MELODIC = 1, ME_DECAY_SHORT = 2 };
// Slot flags.
constexpr uint8_t ME_SLOT_SOUNDING = 1;
constexpr uint8_t ME_SLOT_PEDAL = 2;
constexpr uint8_t ME_SLOT_RELEASED = 4;

struct MeTrackerChannel {
  uint8_t decay;
  uint8_t level;  // 0..100
  uint8_t flag;
  uint8_t sustain;
};

struct MeTrackerSlot {
  uint8_t channel;  // ME_TRACKER_FREE = free
  uint8_t note;
  uint8_t decay;
  uint8_t level;
  uint8_t flags;
  uint8_t spare;
  uint32_t time;  // note on, or release
};

struct MeNoteTracker {
  MeReceiver base;   // ops and port
  MeReceiver* next;  // owned
  int16_t active;
  int16_t limit;
  MeTrackerChannel channels[16];
  MeTrackerSlot slots[ME_TRACKER_SLOTS];
};

// The tracker owns `next` from here on (also when it cannot be made: then `next` is freed).
MeNoteTracker* me_note_tracker_new(MeSongPort* port, MeReceiver* next);
void me_note_tracker_reset(MeNoteTracker* tracker);
// 4 unless limit > 0.
int me_note_tracker_set_limit(MeNoteTracker* tracker, int limit);
// The summed level at `now` (frees released slots older than 15 ms).
int32_t me_note_tracker_sum(MeNoteTracker* tracker, uint32_t now);
// The decay kind of a General MIDI program (0-based).
uint8_t me_decay_kind_of_program(int program);
// The normalisation count for a peak: (peak < 2 ? 51 : peak + 50) / 100, at least 1.
int32_t me_norm_count_for_peak(int32_t peak);
