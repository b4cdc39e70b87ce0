/*
 * A printf-style formatter, written once as a template for 8-bit and 16-bit units. Run copies
 * ordinary units and hands what follows a '%' to Conversion, which parses flags, width, precision
 * and size into a Spec and calls the method for the type letter. Those methods send their units
 * through one Sink, which counts them, stores them if there is a buffer and stops at the maximum,
 * so a null buffer only measures. Arguments are taken in format order, a '*' width or precision
 * before its value.
 */
#include "base/text/StrFormat.h"

#include <cstdint>
#include <type_traits>

#include "base/text/StrDouble.h"

namespace {

// Stands for no maximum and also caps widths and parsed numbers; two of them added still fit in an
// int.
constexpr int kUnlimited = 0x3fffffff;
constexpr int kPrecisionMax = YDOUBLE_PRECISION_MAX;

// Where the units go: the caller's buffer up to its maximum, or nowhere when measuring.
template <typename U>
struct Sink {
  U* out;
  int count;
  int max;

  void Put(unsigned unit) {
    // Units past the maximum are dropped and not counted, so the final count is what fitted, not
    // what the full text would need.
    if (count >= max) return;
    if (out) out[count] = static_cast<U>(unit);
    ++count;
  }
  void Repeat(unsigned unit, int n) {
    if (n <= 0) return;
    if (n > max - count) n = max - count;
    if (out) {
      for (int i = 0; i < n; ++i) out[count + i] = static_cast<U>(unit);
    }
    count += n;
  }
};

struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;  // -1: none given
  int size = 0;        // 0 default, 16, 32 or 64 bits
};

// The unsigned value of a unit of either width.
inline unsigned UnitOf(char c) { return static_cast<unsigned char>(c); }
inline unsigned UnitOf(char16_t c) { return c; }

// A unit of the other width: a byte widens to a 16-bit unit, a 16-bit unit keeps its low byte.
inline unsigned FromOtherWidth(unsigned unit) { return unit & 0xFF; }

template <typename U>
class Engine {
 public:
  // A maximum of 0 or below means no limit, and a buffer must then hold the whole text and its
  // terminator. The argument list is held by pointer so that the methods advance one shared
  // position.
  Engine(U* out, int max, va_list* args)
      : sink_{out, 0, max <= 0 ? kUnlimited : max}, args_(args) {}

  int Run(const U* format) {
    const U* p = format;
    while (*p) {
      if (*p != '%') {
        sink_.Put(UnitOf(*p++));
        continue;
      }
      p = Conversion(p + 1);
    }
    // The terminator is written only while there is room: with a maximum of 4, "abc" gets one and
    // "abcd" does not. The returned count leaves it out.
    if (sink_.out && sink_.count < sink_.max) sink_.out[sink_.count] = 0;
    return sink_.count;
  }

 private:
  static bool IsDigit(U u) { return u >= '0' && u <= '9'; }

  // Reads digits or '*' for a width or precision; *fromArgs tells whether '*' was used.
  int Number(const U** p, bool* fromArgs) {
    *fromArgs = false;
    if (**p == '*') {
      ++*p;
      *fromArgs = true;
      return va_arg(*args_, int);
    }
    int n = 0;
    for (; IsDigit(**p); ++*p) {
      // Saturates instead of overflowing: once n is too large for another digit it becomes
      // kUnlimited and stays there.
      n = n <= (kUnlimited - 9) / 10 ? n * 10 + static_cast<int>(**p - '0') : kUnlimited;
    }
    return n;
  }

