#include "race/field_conversion.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "text/ascii.h"

namespace zoltea {

namespace {

// Up to this many digits the mantissa is exact in a double (below 2^53).
constexpr int MAX_EXACT_DIGITS = 15;
constexpr double POWERS_OF_TEN[MAX_EXACT_DIGITS + 1] = {
    1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

constexpr std::string_view BLANK_ODDS_FIELD = "     ";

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
  if (field.size() == 2) {
    // Horse numbers as the odds file writes them, "%2d": " 7" or "16".
    const auto tens = static_cast<unsigned>(field[0] - '0');
    const auto ones = static_cast<unsigned>(field[1] - '0');
    if (ones < 10 && (tens < 10 || field[0] == ' ')) {
      return static_cast<std::int16_t>((tens < 10 ? tens * 10 : 0) + ones);
    }
  }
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

namespace {

// The general form of an odds field, exponent included: the accepted text is
// copied, sign aside, into a form that from_chars reads as exactly this
// number and nothing else. `at` is where the mantissa starts.
double convert_general(std::string_view field, std::size_t at) {
  char text[80];
  std::size_t length = 0;
  bool seen_point = false;
  for (; at < field.size(); ++at) {
    const char byte = field[at];
    if (byte == '.' && !seen_point) {
      seen_point = true;
    } else if (!is_digit(byte)) {
      break;
    }
    text[length++] = byte;
  }
  bool negative_exponent = false;
  if (at < field.size() && (field[at] == 'e' || field[at] == 'E')) {
    std::size_t exponent_at = at + 1;
    const bool signed_exponent =
        exponent_at < field.size() &&
        (field[exponent_at] == '+' || field[exponent_at] == '-');
    if (signed_exponent) ++exponent_at;
    if (exponent_at < field.size() && is_digit(field[exponent_at])) {
      negative_exponent = signed_exponent && field[exponent_at - 1] == '-';
      text[length++] = 'e';
      if (negative_exponent) text[length++] = '-';
      for (; exponent_at < field.size() && is_digit(field[exponent_at]);
           ++exponent_at) {
        text[length++] = field[exponent_at];
      }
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
  return value;
}

}  // namespace

// Odds as the odds file writes them, "%5.1f" below 1000: "ddd.d" with
// leading blanks. Sets `value` and answers true only for exactly that form.
// The tests combine into one branch: which leading bytes are blanks varies
// from field to field, and a branch on each would be guessed wrong often.
bool convert_usual_odds(std::string_view field, double& value) {
  if (field.size() != 5) return false;
  const auto digit = [&](int at) {
    return static_cast<unsigned>(field[at] - '0');
  };
  const bool digit0 = digit(0) < 10;
  const bool digit1 = digit(1) < 10;
  const bool usual = field[3] == '.' && digit(4) < 10 && digit(2) < 10 &&
                     (digit1 || (field[1] == ' ' && field[0] == ' ')) &&
                     (digit0 || field[0] == ' ');
  if (!usual) return false;
  const unsigned tenths = (digit0 ? digit(0) * 1000 : 0) +
                          (digit1 ? digit(1) * 100 : 0) + digit(2) * 10 +
                          digit(4);
  value = static_cast<double>(tenths) / 10.0;
  return true;
}

double convert_odds_field(std::string_view field) {
  double usual;
  if (convert_usual_odds(field, usual)) return usual;
  // The columns of a horse the race does not have.
  if (field == BLANK_ODDS_FIELD) return 0.0;
  std::size_t at = skip_blanks(field);
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
    negative = field[at] == '-';
    ++at;
  }
  const std::size_t mantissa_at = at;
  std::uint64_t digits = 0;
  int digit_count = 0;
  std::size_t point_at = field.size();
  for (; at < field.size(); ++at) {
    const unsigned digit =
        static_cast<unsigned char>(field[at]) - unsigned{'0'};
    if (digit < 10) {
      digits = digits * 10 + digit;
      ++digit_count;
    } else if (field[at] == '.' && point_at == field.size()) {
      point_at = at;
    } else {
      break;
    }
  }
  if (digit_count == 0) return 0.0;

  double value;
  const bool exponent_follows =
      at < field.size() && (field[at] == 'e' || field[at] == 'E');
  if (!exponent_follows && digit_count <= MAX_EXACT_DIGITS) {
    // Both operands are exact doubles, so the one rounding of the division
    // gives the double nearest the decimal text, as from_chars would.
    const std::size_t decimals = point_at < at ? at - point_at - 1 : 0;
    value = static_cast<double>(digits) / POWERS_OF_TEN[decimals];
  } else {
    value = convert_general(field, mantissa_at);
  }
  return negative ? -value : value;
}

}  // namespace zoltea
