// A byte source and a byte sink over memory, for the tests, the fuzzers and
// the benchmarks: the whole run over bytes held in a string, with reads cut
// anywhere and writes that fail where a test wants them to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace zoltea {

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
