// Reading articulation connections: the codes the synthesizer supports, the blocks it ignores,
// the adjustments that bring DLS Level 1 and 2 conventions to one form, the defaults every
// articulation gets, and the folding of static connections into fixed fields.
#include "sound/engine/bank/MeArticulation.h"

#include "sound/engine/util/MeFixedUnits.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// kSources and kDestinations are searched by `dls`, so each DLS code has one row and the order of
// rows has no effect.
struct CodePair {
  uint16_t dls;
  uint8_t internal;
};

constexpr CodePair kSources[] = {
    {0x0000, ME_SRC_NONE},        {0x0001, ME_SRC_LFO},
    {0x0002, ME_SRC_VELOCITY},    {0x0003, ME_SRC_KEY},
    {0x0004, ME_SRC_EG1},         {0x0005, ME_SRC_EG2},
    {0x0006, ME_SRC_PITCH_WHEEL}, {0x0008, ME_SRC_CHANNEL_PRESSURE},
    {0x0009, ME_SRC_VIBRATO},     {0x0081, ME_SRC_MOD_WHEEL},
    {0x0087, ME_SRC_VOLUME},      {0x008A, ME_SRC_PAN},
    {0x008B, ME_SRC_EXPRESSION},  {0x00DB, ME_SRC_CC91},
    {0x00DD, ME_SRC_CC93},        {0x0100, ME_SRC_BEND_RANGE},
    {0x0101, ME_SRC_FINE_TUNING}, {0x0102, ME_SRC_COARSE_TUNING},
};

constexpr CodePair kDestinations[] = {
    {0x0000, ME_DST_NONE},
    {0x0001, ME_DST_GAIN},
    {0x0003, ME_DST_PITCH},
    {0x0004, ME_DST_PAN},
    {0x0005, ME_DST_KEY},
    {0x0080, ME_DST_CHORUS},
    {0x0081, ME_DST_REVERB},
    {0x0104, ME_DST_LFO_FREQUENCY},
    {0x0105, ME_DST_LFO_DELAY},
    {0x0114, ME_DST_VIBRATO_FREQUENCY},
    {0x0115, ME_DST_VIBRATO_DELAY},
    {0x0116, ME_DST_0116},
    {0x0206, ME_DST_EG1_ATTACK},
    {0x0207, ME_DST_EG1_DECAY},
    {0x0209, ME_DST_EG1_RELEASE},
    {0x020A, ME_DST_EG1_SUSTAIN},
    {0x020B, ME_DST_EG1_DELAY},
    {0x020C, ME_DST_EG1_HOLD},
    {0x020D, ME_DST_EG1_SHUTDOWN},
    {0x030A, ME_DST_EG2_ATTACK},
    {0x030B, ME_DST_EG2_DECAY},
    {0x030D, ME_DST_EG2_RELEASE},
    {0x030E, ME_DST_EG2_SUSTAIN},
    {0x030F, ME_DST_EG2_DELAY},
    {0x0310, ME_DST_EG2_HOLD},
    {0x0500, ME_DST_FILTER_CUTOFF},
    {0x0501, ME_DST_FILTER_RESONANCE},
};

// Linear search that returns `missing` for a code the table lacks. N is deduced from the array, so
// a new row needs no count changed elsewhere.
template <size_t N>
uint8_t Lookup(const CodePair (&table)[N], uint16_t dls, uint8_t missing) {
  for (const CodePair& p : table) {
    if (p.dls == dls) return p.internal;
  }
  return missing;
}

