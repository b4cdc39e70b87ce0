// The engine's internal status codes (0 is success). Public entry points translate them into
// their own result codes; inside the engine every function speaks these.
#pragma once

enum MeStatusCode {
  ME_OK = 0,
  ME_E_OTHER = 1,     // an unmapped port failure
  ME_E_PORT = 2,      // an unknown port status
  ME_E_NO_LEVEL = 2,  // the chunk reader has no open level
  ME_E_NULL = 3,      // a required object is missing
  ME_E_BAD_ARG = 4,
  ME_E_NO_MEMORY = 5,
  ME_E_NO_ROOT = 6,
  ME_E_UNSUPPORTED = 9,
  ME_E_UNKNOWN_TYPE = 11,  // no probe recognised the source
  ME_E_MALFORMED = 12,     // also: not of the requested type
  ME_E_NOT_FOUND = 13,
  ME_E_DUPLICATE_PROBE = 14,
  ME_E_NO_HANDLER = 21,
  ME_E_UNSUPPORTED_DATA = 22,
  ME_E_READ = 24,
  ME_E_SEEK = 26,            // seek failed or the stream is not open
  ME_E_STREAM_STATE_7 = 27,  // the reserved stream states 7, 2 and 3
  ME_E_BAD_FORMAT = 28,      // a struct format letter that does not exist
  ME_E_STREAM = 29,          // the stream is closed or failed
  ME_E_END = 30,             // unexpected end of data
  ME_E_FILE_OPEN = 31,
  ME_E_STREAM_STATE_2 = 32,
  ME_E_STREAM_STATE_3 = 33,
  ME_E_NO_TYPE_MAP = 34,
  ME_E_NO_INTERFACE = 35,
  ME_E_DUPLICATE_FACTORY = 36,
  ME_E_NO_FACTORY = 37,
  ME_E_CANNOT_OPEN_SUB = 38,
  ME_E_NOT_IN_TREE = 42,
  ME_E_NO_DIRECTORY = 45,  // not a failure: the resource has no directory
  ME_E_CHUNK_NOT_FOUND = 46,
  ME_E_LEVEL_END = 47,
  ME_E_OUTERMOST = 48,
  ME_E_NOT_GROUP = 49,
  ME_E_NO_BANK = 62,
  ME_E_NO_EVENT = 74,   // no event due (or the track has ended)
  ME_E_NO_WORKER = 78,  // not a failure: events wait for the host's dispatch
  ME_E_QUEUE_FULL = 79,
  ME_E_PORT_7 = 81,  // port statuses 7, 5 and 9 (MePortStatus) have engine codes of their own
  ME_E_PORT_5 = 82,
  ME_E_PORT_9 = 83,
};
