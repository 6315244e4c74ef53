/*
 * Copies text with its control bytes replaced, in one version byte by byte and in the other
 * character by character. The UTF-8 version has each next character measured and validated first,
 * and a length of 0 marks a byte to replace.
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

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\uFFFD";

// The length of the UTF-8 character that begins `text`, 0 for none.
std::size_t character_length(std::string_view text) {
  // Reads the first byte unchecked, so `text` must not be empty; the loop in shown_utf8 ensures
  // that.
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || length > text.size()) return 0;
  // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t next = 1; next < length; ++next) {
    const auto continuation = static_cast<unsigned char>(text[next]);
    if ((continuation >> 6) != 0x2) return 0;
    point = (point << 6) | (continuation & 0x3Fu);
  }
  // Indexed by length. C0 AF decodes to 0x2F, below the 0x80 that two bytes need, so it is refused
  // as overlong.
  constexpr char32_t LEAST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < LEAST_OF_LENGTH[length] || point > 0x10FFFF ||
      (point >= 0xD800 && point <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string shown_utf8(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = character_length(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length == 0 || lead < 0x20 || lead == 0x7F) {
      shown += REPLACEMENT_CHARACTER;
      // Dropping a single byte lets the next be judged afresh: E3 81 41 becomes two U+FFFD and
      // then "A".
      text.remove_prefix(1);
    } else {
      shown += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return shown;
}

}  // namespace zoltea
