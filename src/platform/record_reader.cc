#include "platform/record_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/line_reader.h"

namespace zoltea {

namespace {

// The first LF or Ctrl-Z in [from, from + count), or nullptr.
const char* find_line_stop(const char* from, std::size_t count) {
  const char* newline =
      static_cast<const char*>(std::memchr(from, '\n', count));
  // Stops at the LF, so a Ctrl-Z in a later line waits for its own read.
  const std::size_t searched =
      newline != nullptr ? static_cast<std::size_t>(newline - from) : count;
  const char* ctrl_z =
      static_cast<const char*>(std::memchr(from, CTRL_Z, searched));
  return ctrl_z != nullptr ? ctrl_z : newline;
}

}  // namespace

RecordStatus RecordReader::read_record(RecordLine& line) {
  line.length = 0;
  line.over_long = false;
  line.full_length = 0;
  bool any = false;
  // A CR is held back until the next byte shows whether it ends the line.
  bool pending_cr = false;
  const auto keep = [&line](const char* bytes, std::size_t count) {
    line.full_length += count;
    const std::size_t room = RECORD_LINE_LIMIT - line.length;
    if (count > room) line.over_long = true;
    std::memcpy(line.bytes + line.length, bytes, std::min(count, room));
    line.length += std::min(count, room);
  };
  for (;;) {
    if (input_.position == input_.end && !input_.refill()) break;
    const char* from = input_.bytes + input_.position;
    const std::size_t available = input_.end - input_.position;
    const char* stop = find_line_stop(from, available);
    std::size_t plain =
        stop != nullptr ? static_cast<std::size_t>(stop - from) : available;
    if (plain > 0) {
      if (pending_cr) keep("\r", 1);
      pending_cr = from[plain - 1] == '\r';
      keep(from, plain - (pending_cr ? 1 : 0));
      any = true;
    }
    input_.position += plain;
    if (stop == nullptr) continue;
    ++input_.position;
    if (*stop == CTRL_Z) {
      // Nothing after it is read; the offset stays just past it.
      input_.finished = true;
      input_.end = input_.position;
      break;
    }
    any = true;
    break;
  }
  if (input_.error != 0) return RecordStatus::read_error;
  return any ? RecordStatus::line : RecordStatus::end_of_file;
}

}  // namespace zoltea
