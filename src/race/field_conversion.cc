#include "race/field_conversion.h"

#include <charconv>
#include <limits>

namespace zoltea {

namespace {

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

std::size_t skip_blanks(std::string_view field) {
  std::size_t at = 0;
  while (at < field.size() && (field[at] == ' ' || field[at] == '\t')) ++at;
  return at;
}

}  // namespace

std::string_view field_bytes(std::string_view line, std::size_t offset,
                             std::size_t width) {
  if (offset >= line.size()) return {};
  return line.substr(offset, width);
}

std::int16_t convert_number_field(std::string_view field) {
  std::size_t at = skip_blanks(field);
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
    negative = field[at] == '-';
    ++at;
  }
  int value = 0;
  for (; at < field.size() && is_digit(field[at]); ++at) {
    value = value * 10 + (field[at] - '0');
  }
  return static_cast<std::int16_t>(negative ? -value : value);
}

double convert_odds_field(std::string_view field) {
  // The accepted text is copied, sign aside, into a form that from_chars
  // reads as exactly this number and nothing else.
  char text[80];
  std::size_t length = 0;
  std::size_t at = skip_blanks(field);
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
    negative = field[at] == '-';
    ++at;
  }
  bool seen_digit = false;
  bool seen_point = false;
  for (; at < field.size(); ++at) {
    const char byte = field[at];
    if (is_digit(byte)) {
      seen_digit = true;
    } else if (byte == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    text[length++] = byte;
  }
  if (!seen_digit) return 0.0;

  bool negative_exponent = false;
  if (at < field.size() && (field[at] == 'e' || field[at] == 'E')) {
    std::size_t exponent_at = at + 1;
    if (exponent_at < field.size() &&
        (field[exponent_at] == '+' || field[exponent_at] == '-')) {
      negative_exponent = field[exponent_at] == '-';
      ++exponent_at;
    }
    if (exponent_at < field.size() && is_digit(field[exponent_at])) {
      text[length++] = 'e';
      if (negative_exponent) text[length++] = '-';
      for (; exponent_at < field.size() && is_digit(field[exponent_at]);
           ++exponent_at) {
        text[length++] = field[exponent_at];
      }
    } else {
      negative_exponent = false;
    }
  }

  double value = 0.0;
  const auto [end, status] =
      std::from_chars(text, text + length, value, std::chars_format::general);
  (void)end;
  if (status == std::errc::result_out_of_range) {
    // Too few bytes for a mantissa to leave the range by itself: the
    // exponent's sign tells overflow from underflow.
    value = negative_exponent ? 0.0 : std::numeric_limits<double>::max();
  }
  return negative ? -value : value;
}

}  // namespace zoltea
