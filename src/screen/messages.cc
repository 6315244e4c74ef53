/*
 * Ends a run's messages with a rule line and the race count, which write_summary_line receives
 * together with the fixed Shift_JIS tail.
 */
#include "screen/messages.h"

#include "shell/program_shell.h"
#include "text/banner.h"

namespace zoltea {

namespace {

// "レースを分析しました。\n"
constexpr std::string_view SUMMARY_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\x95\xAA\x90\xCD\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42\n";

}  // namespace

void write_run_summary(TextWriter& errors, long long race_count) {
  write_rule_line(errors);
  write_summary_line(errors, race_count, SUMMARY_TAIL);
}

}  // namespace zoltea
