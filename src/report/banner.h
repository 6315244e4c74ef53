// The frame of the family's files and error streams: the rule line that
// separates the blocks of a race section, and the banner (rule line, title
// line, rule line) that opens the report and every program's error stream.
#pragma once

#include "platform/text_writer.h"

namespace zoltea {

// 79 "=" and a newline.
void write_rule_line(TextWriter& stream);

// Rule line, title line, rule line; then flushes the stream.
void write_report_banner(TextWriter& stream);

}  // namespace zoltea
