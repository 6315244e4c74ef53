// The one way the page is written: markup only from constants of the
// program (a Markup is made at compile time, so no text read at run time can
// become one), and everything else through methods that escape it or that
// write only digits. Whatever an input holds, it shows on the page as text.
#pragma once

#include <string_view>

#include "platform/text_writer.h"

namespace zoltea {

// A piece of the page's markup, fixed when the program is built.
class Markup {
 public:
  consteval Markup(const char* markup) : markup_(markup) {}
  consteval Markup(std::string_view markup) : markup_(markup) {}
  constexpr std::string_view view() const { return markup_; }

 private:
  std::string_view markup_;
};

class HtmlWriter {
 public:
  explicit HtmlWriter(TextWriter& out) : out_(out) {}

  HtmlWriter& markup(Markup markup);
  // UTF-8 text, with & < > " and ' written as character references.
  HtmlWriter& text(std::string_view utf8);
  // Shift_JIS text from the report, turned into UTF-8 and escaped.
  HtmlWriter& shift_jis_text(std::string_view shift_jis);
  // A path of a link (UTF-8), every byte but letters, digits, - . _ ~ and /
  // percent-encoded: a file name of any characters links to its file.
  HtmlWriter& url_path(std::string_view utf8);
  // "%d".
  HtmlWriter& integer(long long value);
  // "%02d".
  HtmlWriter& two_digits(int value);
  // "%.1f", rounded as the report rounds.
  HtmlWriter& decimal(double value);
  // Yen with a comma every three digits: 12,340; -1,200.
  HtmlWriter& yen(long long value);

  void flush() { out_.flush(); }

 private:
  TextWriter& out_;
};

}  // namespace zoltea
