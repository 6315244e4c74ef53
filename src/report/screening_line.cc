/*
 * Turns the four screening values into one labelled line and parses such a line back. Both
 * directions walk the same separator constants in the same order, so a change to the layout must
 * be made in the writer and in the reader's two arrays together. The number reader also checks the
 * command-line values.
 */
#include "report/screening_line.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace zoltea {

std::string screening_value_text(double value) {
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value);
  std::string shown(text, written.ptr);
  // A whole number comes out of to_chars bare, so 45 becomes "45.0", while "3.25" and exponent
  // forms stay as they are.
  if (shown.find_first_of(".e") == std::string::npos) shown += ".0";
  return shown;
}

bool read_screening_value(std::string_view text, double& value) {
  // The sign test also stops "-0", which would pass the >= 0.0 test below.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const std::from_chars_result read =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over, as in "45x", is refused, but `value` may already have been overwritten by
  // then.
  return read.ec == std::errc() && read.ptr == text.data() + text.size() &&
         std::isfinite(value) && value >= 0.0;
}

std::string screening_line(const ScreeningLines& lines) {
  return std::string(SCREENING_LINE_LABEL) + screening_values_text(lines);
}

std::string screening_values_text(const ScreeningLines& lines) {
  return std::string(SCREENING_INDEX) + screening_value_text(lines.index_line) +
         std::string(SCREENING_PAIR_LOW) +
         screening_value_text(lines.pair_low) +
         std::string(SCREENING_PAIR_HIGH) +
         screening_value_text(lines.pair_high) + std::string(SCREENING_THIRD) +
         screening_value_text(lines.third_above);
}

bool read_screening_line(std::string_view line, ScreeningLines& lines) {
  if (!line.starts_with(SCREENING_LINE_LABEL)) return false;
  line.remove_prefix(SCREENING_LINE_LABEL.size());
  const std::string_view separators[] = {SCREENING_INDEX, SCREENING_PAIR_LOW,
                                         SCREENING_PAIR_HIGH, SCREENING_THIRD};
  double* values[] = {&lines.index_line, &lines.pair_low, &lines.pair_high,
                      &lines.third_above};
  for (int at = 0; at < 4; ++at) {
    if (!line.starts_with(separators[at])) return false;
    line.remove_prefix(separators[at].size());
    // A value ends at the first byte of the next separator, a blank or '<', which no accepted
    // number contains; the last value takes the rest of the line. That separator stays in `line`
    // for the next turn to check.
    const std::size_t end =
        at < 3 ? line.find(separators[at + 1][0]) : line.size();
    if (end == std::string_view::npos ||
        !read_screening_value(line.substr(0, end), *values[at])) {
      return false;
    }
    line.remove_prefix(end);
  }
  return true;
}

}  // namespace zoltea
