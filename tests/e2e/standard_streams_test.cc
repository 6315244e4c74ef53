// "-" as a path, on the real binaries: standard input where an input is
// named, standard output where an output is, for every program; and a
// folder where a file should be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/nakayama_race.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

using testing::run_program;

// `program` with its standard input read from `input_file`.
testing::CommandResult run_on_input(const char* program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& input_file) {
  testing::CommandOptions options;
  options.input_file = input_file;
  return run_program(program, arguments, options);
}

// The Nakayama race as an O1 record and its HR record, and what the
// programs make of them with files for paths.
void write_inputs(const TemporaryFolder& folder) {
  write_file(folder.file("o1.txt"), testing::nakayama_o1_line());
  write_file(folder.file("hr.txt"), testing::nakayama_hr_line());
  ASSERT_EQ(run_program(KESTRAMO_IMPORT_BINARY,
                        {folder.file("o1.txt"), folder.file("odds.txt")})
                .status,
            0);
  ASSERT_EQ(run_program(KESTRAMO_BINARY,
                        {folder.file("odds.txt"), folder.file("report.txt")})
                .status,
            0);
  ASSERT_EQ(run_program(KESTRAMO_BACKTEST_BINARY,
                        {folder.file("report.txt"), folder.file("hr.txt"),
                         folder.file("settled.txt")})
                .status,
            0);
  ASSERT_EQ(run_program(KESTRAMO_VIEW_BINARY,
                        {folder.file("report.txt"), folder.file("page.html")})
                .status,
            0);
}

TEST(StandardStreams, ADashReadsStandardInputAndWritesStandardOutput) {
  if (!child_limits_supported()) GTEST_SKIP() << "no standard input to give";
  TemporaryFolder folder;
  write_inputs(folder);
  struct Row {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::string input;
    std::string expected;  // the file the same run writes with paths
  };
  const Row rows[] = {
      {"import",
       KESTRAMO_IMPORT_BINARY,
       {"-", "-"},
       folder.file("o1.txt"),
       folder.file("odds.txt")},
      {"kestramo",
       KESTRAMO_BINARY,
       {"-", "-"},
       folder.file("odds.txt"),
       folder.file("report.txt")},
      {"backtest",
       KESTRAMO_BACKTEST_BINARY,
       {folder.file("report.txt"), "-", "-"},
       folder.file("hr.txt"),
       folder.file("settled.txt")},
      {"view",
       KESTRAMO_VIEW_BINARY,
       {"-", "-"},
       folder.file("report.txt"),
       folder.file("page.html")},
  };
  for (const Row& row : rows) {
    const auto result = run_on_input(row.program, row.arguments, row.input);
    EXPECT_EQ(result.status, 0) << row.name << ": " << result.errors;
    EXPECT_EQ(result.output, read_file(row.expected)) << row.name;
    EXPECT_FALSE(std::filesystem::exists(folder.file("-"))) << row.name;
  }
}

