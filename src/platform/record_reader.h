// Files of fixed-length records, one a line, as JV-Data delivers them (O1 odds,
// HR payouts): lines end at LF, a CR just before the LF (or before the end of
// the file) is dropped, and a Ctrl-Z byte ends the file, wherever it stands, as
// it does for the odds file. A line longer than RECORD_LINE_LIMIT is read to
// its end but kept only in part, and marked so: no record of the types read
// here is that long, so it can only be a malformed one or one of another type.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/byte_stream.h"

namespace zoltea {

inline constexpr std::size_t RECORD_LINE_LIMIT = 4096;

struct RecordLine {
  char bytes[RECORD_LINE_LIMIT];
  std::size_t length;       // of the part kept in bytes
  bool over_long;           // the line went on past RECORD_LINE_LIMIT bytes
  std::size_t full_length;  // of the whole line, its line end not counted

  std::string_view text() const { return {bytes, length}; }
};

enum class RecordStatus { line, end_of_file, read_error };

class RecordReader {
 public:
  explicit RecordReader(ByteSource& source) : input_(source) {}
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Reads the next line into `line`. After end_of_file or read_error nothing
  // more is read from the source.
  RecordStatus read_record(RecordLine& line);
  // The error number of the failed read, once read_record said read_error.
  int error() const { return input_.error; }
  // The bytes of the source taken so far: where the next line begins.
  long long offset() const {
    return input_.before + static_cast<long long>(input_.position);
  }

 private:
  BufferedInput input_;
};

}  // namespace zoltea
