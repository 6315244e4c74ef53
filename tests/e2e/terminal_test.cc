// The error stream on a terminal: UTF-8 where the terminal's locale is
// UTF-8, the Shift_JIS bytes everywhere else (other locales, files, pipes);
// on a terminal, the control bytes of a file's text shown, not obeyed.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/shift_jis.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/nakayama_race.h"
#include "support/odds_builder.h"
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
                 "[--column NAME=HEADER]... [--snapshot WHICH] [--replace] "
                 "INPUT-FILE... ODDS-FILE\n"
                 "詳しくは kestramo-import --help を見てください。\n"));
      }
      if (row.shows_utf8) expected = utf8_from_shift_jis(expected);
      EXPECT_EQ(result.errors, expected) << row.name << ", " << program;
    }
  }
}

// Text from a file reaches the error stream: a race header in kestramo's
// echo, a path in a message. Its control bytes (here an escape sequence that
// sets a terminal's title and clears its screen, a bell, a CR of its own)
// are shown on a terminal, as U+FFFD where it shows UTF-8 and as "?" where
// it does not; to a pipe they stay the file's bytes, and so they do in the
// report.
TEST(Terminal, ControlBytesFromAFileAreShownOnATerminalAndKeptElsewhere) {
  if (!child_limits_supported())
    GTEST_SKIP() << "no pseudo-terminal for a child here";
  testing::TemporaryFolder folder;
  const std::string header = "第3回中山8日 11R \x1B]0;owned\x07\x1B[2J";
  testing::write_file(
      folder.file("odds.txt"),
      testing::race_block(header, testing::nakayama_eleventh()));
  const std::string missing = folder.file("no\x1B[2J\r.csv");
  struct Case {
    const char* name;
    bool terminal;
    const char* lang;
    const char* shown;  // what a control byte becomes; null: itself
  };
  const Case cases[] = {
      {"UTF-8 terminal", true, "ja_JP.UTF-8", "\uFFFD"},
      {"C terminal", true, "C", "?"},
      {"pipe under a UTF-8 locale", false, "ja_JP.UTF-8", nullptr}};
  std::string first_report;
  for (const Case& row : cases) {
    const auto shown = [&](const std::string& text) {
      if (row.shown == nullptr) return text;
      std::string visible;
      for (char byte : text) {
        const bool control = static_cast<unsigned char>(byte) < 0x20;
        visible += control ? std::string(row.shown) : std::string(1, byte);
      }
      return visible;
    };
    // The family's text in the terminal's encoding.
    const auto encoded = [&](const std::string& utf8) {
      return std::string(row.lang) == "C" || !row.terminal ? sjis(utf8) : utf8;
    };
    testing::CommandOptions options;
    options.error_terminal = row.terminal;
    options.environment = {
        "LC_ALL=", "LC_CTYPE=", std::string("LANG=") + row.lang};
    const std::string report = folder.file(std::string(row.name) + ".txt");
    const auto screened =
        testing::run_kestramo({folder.file("odds.txt"), report}, options);
    EXPECT_EQ(screened.status, 0) << row.name;
    EXPECT_EQ(screened.errors,
              dos(encoded(testing::banner_utf8() + shown(header) + "\n" +
                          testing::summary_utf8(1))))
        << row.name;
    if (first_report.empty()) first_report = testing::read_file(report);
    EXPECT_EQ(testing::read_file(report), first_report) << row.name;
    EXPECT_NE(first_report.find(sjis(header)), std::string::npos);

    options.program = KESTRAMO_IMPORT_BINARY;
    const auto imported = testing::run_kestramo(
        {missing, folder.file(std::string(row.name) + ".odds")}, options);
    EXPECT_EQ(imported.status, 1) << row.name;
    EXPECT_EQ(
        imported.errors,
        dos(encoded(testing::banner_utf8() + "KESTRAMO: " + shown(missing) +
                    ": 指定された入力ﾌｧｲﾙは存在しません。 (2; No "
                    "such file or directory)\n")))
        << row.name;
  }
}