// What a bank may name at all; anything else means the instrument needs what the synthesizer
// lacks, and the whole instrument is refused.
bool SourceAccepted(uint16_t s) {
  // This is wider than kSources: 0xC6 passes here but has no row there, so me_dls_source_code
  // gives 255 and Make stores 31, which no MeConnSource name uses.
  return s <= 10 || s == 0x81 || s == 0x87 || s == 0x8A || s == 0x8B || (s >= 0xC6 && s <= 0xCF) || s == 0xDB ||
         s == 0xDD || s == 0x101 || s == 0x102;
}
bool DestinationAccepted(uint16_t d) {
  return d <= 5 || d == 0x80 || d == 0x81 || d == 0x104 || d == 0x105 || (d >= 0x114 && d <= 0x116) ||
         (d >= 0x206 && d <= 0x20D) || (d >= 0x30A && d <= 0x310) || d == 0x500 || d == 0x501;
}
bool ControlAccepted(uint16_t c) {
  // Passing here does not mean the connection is kept: 7 and 0x100 pass, then fail the last test
  // of Dropped. Either way me_connection_take returns ME_OK and files nothing.
  return c == 0 || c == 7 || c == 8 || c == 10 || c == 0x81 || (c >= 0x100 && c <= 0x102);
}

// Accepted but without effect here: EG1 and polyphonic-pressure sources, reserved destinations,
// and controls other than none, channel pressure and the modulation wheel.
bool Dropped(const MeDlsConnection& b) {
  if (b.source == 4 || b.source == 7 || b.source == 8) return true;
  if (b.destination == 2 || b.destination == 0x208 || b.destination == 0x30C) return true;
  return b.control != 0 && b.control != 8 && b.control != 0x81;
}

// The masks match the bit-field widths of 5, 5 and 6 bits, so ME_DST_UNSUPPORTED (255) is stored
// as 63. The empty braces also zero the reserved word.
MeConnection Make(uint8_t source, uint8_t control, uint8_t destination, uint16_t transform, int32_t scale) {
  MeConnection c{};
  c.source = source & 0x1F;
  c.control = control & 0x1F;
  c.destination = destination & 0x3F;
  c.transform = transform;
  c.scale = scale;
  return c;
}

// Scales are 16.16 numbers: 0x32000000 is 12800.0, 0xFE200000 is -480.0 and 0xFC400000 is -960.0.
// No two rows share a route, so adding one default cannot make me_connlist_add_defaults skip
// another.
const MeConnection kDefaults[] = {
    Make(ME_SRC_KEY, ME_SRC_NONE, ME_DST_PITCH, 0, 0x32000000),
    Make(ME_SRC_VELOCITY, ME_SRC_NONE, ME_DST_GAIN, 0x8400, static_cast<int32_t>(0xFE200000u)),
    Make(ME_SRC_PITCH_WHEEL, ME_SRC_BEND_RANGE, ME_DST_PITCH, 0x4000, 0x32000000),
    Make(ME_SRC_VOLUME, ME_SRC_NONE, ME_DST_GAIN, 0x8400, static_cast<int32_t>(0xFC400000u)),
    Make(ME_SRC_EXPRESSION, ME_SRC_NONE, ME_DST_GAIN, 0x8400, static_cast<int32_t>(0xFC400000u)),
    Make(ME_SRC_FINE_TUNING, ME_SRC_NONE, ME_DST_PITCH, 0x4000, 0x640000),
    Make(ME_SRC_PAN, ME_SRC_NONE, ME_DST_PAN, 0x4000, 0x1FC0000),
};

// Transform and scale are left out on purpose of the match: a bank's connection on the same route
// displaces the default even when its scale is 0.
bool SameRoute(const MeConnection& a, const MeConnection& b) {
  return a.source == b.source && a.control == b.control && a.destination == b.destination;
}

// Saturates instead of wrapping: 70000 ms becomes 65535, where a bare cast would leave 4464.
uint16_t Ms(uint32_t ms) { return static_cast<uint16_t>(ms > 0xFFFF ? 0xFFFF : ms); }

