/*
 * Filters control bytes on their way to another sink, building each write's output in a reused
 * string. A CR is held back until the next byte, possibly in a later write, decides its fate.
 */
#include "platform/visible_controls.h"

namespace zoltea {

namespace {

bool is_control(char byte) {
  const unsigned value = static_cast<unsigned char>(byte);
  return value < 0x20 || value == 0x7F;
}

}  // namespace

int VisibleControlsSink::write_all(const char* bytes, std::size_t count) {
  shown_.clear();
  for (std::size_t at = 0; at < count; ++at) {
    const char byte = bytes[at];
    if (pending_cr_) {
      pending_cr_ = false;
      if (byte == '\n') {
        shown_ += "\r\n";
        continue;
      }
      // The held CR was a lone one; the current byte still goes through the tests below.
      shown_ += replacement_;
    }
    if (byte == '\r') {
      pending_cr_ = true;
    } else if (is_control(byte) && byte != '\n' && byte != '\t') {
      shown_ += replacement_;
    } else {
      shown_ += byte;
    }
  }
  return target_.write_all(shown_.data(), shown_.size());
}

int VisibleControlsSink::close() {
  int error = 0;
  if (pending_cr_) {
    pending_cr_ = false;
    error = target_.write_all(replacement_.data(), replacement_.size());
  }
  const int closed = target_.close();
  return error != 0 ? error : closed;
}

}  // namespace zoltea
