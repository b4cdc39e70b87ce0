// The formatter: the contract cases, a differential run against glibc's snprintf for integer
// conversions, and a parse-back check of the double conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/text/StrUtil.h"

namespace {

// Copies unit by unit, so it suits only ASCII; where char is signed, a byte such as 0xe4 would
// widen to 0xffe4.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Formats with the narrow engine, checking that measuring gives the length that writing gives.
std::string FormatA(const char* format, ...) {
  va_list args;
  // The list is started afresh for each pass, so these helpers hold even if a pass moves it on;
  // MeasureThenWrite covers the shared list.
  va_start(args, format);
  int measured = StrFormatExA(nullptr, 0, format, args);
  va_end(args);
  // One unit more than measured holds the terminator, and the '#' fill makes a missing one show up
  // in the check of out[written].
  std::string out(static_cast<size_t>(measured) + 1, '#');
  va_start(args, format);
  // A maximum of 0 means no limit, so the buffer must already have the measured size.
  int written = StrFormatExA(out.data(), 0, format, args);
  va_end(args);
  EXPECT_EQ(measured, written) << format;
  EXPECT_EQ(out[written], 0) << format;
  out.resize(written);
  return out;
}

std::u16string FormatW(const char16_t* format, ...) {
  // Same two passes as FormatA, through the wide engine, so both engines face the same length and
  // terminator checks.
  va_list args;
  va_start(args, format);
  int measured = StrFormatExW(nullptr, 0, format, args);
  va_end(args);
  std::u16string out(static_cast<size_t>(measured) + 1, u'#');
  va_start(args, format);
  int written = StrFormatExW(out.data(), 0, format, args);
  va_end(args);
  EXPECT_EQ(measured, written);
  EXPECT_EQ(out[written], 0);
  out.resize(written);
  return out;
}

TEST(StrFormat, Integers) {
  // The sign counts towards a zero-padded width: -42 in five places is -0042, not -00042.
  EXPECT_EQ(FormatA("%5d|%-5d|%05d", 42, 42, -42), "   42|42   |-0042");
  EXPECT_EQ(FormatA("%x %#x %#X", 255, 255, 255), "ff 0xff 0XFF");
  EXPECT_EQ(FormatA("%#x", 0), "0");
  // Zero with precision 0 normally prints no digits, but '#' with octal still forces a single 0.
  EXPECT_EQ(FormatA("%#o|%#o|%#.0o", 8, 0, 0), "010|0|0");
  EXPECT_EQ(FormatA("%I64d", static_cast<int64_t>(-5000000000)), "-5000000000");
  EXPECT_EQ(FormatA("%I64X|%LX", static_cast<uint64_t>(0xFEDCBA9876543210ull), static_cast<uint64_t>(1)),
            "FEDCBA9876543210|1");
  EXPECT_EQ(FormatA("%I32d|%ld", -7, -8), "-7|-8");
  // The width before such an 'I' is dropped as well: %5Ix gives Ix without padding.
  EXPECT_EQ(FormatA("%Id|%5Ix", 1, 2), "Id|Ix");  // an 'I' without 64 or 32 is ordinary text
  // 'h' cuts the argument to 16 bits: 70000 - 65536 = 4464, and -1 read as unsigned is 65535.
  EXPECT_EQ(FormatA("%hd|%hu", 70000, -1), "4464|65535");
  // Stars take their numbers ahead of the value. Width -3 means left-aligned in 3, precision -1
  // counts as none given, so 0 still prints, while precision 0 with value 0 prints nothing.
  EXPECT_EQ(FormatA("%*d|%-*d|%.*d|%.0d|%.d", 4, 1, -3, 2, -1, 0, 0, 0), "   1|2  |0||");
  // '+' has no effect on an unsigned conversion. In the last one the precision gives 005, the sign
  // makes -005, and the width adds one space.
  EXPECT_EQ(FormatA("%+d|% d|%+u|%+5.3d", 5, 5, 5, -5), "+5| 5|5| -005");
  // A precision switches zero padding off, so the width is filled with spaces; '-' overrides '0'
  // in the same way.
  EXPECT_EQ(FormatA("%08.3d|%-08d|", 7, 7), "     007|7       |");
  EXPECT_EQ(FormatA("%td|%Fd|%Nd|%wd", 1, 2, 3, 4), "1|2|3|4");
  // %B and %Z yield no text here, while the unknown letter y is printed as itself.
  EXPECT_EQ(FormatA("100%%|%B|%Z|%y", 1), "100%|||y");
  // The minimum has no positive counterpart in int, so negating it as an int to get the digits
  // would overflow.
  EXPECT_EQ(FormatA("%d", std::numeric_limits<int>::min()), "-2147483648");
  // The precision is capped at 512 digits.
  EXPECT_EQ(FormatA("%.600d", 1).size(), 512u);
}

TEST(StrFormat, PointersPrintTheirFullWidth) {
  auto* p = reinterpret_cast<void*>(static_cast<uintptr_t>(0x123456789abcdef0ull));
  if (sizeof(void*) == 8) {
    EXPECT_EQ(FormatA("%p|%P", p, p), "0x123456789abcdef0|0X123456789ABCDEF0");
    // Null gets all 16 digits but no 0x, in line with %#x printing a plain 0 for zero.
    EXPECT_EQ(FormatA("%p", nullptr), "0000000000000000");
  }
  char expect[32];
  int x = 0;
  std::snprintf(expect, sizeof expect, "%p", static_cast<void*>(&x));
  // The two texts may differ in leading zeros, so the parsed values are compared; base 16 accepts
  // the 0x prefix.
  EXPECT_EQ(std::strtoull(FormatA("%p", &x).c_str(), nullptr, 16), std::strtoull(expect, nullptr, 16));
}

TEST(StrFormat, TextAndCharacters) {
  EXPECT_EQ(FormatA("%s", static_cast<const char*>(nullptr)), "(null)");
  // The '0' flag pads text too: ab in five places becomes 000ab.
  EXPECT_EQ(FormatA("%.2s|%5s|%-5s|%05s", "abc", "ab", "ab", "ab"), "ab|   ab|ab   |000ab");
  // In the narrow engine %S takes 16-bit text and keeps the low byte of each unit, so U+4E41 comes
  // out as 0x41, 'A'.
  EXPECT_EQ(FormatA("%S|%S", u"\u4e41b", static_cast<const char16_t*>(nullptr)), "Ab|(null)");
  EXPECT_EQ(FormatA("%c%C%3c", 'a', u'\u4e42', 'z'), "aB  z");
  // In the wide engine the roles swap: %s takes 16-bit text and %S bytes. Byte 0xe4 must widen to
  // U+00E4, without sign extension.
  EXPECT_EQ(FormatW(u"%s|%S|%.1S", u"\u4e2d", "a\xe4", "xy"), u"\u4e2d|a\u00e4|x");
  EXPECT_EQ(FormatW(u"%c%C", u'\u4e2d', '\xe4'), u"\u4e2d\u00e4");
  EXPECT_EQ(FormatW(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
  EXPECT_EQ(FormatW(u"%5d|%#x|%I64d", -3, 255, static_cast<int64_t>(1) << 40), u"   -3|0xff|1099511627776");
  int produced = -1;
  // FormatA runs the format twice, so %n stores its count in the measuring pass as well as in the
  // writing pass; both must give 2.
  EXPECT_EQ(FormatA("ab%ncd", &produced), "abcd");
  EXPECT_EQ(produced, 2);
}

TEST(StrFormat, Doubles) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The rows fix several rules: exponents have at least three digits, negative zero loses its
  // sign, and halves round away from zero (2.25 gives 2.3). Infinity and NaN are digit strings cut
  // to the precision, so 1#INF00 at two places becomes 1.#I.
  struct Case {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"%.2f", 0.1449, "0.14"},  // rounded once, not digit by digit
      {"%.2f", 9.999, "10.00"},
      {"%.1f", 0.05, "0.1"},
      {"%.0f", 0.6, "1"},
      {"%.0f", 0.4, "0"},
      {"%.2f", 0.004, "0.00"},
      {"%e", 1e15, "1.000000e+015"},
      {"%e", 1.0, "1.000000e+000"},
      {"%E", -2.5e-7, "-2.500000E-007"},
      {"%f", 0.0, "0.000000"},
      {"%f", -0.0, "0.000000"},
      {"%g", 0.5, "0.5"},
      {"%g", 100, "100"},
      {"%g", 1.5e10, "1.5e+010"},
      {"%G", 1.5e-10, "1.5E-010"},
      {"%g", 123456.789, "123456.789"},  // as many places as f would keep
      {"%g", 0.0001234, "0.000123"},
      {"%#g", 0.5, "0.500000"},
      {"%.0g", 2.0, "2"},
      {"%#.0f", 3.0, "3."},
      {"%#.0e", 3.0, "3.e+000"},
      {"%f", nan, "1.#QNAN0"},
      {"%f", inf, "1.#INF00"},
      {"%.2f", -inf, "-1.#I"},
      {"%e", inf, "1.#INF00e+000"},
      {"%08.2f", -3.14159, "-0003.14"},
      {"%+.1e", 0.0, "+0.0e+000"},
      {"% .3f", 2.0, " 2.000"},
      {"%-8.1f|", 2.25, "2.3     |"},
      {"%11.3e", 12345.0, " 1.235e+004"},
      {"%.3f", 1e20, "100000000000000000000.000"},
      {"%.20f", 0.1, "0.10000000000000000000"},  // 15 significant digits, then zeros
      {"%e", 5e-324, "4.940656e-324"},           // the smallest subnormal still normalises
      {"%.3e", 1e-320, "1.000e-320"},
      {"%e", 1.7976931348623157e308, "1.797693e+308"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatA(c.format, c.value), c.text) << c.format << " " << c.value;
  EXPECT_EQ(FormatW(u"%.3f|%g", 2.5, 1e-5), u"2.500|1e-005");
}

TEST(StrFormat, SixteenDigitCarryRaisesTheExponent) {
  // Just below 1, the 16 digits 9999999999999998 round to 15 digits with a carry into a new
  // leading digit; the value must print as 1, not 0.1.
  double below1 = std::nextafter(1.0, 0.0);
  EXPECT_EQ(FormatA("%.14e", below1), "1.00000000000000e+000");
  EXPECT_EQ(FormatA("%e|%.3f|%g", below1, below1, below1), "1.000000e+000|1.000|1");
  // This neighbour is 99999999999999983616. Rounding it to 15 digits carries through all the
  // nines, so the exponent must go from 19 to 20.
  double below1e20 = std::nextafter(1e20, 0.0);
  EXPECT_EQ(FormatA("%.14e", below1e20), "1.00000000000000e+020");
}

TEST(StrFormat, WidestDoubleFitsItsBuffer) {
  std::string s = FormatA("%.512f", 1e308);
  // 1e308 has 309 integer digits, followed by the point and the 512 places.
  ASSERT_EQ(s.size(), 309u + 1 + 512);
  EXPECT_EQ(s.substr(0, 16), "1000000000000000");
  EXPECT_EQ(std::strtod(s.c_str(), nullptr), 1e308);
  EXPECT_EQ(FormatA("%.600f", -1e308).size(), 1u + 309 + 1 + 512);  // capped at 512 places
  char text[YDOUBLE_TEXT_MAX];
  // The longest text has a sign, 309 integer digits, a point and 512 places, 823 characters in
  // all; the strict comparison keeps one more for the terminator.
  EXPECT_LT(StrFormatDouble(text, -1.7976931348623157e308, 'f', 512, 0), YDOUBLE_TEXT_MAX);
}

TEST(StrFormat, DigitStep) {
  YDoubleDigits d;
  // For 'e' the precision counts digits after the first, so 2 gives three digits: 1234.5 is 1.23
  // times 10^3.
  StrDoubleToDigits(&d, -1234.5, 'e', 2);
  EXPECT_EQ(d.sign, '-');
  EXPECT_EQ(d.kind, YDOUBLE_NUMBER);
  EXPECT_EQ(d.exponent, 3);
  EXPECT_STREQ(d.digits, "123");
  // For 'f' the digits run to the last decimal place: four integer digits plus two places give
  // 123450.
  StrDoubleToDigits(&d, 1234.5, 'f', 2);
  EXPECT_STREQ(d.digits, "123450");
  StrDoubleToDigits(&d, 0.0, 'f', 2);
  EXPECT_STREQ(d.digits, "0000000000000000");
  EXPECT_EQ(d.exponent, 0);
  StrDoubleToDigits(&d, std::numeric_limits<double>::quiet_NaN(), 'f', 2);
  EXPECT_EQ(d.kind, YDOUBLE_NAN);
  EXPECT_STREQ(d.digits, "1#QNAN0000000000");
  StrDoubleToDigits(&d, -std::numeric_limits<double>::infinity(), 'g', 2);
  EXPECT_EQ(d.kind, YDOUBLE_INFINITY);
  EXPECT_EQ(d.sign, '-');
  EXPECT_STREQ(d.digits, "1#INF00000000000");
}

TEST(StrFormat, MaximumCountTruncatesWithoutTerminator) {
  EXPECT_EQ(StrFormatA(nullptr, "%d%s", 12345, "abcde"), 10);
  char buf[16];
  // The full text is 10 units, so the range covers truncation, an exact fit without a terminator
  // (10), and room for one (11 and 12).
  for (int max = 1; max <= 12; ++max) {
    std::memset(buf, '#', sizeof buf);
    // A va_list can only be started inside a variadic function, hence the lambda that is called on
    // the spot.
    int n = [&](const char* format, ...) {
      va_list args;
      va_start(args, format);
      int r = StrFormatExA(buf, max, format, args);
      va_end(args);
      return r;
    }("%d%s", 12345, "abcde");
    int expect = max < 10 ? max : 10;
    // This must be an ASSERT, because the checks below use n as a length and an index.
    ASSERT_EQ(n, expect) << max;
    EXPECT_EQ(std::string(buf, n), std::string("12345abcde").substr(0, n));
    // A terminator only when there is room for it; never a unit past the maximum.
    EXPECT_EQ(buf[n], max > 10 ? 0 : '#') << max;
    for (int i = n + 1; i < 16; ++i) EXPECT_EQ(buf[i], '#');
  }
  // Measuring with a maximum also stops at it.
  auto measure = [](int max, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int r = StrFormatExA(nullptr, max, format, args);
    va_end(args);
    return r;
  };
  EXPECT_EQ(measure(5, "%d%s", 12345, "abcde"), 5);
  // Padding counts towards the maximum too: the measure stops at 5 although the width asks for
  // 100000.
  EXPECT_EQ(measure(5, "%100000d", 1), 5);
  EXPECT_EQ(measure(0, "%100000d", 1), 100000);
  // Widths too large for an int must not wrap; the total stops at 0x3fffffff. With no buffer
  // given, nothing of that size is allocated.
  EXPECT_EQ(measure(0, "%99999999999999999999d|%.99999999999999999999d", 1, 2), 0x3fffffff);
  // A negative star width means left-aligned with its magnitude, and the magnitude of the minimum
  // does not fit an int.
  EXPECT_EQ(measure(0, "%*d", std::numeric_limits<int>::min(), 1), 0x3fffffff);
}

// Measures and writes with one argument list, the way a string class sizes its buffer.
std::string MeasureThenWrite(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = StrFormatExA(nullptr, 0, format, args);
  std::string out(static_cast<size_t>(n) + 1, '#');
  // Reuses the list without restarting it. Where va_list is passed by reference in effect, as on
  // x86-64, an engine reading it directly would start this pass after the last argument.
  StrFormatExA(out.data(), 0, format, args);
  va_end(args);
  out.resize(static_cast<size_t>(n));
  return out;
}

TEST(StrFormat, ArgumentListIsNotConsumed) { EXPECT_EQ(MeasureThenWrite("%s=%d %.1f", "k", 7, 2.5), "k=7 2.5"); }

// One random integer conversion, in our form and in glibc's.
struct IntCase {
  // The same conversion in both spellings; they differ only for 64-bit values, where ours has I64
  // and glibc's has ll.
  std::string ours, glibc;
  // These tell CallWithArgs which extra int arguments the stars in the format will read; a
  // mismatch would shift every later argument.
  bool starWidth = false, starPrecision = false;
  int width = 0, precision = 0;
  bool wide64 = false;
  int64_t value = 0;
};

IntCase RandomIntCase(std::mt19937& rng) {
  IntCase c;
  std::string spec = "%";
  for (char flag : std::string("-+ #0")) {
    if (rng() % 4 == 0) spec += flag;
  }
  switch (rng() % 3) {
    case 0: break;
    // A width of 0 is read as the '0' flag, which is valid in both formatters.
    case 1: spec += std::to_string(rng() % 25); break;
    default:
      c.starWidth = true;
      // From -20 to 20; the cast comes before the subtraction so that it can go negative and
      // exercise left alignment.
      c.width = static_cast<int>(rng() % 41) - 20;
      spec += '*';
  }
  switch (rng() % 4) {
    case 0: break;
    case 1: spec += "." + std::to_string(rng() % 25); break;
    case 2: spec += "."; break;
    default:
      c.starPrecision = true;
      // From -5 to 25; a negative precision must act as if none were given.
      c.precision = static_cast<int>(rng() % 31) - 5;
      spec += ".*";
  }
  std::string ours = spec, glibc = spec;
  switch (rng() % 3) {
    case 0: break;
    case 1:
      ours += "h";
      glibc += "h";
      break;
    default:
      ours += "I64";
      glibc += "ll";
      c.wide64 = true;
  }
  const char types[] = "diuoxX";
  char type = types[rng() % 6];
  ours += type;
  glibc += type;
  c.ours = ours;
  c.glibc = glibc;
  // Values of every magnitude, zero and the extremes included.
  uint64_t bits = (static_cast<uint64_t>(rng()) << 32) | rng();
  // Shifting by 0 to 63 spreads the values over all bit lengths; unshifted random bits would
  // nearly always be huge.
  int shift = static_cast<int>(rng() % 64);
  c.value = static_cast<int64_t>(bits >> shift);
  if (rng() % 2) c.value = -c.value;
  if (rng() % 16 == 0) c.value = 0;
  // Without I64 an int is passed, so the value is cut here to keep the failure message in step
  // with the argument.
  if (!c.wide64) c.value = static_cast<int32_t>(c.value);
  return c;
}

// Calls fn with width, precision and value in the order the stars read them, leaving out those the
// format lacks. The value goes as long long or int to match the length in the format. Every branch
// must return the same type, since the return type is deduced.
template <typename Fn>
auto CallWithArgs(const IntCase& c, Fn&& fn) {
  int v32 = static_cast<int>(c.value);
  if (c.wide64) {
    long long v = c.value;
    if (c.starWidth && c.starPrecision) return fn(c.width, c.precision, v);
    if (c.starWidth) return fn(c.width, v);
    if (c.starPrecision) return fn(c.precision, v);
    return fn(v);
  }
  if (c.starWidth && c.starPrecision) return fn(c.width, c.precision, v32);
  if (c.starWidth) return fn(c.width, v32);
  if (c.starPrecision) return fn(c.precision, v32);
  return fn(v32);
}

TEST(StrFormat, IntegersMatchGlibc) {
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(5);
  for (int round = 0; round < 50000; ++round) {
    IntCase c = RandomIntCase(rng);
    std::string expect = CallWithArgs(c, [&](auto... args) {
      char buf[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
      std::snprintf(buf, sizeof buf, c.glibc.c_str(), args...);
#pragma GCC diagnostic pop
      return std::string(buf);
    });
    std::string got = CallWithArgs(c, [&](auto... args) { return FormatA(c.ours.c_str(), args...); });
    ASSERT_EQ(got, expect) << c.ours << " value " << c.value << " width " << c.width << " precision " << c.precision;
    std::u16string wideFormat = Widen(c.ours);
    std::u16string wide = CallWithArgs(c, [&](auto... args) { return FormatW(wideFormat.c_str(), args...); });
    // The wide engine is held to glibc's byte output, widened, rather than to the narrow engine.
    ASSERT_EQ(wide, Widen(expect)) << c.ours;
  }
}

// The place of the last digit of a printed double (10^place), read from the text.
int LastPlace(const std::string& text) {
  // For 1.23e+003 the exponent is 3 and there are two places, so the result is 1: the last digit
  // counts tens. Trailing spaces would be counted as places, so the caller trims them first.
  size_t e = text.find_first_of("eE");
  int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  size_t point = text.find('.');
  size_t mantissaEnd = e == std::string::npos ? text.size() : e;
  int places = point == std::string::npos ? 0 : static_cast<int>(mantissaEnd - point - 1);
  return exponent - places;
}

TEST(StrFormat, DoublesParseBackWithinHalfAUnit) {
  std::mt19937_64 rng(9);
  const char* conversions[] = {"e", "f", "g", "E", "G"};
  for (int round = 0; round < 60000; ++round) {
    double v;
    if (round % 2) {
      // Odd rounds take raw bit patterns, which reach every exponent, subnormals included;
      // infinities and NaNs are skipped because their text does not parse back.
      uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
      if (!std::isfinite(v)) continue;
    } else {
      // Decimal-looking values around the magnitudes the program prints.
      v = static_cast<double>(rng() % 2000000) / 1000.0 * std::pow(10.0, static_cast<int>(rng() % 13) - 6);
      if (rng() % 2) v = -v;
    }
    const char* conv = conversions[rng() % 5];
    int precision = static_cast<int>(rng() % 18);
    std::string format = "%";
    if (rng() % 4 == 0) format += "+";
    if (rng() % 4 == 0) format += "0";
    if (rng() % 4 == 0) format += "-";
    int width = static_cast<int>(rng() % 30);
    format += std::to_string(width) + "." + std::to_string(precision) + conv;
    // Fixed notation of very large values is long but legal; keep the run quick.
    if ((conv[0] == 'f') && std::fabs(v) > 1e60) continue;
    std::string text = FormatA(format.c_str(), v);
    ASSERT_GE(static_cast<int>(text.size()), width) << format;
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    double back = std::strtod(trimmed.c_str(), nullptr);
    // Half a unit of the last digit shown, plus the 15-significant-digit limit of the conversion.
    double magnitude = v == 0 ? 0 : std::floor(std::log10(std::fabs(v)));
    // For 1234.5 with %.2e the text is 1.23e+003: half of 10^1 allows an error of 5, and the
    // actual one is 4.5. The second term, here 10^-11, is one unit of the 15th significant digit
    // and matters once the precision asks for more digits than that.
    double tolerance = 0.5 * std::pow(10.0, LastPlace(trimmed)) + std::pow(10.0, magnitude - 14);
    ASSERT_LE(std::fabs(back - v), tolerance) << format << " of " << v << " gave " << text;
  }
}

}  // namespace
