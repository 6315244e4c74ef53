#include "support/readable_failures.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/shift_jis.h"

namespace zoltea::testing {
namespace {

// How gtest's EqFailure lays the message out: each expression on a line of
// its own, then its value where the value is not the expression's own text.
// A std::string value with \x escapes that is UTF-8 gets its raw bytes
// after it as well ("As Text"), newlines and all.
constexpr std::string_view EQUALITY_HEADER =
    "Expected equality of these values:";
constexpr std::string_view EXPRESSION_START = "\n  ";
constexpr std::string_view VALUE_START = "\n    Which is: ";
constexpr std::string_view AS_TEXT_START = "\n    As Text: \"";

// The escapes of gtest's string literals, letter and byte at the same index.
// gtest writes no octal: "\01" is NUL and "1". Every other byte outside
// printable ASCII comes as \x and one or two hex digits, and where a hex
// digit follows, the literal ends and another starts: "\x83" "e".
constexpr std::string_view ESCAPE_LETTERS = "0'\"\\abfnrtv";
constexpr std::string_view ESCAPED_BYTES("\0'\"\\\a\b\f\n\r\t\v", 11);

struct StringValue {
  const char* label;  // as gtest orders the values
  std::string expression;
  std::string bytes;
};

std::optional<unsigned> hex_digit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

// The bytes of the string literals at the start of `text`, one or more
// written side by side; `text` is left after them. Nothing, with `text` as
// it was, where they are not literals as gtest writes them.
std::optional<std::string> read_literals(std::string_view& text) {
  std::string bytes;
  std::size_t at = 0;
  while (true) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    ++at;
    while (true) {
      if (at >= text.size()) return std::nullopt;
      const char c = text[at++];
      if (c == '"') break;
      if (c < ' ' || c > '~') return std::nullopt;
      if (c != '\\') {
        bytes += c;
        continue;
      }
      if (at >= text.size()) return std::nullopt;
      const char letter = text[at++];
      if (letter == 'x') {
        unsigned byte = 0;
        std::size_t digits = 0;
        for (; at < text.size() && hex_digit(text[at]); ++at, ++digits)
          byte = byte * 16 + *hex_digit(text[at]);
        if (digits == 0 || byte > 0xFF) return std::nullopt;
        bytes += static_cast<char>(byte);
        continue;
      }
      const std::size_t escape = ESCAPE_LETTERS.find(letter);
      if (escape == std::string_view::npos) return std::nullopt;
      bytes += ESCAPED_BYTES[escape];
    }
    if (!text.substr(at).starts_with(" \"")) break;
    ++at;  // to the next literal's quote
  }
  text.remove_prefix(at);
  return bytes;
}

// The string values of an equality failure, in gtest's order. A value that
// is no string (a container, a number) ends the reading: it may run over
// several lines, so where the next expression starts is not known.
std::vector<StringValue> string_values(std::string_view message) {
  std::vector<StringValue> values;
  if (!message.starts_with(EQUALITY_HEADER)) return values;
  std::string_view rest = message.substr(EQUALITY_HEADER.size());
  for (const char* label : {"first value", "second value"}) {
    if (!rest.starts_with(EXPRESSION_START)) break;
    rest.remove_prefix(EXPRESSION_START.size());
    const std::string_view expression = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(expression.size());
    std::optional<std::string> bytes;
    if (rest.starts_with(VALUE_START)) {
      rest.remove_prefix(VALUE_START.size());
      bytes = read_literals(rest);
      if (!bytes || !(rest.empty() || rest.front() == '\n')) break;
      const std::string as_text = std::string(AS_TEXT_START) + *bytes + '"';
      if (rest.starts_with(as_text)) rest.remove_prefix(as_text.size());
    } else {
      // No "Which is": the expression is the value as gtest prints it, a
      // literal in the test's source where it is a string at all.
      std::string_view literal = expression;
      bytes = read_literals(literal);
      if (!literal.empty()) bytes.reset();
    }
    if (bytes) values.push_back({label, std::string(expression), *bytes});
  }
  return values;
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool is_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const unsigned lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > bytes.size()) return false;
    char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t next = 1; next < length; ++next) {
      const unsigned continuation =
          static_cast<unsigned char>(bytes[at + next]);
      if ((continuation & 0xC0) != 0x80) return false;
      point = (point << 6) | (continuation & 0x3F);
    }
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < SMALLEST[length] || (point >= 0xD800 && point <= 0xDFFF) ||
        point > 0x10FFFF)
      return false;
    at += length;
  }
  return true;
}

