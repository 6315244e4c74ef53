/*
 * Tells the kind of an input from its first line. The shape of a record is tested first, and only
 * a line that fails it is split as a table's header, so a line opening like a record of the wrong
 * length is other_records and not a table.
 */
#include "text/input_kinds.h"

#include <algorithm>

#include "platform/shift_jis.h"
#include "text/ascii.h"

namespace zoltea {

namespace {

bool is_upper_or_digit(char byte) {
  return (byte >= 'A' && byte <= 'Z') || is_digit(byte);
}

bool opens_jv_data_record(std::string_view line) {
  // The length comes first because the bytes up to index 10 are then read unchecked.
  if (line.size() < 11 || line[0] < 'A' || line[0] > 'Z' ||
      !is_upper_or_digit(line[1])) {
    return false;
  }
  return std::all_of(line.begin() + 2, line.begin() + 11, is_digit);
}

bool names_odds_columns(std::string_view first_line,
                        const ColumnHeaders& headers) {
  std::vector<std::string> cells;
  // Split before the encoding is known, which works because no second byte of a Shift_JIS
  // character is a comma or a quote.
  if (!split_row(without_bom(first_line), cells)) return false;
  for (const std::string& cell : cells) {
    for (TextEncoding encoding :
         {TextEncoding::utf8, TextEncoding::shift_jis}) {
      if (table_column_named(cell, encoding == TextEncoding::shift_jis))
        return true;
      for (const ColumnHeader& given : headers) {
        // The string from header_in lives until the comparison ends, so the view trimmed into it
        // must not be kept longer.
        if (trimmed_cell(cell) == trimmed_cell(header_in(given, encoding)))
          return true;
      }
    }
  }
  return false;
}

}  // namespace

std::string header_in(const ColumnHeader& given, TextEncoding encoding) {
  return encoding == TextEncoding::utf8 ? given.header
                                        : shift_jis_from_utf8(given.header);
}

InputKind input_kind_of(std::string_view first_line,
                        const ColumnHeaders& headers) {
  if (opens_jv_data_record(first_line)) {
    const std::size_t length = first_line.size();
    // The length must match exactly: a CR left on the line would make it 961 and other_records.
    if (first_line.starts_with("O1") && length == O1_RECORD_LENGTH)
      return InputKind::o1_records;
    if (first_line.starts_with("HR") && length >= HR_SHORTEST_LENGTH &&
        length <= HR_RECORD_LENGTH)
      return InputKind::hr_records;
    return InputKind::other_records;
  }
  if (names_odds_columns(first_line, headers)) return InputKind::odds_table;
  return InputKind::other;
}

}  // namespace zoltea
