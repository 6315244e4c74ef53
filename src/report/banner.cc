/*
 * Puts the frame out piece by piece from constants, with the title held as Shift_JIS bytes so that
 * the source file's own encoding does not matter.
 */
#include "report/banner.h"

#include <string_view>

namespace zoltea {

namespace {

constexpr std::string_view RULE_HALF_1 =
    "========================================";
constexpr std::string_view RULE_HALF_2 =
    "=======================================\n";
// "                        ゾルテア  " then "ボルクス版\n"
constexpr std::string_view TITLE_LINE_1 =
    "                        \x83\x5D\x83\x8B\x83\x65\x83\x41  ";
constexpr std::string_view TITLE_LINE_2 =
    "\x83\x7B\x83\x8B\x83\x4E\x83\x58\x94\xC5\n";

}  // namespace

void write_rule_line(TextWriter& stream) {
  stream.put(RULE_HALF_1);
  stream.put(RULE_HALF_2);
}

void write_report_banner(TextWriter& stream) {
  write_rule_line(stream);
  stream.put(TITLE_LINE_1);
  stream.put(TITLE_LINE_2);
  write_rule_line(stream);
  // write_rule_line does not flush, so a rule line written by itself waits for its caller.
  stream.flush();
}

}  // namespace zoltea