// A run that lasts past a second shows its progress on a terminal, and only
// there; the line is written over in place and gone before the summary.
TEST(Terminal, ALongRunShowsOneProgressLineOnATerminalOnly) {
#ifdef _WIN32
  GTEST_SKIP() << "no pseudo-terminal for a child here";
#else
  testing::TemporaryFolder folder;
  const std::string race =
      testing::race_block("第3回中山8日 11R", testing::nakayama_eleventh());
  // The odds come through a pipe, a race every few milliseconds, so that
  // the run lasts as long as the test wants whatever the machine.
  const std::string fifo = folder.file("odds.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto run = [&](bool terminal) {
    std::thread feeder([&] {
      std::ofstream odds(fifo, std::ios::binary);
      for (int at = 0; at < 400; ++at) {
        odds << race << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
      }
    });
    testing::CommandOptions options;
    options.input_file = fifo;
    options.error_terminal = terminal;
    options.environment = {"LC_ALL=C"};
    const std::string report =
        folder.file(terminal ? "terminal.txt" : "pipe.txt");
    const auto result =
        testing::run_kestramo({"--quiet", "-", report}, options);
    feeder.join();
    return result;
  };
  const auto on_a_pipe = run(false);
  ASSERT_EQ(on_a_pipe.status, 0) << on_a_pipe.errors;
  EXPECT_EQ(on_a_pipe.errors,
            dos(sjis(testing::banner_utf8() + testing::summary_utf8(400))));
  const auto on_a_terminal = run(true);
  ASSERT_EQ(on_a_terminal.status, 0);
  // Each drawing starts with a CR; the last CR clears the line, and what
  // follows is what a pipe gets after the banner.
  const std::string drawn = sjis("\rゾルテア: ﾌｧｲﾙ 1/1  ﾚｰｽ ");
  EXPECT_NE(on_a_terminal.errors.find(drawn), std::string::npos)
      << on_a_terminal.errors;
  const std::size_t cleared = on_a_terminal.errors.rfind("\r\x3D");
  ASSERT_NE(cleared, std::string::npos);
  EXPECT_EQ(
      on_a_terminal.errors.substr(cleared + 1),
      on_a_pipe.errors.substr(on_a_pipe.errors.size() -
                              dos(sjis(testing::summary_utf8(400))).size()));
  const std::string line_start = on_a_terminal.errors.substr(
      0, on_a_terminal.errors.find('\r',
                                   dos(sjis(testing::banner_utf8())).size()));
  EXPECT_EQ(line_start, dos(sjis(testing::banner_utf8())));
#endif
}

// The progress line of a run of several inputs counts every input given,
// from the start: while the first of three is read, it says 1/3.
TEST(Terminal, TheProgressLineCountsEveryInputGivenFromTheStart) {
#ifdef _WIN32
  GTEST_SKIP() << "no pseudo-terminal for a child here";
#else
  testing::TemporaryFolder folder;
  // The first input comes through a FIFO, a record every few milliseconds,
  // so that the line is drawn while it is read.
  const std::string fifo = folder.file("first.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  testing::write_file(folder.file("second.txt"),
                      testing::nakayama_o1_line("01"));
  testing::write_file(folder.file("third.txt"),
                      testing::nakayama_o1_line("02"));
  std::thread feeder([&] {
    std::ofstream first(fifo, std::ios::binary);
    for (int at = 0; at < 400; ++at) {
      first << testing::nakayama_o1_line() << std::flush;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  });
  testing::CommandOptions options;
  options.program = KESTRAMO_IMPORT_BINARY;
  options.error_terminal = true;
  options.environment = {"LC_ALL=C"};
  const auto result =
      testing::run_kestramo({fifo, folder.file("second.txt"),
                             folder.file("third.txt"), folder.file("odds.txt")},
                            options);
  feeder.join();
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_NE(result.errors.find(sjis("\rゾルテア: ﾌｧｲﾙ 1/3  ﾚｰｽ ")),
            std::string::npos)
      << result.errors;
  EXPECT_EQ(result.errors.find(sjis("ﾌｧｲﾙ 1/1")), std::string::npos);
#endif
}

}  // namespace
}  // namespace zoltea
