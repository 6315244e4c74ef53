/*
 * Turns values into page text and puts it into the one TextWriter, in the order of the calls.
 * Markup goes out unchanged, while text is escaped and numbers are formatted first. The methods
 * return the writer itself, so calls chain, and the TextWriter must outlive it.
 */
#include "view/html_writer.h"

#include <string>

#include "text/number_format.h"
#include "view/html_text.h"

namespace zoltea {

HtmlWriter& HtmlWriter::markup(Markup markup) {
  out_.put(markup.view());
  return *this;
}

HtmlWriter& HtmlWriter::text(std::string_view utf8) {
  out_.put(escape_html(utf8));
  return *this;
}

HtmlWriter& HtmlWriter::shift_jis_text(std::string_view shift_jis) {
  out_.put(html_from_shift_jis(shift_jis));
  return *this;
}

HtmlWriter& HtmlWriter::url_path(std::string_view utf8) {
  constexpr char HEX[] = "0123456789ABCDEF";
  std::string encoded;
  for (char byte : utf8) {
    // Unsigned, as a signed byte from 0x80 up would be negative and index HEX out of range: 0xE3
    // gives E and 3, so "%E3".
    const auto value = static_cast<unsigned char>(byte);
    const bool kept =
        (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') ||
        (value >= '0' && value <= '9') || value == '-' || value == '.' ||
        value == '_' || value == '~' || value == '/';
    if (kept) {
      encoded += byte;
    } else {
      encoded += '%';
      encoded += HEX[value >> 4];
      encoded += HEX[value & 0xF];
    }
  }
  out_.put(encoded);
  return *this;
}

HtmlWriter& HtmlWriter::integer(long long value) {
  out_.put(format_integer(value, 1, Padding::blanks).view());
  return *this;
}

HtmlWriter& HtmlWriter::two_digits(int value) {
  out_.put(format_integer(value, 2, Padding::zeros).view());
  return *this;
}

HtmlWriter& HtmlWriter::decimal(double value) {
  out_.put(format_one_decimal(value, 1).view());
  return *this;
}

HtmlWriter& HtmlWriter::yen(long long value) {
  const std::string digits = integer_text(value < 0 ? -value : value);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t at = 0; at < digits.size(); ++at) {
    // A comma goes in where a multiple of three digits remains: "12340" at index 2 has three left,
    // giving 12,340.
    if (at > 0 && (digits.size() - at) % 3 == 0) text += ',';
    text += digits[at];
  }
  out_.put(text);
  return *this;
}

}  // namespace zoltea
