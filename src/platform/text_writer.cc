/*
 * Collects text in a fixed buffer and passes it to a sink: put expands newlines, append fills the
 * buffer and write_out empties it. The first error sticks and stops further writes to the sink.
 */
#include "platform/text_writer.h"

#include <algorithm>
#include <cstring>

namespace zoltea {

TextWriter::~TextWriter() { close(); }

void TextWriter::write_out() {
  if (used_ > 0 && error_ == 0) error_ = sink_.write_all(buffer_, used_);
  // Reset even after a failure, so that the loop in append finds room again and ends.
  used_ = 0;
}

void TextWriter::append(const char* bytes, std::size_t count) {
  if (count <= BUFFER_SIZE - used_) {
    // What nearly every call meets: room for all of it.
    std::memcpy(buffer_ + used_, bytes, count);
    used_ += count;
    return;
  }
  while (count > 0) {
    if (used_ == BUFFER_SIZE) write_out();
    const std::size_t room = std::min(BUFFER_SIZE - used_, count);
    std::memcpy(buffer_ + used_, bytes, room);
    used_ += room;
    bytes += room;
    count -= room;
  }
}

void TextWriter::put(std::string_view text) {
  if (closed_ || error_ != 0) return;
  while (!text.empty()) {
    const void* newline = std::memchr(text.data(), '\n', text.size());
    const std::size_t plain =
        newline ? static_cast<const char*>(newline) - text.data() : text.size();
    append(text.data(), plain);
    if (!newline) break;
    append("\r\n", 2);
    text.remove_prefix(plain + 1);
  }
}

void TextWriter::flush() {
  if (closed_) return;
  write_out();
  if (error_ == 0) sink_.commit();
}

void TextWriter::close() {
  if (closed_) return;
  flush();
  // Set only after flush, which does nothing once the writer is closed. The sink is closed even if
  // an earlier write failed.
  closed_ = true;
  const int close_error = sink_.close();
  if (error_ == 0) error_ = close_error;
}

}  // namespace zoltea
