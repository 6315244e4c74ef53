// Tables of comma-separated values, as spreadsheets, databases and scrapers
// export them, read a row at a time from a stream: UTF-8 (a byte-order mark
// allowed) or Shift_JIS, LF or CR LF line ends, fields quoted as RFC 4180
// has them (a quoted field may hold commas, line ends and doubled quotes),
// a Ctrl-Z ending the table as it ends every text file of the family. The
// first line that holds a byte beyond ASCII decides the encoding, UTF-8
// where the line is UTF-8; every line after it must be in the same. Only
// the row at hand is held, so that memory does not grow with the table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "text/csv_fields.h"

namespace zoltea {

// Far longer than a row of any table; a longer one is no table's.
inline constexpr std::size_t TABLE_ROW_LIMIT = 64 * 1024;

class CsvReader {
 public:
  explicit CsvReader(ByteSource& source) : input_(source) {}
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the next row's fields, unquoted; lines that hold nothing are
  // passed over. False at the end of the table, and on a failure, which
  // status() then gives, naming the line: a failed read, a row longer than
  // TABLE_ROW_LIMIT, bytes that are neither UTF-8 nor Shift_JIS (a NUL or
  // another control byte than tab, CR and LF included), a line in another
  // encoding than the lines before, or a quote still open at the end.
  bool next_row(std::vector<std::string>& fields);
  // Ok, or the failure that ended the rows.
  const Status& status() const { return status_; }
  // The line on which the last row read began.
  long long row_line() const { return row_line_; }
  // The table's encoding so far: UTF-8 until a line beyond ASCII decides.
  TextEncoding encoding() const { return encoding_; }

 private:
  // The next line into line_, its LF kept; false at the end of the table or
  // on a failure.
  bool read_line();
  bool fail(Status status);
  bool check_encoding();
  // Takes line_ into the row; true when the row ends in it.
  bool take_line(std::vector<std::string>& fields);

  BufferedInput input_;
  std::string line_;
  long long line_number_ = 0;
  long long row_line_ = 0;
  std::size_t row_size_ = 0;
  bool quoted_ = false;
  bool ended_ = false;  // at a Ctrl-Z or the end of the input
  bool decided_ = false;
  long long deciding_line_ = 0;
  TextEncoding encoding_ = TextEncoding::utf8;
  Status status_ = Status::ok();
};

}  // namespace zoltea
