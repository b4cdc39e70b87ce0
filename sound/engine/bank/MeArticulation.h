// Articulation: the connection blocks of a DLS instrument or region, kept in two forms. Static
// connections (no source, or the coarse-tuning RPN) are folded into fixed fields at load time;
// modulating connections stay as a list of MeConnection records that the voices evaluate.
#pragma once

#include <cstdint>

// One connection block as stored in the bank.
struct MeDlsConnection {
  uint16_t source;
  uint16_t control;
  uint16_t destination;
  uint16_t transform;
  int32_t scale;
};

// Transform bits of a connection.
constexpr uint16_t ME_TRANSFORM_INVERT = 0x8000;
constexpr uint16_t ME_TRANSFORM_BIPOLAR = 0x4000;

// Internal source and control codes.
enum MeConnSource : uint8_t {
  ME_SRC_NONE = 0,
  ME_SRC_LFO = 1,
  ME_SRC_VELOCITY = 2,
  ME_SRC_KEY = 3,
  ME_SRC_EG1 = 4,
  ME_SRC_EG2 = 5,
  ME_SRC_PITCH_WHEEL = 6,
  ME_SRC_MOD_WHEEL = 7,
  ME_SRC_VOLUME = 8,
  ME_SRC_PAN = 9,
  ME_SRC_EXPRESSION = 10,
  ME_SRC_BEND_RANGE = 11,
  ME_SRC_FINE_TUNING = 12,
  ME_SRC_COARSE_TUNING = 13,
  ME_SRC_CHANNEL_PRESSURE = 14,
  ME_SRC_VIBRATO = 15,
  ME_SRC_CC91 = 16,
  ME_SRC_CC93 = 17,
  ME_SRC_UNSUPPORTED = 255,
};

// Internal destination codes.
enum MeConnDestination : uint8_t {
  ME_DST_NONE = 0,
  ME_DST_GAIN = 1,
  ME_DST_PITCH = 2,
  ME_DST_PAN = 3,
  ME_DST_LFO_FREQUENCY = 4,
  ME_DST_LFO_DELAY = 5,
  ME_DST_EG1_ATTACK = 6,
  ME_DST_EG1_DECAY = 7,
  ME_DST_EG1_RELEASE = 8,
  ME_DST_EG1_SUSTAIN = 9,
  ME_DST_EG2_ATTACK = 10,
  ME_DST_EG2_DECAY = 11,
  ME_DST_EG2_RELEASE = 12,
  ME_DST_EG2_SUSTAIN = 13,
  ME_DST_KEY = 14,
  ME_DST_CHORUS = 15,
  ME_DST_REVERB = 16,
  ME_DST_VIBRATO_FREQUENCY = 17,
  ME_DST_VIBRATO_DELAY = 18,
  ME_DST_0116 = 19,
  ME_DST_EG1_DELAY = 20,
  ME_DST_EG1_HOLD = 21,
  ME_DST_EG1_SHUTDOWN = 22,
  ME_DST_EG2_DELAY = 23,
  ME_DST_EG2_HOLD = 24,
  ME_DST_FILTER_CUTOFF = 25,
  ME_DST_FILTER_RESONANCE = 32,
  ME_DST_UNSUPPORTED = 255,
};

// One connection in memory; codes too wide for their fields keep their low bits, which no
// supported code uses.
struct MeConnection {
  uint16_t source : 5;
  uint16_t control : 5;
  uint16_t destination : 6;
  uint16_t transform;
  int32_t scale;
  uint32_t reserved;  // pads the record to the 12 bytes of the array's item size
};
static_assert(sizeof(MeConnection) == 12);

// The seven times and the sustain level of an envelope (times in ms, sustain 16.16).
struct MeEnvelopeTimes {
  uint16_t delay;
  uint16_t attack;
  uint16_t hold;
  uint16_t decay;
  int32_t sustain;
  uint16_t release;
  uint16_t shutdown;
};

struct MeArticulation {
  uint16_t lfoPeriod;
  uint16_t lfoDelay;
  uint16_t vibratoPeriod;
  uint16_t vibratoDelay;
  MeEnvelopeTimes volume;
  MeEnvelopeTimes modulation;
  int32_t pitchOffset;      // 16.16 semitones
  int32_t filterCutoff;     // 16.16 semitones on the note scale; 999.0 means no filter
  int32_t filterResonance;  // 16.16 dB
  uint32_t gain;            // 16.16
  int32_t pan;              // 16.16, -1.0 .. 1.0
  int32_t coarseTuneRange;  // 16.16 semitones for the full RPN 2 swing
  uint32_t connectionSize;  // 12
  uint32_t connectionCount;
  MeConnection* connections;  // pool 4, or null
};

constexpr int32_t ME_FILTER_OFF = 999 << 16;

// A list of connections being read, newest first.
struct MeConnNode {
  MeConnection connection;
  MeConnNode* next;
};
struct MeConnList {
  MeConnNode* head;
  uint32_t count;
};

void me_articulation_init(MeArticulation* articulation);
// Frees the connection array (the record itself belongs to the caller).
void me_articulation_clear(MeArticulation* articulation);

void me_connlist_init(MeConnList* list);
int me_connlist_push(MeConnList* list, const MeConnection& connection);
void me_connlist_free(MeConnList* list);

// Checks one stored block against the supported codes (22 when its source or destination names
// something the synthesizer cannot do), drops the ones it ignores (also any with a control it
// lacks), adjusts and maps the rest and files them in the static or the modulating list.
// `level2` tells whether the articulation is DLS Level 2. 0, 22 or 5.
int me_connection_take(const MeDlsConnection& block, int level2, MeConnList* staticList, MeConnList* modulating);
// Adds each default connection whose source, control and destination the list lacks. 0 or 5.
int me_connlist_add_defaults(MeConnList* modulating);
// Folds every static connection into the summary fields; the list is emptied.
void me_articulation_fold(MeArticulation* articulation, MeConnList* staticList);
// Replaces the connection array with a copy of the list. 0 or 5.
int me_articulation_pack(MeArticulation* articulation, const MeConnList* modulating);

// Code mapping: DLS source/control and destination codes to internal ones (255 when unknown).
uint8_t me_dls_source_code(uint16_t dls);
uint8_t me_dls_destination_code(uint16_t dls);
