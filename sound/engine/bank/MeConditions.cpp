/*
 * Evaluates a condition program held in a bank chunk and reduces it to 1 or 0. me_dls_condition
 * reads 16-bit opcodes from the stream and keeps signed 32-bit values on a fixed local stack.
 * Operators go through Apply, while queries are looked up in kAnswers by their 16-byte id. No
 * state outlives a call except the stream's position, which is left wherever reading stopped.
 */
#include "sound/engine/bank/MeConditions.h"

#include "sound/engine/framework/MeIff.h"
#include "sound/engine/io/MeMemory.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// The values are read from the file, running from 1 to 18, so the order is fixed. The two-operand
// operators must stay contiguous from kAnd to kEqual (1 to 14), because the interpreter recognises
// them by that range.
enum Opcode : uint16_t {
  kAnd = 1,
  kOr,
  kXor,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kLogicalAnd,
  kLogicalOr,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kEqual,
  kNot,
  kConst,
  kQuery,
  kQuerySupported,
};

// Filled directly by the unpack format "i2s8c": 4 + 2 + 2 + 8 makes the 16 bytes taken from the
// chunk.
struct DlsId {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};

struct Answer {
  DlsId id;
  int32_t value;
};

// The queries a bank may ask and what this synthesizer answers.
const Answer kAnswers[] = {
    {{0x178f2f24, 0xc364, 0x11d1, {0xa7, 0x60, 0x00, 0x00, 0xf8, 0x75, 0xac, 0x12}}, 0},       // GM in hardware
    {{0x178f2f25, 0xc364, 0x11d1, {0xa7, 0x60, 0x00, 0x00, 0xf8, 0x75, 0xac, 0x12}}, 0},       // GS in hardware
    {{0x178f2f26, 0xc364, 0x11d1, {0xa7, 0x60, 0x00, 0x00, 0xf8, 0x75, 0xac, 0x12}}, 0},       // XG in hardware
    {{0x178f2f27, 0xc364, 0x11d1, {0xa7, 0x60, 0x00, 0x00, 0xf8, 0x75, 0xac, 0x12}}, 1},       // supports DLS 1
    {{0xf14599e5, 0x4689, 0x11d2, {0xaf, 0xa6, 0x00, 0xaa, 0x00, 0x24, 0xd8, 0xb6}}, 1},       // supports DLS 2
    {{0x178f2f28, 0xc364, 0x11d1, {0xa7, 0x60, 0x00, 0x00, 0xf8, 0x75, 0xac, 0x12}}, 100000},  // sample memory
    {{0xb03e1181, 0x8095, 0x11d2, {0xa1, 0xef, 0x00, 0x60, 0x08, 0x33, 0xdb, 0xd8}}, ME_DLS_MANUFACTURER_ID},
    {{0xb03e1182, 0x8095, 0x11d2, {0xa1, 0xef, 0x00, 0x60, 0x08, 0x33, 0xdb, 0xd8}}, 1},      // product id
    {{0x2a91f713, 0xa4bf, 0x11d2, {0xbb, 0xdf, 0x00, 0x60, 0x08, 0x33, 0xdb, 0xd8}}, 44100},  // playback rate
    {{0x3104088d, 0x2fc6, 0x4a6a, {0xa6, 0xc7, 0x8d, 0x53, 0x03, 0x5a, 0xfe, 0x1a}}, 0},
    {{0xed8e8a37, 0x97f9, 0x46cd, {0x92, 0x2f, 0x6d, 0xd4, 0x36, 0xf8, 0xdb, 0x8d}}, 1},
};

int32_t AnswerFor(const DlsId& id) {
  for (const Answer& a : kAnswers) {
    if (a.id.data1 == id.data1 && a.id.data2 == id.data2 && a.id.data3 == id.data3 &&
        me_mem_compare(a.id.data4, id.data4, 8) == 0) {
      return a.value;
    }
  }
  // An id the table lacks answers 0, the same as a listed feature that is absent.
  return 0;
}

// Wrapping arithmetic on the stack's signed values.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }

// `x` is the value pushed first: pushing 5, then 3, then subtracting gives 2. Sums and products
// are computed unsigned because signed overflow is undefined; 0x7FFFFFFF + 1 wraps to INT32_MIN.
int32_t Apply(uint16_t op, int32_t x, int32_t y) {
  const auto ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
  switch (op) {
    case kAnd: return Wrap(ux & uy);
    case kOr: return Wrap(ux | uy);
    case kXor: return Wrap(ux ^ uy);
    case kAdd: return Wrap(ux + uy);
    case kSubtract: return Wrap(ux - uy);
    case kMultiply: return Wrap(ux * uy);
    // A division by 0, or one whose quotient does not fit, leaves the dividend.
    case kDivide: return (y == 0 || (x == INT32_MIN && y == -1)) ? x : x / y;
    case kLogicalAnd: return (x != 0 && y != 0) ? 1 : 0;
    case kLogicalOr: return (x != 0 || y != 0) ? 1 : 0;
    case kLess: return x < y ? 1 : 0;
    case kLessEqual: return x <= y ? 1 : 0;
    case kGreater: return x > y ? 1 : 0;
    case kGreaterEqual: return x >= y ? 1 : 0;
    default: return x == y ? 1 : 0;  // kEqual
  }
}

constexpr int kStackSize = 64;

}  // namespace

// Example: constant 5, constant 3 and kGreater take 6 + 6 + 2 = 14 bytes, leave 1 on the stack and
// return 1. A single byte left at the end is ignored.
int me_dls_condition(MeStream* stream, uint32_t size) {
  int32_t stack[kStackSize];
  int depth = 0;
  uint32_t left = size;
  while (left >= 2) {
    uint16_t op = 0;
    if (me_stream_unpack(stream, &op, "s") != ME_OK) return 0;
    left -= 2;
    if (op >= kAnd && op <= kEqual) {
      if (depth < 2) return 0;
      // The top of the stack is the right-hand operand, so it is popped first.
      int32_t y = stack[--depth];
      int32_t x = stack[--depth];
      stack[depth++] = Apply(op, x, y);
    } else if (op == kNot) {
      if (depth < 1) return 0;
      stack[depth - 1] = stack[depth - 1] == 0 ? 1 : 0;
    } else if (op == kConst || op == kQuery || op == kQuerySupported) {
      int32_t value = 0;
      if (op == kConst) {
        // The remaining size is tested before the read, so an operand cannot be taken from the
        // chunk that follows.
        if (left < 4 || me_stream_unpack(stream, &value, "i") != ME_OK) return 0;
        left -= 4;
      } else {
        DlsId id{};
        if (left < 16 || me_stream_unpack(stream, &id, "i2s8c") != ME_OK) return 0;
        left -= 16;
        value = AnswerFor(id);
      }
      if (depth == kStackSize) return 0;
      stack[depth++] = value;
    }
    // Other opcodes are skipped.
  }
  // An empty stack, as from a program of size 0, counts as false.
  return depth > 0 && stack[depth - 1] != 0 ? 1 : 0;
}
