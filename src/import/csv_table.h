// Tables of comma-separated values, as spreadsheets, databases and scrapers
// export them: UTF-8 (a byte-order mark allowed) or Shift_JIS, told apart by
// whether the whole text is valid UTF-8; LF or CR LF line ends; fields quoted
// as RFC 4180 has them (a quoted field may hold commas, line ends and doubled
// quotes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zoltea {

enum class TextEncoding { utf8, shift_jis };

struct EncodingCheck {
  bool is_text;           // UTF-8 or Shift_JIS text
  TextEncoding encoding;  // when is_text
  long long bad_line;     // when not: the line of the first byte of neither
};

// Which text `bytes` is. A NUL or another control byte than tab, CR and LF
// is in no text.
EncodingCheck check_encoding(std::string_view bytes);

// `bytes` without a leading UTF-8 byte-order mark.
std::string_view without_bom(std::string_view bytes);

enum class RowStatus { row, end, open_quote };

// Rows of a table, one at a time. Lines that hold nothing are passed over.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  // Reads the next row's fields, unquoted; open_quote when the text ends
  // inside a quoted field.
  RowStatus next_row(std::vector<std::string>& fields);
  // The line on which the last row read (or the open quote) began.
  long long row_line() const { return row_line_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  long long line_ = 1;
  long long row_line_ = 0;
};

}  // namespace zoltea
