// The frame of the family's files and error streams: the rule line that
// separates the blocks of a race section, and the banner (rule line, title
// line, rule line) that opens the report and every program's error stream.
#pragma once

#include <string_view>

#include "platform/text_writer.h"

namespace zoltea {

// The rule line, written as two pieces.
inline constexpr std::string_view RULE_HALF_1 =
    "========================================";
inline constexpr std::string_view RULE_HALF_2 =
    "=======================================\n";
// "                        ゾルテア  " then "ボルクス版\n"
inline constexpr std::string_view TITLE_LINE_1 =
    "                        \x83\x5D\x83\x8B\x83\x65\x83\x41  ";
inline constexpr std::string_view TITLE_LINE_2 =
    "\x83\x7B\x83\x8B\x83\x4E\x83\x58\x94\xC5\n";

// 79 "=" and a newline.
void write_rule_line(TextWriter& stream);

// Rule line, title line, rule line; then flushes the stream.
void write_report_banner(TextWriter& stream);

}  // namespace zoltea
