// --replace as the shell does it over platform/file_replacement.h, on real
// files in a temporary folder: a new output written beside an old one of its
// kind takes its place at the commit, a file of another kind is refused and
// left alone, and a rename that fails after the first puts every name back.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/run_files.h"
#include "support/command_runner.h"
#include "support/sjis.h"
#include "text/output_kinds.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// Every file of the folder and its subfolders, by its path in the folder,
// with what it holds; a folder by its path and "/", holding nothing.
std::map<std::string, std::string> snapshot(const TemporaryFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(folder.path())) {
    const std::u8string name =
        entry.path().lexically_relative(folder.path()).generic_u8string();
    const std::string path(name.begin(), name.end());
    if (entry.is_directory()) {
      files[path + "/"] = "";
    } else {
      const std::u8string full = entry.path().u8string();
      files[path] = read_file(std::string(full.begin(), full.end()));
    }
  }
  return files;
}

const std::string OLD_BETS = std::string(BETS_CSV_HEADER) + "the old bets\n";
const std::string OLD_SWEEP = std::string(SWEEP_CSV_HEAD) + ",the old sweep\n";

// A run that names its files (every program but kestramo) with --replace,
// its paths taken.
struct ReplacingRun {
  RunFiles files;

  explicit ReplacingRun(const std::vector<std::string>& outputs,
                        bool names_files = true)
      : files(names_files) {
    RunPaths paths;
    for (const std::string& output : outputs)
      paths.outputs.push_back(output.c_str());
    paths.replace = true;
    EXPECT_TRUE(files.take_paths(paths).is_ok());
  }

  // Creates the output at `path` and writes `bytes` to it.
  Status write(const std::string& path, FileKind kind,
               const std::string& bytes) {
    ByteSink* sink = nullptr;
    const Status created =
        files.create_output(path.c_str(), kind, OnFailure::remove, sink);
    if (!created.is_ok()) return created;
    EXPECT_EQ(sink->write_all(bytes.data(), bytes.size()), 0);
    sink->commit();
    return Status::ok();
  }
};

TEST(OutputReplacement, NewOutputsTakeThePlacesOfOldOnesOfTheirKinds) {
  TemporaryFolder folder;
  const std::string bets = folder.file("bets.csv");
  const std::string sweep = folder.file("sweep.csv");
  const std::string fresh = folder.file("fresh.txt");
  write_file(bets, OLD_BETS);
  write_file(sweep, OLD_SWEEP);
  const std::string new_bets = std::string(BETS_CSV_HEADER) + "new\n";
  const std::string new_sweep = std::string(SWEEP_CSV_HEAD) + ",new\n";
  {
    ReplacingRun run({bets, sweep, fresh});
    ASSERT_TRUE(run.write(bets, FileKind::bets_csv, new_bets).is_ok());
    ASSERT_TRUE(run.write(sweep, FileKind::sweep_csv, new_sweep).is_ok());
    ASSERT_TRUE(run.write(fresh, FileKind::backtest_text, "text").is_ok());
    // Until the commit the old outputs stand as they were, the new ones
    // beside them.
    const auto before = snapshot(folder);
    EXPECT_EQ(before.size(), 5u);
    EXPECT_EQ(before.at("bets.csv"), OLD_BETS);
    EXPECT_EQ(before.at("sweep.csv"), OLD_SWEEP);
    std::vector<Status> notices;
    const Status committed = run.files.commit_outputs(notices);
    EXPECT_TRUE(committed.is_ok()) << committed.message();
    EXPECT_TRUE(notices.empty());
  }
  EXPECT_EQ(snapshot(folder),
            (std::map<std::string, std::string>{{"bets.csv", new_bets},
                                                {"fresh.txt", "text"},
                                                {"sweep.csv", new_sweep}}));
}

// What stands at the path is left as it is, and nothing is made beside it.
TEST(OutputReplacement, AFileOfAnotherKindOrAFolderIsRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    std::string there;  // a file's bytes; empty: a folder
    bool names_files;
    std::string message;  // UTF-8
  } const cases[] = {
      {"a sweep's CSV for a backtest's", OLD_SWEEP, true,
       "--replaceで置き換えられるのはkestramo-backtestの買い目のCSVだけです。"
       "kestramo-sweepのCSVのようです。"},
      {"a file of no kind", "notes\n", true,
       "--replaceで置き換えられるのはkestramo-backtestの買い目のCSVだけです。"
       "どの出力でもないﾌｧｲﾙのようです。"},
      {"a folder", "", true, "指定された出力ﾌｧｲﾙは既に存在します。"},
      {"another kind where the run names no files", OLD_SWEEP, false,
       "指定された出力ﾌｧｲﾙは既に存在します。"},
  };
  for (const Case& each : cases) {
    TemporaryFolder folder;
    const std::string path = folder.file("out.csv");
    if (each.there.empty()) {
      std::filesystem::create_directory(folder.path() / "out.csv");
    } else {
      write_file(path, each.there);
    }
    const auto before = snapshot(folder);
    ReplacingRun run({path}, each.names_files);
    const Status refused = run.write(path, FileKind::bets_csv, OLD_BETS);
    EXPECT_EQ(refused.message(), sjis(each.message)) << each.name;
    EXPECT_EQ(refused.subject(), each.names_files ? path : "") << each.name;
    EXPECT_FALSE(run.files.remove_failed_outputs());
    EXPECT_EQ(snapshot(folder), before) << each.name;
  }
}

// The second output's old one cannot be put aside (something stands at its
// aside name): the first, already in its place, goes back beside, its old
// output back to its path, and the failed run's new outputs are removed.
TEST(OutputReplacement, ARenameThatFailsAfterTheFirstPutsEveryNameBack) {
  TemporaryFolder folder;
  // Sorted, a.csv is put in place first.
  const std::string first = folder.file("a.csv");
  const std::string second = folder.file("b.csv");
  write_file(first, OLD_BETS);
  write_file(second, OLD_BETS + "the second\n");
  std::filesystem::create_directory(folder.path() / ".b.csv.old");
  write_file(folder.file(".b.csv.old/in it"), "not the run's");
  const auto before = snapshot(folder);
  ReplacingRun run({second, first});
  const std::string new_bets = std::string(BETS_CSV_HEADER) + "new\n";
  ASSERT_TRUE(run.write(second, FileKind::bets_csv, new_bets).is_ok());
  ASSERT_TRUE(run.write(first, FileKind::bets_csv, new_bets).is_ok());
  std::vector<Status> notices;
  const Status failed = run.files.commit_outputs(notices);
  EXPECT_EQ(failed.form(), Status::Form::with_errno);
  EXPECT_EQ(failed.message(), sjis("出力ﾌｧｲﾙ置換え処理が異常終了しました。"));
  EXPECT_EQ(failed.error(), EEXIST);
  EXPECT_EQ(failed.subject(), second);
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(run.files.remove_failed_outputs());
  EXPECT_EQ(snapshot(folder), before);
}

}  // namespace
}  // namespace zoltea
