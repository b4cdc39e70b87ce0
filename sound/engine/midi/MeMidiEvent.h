// One MIDI event as the engine's sequencer reads it from a feeder.
#pragma once

#include <cstdint>

struct MeMidiEvent {
  uint32_t user;  // the caller's; feeders leave it alone
  uint32_t time;  // ticks from the track's start
  uint16_t track;
  uint16_t status;  // the status byte
  union {
    struct {
      uint8_t data1;
      uint8_t data2;
    } bytes;
    // System exclusive: the bytes after 0xF0, up to and including 0xF7. Meta: the type byte,
    // followed by the length as a variable-length number and the data.
    const uint8_t* data;
  };
};
