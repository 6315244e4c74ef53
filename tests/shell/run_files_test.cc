// The inputs of one kind that a command line names: a folder among them read
// as the files of that kind in it, in the order of their names.
#include "shell/run_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sjis.h"
#include "support/command_runner.h"
#include "support/nakayama_race.h"

namespace zoltea {
namespace {

using testing::TemporaryFolder;
using testing::write_file;

TEST(InputsOfKind, AFolderIsItsFilesOfTheKindInNameOrder) {
  TemporaryFolder folder;
  std::filesystem::create_directories(
      testing::utf8_path(folder.file("hr/sub")));
  // Written out of name order, so that the folder's own order is no help.
  for (const char* name : {"hr/c.txt", "hr/a.txt", "hr/b.txt", "hr/sub/d.txt"})
    write_file(folder.file(name), testing::nakayama_hr_line());
  write_file(folder.file("hr/0-readme.txt"), "the season's HR files\n");
  write_file(folder.file("hr/empty.txt"), "");
  write_file(folder.file("one.txt"), testing::nakayama_hr_line());
  const std::string hr = folder.file("hr"), one = folder.file("one.txt");
  RunFiles files(true);
  std::vector<std::string> inputs;
  for (const std::string& given : {hr, hr + "/"}) {
    const char* const paths[] = {one.c_str(), given.c_str(), "-"};
    ASSERT_TRUE(
        files.inputs_of_kind(paths, FileKind::hr_records, inputs).is_ok());
    EXPECT_EQ(inputs,
              (std::vector<std::string>{one, hr + "/a.txt", hr + "/b.txt",
                                        hr + "/c.txt", "-"}))
        << given;
  }
}

TEST(InputsOfKind, AFolderWithoutOneIsNamed) {
  TemporaryFolder folder;
  std::filesystem::create_directories(testing::utf8_path(folder.file("o1")));
  write_file(folder.file("o1/a.txt"), "not an HR file\n");
  const std::string o1 = folder.file("o1");
  const char* const paths[] = {o1.c_str()};
  std::vector<std::string> inputs;
  const Status status =
      RunFiles(true).inputs_of_kind(paths, FileKind::hr_records, inputs);
  EXPECT_EQ(status.message(),
            testing::sjis("ﾌｫﾙﾀﾞにJV-DataのHRﾚｺｰﾄﾞ(払戻)のﾌｧｲﾙがありません。"));
  EXPECT_EQ(status.subject(), o1);
}

}  // namespace
}  // namespace zoltea
