// Test texts written readably: UTF-8 in the test source, turned into the
// Shift_JIS bytes the program reads and writes, by a table of our own (so a
// wrong byte in the program's literals does not hide behind the same table).
#pragma once

#include <string>
#include <string_view>

namespace zoltea::testing {

// Shift_JIS bytes of a UTF-8 text. Throws on a character outside the table.
std::string sjis(std::string_view utf8);

// The text with every "\n" written as "\r\n", as the program writes it.
std::string dos(std::string_view text);

}  // namespace zoltea::testing
