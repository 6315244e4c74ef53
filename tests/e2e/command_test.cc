// The real kestramo binary on real files: exit status, error stream, report
// file and standard output, compared byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::banner_utf8;
using testing::dos;
using testing::nakayama_eleventh;
using testing::nakayama_section_utf8;
using testing::race_block;
using testing::read_file;
using testing::run_kestramo;
using testing::sjis;
using testing::summary_utf8;
using testing::TemporaryFolder;
using testing::write_file;

std::string text(std::string_view utf8) { return dos(sjis(utf8)); }

std::string failure(std::string_view message_utf8) {
  return text(banner_utf8() + "ゾルテア: " + std::string(message_utf8) + "\n");
}

std::string failure_with_errno(std::string_view message_utf8, int error) {
  return text(banner_utf8()) + sjis("KESTRAMO: ") + sjis(message_utf8) + " (" +
         std::to_string(error) + "; " + error_text(error) + ")\r\n";
}

std::vector<std::string> entries(const TemporaryFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::string NAKAYAMA_ODDS =
    dos(sjis("オッズ\n") + race_block("第3回中山8日 11R", nakayama_eleventh()));

TEST(Command, WorkedExampleEndToEnd) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  const auto result =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            text(banner_utf8() + "第3回中山8日 11R\n" + summary_utf8(1)));
  EXPECT_EQ(read_file(folder.file("report.txt")),
            text(banner_utf8() + nakayama_section_utf8()));
}

TEST(Command, EmptyOddsFileGivesTheBannerAlone) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), "");
  const auto result =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, text(banner_utf8() + summary_utf8(0)));
  EXPECT_EQ(read_file(folder.file("report.txt")), text(banner_utf8()));
}

TEST(Command, WrongNumberOfArguments) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  const std::vector<std::vector<std::string>> calls = {
      {},
      {folder.file("odds.txt")},
      {folder.file("odds.txt"), folder.file("report.txt"),
       folder.file("more.txt")},
  };
  for (const auto& arguments : calls) {
    const auto result = run_kestramo(arguments);
    EXPECT_EQ(result.status, 1) << arguments.size() << " arguments";
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, failure("指定ﾊﾟﾗﾒｰﾀが違います。"))
        << arguments.size();
    EXPECT_EQ(entries(folder), std::vector<std::string>{"odds.txt"});
  }
}

TEST(Command, OddsFileThatCannotBeOpened) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.file("folder"));
  struct Row {
    const char* name;
    std::string odds_path;
    int error;
  };
  const Row rows[] = {
      {"missing", folder.file("missing.txt"), ENOENT},
      {"a directory", folder.file("folder"), EISDIR},
      {"below a file", folder.file("report.txt") + "/x", ENOENT},
  };
  for (const Row& row : rows) {
    const auto result =
        run_kestramo({row.odds_path, folder.file("report.txt")});
    EXPECT_EQ(result.status, 1) << row.name;
    EXPECT_EQ(
        result.errors,
        failure_with_errno("指定されたｵｯｽﾞﾌｧｲﾙは存在しません。", row.error))
        << row.name;
    EXPECT_FALSE(std::filesystem::exists(folder.file("report.txt")))
        << row.name;
  }
}

TEST(Command, NeverTouchesAnythingAtTheReportPath) {
  TemporaryFolder folder;
  const std::string odds = folder.file("odds.txt");
  write_file(odds, NAKAYAMA_ODDS);
  write_file(folder.file("existing.txt"), "keep me\n");
  write_file(folder.file("unreadable.txt"), "keep me too\n");
  ::chmod(folder.file("unreadable.txt").c_str(), 0);
  std::filesystem::create_directory(folder.file("folder"));
  std::filesystem::create_symlink(folder.file("nowhere.txt"),
                                  folder.file("dangling"));
  std::filesystem::create_symlink(folder.file("existing.txt"),
                                  folder.file("link"));
  for (const char* name : {"existing.txt", "unreadable.txt", "folder",
                           "dangling", "link", "odds.txt"}) {
    const auto result = run_kestramo({odds, folder.file(name)});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_EQ(result.errors, failure("指定された出力ﾌｧｲﾙは既に存在します。"))
        << name;
  }
  ::chmod(folder.file("unreadable.txt").c_str(), 0600);
  EXPECT_EQ(read_file(folder.file("existing.txt")), "keep me\n");
  EXPECT_EQ(read_file(folder.file("unreadable.txt")), "keep me too\n");
  EXPECT_EQ(read_file(odds), NAKAYAMA_ODDS);
  EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere.txt")));
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("folder")));
}

TEST(Command, ReportThatCannotBeCreated) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  const auto result = run_kestramo(
      {folder.file("odds.txt"), folder.file("no-such-folder/report.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.errors,
      failure_with_errno("出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。", ENOENT));
  EXPECT_EQ(entries(folder), std::vector<std::string>{"odds.txt"});
}

TEST(Command, FailedWriteEndsWithTheWriteMessageAndKeepsCompleteSections) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS + NAKAYAMA_ODDS);
  const std::string one_section = text(banner_utf8() + nakayama_section_utf8());
  testing::CommandOptions limited;
  limited.file_size_limit = static_cast<long long>(one_section.size()) + 500;
  const auto result = run_kestramo(
      {folder.file("odds.txt"), folder.file("report.txt")}, limited);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            text(banner_utf8() + "第3回中山8日 11R\n第3回中山8日 11R\n") +
                sjis("KESTRAMO: 出力ﾌｧｲﾙ書込み処理が異常終了しました。 (") +
                std::to_string(EFBIG) + "; " + error_text(EFBIG) + ")\r\n");
  EXPECT_EQ(read_file(folder.file("report.txt")), one_section);
}

TEST(Command, FailedBannerWriteLeavesAnEmptyReport) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  testing::CommandOptions limited;
  limited.file_size_limit = 100;
  const auto result = run_kestramo(
      {folder.file("odds.txt"), folder.file("report.txt")}, limited);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.errors,
      failure_with_errno("出力ﾌｧｲﾙ書込み処理が異常終了しました。", EFBIG));
  EXPECT_EQ(read_file(folder.file("report.txt")), "");
}

TEST(Command, FailedReadOfTheOddsFile) {
  // Reading a process's own memory at offset 0 fails with EIO.
  TemporaryFolder folder;
  const auto result =
      run_kestramo({"/proc/self/mem", folder.file("report.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            failure_with_errno("ｵｯｽﾞﾌｧｲﾙ読込み処理が異常終了しました。", EIO));
  EXPECT_EQ(read_file(folder.file("report.txt")), text(banner_utf8()));
}

TEST(Command, StructureFailureOnTheRealBinary) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS + sjis("第3回中山8日 12R"));
  const auto result =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            text(banner_utf8() + "第3回中山8日 11R\n第3回中山8日 12Rゾルテア: "
                                 "ｵｯｽﾞﾌｧｲﾙの構造に異常があります。\n"));
  EXPECT_EQ(read_file(folder.file("report.txt")),
            text(banner_utf8() + nakayama_section_utf8()));
}

TEST(Command, SampleOddsFileRuns) {
  TemporaryFolder folder;
  const auto result =
      run_kestramo({SAMPLE_ODDS_FILE, folder.file("report.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(read_file(folder.file("report.txt")).substr(0, 300),
            text(banner_utf8() + nakayama_section_utf8()).substr(0, 300));
}

}  // namespace
}  // namespace zoltea
