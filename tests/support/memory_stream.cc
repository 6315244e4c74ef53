/*
 * Serves reads from a shrinking view and collects writes in the caller's string.
 */
#include "support/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace zoltea {

ReadResult MemorySource::read_some(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min({capacity, chunk_, bytes_.size()});
  // With bytes still left, a count of 0 reports no error.
  if (count == 0) return {0, bytes_.empty() ? error_at_end_ : 0};
  std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return {count, 0};
}

int MemorySink::write_all(const char* bytes, std::size_t count) {
  if (out_.size() + count > fail_after_) {
    // The failing write adds nothing, and uncommitted earlier writes go too.
    out_.resize(committed_);
    return fail_error_;
  }
  out_.append(bytes, count);
  return 0;
}

}  // namespace zoltea
