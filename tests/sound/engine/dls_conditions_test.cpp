/*
 * Assembles small condition programs as bytes and checks the 1 or 0 that me_dls_condition returns
 * for them. Program's chained calls append opcodes and operands, and Evaluate puts the finished
 * bytes in a memory stream and passes the chunk size as a separate argument. The table varies the
 * program, while the last test keeps one program and varies the size. The malformed programs in
 * the table give 0, the same answer as a false condition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/engine/bank/MeConditions.h"
#include "sound/engine/util/MeStatus.h"

namespace {

// A program as the bank stores it: 16-bit opcodes, 32-bit constants, 16-byte ids.
class Program {
 public:
  Program& Op(uint16_t op) {
    Put(op, 2);
    return *this;
  }
  // Takes six bytes, opcode 16 and then the value: Const(1) appends 10 00 01 00 00 00 in hex.
  Program& Const(int32_t v) {
    Op(16);
    Put(static_cast<uint32_t>(v), 4);
    return *this;
  }
  // The id's parts take 4 + 2 + 2 + 8 bytes, so d4 must bring exactly eight; nothing here checks
  // that. Those eight are appended as given, without reordering.
  Program& Query(uint32_t d1, uint16_t d2, uint16_t d3, std::vector<uint8_t> d4, uint16_t op = 17) {
    Op(op);
    Put(d1, 4);
    Put(d2, 2);
    Put(d3, 2);
    bytes_.insert(bytes_.end(), d4.begin(), d4.end());
    return *this;
  }
  // Appends bytes with no opcode, which lets a case end in the middle of an operand.
  Program& Raw(std::vector<uint8_t> b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  // Writes the low byte first: 0x1234 with n = 2 becomes 34 12. n may be at most 4, as a shift by
  // 32 bits is undefined.
  void Put(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

// The order is the encoding: AND is 1 and the rest count up to NOT at 15, just below the
// constant's opcode 16. A name inserted in the middle would renumber all that follow.
enum : uint16_t { AND = 1, OR, XOR, ADD, SUB, MUL, DIV, LAND, LOR, LT, LE, GT, GE, EQ, NOT };

const std::vector<uint8_t> kHardware = {0xA7, 0x60, 0x00, 0x00, 0xF8, 0x75, 0xAC, 0x12};
const std::vector<uint8_t> kSession = {0xA1, 0xEF, 0x00, 0x60, 0x08, 0x33, 0xDB, 0xD8};

int Evaluate(const Program& p, uint32_t size) {
  int status = -1;
  std::vector<uint8_t> bytes = p.bytes();
  // The extra byte is not counted in the size that the one-argument overload passes, so it does
  // not become part of the program.
  bytes.push_back(0);  // never empty
  MeStream* s = me_stream_open_memory(bytes.data(), int32_t(bytes.size()), ME_LITTLE_ENDIAN, 0, &status);
  me_stream_addref(s);
  int result = me_dls_condition(s, size);
  // The stream is released while the local bytes it was opened on still exist.
  me_stream_release(s);
  return result;
}
int Evaluate(const Program& p) { return Evaluate(p, uint32_t(p.bytes().size())); }

// Pushes n constants and no operator, so n entries are on the stack at the end.
Program Deep(int n) {
  Program p;
  for (int i = 0; i < n; ++i) p.Const(1);
  return p;
}

struct Case {
  const char* name;
  Program program;
  int expected;
};

}  // namespace

TEST(DlsConditions, Programs) {
  // Operators follow their operands, and the left operand is pushed first. In "bits", 12 AND 10 is
  // 8, OR 1 makes 9, XOR 9 makes 0, and NOT turns that into 1.
  const Case cases[] = {
      {"empty program", Program(), 0},
      {"1 < 2", Program().Const(1).Const(2).Op(LT), 1},
      {"2 < 1", Program().Const(2).Const(1).Op(LT), 0},
      {"5 - 3 == 2", Program().Const(5).Const(3).Op(SUB).Const(2).Op(EQ), 1},
      {"GS in hardware", Program().Query(0x178F2F25, 0xC364, 0x11D1, kHardware), 0},
      {"GM in hardware", Program().Query(0x178F2F24, 0xC364, 0x11D1, kHardware), 0},
      {"supports DLS 1", Program().Query(0x178F2F27, 0xC364, 0x11D1, kHardware), 1},
      {"supports DLS 2 (asked whether supported)",
       Program().Query(0xF14599E5, 0x4689, 0x11D2, {0xAF, 0xA6, 0x00, 0xAA, 0x00, 0x24, 0xD8, 0xB6}, 18), 1},
      {"sample memory", Program().Query(0x178F2F28, 0xC364, 0x11D1, kHardware).Const(100000).Op(EQ), 1},
      {"manufacturer", Program().Query(0xB03E1181, 0x8095, 0x11D2, kSession).Const(ME_DLS_MANUFACTURER_ID).Op(EQ), 1},
      {"playback rate",
       Program()
           .Query(0x2A91F713, 0xA4BF, 0x11D2, {0xBB, 0xDF, 0x00, 0x60, 0x08, 0x33, 0xDB, 0xD8})
           .Const(44100)
           .Op(EQ),
       1},
      {"unknown id", Program().Query(0x12345678, 1, 2, kHardware).Op(NOT), 1},
      {"divide by zero leaves the dividend", Program().Const(7).Const(0).Op(DIV).Const(7).Op(EQ), 1},
      {"INT_MIN / -1 leaves the dividend", Program().Const(INT32_MIN).Const(-1).Op(DIV).Const(INT32_MIN).Op(EQ), 1},
      {"division truncates", Program().Const(-7).Const(2).Op(DIV).Const(-3).Op(EQ), 1},
      {"addition wraps", Program().Const(INT32_MAX).Const(1).Op(ADD).Const(INT32_MIN).Op(EQ), 1},
      {"multiplication wraps", Program().Const(0x10000).Const(0x10000).Op(MUL).Op(NOT), 1},
      {"subtraction wraps", Program().Const(INT32_MIN).Const(1).Op(SUB).Const(INT32_MAX).Op(EQ), 1},
      {"bits", Program().Const(12).Const(10).Op(AND).Const(1).Op(OR).Const(9).Op(XOR).Op(NOT), 1},
      {"logic", Program().Const(5).Const(0).Op(LAND).Const(0).Op(LOR), 0},
      {"comparisons",
       Program().Const(3).Const(3).Op(LE).Const(3).Const(3).Op(GE).Op(LAND).Const(4).Const(3).Op(GT).Op(LAND), 1},
      {"unknown opcodes are skipped", Program().Const(1).Op(0x99).Op(0), 1},
      {"64 entries fit", Deep(64), 1},
      {"a 65th entry overflows", Deep(65), 0},
      {"too few operands", Program().Const(1).Op(ADD), 0},
      {"NOT of nothing", Program().Op(NOT).Const(1), 0},
      {"a constant cut short", Program().Op(16).Raw({1, 0}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Evaluate(c.program), c.expected) << c.name;
}

TEST(DlsConditions, TheChunkSizeBoundsTheProgram) {
  // Each constant takes six bytes, twelve in all. Run whole, the program ends with 0 on top; cut
  // after six bytes, it ends with 1, so the answer shows how far it was read.
  Program p = Program().Const(1).Const(0);
  EXPECT_EQ(Evaluate(p), 0);
  EXPECT_EQ(Evaluate(p, 6), 1);     // the second constant lies outside the chunk
  EXPECT_EQ(Evaluate(p, 8), 0);     // cut inside the second constant: unreadable
  EXPECT_EQ(Evaluate(p, 1000), 0);  // a chunk longer than the data: the read fails
}
