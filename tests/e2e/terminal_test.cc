// The error stream on a terminal: UTF-8 where the terminal's locale is
// UTF-8, the Shift_JIS bytes everywhere else (other locales, files, pipes).
#include <gtest/gtest.h>

#include "platform/shift_jis.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::sjis;

struct Case {
  const char* name;
  bool terminal;
  const char* lang;
  bool shows_utf8;
};

TEST(Terminal, AUtf8TerminalShowsUtf8AndEverythingElseTheBytes) {
  if (!child_limits_supported())
    GTEST_SKIP() << "no pseudo-terminal for a child here";
  const std::string wrong_arguments =
      dos(sjis(testing::banner_utf8() + "ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\n"));
  const Case cases[] = {
      {"UTF-8 terminal", true, "ja_JP.UTF-8", true},
      {"utf8 spelt short", true, "C.utf8", true},
      {"Shift_JIS terminal", true, "ja_JP.SJIS", false},
      {"C terminal", true, "C", false},
      {"pipe under a UTF-8 locale", false, "ja_JP.UTF-8", false}};
  for (const char* program : {KESTRAMO_BINARY, KESTRAMO_IMPORT_BINARY}) {
    for (const Case& row : cases) {
      testing::CommandOptions options;
      options.program = program;
      options.error_terminal = row.terminal;
      options.environment = {
          "LC_ALL=", "LC_CTYPE=", std::string("LANG=") + row.lang};
      const auto result = testing::run_kestramo({"one-argument"}, options);
      EXPECT_EQ(result.status, 1) << row.name;
      std::string expected = wrong_arguments;
      // The programs after kestramo point to their usage.
      if (std::string_view(program) == KESTRAMO_IMPORT_BINARY) {
        expected += dos(
            sjis("使い方: kestramo-import [--format o1|csv] [--skip-malformed] "
                 "INPUT-FILE ODDS-FILE\n"
                 "詳しくは kestramo-import --help を見てください。\n"));
      }
      if (row.shows_utf8) expected = utf8_from_shift_jis(expected);
      EXPECT_EQ(result.errors, expected) << row.name << ", " << program;
    }
  }
}

}  // namespace
}  // namespace zoltea
