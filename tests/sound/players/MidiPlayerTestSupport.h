// Songs built byte by byte for the MIDI player suites, and a recording of a player on the WAV
// sink with its note onsets found by Python's wave module and numpy.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/MidiBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestSupport.h"

namespace midi_test {

using midi_bytes::Bytes;

struct Note {
  uint32_t tick;
  uint8_t channel;
  uint8_t key;
  uint32_t length;  // ticks
};

struct Tempo {
  uint32_t tick;
  uint32_t usPerQuarter;
};

struct Program {
  uint8_t channel;
  uint8_t program;
};

// A format 0 song: the programs at tick 0, the tempo changes and the notes (velocity 120), each
// note-off after its length, in tick order, then the end of the track `tailTicks` after the last
// event.
inline Bytes Song(uint16_t division, const std::vector<Program>& programs, const std::vector<Tempo>& tempos,
                  const std::vector<Note>& notes, uint32_t tailTicks = 0) {
  struct Timed {
    uint32_t tick;
    int order;  // tempo first, then note-offs, then note-ons
    Bytes bytes;
  };
  std::vector<Timed> events;
  for (const Program& p : programs) events.push_back({0, 0, {uint8_t(0xC0 | p.channel), p.program}});
  for (const Tempo& t : tempos) {
    events.push_back(
        {t.tick,
         0,
         {0xFF, 0x51, 3, uint8_t(t.usPerQuarter >> 16), uint8_t(t.usPerQuarter >> 8), uint8_t(t.usPerQuarter)}});
  }
  for (const Note& n : notes) {
    events.push_back({n.tick, 2, {uint8_t(0x90 | n.channel), n.key, 120}});
    events.push_back({n.tick + n.length, 1, {uint8_t(0x80 | n.channel), n.key, 0}});
  }
  std::stable_sort(events.begin(), events.end(), [](const Timed& a, const Timed& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  Bytes track;
  uint32_t at = 0;
  for (const Timed& e : events) {
    midi_bytes::Append(track, midi_bytes::VarLen(e.tick - at));
    midi_bytes::Append(track, e.bytes);
    at = e.tick;
  }
  midi_bytes::Append(track, midi_bytes::VarLen(tailTicks));
  midi_bytes::Append(track, {0xFF, 0x2F, 0x00});
  return midi_bytes::File(0, division, {track});
}

// The onsets of a recording in ms: the first sample above a fortieth of the whole recording's
// peak after at least 60 ms below it, when a tenth of the peak follows within 10 ms.
inline std::vector<double> Onsets(const std::string& wavPath) {
  const char* script =
      "import sys, wave\n"
      "import numpy as np\n"
      "w = wave.open(sys.argv[1], 'rb')\n"
      "rate = w.getframerate()\n"
      "x = np.frombuffer(w.readframes(w.getnframes()), dtype='<i2').astype(np.int32)\n"
      "x = np.abs(x.reshape(-1, w.getnchannels())).max(axis=1)\n"
      "step = rate // 1000\n"
      "n = len(x) // step\n"
      "env = x[:n * step].reshape(n, step).max(axis=1)\n"
      "peak = env.max() if n else 0\n"
      "quiet = 0\n"
      "out = []\n"
      "for i in range(n):\n"
      "    if quiet >= 60 and env[i] >= peak / 40 and env[i:i + 10].max() > peak / 10:\n"
      "        j = i * step + int(np.argmax(x[i * step:(i + 1) * step] > peak / 40))\n"
      "        out.append(j * 1000.0 / rate)\n"
      "    quiet = quiet + 1 if env[i] < peak / 40 else 0\n"
      "print(' '.join('%.2f' % t for t in out))\n";
  auto result = testing_support::RunProgram({testing_support::kPython, "-c", script, wavPath});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  std::vector<double> onsets;
  std::istringstream in(result.out);
  for (double t; in >> t;) onsets.push_back(t);
  return onsets;
}

}  // namespace midi_test
