// The error stream as a terminal takes it. A data file's text reaches the
// error stream (a race header, a path), and a terminal acts on the control
// bytes in it: ESC starts a command (clear the screen, set the window's
// title), BEL rings, a CR of its own goes back over what the line said. On a
// terminal every control byte is shown as a visible replacement instead;
// only LF, TAB and the CR of a CR LF, the text's own layout, go through.
// Shift_JIS and UTF-8 keep every byte below 0x20 and 0x7F for the control
// itself (no lead or trail byte of a character takes those values), so the
// bytes can be replaced one by one, before or after the text is converted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace zoltea {

// "?", the replacement on a terminal that shows Shift_JIS (or anything but
// UTF-8), and U+FFFD in UTF-8, on one that shows UTF-8.
inline constexpr std::string_view SHOWN_CONTROL_BYTE = "?";
inline constexpr std::string_view SHOWN_CONTROL_UTF8 = "\xEF\xBF\xBD";

// A sink that hands its bytes on with every control byte but LF, TAB and the
// CR of a CR LF replaced by `replacement`. A CR at the end of one write waits
// for the next to show whether an LF follows.
class VisibleControlsSink final : public ByteSink {
 public:
  VisibleControlsSink(ByteSink& target, std::string_view replacement)
      : target_(target), replacement_(replacement) {}
  int write_all(const char* bytes, std::size_t count) override;
  void commit() override { target_.commit(); }
  int close() override;

 private:
  ByteSink& target_;
  std::string_view replacement_;
  bool pending_cr_ = false;
  std::string shown_;
};

}  // namespace zoltea