TEST(StandardStreams, AFailedRunOnStandardOutputSaysItCannotTakeItBack) {
  if (!child_limits_supported()) GTEST_SKIP() << "no standard input to give";
  TemporaryFolder folder;
  write_inputs(folder);
  const std::string o1 = read_file(folder.file("o1.txt"));
  write_file(folder.file("broken.txt"), o1 + o1.substr(0, 900) + "\r\n");
  // Every record its own block: the blocks go out as they are read.
  const auto result =
      run_program(KESTRAMO_IMPORT_BINARY,
                  {"--snapshot", "all", folder.file("broken.txt"), "-"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.errors.ends_with(
      sjis(": 2行目のO1ﾚｺｰﾄﾞに異常があります。"
           "ﾚｺｰﾄﾞ長が900ﾊﾞｲﾄです(正しくは960ﾊﾞｲﾄ)。\r\n"
           "ゾルテア: 標準出力に書いたものは取り消せません。\r\n")))
      << result.errors;
  // What it wrote before the broken record stands.
  EXPECT_EQ(result.output, read_file(folder.file("odds.txt")));
}

// A folder where a file is wanted is named as one; where HR files are
// wanted, a folder is read as its HR files, and one without any says so.
TEST(StandardStreams, AFolderForAnInputIsNamedAsAFolder) {
  TemporaryFolder folder;
  write_inputs(folder);
  std::filesystem::create_directory(testing::utf8_path(folder.file("dir")));
  write_file(folder.file("dir/note.txt"), "not an HR file\n");
  const std::string not_a_file = "ﾌｧｲﾙではなくﾌｫﾙﾀﾞです。";
  const std::string no_hr_file =
      "ﾌｫﾙﾀﾞにJV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙがありません。";
  const struct {
    const char* program;
    std::vector<std::string> arguments;
    std::string message;
  } rows[] = {
      {KESTRAMO_IMPORT_BINARY,
       {folder.file("dir"), folder.file("new.txt")},
       not_a_file},
      {KESTRAMO_BACKTEST_BINARY,
       {folder.file("dir"), folder.file("hr.txt"), folder.file("new.txt")},
       not_a_file},
      {KESTRAMO_BACKTEST_BINARY,
       {folder.file("report.txt"), folder.file("dir"), folder.file("new.txt")},
       no_hr_file},
      {KESTRAMO_VIEW_BINARY,
       {"--results", folder.file("dir"), folder.file("report.txt"),
        folder.file("new.txt")},
       no_hr_file},
  };
  for (const auto& row : rows) {
    const auto result = run_program(row.program, row.arguments);
    EXPECT_EQ(result.status, 1) << row.program;
    EXPECT_TRUE(result.errors.ends_with(
        sjis("ゾルテア: " + folder.file("dir") + ": " + row.message + "\r\n")))
        << row.program << ": " << result.errors;
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
  }
}

// In a folder given for HR files, a file that cannot be read is named as
// one, not left out; a folder that cannot be listed is named too.
TEST(StandardStreams, AnUnreadableFileOrFolderOfHrFilesIsNamed) {
  if (!child_limits_supported())
    GTEST_SKIP() << "no ordinary user to run as here";
  using std::filesystem::perms;
  TemporaryFolder folder;
  write_inputs(folder);
  const perms everyone_reads = perms::owner_all | perms::group_read |
                               perms::group_exec | perms::others_read |
                               perms::others_exec;
  const auto set = [&](const std::string& name, perms permissions) {
    std::filesystem::permissions(testing::utf8_path(folder.file(name)),
                                 permissions);
  };
  std::filesystem::permissions(folder.path(), everyone_reads);
  for (const char* name : {"hr", "locked", "out"})
    std::filesystem::create_directory(testing::utf8_path(folder.file(name)));
  write_file(folder.file("hr/a.txt"), read_file(folder.file("hr.txt")));
  write_file(folder.file("hr/b.txt"), read_file(folder.file("hr.txt")));
  set("hr", everyone_reads);
  set("hr/a.txt", everyone_reads);
  set("hr/b.txt", perms::none);
  set("report.txt", everyone_reads);
  set("locked", perms::none);
  set("out", perms::all);
  // A copy of the binary that the ordinary user can surely reach.
  testing::CommandOptions ordinary_user;
  ordinary_user.without_root = true;
  ordinary_user.program = folder.file("kestramo-backtest");
  std::filesystem::copy_file(KESTRAMO_BACKTEST_BINARY,
                             testing::utf8_path(ordinary_user.program));
  set("kestramo-backtest", everyone_reads);
  const std::string report = folder.file("report.txt");
  const auto unreadable = testing::run_kestramo(
      {report, folder.file("hr"), folder.file("out/x.txt")}, ordinary_user);
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_NE(unreadable.errors.find(sjis(folder.file("hr/b.txt") +
                                        ": 指定されたHRﾌｧｲﾙを開けません。")),
            std::string::npos)
      << unreadable.errors;
  const auto locked = testing::run_kestramo(
      {report, folder.file("locked"), folder.file("out/x.txt")}, ordinary_user);
  EXPECT_EQ(locked.status, 1);
  EXPECT_TRUE(locked.errors.ends_with(sjis(
      "ゾルテア: " + folder.file("locked") + ": ﾌｫﾙﾀﾞの中を読めません。\r\n")))
      << locked.errors;
  set("locked", everyone_reads);
  set("hr/b.txt", everyone_reads);
}

}  // namespace
}  // namespace zoltea
