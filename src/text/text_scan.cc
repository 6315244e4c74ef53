/*
 * Each function consumes from the front of the caller's view, so calls chain along a line and a
 * failed take leaves the view where it was.
 */
#include "text/text_scan.h"

#include "text/ascii.h"

namespace zoltea {

bool take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool take_digits(std::string_view& text, std::size_t most) {
  std::size_t length = 0;
  while (length < text.size() && length < most && is_digit(text[length]))
    ++length;
  text.remove_prefix(length);
  return length > 0;
}

bool take_number(std::string_view& text, int& value, std::size_t most) {
  // take_digits moves `text`, so the digits are recovered from the difference in size: "123" with
  // `most` 2 gives 12 and leaves "3".
  const std::string_view before = text;
  if (!take_digits(text, most)) return false;
  value = 0;
  for (char byte : before.substr(0, before.size() - text.size()))
    value = value * 10 + (byte - '0');
  return true;
}

void skip_blanks(std::string_view& text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
}

}  // namespace zoltea
