// Text output as a DOS text-mode stream writes it: every newline goes out as
// CR LF, every other byte exactly as given (no locale or encoding step).
// Output is buffered; a failed write is kept as the writer's error and later
// output is dropped, so the caller can check once, where it flushes.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/byte_stream.h"

namespace zoltea {

class TextWriter {
 public:
  explicit TextWriter(ByteSink& sink) : sink_(sink) {}
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Writes the text, each '\n' as "\r\n".
  void put(std::string_view text);
  void put(char byte) { put(std::string_view(&byte, 1)); }
  // Hands the buffered bytes to the sink and marks them complete.
  void flush();
  // Flushes and releases the sink. Later output is dropped.
  void close();
  // 0, or the error number of the first failed write or close.
  int error() const { return error_; }

 private:
  static constexpr std::size_t BUFFER_SIZE = 64 * 1024;

  void append(const char* bytes, std::size_t count);
  void write_out();

  ByteSink& sink_;
  std::size_t used_ = 0;
  int error_ = 0;
  bool closed_ = false;
  char buffer_[BUFFER_SIZE];
};

}  // namespace zoltea