bool is_ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  });
}

bool is_printable_ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return c >= ' ' && c <= '~'; });
}

enum class Encoding { ascii, utf8, shift_jis };

// Well-formed UTF-8 is taken as UTF-8, anything else as Shift_JIS.
// Shift_JIS text is seldom well-formed UTF-8: its commonest lead bytes,
// 0x81-0x9F (kana, symbols, most kanji), cannot start a UTF-8 sequence.
// UTF-8 Japanese, by contrast, mostly reads as some Shift_JIS, so asking
// about UTF-8 first seldom guesses wrong. The name shown says which it was.
Encoding encoding_of(std::string_view bytes) {
  if (is_ascii(bytes)) return Encoding::ascii;
  return is_utf8(bytes) ? Encoding::utf8 : Encoding::shift_jis;
}

const char* name_of(Encoding encoding) {
  switch (encoding) {
    case Encoding::ascii:
      return "ASCII";
    case Encoding::utf8:
      return "UTF-8";
    case Encoding::shift_jis:
      return "Shift_JIS";
  }
  return "";
}

// An LF is never the trail byte of a Shift_JIS or UTF-8 character, so a
// value splits into the same lines before and after decoding.
std::vector<std::string_view> lines_of(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != bytes.npos;
       start = end + 1)
    lines.push_back(bytes.substr(start, end - start));
  lines.push_back(bytes.substr(start));
  return lines;
}

// One line as UTF-8 after "|" (so that its end shows), each control byte
// as its picture in U+2400-U+2421 (CR as U+240D), which shows where a
// terminal would act on the byte instead.
std::string shown_line(std::string_view line, Encoding encoding) {
  const std::string text = encoding == Encoding::shift_jis
                               ? utf8_from_shift_jis(line)
                               : std::string(line);
  std::string shown = "|";
  for (const char c : text) {
    const unsigned byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      const unsigned picture = byte == 0x7F ? 0x21 : byte;
      shown += "\xE2\x90";  // U+2400 + picture is E2 90 80+picture
      shown += static_cast<char>(0x80 + picture);
    } else {
      shown += c;
    }
  }
  return shown;
}

struct ShownValue {
  Encoding encoding;
  std::vector<std::string_view> lines;
};

// The first different line of two values, both versions, or nothing.
std::string first_difference(const ShownValue& first,
                             const ShownValue& second) {
  const auto [first_end, second_end] =
      std::mismatch(first.lines.begin(), first.lines.end(),
                    second.lines.begin(), second.lines.end());
  if (first_end == first.lines.end() && second_end == second.lines.end())
    return {};
  const std::size_t line =
      static_cast<std::size_t>(first_end - first.lines.begin());
  const std::string number = std::to_string(line + 1);
  const auto version = [&](const char* label, const ShownValue& value) {
    return std::string("  ") + label +
           (line < value.lines.size()
                ? shown_line(value.lines[line], value.encoding)
                : "(ends before line " + number + ")") +
           "\n";
  };
  return "first different line: " + number + "\n" +
         version("first value:  ", first) + version("second value: ", second);
}

}  // namespace

std::string readable_failure_text(std::string_view message) {
  const std::vector<StringValue> values = string_values(message);
  if (std::all_of(values.begin(), values.end(), [](const StringValue& value) {
        return is_printable_ascii(value.bytes);
      }))
    return {};
  std::string text =
      "As text (decoded, each line after a |, CR as \xE2\x90\x8D):\n";
  std::vector<ShownValue> shown;
  for (const StringValue& value : values) {
    const Encoding encoding = encoding_of(value.bytes);
    shown.push_back({encoding, lines_of(value.bytes)});
    text += std::string(value.label) + " (" + value.expression + "), " +
            name_of(encoding) + ":\n";
    for (const std::string_view line : shown.back().lines)
      text += "  " + shown_line(line, encoding) + "\n";
  }
  if (shown.size() == 2) text += first_difference(shown[0], shown[1]);
  return text;
}

void ReadableFailurePrinter::OnTestPartResult(
    const ::testing::TestPartResult& result) {
  if (!result.failed()) return;
  const std::string text = readable_failure_text(result.message());
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace zoltea::testing
