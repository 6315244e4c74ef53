/*
 * Puts the program's fixed texts on a TextWriter and turns a fatal condition into a stopped run.
 * Both fail functions write one line and end in stop_run, which flushes and throws, so control
 * does not come back to their caller. The banner flushes its stream itself, while the summary
 * leaves that to its caller.
 */
#include "driver/messages.h"

#include "platform/files.h"
#include "report/number_format.h"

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
// "ゾルテア: "
constexpr std::string_view FAIL_TAG = "\x83\x5D\x83\x8B\x83\x65\x83\x41: ";
constexpr std::string_view FAIL_WITH_ERRNO_TAG = "KESTRAMO: ";
// "ゾルテア:  " and "レースを分析しました。\n"
constexpr std::string_view SUMMARY_HEAD = "\x83\x5D\x83\x8B\x83\x65\x83\x41:  ";
constexpr std::string_view SUMMARY_TAIL =
    "\x83\x8C\x81\x5B\x83\x58\x82\xF0\x95\xAA\x90\xCD\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42\n";

[[noreturn]] void stop_run(TextWriter& errors) {
  // Flushed before the throw, so that the message is handed on before the callers unwind.
  errors.flush();
  throw RunStopped{EXIT_STATUS_FAILURE};
}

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
  stream.flush();
}

void fail(TextWriter& errors, std::string_view message) {
  errors.put(FAIL_TAG);
  errors.put(message);
  errors.put('\n');
  stop_run(errors);
}

void fail_with_errno(TextWriter& errors, std::string_view message, int error) {
  errors.put(FAIL_WITH_ERRNO_TAG);
  errors.put(message);
  errors.put(" (");
  errors.put(format_integer(error, 0, Padding::blanks).view());
  // A null text skips the "; " part as well, so put does not get a null pointer: error 0 ends the
  // line in "(0)".
  const char* text = error > 0 ? error_text(error) : nullptr;
  if (text != nullptr) {
    errors.put("; ");
    errors.put(text);
  }
  errors.put(")\n");
  stop_run(errors);
}

void fail_if_write_failed(TextWriter& output, TextWriter& errors) {
  if (output.error() != 0) {
    fail_with_errno(errors, REPORT_WRITE_FAILED_MESSAGE, output.error());
  }
}

void write_run_summary(TextWriter& errors, long long race_count) {
  write_rule_line(errors);
  errors.put(SUMMARY_HEAD);
  // A count of 12 is written as three blanks and 12.
  errors.put(format_integer(race_count, 5, Padding::blanks).view());
  errors.put(SUMMARY_TAIL);
}

}  // namespace zoltea
