// Statuses of the song player beyond the engine's common ones.
#pragma once

enum MeSeqStatusCode {
  ME_E_MISSING = 6,        // no synthesizer, port or object to work on
  ME_E_REFUSED = 7,        // loaded already, or a value the call refuses
  ME_E_NO_TIMED = 8,       // no timed callback at that time
  ME_E_FADE_RUNNING = 10,  // a stop fade runs
  ME_E_TIME_TAKEN = 10,    // a timed callback is set at that time already
  ME_E_NO_INSTRUMENTS = 62,
  ME_E_NO_SONG = 63,
  ME_E_QUEUE_REFUSED = 75,  // the event queue could not take an event
};
