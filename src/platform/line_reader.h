// The odds file as lines, read the way a DOS text-mode stream reads them:
// every CR byte is dropped, a Ctrl-Z byte ends the file, and one read delivers
// at most LINE_SIZE - 1 bytes of a line, its newline included. Input comes
// through a large buffer; the rules are the same as for one byte at a time.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/byte_stream.h"

namespace zoltea {

// One read holds at most 255 bytes of a line and a terminating zero byte.
inline constexpr std::size_t LINE_SIZE = 256;

// One line as read. bytes[] holds what the read consumed; the line itself is
// its first `length` bytes, which stop at the first NUL byte, as a C string
// would. bytes[length] is always a NUL.
struct Line {
  char bytes[LINE_SIZE];
  std::size_t length;

  std::string_view text() const { return {bytes, length}; }
};

enum class ReadStatus { line, end_of_file, read_error };

class LineReader {
 public:
  explicit LineReader(ByteSource& source) : input_(source) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the next line into `line`. After end_of_file or read_error nothing
  // more is read from the source.
  ReadStatus read_line(Line& line);
  // The error number of the failed read, once read_line said read_error.
  int error() const { return input_.error; }
  // Releases the source; read_line reports end of file from then on.
  void close();
  // The lines whose newline the reads so far delivered: the next read is of
  // line lines_ended() + 1 of the file.
  long long lines_ended() const { return lines_ended_; }

 private:
  BufferedInput input_;
  long long lines_ended_ = 0;
};

}  // namespace zoltea
