#include "import/csv_table.h"

namespace zoltea {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

unsigned byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

bool is_control(unsigned byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') ||
         byte == 0x7F;
}

bool is_continuation(std::string_view bytes, std::size_t at) {
  return at < bytes.size() && (byte_at(bytes, at) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at `at`, or 0 when none starts there
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_sequence(std::string_view bytes, std::size_t at) {
  const unsigned lead = byte_at(bytes, at);
  if (lead < 0x80) return is_control(lead) ? 0 : 1;
  std::size_t length;
  unsigned low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  const unsigned second = byte_at(bytes, at + 1);
  if (second < low || second > high) return 0;
  for (std::size_t next = 2; next < length; ++next) {
    if (!is_continuation(bytes, at + next)) return 0;
  }
  return length;
}

// The length of the Shift_JIS (code page 932) character at `at`, or 0.
std::size_t shift_jis_character(std::string_view bytes, std::size_t at) {
  const unsigned lead = byte_at(bytes, at);
  if (lead < 0x80) return is_control(lead) ? 0 : 1;
  if (lead >= 0xA1 && lead <= 0xDF) return 1;  // half-width katakana
  if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
    if (at + 1 >= bytes.size()) return 0;
    const unsigned trail = byte_at(bytes, at + 1);
    const bool valid =
        (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
    return valid ? 2 : 0;
  }
  return 0;
}

// The offset of the first character that `measure` rejects, or npos.
template <typename Measure>
std::size_t first_invalid(std::string_view bytes, Measure measure) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = measure(bytes, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

long long line_of(std::string_view bytes, std::size_t at) {
  long long line = 1;
  for (std::size_t before = 0; before < at; ++before) {
    if (bytes[before] == '\n') ++line;
  }
  return line;
}

}  // namespace

std::string_view without_bom(std::string_view bytes) {
  if (bytes.starts_with(UTF8_BOM)) bytes.remove_prefix(UTF8_BOM.size());
  return bytes;
}

EncodingCheck check_encoding(std::string_view bytes) {
  const std::string_view text = without_bom(bytes);
  if (first_invalid(text, utf8_sequence) == std::string_view::npos)
    return {true, TextEncoding::utf8, 0};
  const std::size_t bad = first_invalid(bytes, shift_jis_character);
  if (bad == std::string_view::npos) return {true, TextEncoding::shift_jis, 0};
  return {false, TextEncoding::shift_jis, line_of(bytes, bad)};
}

RowStatus CsvReader::next_row(std::vector<std::string>& fields) {
  for (;;) {
    if (at_ >= text_.size()) return RowStatus::end;
    fields.clear();
    fields.emplace_back();
    row_line_ = line_;
    bool quoted = false;
    bool row_done = false;
    while (!row_done) {
      if (at_ >= text_.size()) {
        if (quoted) return RowStatus::open_quote;
        break;
      }
      const char byte = text_[at_++];
      if (quoted) {
        if (byte == '"') {
          if (at_ < text_.size() && text_[at_] == '"') {
            fields.back() += '"';
            ++at_;
          } else {
            quoted = false;
          }
        } else {
          if (byte == '\n') ++line_;
          fields.back() += byte;
        }
        continue;
      }
      switch (byte) {
        case '"':
          quoted = true;
          break;
        case ',':
          fields.emplace_back();
          break;
        case '\n':
          ++line_;
          row_done = true;
          break;
        case '\r':
          if (at_ < text_.size() && text_[at_] == '\n') break;
          fields.back() += byte;
          break;
        default:
          fields.back() += byte;
      }
    }
    const bool blank_line =
        fields.size() == 1 &&
        fields[0].find_first_not_of(" \t") == std::string::npos;
    if (!blank_line) return RowStatus::row;
  }
}

}  // namespace zoltea
