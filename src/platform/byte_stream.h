// Byte sources and sinks: the raw ends of the odds file, the report file and
// the error stream. The line reader and the text writer work on these, so the
// whole run can go over real files or over bytes held in memory (tests, the
// fuzzer) with the same code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// A source over bytes held by the caller; `chunk` bounds what one read
// delivers, so tests can cut the input at every position. Once the bytes are
// delivered, a read ends the input, or fails with `error_at_end` when that is
// not 0, like a disk that fails in the middle of a file.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t chunk = SIZE_MAX,
                        int error_at_end = 0)
      : bytes_(bytes), chunk_(chunk), error_at_end_(error_at_end) {}
  ReadResult read_some(char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  int error_at_end_;
};

// A sink that appends to a string the caller owns. After `fail_after` bytes it
// fails with `fail_error` and drops back to its last commit, like a file that
// hit its size limit.
class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(std::string& out) : out_(out) {}
  MemorySink(std::string& out, std::size_t fail_after, int fail_error)
      : out_(out), fail_after_(fail_after), fail_error_(fail_error) {}
  int write_all(const char* bytes, std::size_t count) override;
  void commit() override { committed_ = out_.size(); }

 private:
  std::string& out_;
  std::size_t committed_ = 0;
  std::size_t fail_after_ = SIZE_MAX;
  int fail_error_ = 0;
};

}  // namespace zoltea