void Fold(MeArticulation* a, const MeConnection& c) {
  const int32_t s = c.scale;
  // Tested before the destination, because a coarse-tuning connection to pitch would otherwise
  // overwrite pitchOffset instead of setting the range.
  if (c.source == ME_SRC_COARSE_TUNING) {
    a->coarseTuneRange = s / 100;
    return;
  }
  switch (c.destination) {
    case ME_DST_PITCH: a->pitchOffset = s / 100; break;
    // A scale of 500.0 becomes 1.0, the top of the pan range, and -500.0 becomes -1.0.
    case ME_DST_PAN: a->pan = s / 500; break;
    case ME_DST_LFO_FREQUENCY: a->lfoPeriod = Ms(me_pitch_to_period_ms(s)); break;
    case ME_DST_LFO_DELAY: a->lfoDelay = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_VIBRATO_FREQUENCY: a->vibratoPeriod = Ms(me_pitch_to_period_ms(s)); break;
    case ME_DST_VIBRATO_DELAY: a->vibratoDelay = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG1_DELAY: a->volume.delay = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG1_ATTACK: a->volume.attack = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG1_HOLD: a->volume.hold = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG1_DECAY: a->volume.decay = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG1_RELEASE: a->volume.release = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG1_SHUTDOWN: a->volume.shutdown = Ms(me_timecents_to_ms(s)); break;
    // A scale of 1000.0 becomes 0x10000, the full level.
    case ME_DST_EG1_SUSTAIN: a->volume.sustain = s / 1000; break;
    case ME_DST_EG2_DELAY: a->modulation.delay = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG2_ATTACK: a->modulation.attack = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG2_HOLD: a->modulation.hold = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG2_DECAY: a->modulation.decay = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG2_RELEASE: a->modulation.release = Ms(me_timecents_to_ms(s)); break;
    case ME_DST_EG2_SUSTAIN: a->modulation.sustain = s / 1000; break;
    case ME_DST_FILTER_CUTOFF:
      // The DLS "no filter" cutoff leaves the filter off and clears any resonance.
      if (s == 0x7FFFFFFF) a->filterResonance = 0;
      else a->filterCutoff = s / 100;
      break;
    case ME_DST_FILTER_RESONANCE: a->filterResonance = s / 10; break;
    // Static connections to the remaining destinations, such as gain or reverb, have no field here
    // and leave the record as it was.
    default: break;
  }
}

// Sustain starts at 1.0 and shutdown at 15 ms; the other times start at 0.
void InitEnvelope(MeEnvelopeTimes* e) { *e = MeEnvelopeTimes{0, 0, 0, 0, 0x10000, 0, 15}; }

}  // namespace

uint8_t me_dls_source_code(uint16_t dls) { return Lookup(kSources, dls, ME_SRC_UNSUPPORTED); }
uint8_t me_dls_destination_code(uint16_t dls) { return Lookup(kDestinations, dls, ME_DST_UNSUPPORTED); }

// Overwrites `connections` without freeing it, so the record must not own an array yet. Call it
// before me_articulation_fold, which leaves alone the fields no connection names, and before clear
// or pack, which hand the old pointer to me_free. The periods of 200 ms are 5 Hz, and 0x400000 is
// 64.0 semitones.
void me_articulation_init(MeArticulation* a) {
  a->lfoPeriod = 200;
  a->lfoDelay = 10;
  a->vibratoPeriod = 200;
  a->vibratoDelay = 10;
  InitEnvelope(&a->volume);
  InitEnvelope(&a->modulation);
  a->pitchOffset = 0;
  a->filterCutoff = ME_FILTER_OFF;
  a->filterResonance = 0;
  a->gain = 0x10000;
  a->pan = 0;
  a->coarseTuneRange = 0x400000;
  a->connectionSize = sizeof(MeConnection);
  a->connectionCount = 0;
  a->connections = nullptr;
}

void me_articulation_clear(MeArticulation* a) {
  me_free(a->connections);
  a->connections = nullptr;
  a->connectionCount = 0;
}

void me_connlist_init(MeConnList* list) {
  list->head = nullptr;
  list->count = 0;
}

// Prepends, so a walk from the head meets the newest connection first. When memory runs out the
// list is unchanged and still belongs to the caller.
int me_connlist_push(MeConnList* list, const MeConnection& connection) {
  auto* node = static_cast<MeConnNode*>(me_alloc(sizeof(MeConnNode), 4));
  if (!node) return ME_E_NO_MEMORY;
  node->connection = connection;
  node->next = list->head;
  list->head = node;
  ++list->count;
  return ME_OK;
}

