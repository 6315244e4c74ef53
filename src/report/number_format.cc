#include "report/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zoltea {

namespace {

// Right-aligns the `length` bytes that end at `end` in `width` columns.
NumberText aligned(const char* digits, std::size_t length, bool negative,
                   int width, Padding padding) {
  NumberText text;
  const std::size_t used = length + (negative ? 1 : 0);
  const std::size_t fill =
      static_cast<std::size_t>(width) > used ? width - used : 0;
  char* out = text.bytes;
  if (padding == Padding::blanks) {
    std::memset(out, ' ', fill);
    out += fill;
  }
  if (negative) *out++ = '-';
  if (padding == Padding::zeros) {
    std::memset(out, '0', fill);
    out += fill;
  }
  std::memcpy(out, digits, length);
  text.length = static_cast<std::size_t>(out - text.bytes) + length;
  return text;
}

// Decimal digits of `value` written backwards from `end`; returns the start.
char* digits_before(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

}  // namespace

NumberText format_integer(long long value, int width, Padding padding) {
  char digits[24];
  char* end = digits + sizeof digits;
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative
                                      ? 0 - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value);
  char* start = digits_before(end, magnitude);
  return aligned(start, static_cast<std::size_t>(end - start), negative, width,
                 padding);
}

NumberText format_one_decimal(double value, int width) {
  const double magnitude = std::fabs(value);
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  // magnitude = mantissa * 2^(exponent - 53), mantissa an integer below 2^53.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;

  if (shift <= 0) {
    // A whole number too large for the fast path: its decimal text is exact,
    // and ".0" is all there is after the point.
    char digits[NUMBER_TEXT_SIZE];
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude,
                                      std::chars_format::fixed, 1);
    return aligned(digits, static_cast<std::size_t>(result.ptr - digits),
                   std::signbit(value) && magnitude != 0.0, width,
                   Padding::blanks);
  }

  // Tenths, rounded half away from zero on the exact value:
  // magnitude * 10 = mantissa * 10 / 2^shift, all in integers.
  std::uint64_t tenths = 0;
  if (shift < 60) {
    const std::uint64_t scaled = mantissa * 10;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    tenths = (scaled >> shift) +
             (remainder >= (std::uint64_t{1} << (shift - 1)) ? 1 : 0);
  }
  char digits[24];
  char* end = digits + sizeof digits;
  *--end = static_cast<char>('0' + tenths % 10);
  *--end = '.';
  char* start = digits_before(end, tenths / 10);
  return aligned(start, static_cast<std::size_t>(end + 2 - start),
                 value < 0 && tenths != 0, width, Padding::blanks);
}

}  // namespace zoltea
