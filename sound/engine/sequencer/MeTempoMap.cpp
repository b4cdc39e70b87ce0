/*
 * Converts between song ticks and milliseconds by walking a list of tempo changes sorted by tick.
 * Both conversions start at the default tempo and add up whole milliseconds span by span with the
 * same rounding, so they agree on when each change begins. Nodes belong to the map and are freed
 * by me_tempo_map_clear.
 */
#include "sound/engine/sequencer/MeTempoMap.h"

#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// Milliseconds of `ticks` at `tempo`, exact in 64 bits.
uint64_t SpanMs(uint64_t ticks, uint32_t tempo, uint16_t division) { return ticks * tempo / division / 1000; }

uint16_t Division(const MeTempoMap* map) { return map->division ? map->division : 1; }

}  // namespace

void me_tempo_map_init(MeTempoMap* map, uint16_t division) {
  map->division = division;
  map->first = nullptr;
}

void me_tempo_map_clear(MeTempoMap* map) {
  while (map->first) {
    MeTempoChange* next = map->first->next;
    me_free(map->first);
    map->first = next;
  }
}

// The tempo is stored as given, without me_tempo_clamp. It must not be 0, because
// me_tempo_time_to_tick divides by it.
int me_tempo_add(MeTempoMap* map, uint32_t tick, uint32_t tempo) {
  auto* change = static_cast<MeTempoChange*>(me_alloc(sizeof(MeTempoChange), 1));
  if (!change) return ME_E_NO_MEMORY;
  change->tick = tick;
  change->tempo = tempo;
  MeTempoChange** at = &map->first;
  while (*at && (*at)->tick <= tick) at = &(*at)->next;
  change->next = *at;
  *at = change;
  return ME_OK;
}

uint32_t me_tempo_tick_to_time(const MeTempoMap* map, uint32_t tick) {
  uint16_t division = Division(map);
  uint64_t ms = 0;
  uint32_t previous = 0;
  uint32_t tempo = ME_TEMPO_DEFAULT;
  for (const MeTempoChange* c = map->first; c && c->tick <= tick; c = c->next) {
    ms += SpanMs(c->tick - previous, tempo, division);
    previous = c->tick;
    tempo = c->tempo;
  }
  ms += SpanMs(tick - previous, tempo, division);
  return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

uint32_t me_tempo_time_to_tick(const MeTempoMap* map, uint32_t ms) {
  uint16_t division = Division(map);
  uint64_t start = 0;  // ms at which the current tempo began
  uint32_t startTick = 0;
  uint32_t tempo = ME_TEMPO_DEFAULT;
  for (const MeTempoChange* c = map->first; c; c = c->next) {
    uint64_t at = start + SpanMs(c->tick - startTick, tempo, division);
    // A change that starts exactly at `ms` is already in force.
    if (at > ms) break;
    start = at;
    startTick = c->tick;
    tempo = c->tempo;
  }
  // Whole quarter notes plus a 16.16 fraction of one.
  uint64_t us = (ms - start) * 1000;
  // With division 480 and the default tempo, 750 ms is 750000 us: 1 quarter, fraction 32768, so
  // 480 + 240 = tick 720.
  uint64_t quarters = us / tempo;
  uint64_t fraction = ((us % tempo) << 16) / tempo;
  uint64_t tick = startTick + quarters * division + ((fraction * division) >> 16);
  return tick > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(tick);
}

uint32_t me_tempo_clamp(uint32_t tempo) {
  if (tempo < ME_TEMPO_MIN) return ME_TEMPO_MIN;
  if (tempo > ME_TEMPO_MAX) return ME_TEMPO_MAX;
  return tempo;
}

uint16_t me_seq_division_to_ppq(uint16_t division) {
  if (division == 0) return 500;
  if (!(division & 0x8000)) return division;
  // The high byte is a negative frame rate: 0xE728 gives 25 frames of 40 ticks.
  int frames = -static_cast<int8_t>(division >> 8);
  uint32_t perFrame = division & 0xFF;
  if (perFrame == 0) perFrame = 1;
  switch (frames) {
    case 24:
    case 25:
    // Frames times ticks is ticks per second; half of that is a quarter note at 500000 us, so 25 *
    // 40 / 2 = 500.
    case 30: return static_cast<uint16_t>(frames * perFrame / 2);
    case 29:  // 29.97 frames: half of it is 14.985
      return static_cast<uint16_t>(perFrame * 14 + ((perFrame * 64553) >> 16));
    default: return 500;
  }
}
