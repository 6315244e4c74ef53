/*
 * Splits comma-separated text byte by byte into a list of fields, the open-quote state handed in
 * and out so that a row may run over several lines. split_row starts that same reader afresh on
 * one text.
 */
#include "text/csv_fields.h"

namespace zoltea {

bool take_csv_line(std::string_view bytes, bool& quoted,
                   std::vector<std::string>& fields) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    const char next = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
    if (quoted) {
      if (byte != '"') {
        fields.back() += byte;
      } else if (next == '"') {
        fields.back() += '"';
        // Steps over the second quote of a pair, so "a""b" gives a"b.
        ++at;
      } else {
        quoted = false;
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
        return true;
      case '\r':
        // A CR is dropped only right before an LF; elsewhere it is text.
        if (next == '\n') break;
        fields.back() += byte;
        break;
      default:
        fields.back() += byte;
    }
  }
  return !quoted;
}

std::string_view trimmed_cell(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = cell.find_last_not_of(" \t");
  return cell.substr(first, last - first + 1);
}

std::string_view without_bom(std::string_view bytes) {
  if (bytes.starts_with(UTF8_BOM)) bytes.remove_prefix(UTF8_BOM.size());
  return bytes;
}

bool split_row(std::string_view text, std::vector<std::string>& fields) {
  fields.assign(1, std::string());
  bool quoted = false;
  // The result is not needed: an open quote alone decides here.
  take_csv_line(text, quoted, fields);
  return !quoted;
}

}  // namespace zoltea
