// kestramo-import on real files, then kestramo on what it wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::read_file;
using testing::run_kestramo;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

testing::CommandResult run_import(const std::vector<std::string>& arguments) {
  testing::CommandOptions options;
  options.program = KESTRAMO_IMPORT_BINARY;
  return run_kestramo(arguments, options);
}

std::string nakayama_record() {
  testing::O1Spec spec;
  spec.meeting = "03";
  spec.horses = testing::o1_entries(testing::nakayama_odds());
  return testing::o1_record(spec);
}

TEST(ImportCommand, ImportThenKestramoGivesTheReport) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"), nakayama_record() + "\r\n");
  const auto imported =
      run_import({folder.file("o1.txt"), folder.file("odds.txt")});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(imported.output, "");
  const auto analysed =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(analysed.status, 0);
  const std::string header = "第3回中山8日 11R  2026/12/20  確定オッズ";
  std::string expected =
      testing::banner_utf8() + testing::nakayama_section_utf8();
  expected.replace(expected.find("第3回中山8日 11R"),
                   std::string("第3回中山8日 11R").size(), header);
  EXPECT_EQ(read_file(folder.file("report.txt")), dos(sjis(expected)));
}

TEST(ImportCommand, AFailedImportLeavesNoOutput) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"),
             nakayama_record() + "\r\n" + nakayama_record().substr(0, 900));
  const auto result =
      run_import({folder.file("o1.txt"), folder.file("odds.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            dos(sjis("ゾルテア: 2行目のO1ﾚｺｰﾄﾞに異常があります。\n")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("odds.txt")));
}

TEST(ImportCommand, NeverTouchesAnExistingOutputOrTakesOtherArguments) {
  TemporaryFolder folder;
  write_file(folder.file("o1.txt"), nakayama_record() + "\r\n");
  write_file(folder.file("odds.txt"), "keep\n");
  const auto exists =
      run_import({folder.file("o1.txt"), folder.file("odds.txt")});
  EXPECT_EQ(exists.status, 1);
  EXPECT_EQ(exists.errors,
            dos(sjis("ゾルテア: 指定された出力ﾌｧｲﾙは既に存在します。\n")));
  EXPECT_EQ(read_file(folder.file("odds.txt")), "keep\n");
  const auto wrong = run_import({folder.file("o1.txt")});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.errors, dos(sjis("ゾルテア: 指定ﾊﾟﾗﾒｰﾀが違います。\n")));
  const auto missing =
      run_import({folder.file("none.txt"), folder.file("new.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.errors.substr(0, 12), "KESTRAMO: \x8E\x77");
  EXPECT_FALSE(std::filesystem::exists(folder.file("new.txt")));
}

}  // namespace
}  // namespace zoltea
