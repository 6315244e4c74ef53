// The forms of input kestramo-import reads, in one table: each by the name
// --format gives it and by how its first line is recognised. A JV-Data
// record opens a file of O1 records; a header row that names a column of
// the table opens an odds table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/status.h"
#include "import/table_columns.h"
#include "platform/byte_stream.h"

namespace zoltea {

enum class InputFormat { detect, o1, csv };

// --format's value; false for a name no format has.
bool read_input_format(std::string_view name, InputFormat& format);

// The names --format takes, "o1, csv", for the message about a wrong one.
std::string input_format_names();

// The input's first line, read ahead; then the whole input as if nothing had
// been read.
class PeekedSource final : public ByteSource {
 public:
  explicit PeekedSource(ByteSource& source) : source_(source) {}

  // Reads up to the first LF (or Ctrl-Z, or the end), but no more than
  // PEEK_LIMIT bytes: a file that is neither format need not be held whole
  // to say so. 0, or the error number of a failed read.
  int peek_first_line();
  // The line read ahead, without its line end.
  std::string_view first_line() const;

  ReadResult read_some(char* buffer, std::size_t capacity) override;

 private:
  // Far more than a JV-Data record's opening or any table's header line.
  static constexpr std::size_t PEEK_LIMIT = 64 * 1024;

  ByteSource& source_;
  std::string ahead_;
  std::size_t delivered_ = 0;
};

// The format of the input that `peeked` reads, by its first line; fails on
// a failed read, and on a first line of no format.
Status recognise_format(PeekedSource& peeked, const ColumnHeaders& headers,
                        InputFormat& format);

}  // namespace zoltea