  // Parses one conversion after its '%'; returns where ordinary text resumes.
  const U* Conversion(const U* p) {
    Spec spec;
    for (;; ++p) {
      if (*p == '-') spec.left = true;
      else if (*p == '+') spec.plus = true;
      else if (*p == ' ') spec.space = true;
      else if (*p == '#') spec.alt = true;
      else if (*p == '0') spec.zero = true;
      else break;
    }
    bool fromArgs;
    // Held in 64 bits so that the smallest int, given through '*', can be negated.
    int64_t width = Number(&p, &fromArgs);
    if (width < 0) {  // a negative '*' width left-justifies
      spec.left = true;
      width = -width;
    }
    spec.width = width > kUnlimited ? kUnlimited : static_cast<int>(width);
    if (*p == '.') {
      ++p;
      int precision = Number(&p, &fromArgs);
      // A negative '*' precision counts as none given, while a '.' without digits gives 0.
      spec.precision = precision < 0 ? -1 : precision;
    }
    for (;; ++p) {
      if (*p == 'h') {
        spec.size = 16;
      } else if (*p == 'l') {
        // Selects 32 bits even where long has 64; a 64-bit argument needs 'L' or "I64". The size
        // affects only the integer conversions.
        spec.size = 32;
      } else if (*p == 'L') {
        spec.size = 64;
      } else if (*p == 'F' || *p == 'N' || *p == 'w') {
      } else if (*p == 'I') {
        if (p[1] == '6' && p[2] == '4') {
          spec.size = 64;
          p += 2;
        } else if (p[1] == '3' && p[2] == '2') {
          spec.size = 32;
          p += 2;
        } else {
          // "%Id" therefore prints Id and takes no argument.
          sink_.Put('I');  // not a size: the 'I' and what follows are ordinary text
          return p + 1;
        }
      } else {
        break;
      }
    }
    if (*p == 't') ++p;
    U type = *p;
    // The format ended inside the conversion; returning the terminator itself lets Run stop there.
    if (!type) return p;
    ++p;
    switch (type) {
      case 'd':
      case 'i': Signed(spec); break;
      case 'u': Unsigned(spec, UnsignedArgument(spec), 10, false, nullptr); break;
      case 'o': Unsigned(spec, UnsignedArgument(spec), 8, false, nullptr); break;
      case 'x': Unsigned(spec, UnsignedArgument(spec), 16, false, spec.alt ? "0x" : nullptr); break;
      case 'X': Unsigned(spec, UnsignedArgument(spec), 16, true, spec.alt ? "0X" : nullptr); break;
      case 'p':
      case 'P': Pointer(spec, type == 'P'); break;
      case 'c': {
        U unit = static_cast<U>(va_arg(*args_, int));
        Text(spec, &unit, 1);
        break;
      }
      case 'C': {
        U unit = static_cast<U>(FromOtherWidth(static_cast<unsigned>(va_arg(*args_, int))));
        Text(spec, &unit, 1);
        break;
      }
      // 's' expects text of the format's own width and 'S' text of the other, so a wide format
      // takes narrow text through "%S".
      case 's': OwnText(spec, va_arg(*args_, const U*)); break;
      case 'S': OtherText(spec, va_arg(*args_, const OtherUnit*)); break;
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': Double(spec, type); break;
      case 'n': {
        int* where = va_arg(*args_, int*);
        if (where) *where = sink_.count;
        break;
      }
      case 'B':
      case 'Z': break;  // accepted type letters without a conversion: they print nothing
      default:
        sink_.Put(UnitOf(type));  // "%%" and unknown letters print themselves
        break;
    }
    return p;
  }

  using OtherUnit = std::conditional_t<sizeof(U) == 1, char16_t, char>;

  uint64_t UnsignedArgument(const Spec& spec) {
    // The argument must be read at its passed size, or the ones after it would be read wrongly. A
    // 16-bit value arrives as an int and is cut afterwards: 65537 prints as 1.
    if (spec.size == 64) return va_arg(*args_, uint64_t);
    unsigned v = va_arg(*args_, unsigned);
    return spec.size == 16 ? static_cast<uint16_t>(v) : v;
  }

  void Signed(const Spec& spec) {
    int64_t v;
    if (spec.size == 64) {
      v = va_arg(*args_, int64_t);
    } else {
      int i = va_arg(*args_, int);
      v = spec.size == 16 ? static_cast<int16_t>(i) : i;
    }
    const char* sign = v < 0 ? "-" : spec.plus ? "+" : spec.space ? " " : nullptr;
    // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude no
    // int64_t can hold.
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    Unsigned(spec, magnitude, 10, false, sign);
  }

