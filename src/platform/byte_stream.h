// Byte sources and sinks: the raw ends of the odds file, the report file and
// the error stream. The line reader and the text writer work on these, so the
// whole run can go over real files or over bytes held in memory (tests, the
// fuzzers and the benchmarks have their own sources and sinks) with the same
// code.
#pragma once

#include <cstddef>

namespace zoltea {

// The DOS end-of-file byte: the readers of text files end the file at it.
inline constexpr char CTRL_Z = '\x1A';

// What one read of a byte source delivered: `count` bytes, or end of input
// (count 0, error 0), or a failure with its error number.
struct ReadResult {
  std::size_t count = 0;
  int error = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // REQUIRES: capacity > 0. Fills buffer with up to capacity bytes.
  virtual ReadResult read_some(char* buffer, std::size_t capacity) = 0;
  // No read follows; a file source releases its file.
  virtual void close() {}
};

// A source read one bufferful at a time, for the readers of lines and of
// records: they take their bytes from bytes[position, end).
struct BufferedInput {
  static constexpr std::size_t SIZE = 64 * 1024;

  explicit BufferedInput(ByteSource& from) : source(from) {}
  BufferedInput(const BufferedInput&) = delete;
  BufferedInput& operator=(const BufferedInput&) = delete;

  // REQUIRES: position == end. Reads the next bufferful. False at the end of
  // the input or on a failed read, whose error number stays in `error`;
  // nothing more is read after that.
  bool refill();

  ByteSource& source;
  long long before = 0;  // the bytes of the source before bytes[0]
  std::size_t position = 0;
  std::size_t end = 0;
  bool finished = false;
  int error = 0;
  char bytes[SIZE];
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all the bytes or fails: 0, or the error number of the failure.
  virtual int write_all(const char* bytes, std::size_t count) = 0;
  // The bytes written so far make a complete unit (a report section). A sink
  // that fails later keeps at most what stood at its last commit.
  virtual void commit() {}
  // Releases the sink: 0, or the error number of a failed close.
  virtual int close() { return 0; }
};

}  // namespace zoltea
