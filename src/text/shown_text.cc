/*
 * Builds the copy byte by byte, comparing as unsigned because a signed char would put every byte
 * from 0x80 up below 0x20.
 */
#include "text/shown_text.h"

namespace zoltea {

std::string shown_text(std::string_view text, std::string_view replacement) {
  std::string shown;
  shown.reserve(text.size());
  for (char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x20 || value == 0x7F) {
      shown += replacement;
    } else {
      shown += byte;
    }
  }
  return shown;
}

}  // namespace zoltea