  // Emits prefix (a sign or "0x"), leading zeros and the digits of value in the field.
  void Unsigned(const Spec& spec, uint64_t value, unsigned radix, bool upper, const char* prefix,
                int fixedDigits = -1) {
    const char* table = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[24];  // 64 bits in octal take 22
    int n = 0;
    // Zero yields no digits here; the default precision of 1 supplies its '0', and an explicit
    // precision of 0 prints none.
    for (uint64_t v = value; v; v /= radix) digits[n++] = table[v % radix];
    int precision = fixedDigits >= 0 ? fixedDigits : spec.precision < 0 ? 1 : spec.precision;
    if (precision > kPrecisionMax) precision = kPrecisionMax;
    // Testing for '0' spares a sign, so "%+d" of 0 still prints +0.
    if (value == 0 && prefix && prefix[0] == '0') prefix = nullptr;  // no "0x" on zero
    int zeros = precision > n ? precision - n : 0;
    // With '#', octal gets a leading zero unless the precision already adds one: 8 prints as 010.
    if (radix == 8 && spec.alt && zeros == 0 && (n == 0 || digits[n - 1] != '0')) zeros = 1;
    int prefixLength = 0;
    while (prefix && prefix[prefixLength]) ++prefixLength;
    int field = prefixLength + zeros + n;
    int pad = spec.width > field ? spec.width - field : 0;
    // A given precision turns zero padding off: for -42, "%05d" prints -0042, while "%05.3d"
    // prints a space and then -042.
    bool zeroPad = spec.zero && !spec.left && spec.precision < 0;
    if (!spec.left && !zeroPad) sink_.Repeat(' ', pad);
    for (int i = 0; i < prefixLength; ++i) sink_.Put(UnitOf(prefix[i]));
    if (zeroPad) sink_.Repeat('0', pad);
    sink_.Repeat('0', zeros);
    while (n > 0) sink_.Put(UnitOf(digits[--n]));
    if (spec.left) sink_.Repeat(' ', pad);
  }

  void Pointer(const Spec& spec, bool upper) {
    uintptr_t v = reinterpret_cast<uintptr_t>(va_arg(*args_, void*));
    // Pads to the full pointer size, 16 digits for 8-byte pointers, whatever precision was given.
    // A null pointer prints its zeros without the prefix.
    Unsigned(spec, v, 16, upper, upper ? "0X" : "0x", static_cast<int>(2 * sizeof(void*)));
  }

  // A field of n units of the engine's width (a character or a text), padded to the width.
  template <typename T>
  void Text(const Spec& spec, const T* text, int n, bool otherWidth = false) {
    int pad = spec.width > n ? spec.width - n : 0;
    // The '0' flag works on texts too: "%05s" of "ab" prints 000ab. With '-' the padding is spaces
    // on the right.
    if (!spec.left) sink_.Repeat(spec.zero ? '0' : ' ', pad);
    for (int i = 0; i < n; ++i) {
      unsigned unit = UnitOf(text[i]);
      sink_.Put(otherWidth ? FromOtherWidth(unit) : unit);
    }
    if (spec.left) sink_.Repeat(' ', pad);
  }

  template <typename T>
  static int BoundedLength(const T* text, int limit) {
    // The limit is tested before the unit is read, so "%.3s" reads at most three units and the
    // text needs no terminator after them.
    int n = 0;
    while ((limit < 0 || n < limit) && text[n]) ++n;
    return n;
  }

  void OwnText(const Spec& spec, const U* text) {
    if (!text) return NullText(spec);
    Text(spec, text, BoundedLength(text, spec.precision));
  }

  void OtherText(const Spec& spec, const OtherUnit* text) {
    if (!text) return NullText(spec);
    Text(spec, text, BoundedLength(text, spec.precision), true);
  }

