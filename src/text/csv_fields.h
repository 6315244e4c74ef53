// The fields of comma-separated rows, quoted as RFC 4180 has them (a quoted
// field may hold commas, line ends and doubled quotes): what the importer
// reads a table's rows by, and what tells a table's header row wherever a
// file's first line is looked at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zoltea {

enum class TextEncoding { utf8, shift_jis };

inline constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// `bytes` without a leading UTF-8 byte-order mark.
std::string_view without_bom(std::string_view bytes);

// `cell` without the spaces and tabs around it.
std::string_view trimmed_cell(std::string_view cell);

// Splits the text of one row into its fields, unquoted; false when the text
// ends inside a quoted field.
bool split_row(std::string_view text, std::vector<std::string>& fields);

// Takes `bytes`, the text of one line (its LF included where it has one),
// into the row's fields, of which there is one at least; `quoted` says
// whether a quoted field is open, on the way in and out. True when the row
// ends in the line: at its LF outside quotes, or at the end of a line
// without one.
bool take_csv_line(std::string_view bytes, bool& quoted,
                   std::vector<std::string>& fields);

}  // namespace zoltea
