#include "platform/line_reader.h"

#include <algorithm>
#include <cstring>

namespace zoltea {

bool LineReader::refill() {
  if (finished_) return false;
  const ReadResult result = source_.read_some(buffer_, BUFFER_SIZE);
  position_ = 0;
  end_ = result.count;
  if (result.error != 0) error_ = result.error;
  if (result.count == 0) finished_ = true;
  return result.count > 0;
}

ReadStatus LineReader::read_line(Line& line) {
  constexpr std::size_t most = LINE_SIZE - 1;
  std::size_t count = 0;
  bool line_ended = false;
  while (count < most && !line_ended) {
    if (position_ == end_ && !refill()) break;
    // Copy the run up to the next byte that the text-mode rules act on.
    const std::size_t span = std::min(end_ - position_, most - count);
    const char* from = buffer_ + position_;
    std::size_t taken = 0;
    while (taken < span) {
      const char byte = from[taken];
      if (byte == '\r' || byte == CTRL_Z) break;
      line.bytes[count++] = byte;
      ++taken;
      if (byte == '\n') {
        line_ended = true;
        break;
      }
    }
    position_ += taken;
    if (line_ended || taken == span) continue;
    ++position_;
    if (from[taken] == CTRL_Z) {
      finished_ = true;
      position_ = end_;
      break;
    }
  }
  if (error_ != 0) return ReadStatus::read_error;
  if (count == 0) return ReadStatus::end_of_file;
  line.bytes[count] = '\0';
  line.length = std::strlen(line.bytes);
  return ReadStatus::line;
}

void LineReader::close() {
  source_.close();
  finished_ = true;
  position_ = end_ = 0;
}

}  // namespace zoltea