  void NullText(const Spec& spec) {
    static const char kNull[] = "(null)";
    // The precision cuts this text as well: "%.3s" of null prints (nu.
    Text(spec, kNull, BoundedLength(kNull, spec.precision), true);
  }

  void Double(const Spec& spec, U type) {
    double value = va_arg(*args_, double);
    // Setting bit 0x20 lower-cases an ASCII letter; type keeps its case and selects 'E' in the
    // output.
    char conv = static_cast<char>(type | 0x20);
    char text[YDOUBLE_TEXT_MAX + 1];
    int n = StrFormatDouble(text, value, conv, spec.precision, type == 'E' || type == 'G');
    char* body = text;
    char sign = 0;
    // The sign is split off so that zero padding can go between it and the digits: "%08.2f" of
    // -1.5 prints -0001.50.
    if (*body == '-') {
      sign = '-';
      ++body;
      --n;
    } else if (spec.plus) {
      sign = '+';
    } else if (spec.space) {
      sign = ' ';
    }
    int exponentAt = n;  // where an exponent part starts, or the end
    for (int i = 0; i < n; ++i) {
      if (body[i] == 'e' || body[i] == 'E') exponentAt = i;
    }
    int mantissaEnd = exponentAt;
    bool hasPoint = false;
    for (int i = 0; i < mantissaEnd; ++i) hasPoint = hasPoint || body[i] == '.';
    bool appendPoint = false;
    // For g, trailing zeros are cut from the mantissa but the exponent part stays: 2.500000e+009
    // prints as 2.5e+009. The '#' flag keeps the zeros.
    if (conv == 'g' && !spec.alt && hasPoint) {
      while (mantissaEnd > 0 && body[mantissaEnd - 1] == '0') --mantissaEnd;
      if (mantissaEnd > 0 && body[mantissaEnd - 1] == '.') --mantissaEnd;
    } else if (spec.alt && !hasPoint) {
      // Reached when precision 0 left no point: "%#.0f" of 3 prints "3." with it.
      appendPoint = true;
    }
    // Counts only what will be printed; units between mantissaEnd and exponentAt are the dropped
    // zeros.
    int field = (sign ? 1 : 0) + mantissaEnd + (appendPoint ? 1 : 0) + (n - exponentAt);
    int pad = spec.width > field ? spec.width - field : 0;
    // Unlike for integers, a given precision does not switch zero padding off.
    bool zeroPad = spec.zero && !spec.left;
    if (!spec.left && !zeroPad) sink_.Repeat(' ', pad);
    if (sign) sink_.Put(UnitOf(sign));
    if (zeroPad) sink_.Repeat('0', pad);
    for (int i = 0; i < mantissaEnd; ++i) sink_.Put(UnitOf(body[i]));
    if (appendPoint) sink_.Put('.');
    for (int i = exponentAt; i < n; ++i) sink_.Put(UnitOf(body[i]));
    if (spec.left) sink_.Repeat(' ', pad);
  }

  Sink<U> sink_;
  va_list* args_;
};

}  // namespace

int StrFormatExW(YWCHAR* out, int maxCount, const YWCHAR* format, va_list args) {
  va_list copy;
  // The engine consumes the copy, so the caller can use args again, for instance to measure first
  // and then write.
  va_copy(copy, args);
  int n = Engine<YWCHAR>(out, maxCount, &copy).Run(format);
  va_end(copy);
  return n;
}

int StrFormatExA(char* out, int maxCount, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = Engine<char>(out, maxCount, &copy).Run(format);
  va_end(copy);
  return n;
}

int StrFormatW(YWCHAR* out, const YWCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  // Passes 0 for no maximum, so out must have room for the whole text and its terminator, or be
  // null to measure.
  int n = StrFormatExW(out, 0, format, args);
  va_end(args);
  return n;
}

int StrFormatA(char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = StrFormatExA(out, 0, format, args);
  va_end(args);
  return n;
}

int StrFormatVA(char* out, const char* format, va_list args) {
  // Also without a maximum; args itself is left unconsumed, since StrFormatExA works on a copy.
  return StrFormatExA(out, 0, format, args);
}
