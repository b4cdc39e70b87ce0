// The tempo map of a song: its division (ticks per quarter note) and the tempo changes in tick
// order, with which ticks and milliseconds convert into each other. Before the first change the
// tempo is 500000 microseconds per quarter note.
#pragma once

#include <cstdint>

constexpr uint32_t ME_TEMPO_DEFAULT = 500000;
constexpr uint32_t ME_TEMPO_MIN = 29296;
constexpr uint32_t ME_TEMPO_MAX = 15000000;

struct MeTempoChange {
  uint32_t tick;
  uint32_t tempo;  // microseconds per quarter note
  MeTempoChange* next;
};

struct MeTempoMap {
  uint16_t division;
  MeTempoChange* first;
};

void me_tempo_map_init(MeTempoMap* map, uint16_t division);
// Frees every change; the division stays.
void me_tempo_map_clear(MeTempoMap* map);
// A new change goes after the changes already at its tick. 5 when memory runs out.
int me_tempo_add(MeTempoMap* map, uint32_t tick, uint32_t tempo);
// Milliseconds from the start to `tick`, saturating at 0xFFFFFFFF.
uint32_t me_tempo_tick_to_time(const MeTempoMap* map, uint32_t tick);
// The tick at `ms` milliseconds from the start.
uint32_t me_tempo_time_to_tick(const MeTempoMap* map, uint32_t ms);

uint32_t me_tempo_clamp(uint32_t tempo);
// Ticks per quarter note of a file's division word: a positive division as it is; a time-code
// division (high byte -24, -25, -29 or -30) from its frames and ticks per frame; 500 otherwise.
uint16_t me_seq_division_to_ppq(uint16_t division);
