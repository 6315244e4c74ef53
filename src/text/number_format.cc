#include "text/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zoltea {

namespace {

constexpr std::size_t SHORT_TEXT =
    24;  // every integer, and every real below 2^52

// Writes the `length` bytes at `digits`, with a minus sign before them when
// `negative`, right-aligned in `width` columns. Fills and copies of short
// texts go as fixed-size stores, since this runs for every number of the
// report.
char* write_aligned(char* out, const char* digits, std::size_t length,
                    bool negative, int width, Padding padding) {
  const std::size_t used = length + (negative ? 1 : 0);
  const std::size_t fill =
      static_cast<std::size_t>(width) > used ? width - used : 0;
  const char pad = padding == Padding::blanks ? ' ' : '0';
  char fill_bytes[8];
  std::memset(fill_bytes, pad, sizeof fill_bytes);
  if (padding == Padding::zeros && negative) *out++ = '-';
  if (fill <= sizeof fill_bytes) {
    std::memcpy(out, fill_bytes, sizeof fill_bytes);
  } else {
    std::memset(out, pad, fill);
  }
  out += fill;
  if (padding == Padding::blanks && negative) *out++ = '-';
  if (length <= SHORT_TEXT) {
    std::memcpy(out, digits, SHORT_TEXT);
  } else {
    std::memcpy(out, digits, length);
  }
  return out + length;
}

// Decimal digits of `value` written backwards from `end`; returns the start.
char* digits_before(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

constexpr char BLANKS[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

constexpr int MANTISSA_BITS = 52;
// The most decimals a double's exact value has (2^-1074 has that many).
constexpr int EXACT_DECIMALS = 1074;
constexpr int EXPONENT_BIAS = 1075;  // 1023 plus the 52 bits of the fraction

}  // namespace

char* write_integer(char* out, long long value, int width, Padding padding) {
  if (width == 2 && value >= 0 && value < 100) {
    // Brackets, horse numbers and picks: two bytes, written in place.
    const char pad = padding == Padding::blanks ? ' ' : '0';
    out[0] = value >= 10 ? static_cast<char>('0' + value / 10) : pad;
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
  }
  char digits[2 * SHORT_TEXT] = {};
  char* end = digits + SHORT_TEXT;
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative
                                      ? 0 - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value);
  char* start = digits_before(end, magnitude);
  return write_aligned(out, start, static_cast<std::size_t>(end - start),
                       negative, width, padding);
}

char* write_one_decimal(char* out, double value, int width) {
  // value = ±mantissa * 2^exponent, read from the bits of the double.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> MANTISSA_BITS) & 0x7FF);
  const std::uint64_t fraction =
      bits & ((std::uint64_t{1} << MANTISSA_BITS) - 1);
  const std::uint64_t mantissa =
      biased == 0 ? fraction : fraction | (std::uint64_t{1} << MANTISSA_BITS);
  const int exponent = (biased == 0 ? 1 : biased) - EXPONENT_BIAS;

  if (exponent >= 0) {
    // A whole number of 2^52 or more: its decimal text is exact, and ".0" is
    // all there is after the point.
    char digits[NUMBER_TEXT_SIZE];
    const double magnitude = negative ? -value : value;
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude,
                                      std::chars_format::fixed, 1);
    return write_aligned(out, digits,
                         static_cast<std::size_t>(result.ptr - digits),
                         negative, width, Padding::blanks);
  }

  // Tenths, rounded half away from zero on the exact value:
  // |value| * 10 = mantissa * 10 / 2^shift, all in integers (below 2^57).
  const int shift = -exponent;
  std::uint64_t tenths = 0;
  if (shift < 60) {
    const std::uint64_t scaled = mantissa * 10;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    tenths = (scaled >> shift) +
             (remainder >= (std::uint64_t{1} << (shift - 1)) ? 1 : 0);
  }
  const bool signed_text = negative && tenths != 0;
  if (tenths < 10000 && !signed_text && width >= 5 &&
      width <= 5 + static_cast<int>(sizeof BLANKS)) {
    // Odds, shares and indices below 1000: at most "999.9", so blanks up to
    // the last five columns, then the whole part in three and the tenths,
    // written in place.
    std::memcpy(out, BLANKS, sizeof BLANKS);
    out += width - 5;
    const auto whole = static_cast<unsigned>(tenths / 10);
    out[0] = whole >= 100 ? static_cast<char>('0' + whole / 100) : ' ';
    out[1] = whole >= 10 ? static_cast<char>('0' + whole / 10 % 10) : ' ';
    out[2] = static_cast<char>('0' + whole % 10);
    out[3] = '.';
    out[4] = static_cast<char>('0' + tenths % 10);
    return out + 5;
  }
  char digits[2 * SHORT_TEXT] = {};
  char* end = digits + SHORT_TEXT;
  end[-1] = static_cast<char>('0' + tenths % 10);
  end[-2] = '.';
  char* start = digits_before(end - 2, tenths / 10);
  return write_aligned(out, start, static_cast<std::size_t>(end - start),
                       signed_text, width, Padding::blanks);
}

NumberText format_integer(long long value, int width, Padding padding) {
  NumberText text;
  text.length = static_cast<std::size_t>(
      write_integer(text.bytes, value, width, padding) - text.bytes);
  return text;
}

NumberText format_one_decimal(double value, int width) {
  NumberText text;
  text.length = static_cast<std::size_t>(
      write_one_decimal(text.bytes, value, width) - text.bytes);
  return text;
}

std::string integer_text(long long value, int width, Padding padding) {
  return std::string(format_integer(value, width, padding).view());
}

std::string decimal_text(double value, int decimals) {
  // The exact decimal expansion of |value|, rounded by hand: the digit after
  // the last one kept decides, an exact half included.
  char exact[NUMBER_TEXT_SIZE + EXACT_DECIMALS];
  const char* end = std::to_chars(exact, exact + sizeof exact, std::fabs(value),
                                  std::chars_format::fixed, EXACT_DECIMALS)
                        .ptr;
  const std::size_t point = static_cast<std::size_t>(
      std::find(static_cast<const char*>(exact), end, '.') - exact);
  std::string text(exact, point + 1 + static_cast<std::size_t>(decimals));
  if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t at = text.size();
    for (;;) {
      if (at == 0) {
        text.insert(text.begin(), '1');
        break;
      }
      char& digit = text[--at];
      if (digit == '.') continue;
      if (digit != '9') {
        ++digit;
        break;
      }
      digit = '0';
    }
  }
  if (value < 0 && text.find_first_not_of("0.") != std::string::npos)
    text.insert(text.begin(), '-');
  return text;
}

}  // namespace zoltea
