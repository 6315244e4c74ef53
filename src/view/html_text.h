// Text on the page: every text that comes from the input (race header lines,
// which anyone may have written) is escaped, so that it shows as text and
// runs nothing.
#pragma once

#include <string>
#include <string_view>

namespace zoltea {

// `utf8` with & < > " and ' written as character references.
std::string escape_html(std::string_view utf8);

// The UTF-8 of a Shift_JIS text from the report, escaped, its control
// bytes shown as U+FFFD.
std::string html_from_shift_jis(std::string_view shift_jis);

}  // namespace zoltea
