#include "platform/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace zoltea {

bool BufferedInput::refill() {
  if (finished) return false;
  const ReadResult result = source.read_some(bytes, SIZE);
  position = 0;
  end = result.count;
  if (result.error != 0) error = result.error;
  if (result.count == 0) finished = true;
  return result.count > 0;
}

ReadResult MemorySource::read_some(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min({capacity, chunk_, bytes_.size()});
  if (count == 0) return {0, bytes_.empty() ? error_at_end_ : 0};
  std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return {count, 0};
}

int MemorySink::write_all(const char* bytes, std::size_t count) {
  if (out_.size() + count > fail_after_) {
    out_.resize(committed_);
    return fail_error_;
  }
  out_.append(bytes, count);
  return 0;
}

}  // namespace zoltea
