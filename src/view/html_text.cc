/*
 * Makes input text inert in HTML: Shift_JIS becomes UTF-8, then its controls are replaced, and
 * escaping comes last so that the references it adds are never themselves altered.
 */
#include "view/html_text.h"

#include "platform/shift_jis.h"
#include "text/shown_text.h"

namespace zoltea {

// Byte by byte is enough: UTF-8 multibyte characters hold no ASCII bytes.
std::string escape_html(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char byte : utf8) {
    switch (byte) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += byte;
    }
  }
  return out;
}

std::string html_from_shift_jis(std::string_view shift_jis) {
  // U+FFFD, the replacement character, where the report held a control.
  return escape_html(shown_text(utf8_from_shift_jis(shift_jis), "\uFFFD"));
}

}  // namespace zoltea
