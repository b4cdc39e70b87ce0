// Statuses of the output stage and the synthesizer, beside the engine's common codes (MeStatus.h).
#pragma once

constexpr int ME_E_NOT_READY = 6;           // not configured, or no host or mixer
constexpr int ME_E_BUSY = 7;                // the output is open
constexpr int ME_E_FORMAT = 8;              // a format the output cannot take
constexpr int ME_E_NO_INSTRUMENT_SET = 13;  // the channel has no instrument
constexpr int ME_E_UNKNOWN_PORT = 70;       // the song port is not attached to the voice manager
constexpr int ME_E_PORT_ATTACHED = 71;      // the song port is attached already
constexpr int ME_E_NOT_ATTACHED = 72;       // another voice manager than the attached one
constexpr int ME_E_NO_CONVERTER = 73;       // no converter for the pair of formats
constexpr int ME_E_ALREADY_OPEN = 80;       // the audio stream is open
constexpr int ME_E_NO_HOST = 81;            // the host offers no audio output