void me_connlist_free(MeConnList* list) {
  while (MeConnNode* node = list->head) {
    // The head moves on before the node is freed, since `next` lies inside the node.
    list->head = node->next;
    me_free(node);
  }
  list->count = 0;
}

// The order of the tests matters: an unknown source or destination is an error, while an unknown
// control or an ignored block returns ME_OK with neither list changed. That is why the first test
// comes before the second.
int me_connection_take(const MeDlsConnection& stored, int level2, MeConnList* staticList, MeConnList* modulating) {
  if (!SourceAccepted(stored.source) || !DestinationAccepted(stored.destination)) return ME_E_UNSUPPORTED_DATA;
  // DLS Level 2 lets any source be the control; a control the synthesizer lacks only loses
  // this one connection.
  if (!ControlAccepted(stored.control) || Dropped(stored)) return ME_OK;
  MeDlsConnection b = stored;
  if (b.source == 1 || b.source == 9) b.transform |= ME_TRANSFORM_BIPOLAR;
  // Gain scales end up zero or negative: a velocity block with 0x01E00000 (480.0) becomes
  // 0xFE200000 (-480.0). Negating just the positive values also avoids overflow at INT32_MIN.
  if (b.destination == 1 && b.scale > 0) b.scale = -b.scale;
  if (b.source == 5) b.transform &= static_cast<uint16_t>(~ME_TRANSFORM_BIPOLAR);
  MeConnection c = Make(me_dls_source_code(b.source), me_dls_source_code(b.control),
                        me_dls_destination_code(b.destination), b.transform, b.scale);
  if (!level2) {
    // Level 1 gain connections attenuate, and its LFOs swing both ways.
    if (c.destination == ME_DST_GAIN) c.transform |= ME_TRANSFORM_INVERT;
    if (c.source == ME_SRC_LFO || c.source == ME_SRC_VIBRATO) c.transform |= ME_TRANSFORM_BIPOLAR;
  }
  // The control plays no part in this choice. 0x102 is the DLS code that maps to
  // ME_SRC_COARSE_TUNING, the source Fold handles apart.
  bool isStatic = b.source == 0 || b.source == 0x102;
  return me_connlist_push(isStatic ? staticList : modulating, c);
}

// Run this after the bank's own connections are in the list, or the defaults would be added beside
// them. On failure the defaults already pushed stay in the list for the caller to free.
int me_connlist_add_defaults(MeConnList* modulating) {
  for (const MeConnection& d : kDefaults) {
    bool present = false;
    for (MeConnNode* n = modulating->head; n && !present; n = n->next) present = SameRoute(n->connection, d);
    if (!present && me_connlist_push(modulating, d) != ME_OK) return ME_E_NO_MEMORY;
  }
  return ME_OK;
}

// Folding starts at the newest node, so when two static blocks set the same field, the one taken
// first is folded last and wins.
void me_articulation_fold(MeArticulation* a, MeConnList* staticList) {
  while (MeConnNode* node = staticList->head) {
    staticList->head = node->next;
    Fold(a, node->connection);
    me_free(node);
  }
  staticList->count = 0;
}

// The list is copied, not consumed, so the caller still frees it. `count` must equal the number of
// nodes, because it sizes the array that the walk fills.
int me_articulation_pack(MeArticulation* a, const MeConnList* modulating) {
  MeConnection* items = nullptr;
  if (modulating->count > 0) {
    items = static_cast<MeConnection*>(me_alloc(sizeof(MeConnection) * modulating->count, 4));
    if (!items) return ME_E_NO_MEMORY;
    uint32_t i = 0;
    for (MeConnNode* n = modulating->head; n; n = n->next) items[i++] = n->connection;
  }
  // The old array is released after the new one has been allocated and filled, so running out of
  // memory leaves the articulation as it was. An empty list ends with a null array and a count of
  // 0.
  me_free(a->connections);
  a->connections = items;
  a->connectionCount = modulating->count;
  a->connectionSize = sizeof(MeConnection);
  return ME_OK;
}
