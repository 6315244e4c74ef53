// The real kestramo binary on real files: exit status, error stream, report
// file and standard output, compared byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using std::filesystem::perms;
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

// The given bits replace all the old ones, since std::filesystem::permissions replaces by default,
// so a caller must list every bit it wants to keep. A failure throws and so ends the calling test.
void set_permissions(const std::string& path, perms permissions) {
  std::filesystem::permissions(testing::utf8_path(path), permissions);
}

// The error number this platform gives for opening `path` to read.
int error_opening(const std::string& path) {
  // Asking the platform here instead of naming a constant lets one expectation serve for cases
  // whose number may differ between systems, such as opening a folder.
  return open_for_reading(path.c_str()).error;
}

// Expected strings are kept in UTF-8 with bare newlines and turned into the program's bytes here:
// first Shift_JIS, then CRLF line ends.
std::string text(std::string_view utf8) { return dos(sjis(utf8)); }

std::string failure(std::string_view message_utf8) {
  // A failure without a system error: the banner comes first on the error stream, then one line
  // that opens with ゾルテア. Failures that carry an error number open with KESTRAMO and are built by
  // failure_with_errno.
  return text(banner_utf8() + "ゾルテア: " + std::string(message_utf8) + "\n");
}

// Only the Japanese parts go through sjis(). The system's own error text is appended as error_text
// gives it, and because this tail does not pass through dos(), its CRLF is written out by hand.
std::string failure_with_errno(std::string_view message_utf8, int error) {
  return text(banner_utf8()) + sjis("KESTRAMO: ") + sjis(message_utf8) + " (" +
         std::to_string(error) + "; " + error_text(error) + ")\r\n";
}

std::vector<std::string> entries(const TemporaryFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    // In C++20 u8string() holds char8_t, which does not convert to std::string, so the bytes are
    // copied through iterators. The names stay UTF-8 and compare equal to the literals in the
    // tests.
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  // Directory iteration has no specified order. Sorting by bytes gives a fixed one, so expected
  // lists must be in byte order too: オッズ.txt comes before レポート.txt.
  std::sort(names.begin(), names.end());
  return names;
}

// race_block's result is joined to text already in Shift_JIS, so only the title line is converted
// here, and dos() then sets the line ends of the whole. Tests compare the odds file with this
// string after a run to prove that it was left alone.
const std::string NAKAYAMA_ODDS =
    dos(sjis("オッズ\n") + race_block("第3回中山8日 11R", nakayama_eleventh()));

TEST(Command, NakayamaRaceEndToEnd) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  const auto result =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
  // The error stream shows the banner, the header of the race and the closing summary with its
  // count. The report holds the banner and the section but no summary.
  EXPECT_EQ(result.errors,
            text(banner_utf8() + "第3回中山8日 11R\n" + summary_utf8(1)));
  EXPECT_EQ(read_file(folder.file("report.txt")),
            text(banner_utf8() + nakayama_section_utf8()));
}

TEST(Command, JapaneseFileNames) {
  TemporaryFolder folder;
  // Names on the command line are UTF-8 while the contents of the files are Shift_JIS, so the two
  // conversions must not be mixed.
  write_file(folder.file("オッズ.txt"), NAKAYAMA_ODDS);
  const auto result =
      run_kestramo({folder.file("オッズ.txt"), folder.file("レポート.txt")});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(read_file(folder.file("レポート.txt")),
            text(banner_utf8() + nakayama_section_utf8()));
  // Listing the folder also catches a report written under a garbled name, which reading the
  // expected name alone would not explain.
  EXPECT_EQ(entries(folder),
            (std::vector<std::string>{"オッズ.txt", "レポート.txt"}));
}

TEST(Command, EmptyOddsFileGivesTheBannerAlone) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), "");
  const auto result =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(result.status, 0);
  // An empty input is a success: the summary counts 0 races and the report is still created,
  // holding the banner.
  EXPECT_EQ(result.errors, text(banner_utf8() + summary_utf8(0)));
  EXPECT_EQ(read_file(folder.file("report.txt")), text(banner_utf8()));
}

TEST(Command, WrongNumberOfArguments) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  // None, one and three arguments surround the accepted count of two. The odds file exists in each
  // case, so the refusal can come only from the count.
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
    // Neither report.txt nor more.txt may appear: the count is refused before an output is
    // created.
    EXPECT_EQ(entries(folder), std::vector<std::string>{"odds.txt"});
  }
}

TEST(Command, OddsFileThatCannotBeOpened) {
  TemporaryFolder folder;
  std::filesystem::create_directory(testing::utf8_path(folder.file("folder")));
  // Three ways to fail: the file is missing, the path is a folder, and the parent folder is
  // missing.
  const std::string paths[] = {folder.file("missing.txt"),
                               folder.file("folder"),
                               folder.file("none/odds.txt")};
  // The loop takes its expected numbers from error_opening, so this check ties that helper to a
  // known constant. Without it, a helper that gave a wrong number would be noticed only through
  // the program's output.
  EXPECT_EQ(error_opening(folder.file("missing.txt")), ENOENT);
  for (const std::string& path : paths) {
    const auto result = run_kestramo({path, folder.file("report.txt")});
    EXPECT_EQ(result.status, 1) << path;
    // The message is the same for all three paths, even for the folder that does exist; only the
    // number and text in parentheses tell the causes apart.
    EXPECT_EQ(result.errors,
              failure_with_errno("指定されたｵｯｽﾞﾌｧｲﾙは存在しません。",
                                 error_opening(path)))
        << path;
    // A run that cannot open its input must not leave a report behind, because an existing report
    // would make the next run refuse its output path.
    EXPECT_FALSE(
        std::filesystem::exists(testing::utf8_path(folder.file("report.txt"))))
        << path;
  }
}

TEST(Command, NeverTouchesAnythingAtTheReportPath) {
  TemporaryFolder folder;
  const std::string odds = folder.file("odds.txt");
  write_file(odds, NAKAYAMA_ODDS);
  write_file(folder.file("existing.txt"), "keep me\n");
  write_file(folder.file("unreadable.txt"), "keep me too\n");
  // A file without any permission still counts as existing. The run must answer with the "already
  // exists" message and not with a permission error.
  set_permissions(folder.file("unreadable.txt"), perms::none);
  std::filesystem::create_directory(testing::utf8_path(folder.file("folder")));
  // The last name is the odds file itself, so input and output are the same path. It must be
  // refused before anything truncates it; the comparison after the loop proves that it was.
  std::vector<std::string> names = {"existing.txt", "unreadable.txt", "folder",
                                    "odds.txt"};
  std::error_code
      no_links;  // a platform may refuse symbolic links to this user
  // The link's target does not exist. Opening the link for writing in the ordinary way would
  // create nowhere.txt, which is why that name is checked after the loop. The error_code overload
  // reports a refusal without throwing.
  std::filesystem::create_symlink(
      testing::utf8_path(folder.file("nowhere.txt")),
      testing::utf8_path(folder.file("dangling")), no_links);
  if (!no_links) {
    // This runs only once the first link has worked, so the throwing overload will do.
    std::filesystem::create_symlink(
        testing::utf8_path(folder.file("existing.txt")),
        testing::utf8_path(folder.file("link")));
    names.insert(names.end(), {"dangling", "link"});
  }
  for (const std::string& name : names) {
    const auto result = run_kestramo({odds, folder.file(name)});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_EQ(result.errors, failure("指定された出力ﾌｧｲﾙは既に存在します。"))
        << name;
  }
  // The file must be readable again before its contents can be compared, at least when the tests
  // do not run as root.
  set_permissions(folder.file("unreadable.txt"),
                  perms::owner_read | perms::owner_write);
  EXPECT_EQ(read_file(folder.file("existing.txt")), "keep me\n");
  EXPECT_EQ(read_file(folder.file("unreadable.txt")), "keep me too\n");
  EXPECT_EQ(read_file(odds), NAKAYAMA_ODDS);
  // Had the program followed the dangling link, the link's target would now exist.
  EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere.txt")));
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("folder")));
}

TEST(Command, ReportThatCannotBeCreated) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  // The odds file is good, so the run gets as far as opening the report, and the missing parent
  // folder gives ENOENT. The failure must not create that folder either.
  const auto result = run_kestramo(
      {folder.file("odds.txt"), folder.file("no-such-folder/report.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(
      result.errors,
      failure_with_errno("出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。", ENOENT));
  EXPECT_EQ(entries(folder), std::vector<std::string>{"odds.txt"});
}

TEST(Command, PermissionsOfAnOrdinaryUserApply) {
  if (!child_limits_supported())
    GTEST_SKIP() << "no ordinary user to run as here";
  TemporaryFolder folder;
  const perms everyone_reads = perms::owner_all | perms::group_read |
                               perms::group_exec | perms::others_read |
                               perms::others_exec;
  // Group and others need the execute bit to pass through the folder and the read bit to list it.
  // Without them each path inside would fail for the ordinary user, and the tests below would see
  // EACCES for the wrong reason.
  std::filesystem::permissions(folder.path(), everyone_reads);
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS);
  write_file(folder.file("secret.txt"), NAKAYAMA_ODDS);
  set_permissions(folder.file("odds.txt"),
                  perms::owner_read | perms::owner_write | perms::group_read |
                      perms::others_read);
  set_permissions(folder.file("secret.txt"), perms::none);
  std::filesystem::create_directory(folder.file("locked"));
  // Taking the owner's write bit from 0755 leaves 0555: the folder can be entered and listed, but
  // nothing can be created in it.
  set_permissions(folder.file("locked"), everyone_reads & ~perms::owner_write);
  // A copy of the binary that the ordinary user can surely reach.
  testing::CommandOptions ordinary_user;
  // Root passes over permission bits, so as root the unreadable file would open and the locked
  // folder would accept a report.
  ordinary_user.without_root = true;
  ordinary_user.program = folder.file("kestramo");
  std::filesystem::copy_file(KESTRAMO_BINARY, ordinary_user.program);
  set_permissions(ordinary_user.program, everyone_reads);

  const auto unreadable = run_kestramo(
      {folder.file("secret.txt"), folder.file("report.txt")}, ordinary_user);
  EXPECT_EQ(unreadable.status, 1);
  // The message is the one for the odds file, so a refused input is reported before any trouble
  // with the report.
  EXPECT_EQ(unreadable.errors,
            failure_with_errno("指定されたｵｯｽﾞﾌｧｲﾙは存在しません。", EACCES));

  // This time the odds file is readable by everyone (0644), so the run reaches the report and
  // fails on the locked folder instead.
  const auto locked =
      run_kestramo({folder.file("odds.txt"), folder.file("locked/report.txt")},
                   ordinary_user);
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(
      locked.errors,
      failure_with_errno("出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。", EACCES));

  // The full list shows that neither run left a report.txt. It must be taken in byte order, as
  // entries() sorts.
  EXPECT_EQ(entries(folder),
            (std::vector<std::string>{"kestramo", "locked", "odds.txt",
                                      "secret.txt"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("locked")));
  // The owner's access is given back so that the file can be read and compared.
  set_permissions(folder.file("secret.txt"),
                  perms::owner_read | perms::owner_write);
  EXPECT_EQ(read_file(folder.file("secret.txt")), NAKAYAMA_ODDS);
}

TEST(Command, FailedWriteEndsWithTheWriteMessageAndKeepsCompleteSections) {
  if (!child_limits_supported()) GTEST_SKIP() << "no file size limit here";
  TemporaryFolder folder;
  // The same race twice: the first section fits under the limit and the second is the one that
  // crosses it.
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS + NAKAYAMA_ODDS);
  const std::string one_section = text(banner_utf8() + nakayama_section_utf8());
  testing::CommandOptions limited;
  // The 500 spare bytes leave room for a part of the second section but not for all of it, so a
  // torn section would show in the report.
  limited.file_size_limit = static_cast<long long>(one_section.size()) + 500;
  const auto result = run_kestramo(
      {folder.file("odds.txt"), folder.file("report.txt")}, limited);
  EXPECT_EQ(result.status, 1);
  // Both headers are on the error stream, so the second race had been taken up when its write
  // failed. The message stands where the summary would have been.
  EXPECT_EQ(result.errors,
            text(banner_utf8() + "第3回中山8日 11R\n第3回中山8日 11R\n") +
                sjis("KESTRAMO: 出力ﾌｧｲﾙ書込み処理が異常終了しました。 (") +
                std::to_string(EFBIG) + "; " + error_text(EFBIG) + ")\r\n");
  // The report ends exactly after the first section; nothing of the second may remain, although
  // some of it would have fitted.
  EXPECT_EQ(read_file(folder.file("report.txt")), one_section);
}

TEST(Command, FailedReadOfTheOddsFile) {
  // Reading a process's own memory at offset 0 fails with EIO.
  if (!child_limits_supported() || !std::filesystem::exists("/proc/self/mem")) {
    GTEST_SKIP() << "no /proc here";
  }
  TemporaryFolder folder;
  // The path opens without trouble and only the read fails, so this reaches the message for
  // reading and not the one for opening.
  const auto result =
      run_kestramo({"/proc/self/mem", folder.file("report.txt")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors,
            failure_with_errno("ｵｯｽﾞﾌｧｲﾙ読込み処理が異常終了しました。", EIO));
  // The report already exists with its banner when the read fails, and it is kept.
  EXPECT_EQ(read_file(folder.file("report.txt")), text(banner_utf8()));
}

TEST(Command, StructureFailureOnTheRealBinary) {
  TemporaryFolder folder;
  // The input ends right after the second race's header, with no line end and no horses.
  write_file(folder.file("odds.txt"), NAKAYAMA_ODDS + sjis("第3回中山8日 12R"));
  const auto result =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  EXPECT_EQ(result.status, 1);
  // The header is echoed as it was read. It had no line end, so the message follows on the same
  // line, straight after 12R.
  EXPECT_EQ(result.errors,
            text(banner_utf8() + "第3回中山8日 11R\n第3回中山8日 12Rゾルテア: "
                                 "ｵｯｽﾞﾌｧｲﾙの構造に異常があります。\n"));
  // The race finished before the failure stays in the report, so a status of 1 does not mean an
  // empty report.
  EXPECT_EQ(read_file(folder.file("report.txt")),
            text(banner_utf8() + nakayama_section_utf8()));
}

TEST(Command, SampleOddsFileRuns) {
  TemporaryFolder folder;
  const auto result =
      run_kestramo({SAMPLE_ODDS_FILE, folder.file("report.txt")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
  // Only the first 300 bytes are compared, so the sample must begin with the Nakayama race but may
  // go on with others. The cut counts bytes and may split a character, which does no harm as both
  // sides are cut alike.
  EXPECT_EQ(read_file(folder.file("report.txt")).substr(0, 300),
            text(banner_utf8() + nakayama_section_utf8()).substr(0, 300));
}

}  // namespace
}  // namespace zoltea

namespace zoltea {
namespace {

using testing::numbered;

// Runs the binary on `odds` and returns the report; the run must succeed.
std::string report_for(const std::string& odds, std::string* errors = nullptr) {
  TemporaryFolder folder;
  write_file(folder.file("odds.txt"), odds);
  const auto result =
      run_kestramo({folder.file("odds.txt"), folder.file("report.txt")});
  // These are EXPECT and not ASSERT because gtest's fatal checks need a function that returns
  // void. A failed run is recorded and the function goes on to read the report.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
  if (errors) *errors = result.errors;
  return read_file(folder.file("report.txt"));
}

TEST(Report, TwoReportedRacesInARowAndAFailedOneBetween) {
  const std::string race = race_block("第3回中山8日 11R", nakayama_eleventh());
  // The race that is not reported must leave no trace between its neighbours, and the second copy
  // must come out the same as the first, so nothing may carry over from one race to the next.
  EXPECT_EQ(
      report_for(
          dos(race + testing::never_reported_race("第1回東京1日 1R") + race)),
      text(banner_utf8() + nakayama_section_utf8() + nakayama_section_utf8()));
}

TEST(Report, NoRacePassesLeavesTheBannerAlone) {
  std::string errors;
  // This call also fills `errors`, so it must stand before the check below.
  EXPECT_EQ(
      report_for(dos(testing::never_reported_race("第1回東京1日 1R")), &errors),
      text(banner_utf8()));
  // The summary counts 1 although the report holds no section: it counts the races read, not the
  // races reported.
  EXPECT_EQ(errors,
            text(banner_utf8() + "第1回東京1日 1R\n" + summary_utf8(1)));
}

TEST(Report, LabelDependsOnTheFieldSize) {
  // Eight runners: horse 8 is ◎ with partner 7 in the first pass.
  const auto field = [](int runners) {
    std::vector<std::pair<double, double>> odds;
    // Makes all horses but the last. For eight runners, horse 1 gets 4.0 and 2.0, horse 3 gets 6.0
    // and 3.0, horse 4 jumps to 14.0 and 3.5, and horse 7 gets 17.0 and 5.0.
    for (int n = 1; n < runners; ++n)
      odds.push_back({n < 4 ? 3.0 + n : 10.0 + n, 1.5 + n * 0.5});
    // The last horse has the lowest place odds, 1.4, but is only fourth by win odds, behind 4.0,
    // 5.0 and 6.0. That gap holds for eight and for nine runners, so the field size is what
    // changes the label.
    odds.push_back({12.0, 1.4});
    return numbered(odds);
  };
  const std::string eight = report_for(race_block("第1回東京1日 1R", field(8)));
  const std::string nine = report_for(race_block("第1回東京1日 2R", field(9)));
  // The label changes between eight and nine runners: 枠連 up to here, 馬連 from nine. Each report is
  // also searched for the other label, which must be absent.
  EXPECT_NE(eight.find(sjis("\r\n【枠連】  ")), std::string::npos) << eight;
  EXPECT_EQ(eight.find(sjis("【馬連】")), std::string::npos);
  EXPECT_NE(nine.find(sjis("\r\n【馬連】  ")), std::string::npos) << nine;
  EXPECT_EQ(nine.find(sjis("【枠連】")), std::string::npos);
}

TEST(Report, RaceOfTwoRunnersThatPasses) {
  // The smallest field shown here, with the shares easy to check by hand. For win odds, 1/1.5 and
  // 1/2.2 sum to 1.1212, which gives 59.5 and 40.5 percent; for place odds, 1/1.1 and 1/1.2 sum to
  // 1.7424, which gives 52.2 and 47.8.
  const std::string report = report_for(
      race_block("第1回東京1日 1R", numbered({{1.5, 1.1}, {2.2, 1.2}})));
  const std::string rule = std::string(79, '=') + "\n";
  // With two horses the third place in the list has no horse and is printed as 00, and the pairs
  // below it begin with 00 as well.
  EXPECT_EQ(
      report,
      text(banner_utf8() + "\n第1回東京1日 1R\n" + rule +
           "枠番  馬番  単勝オッズ  複勝オッズ  単勝得票率  複勝得票率\n" +
           rule +
           "  1     1       1.5         1.1        59.5        52.2      ○\n"
           "  2     2       2.2         1.2        40.5        47.8      ◎\n" +
           rule + "【単勝指数】   89.5 【複勝指数】    4.7\n" + rule +
           "【単勝・複勝】 02番  01番  00番\n"
           "          00 - 01\n"
           "          00 - 02\n" +
           rule));
}

TEST(Report, HeaderWithPercentSignsIsWrittenAsIs) {
  // The header is data from the input. If it were used as a printf format, these sequences would
  // be expanded or would read arguments that do not exist.
  const std::string header = "第3回中山8日 11R %s%d%n%%";
  std::string errors;
  const std::string report =
      report_for(dos(race_block(header, nakayama_eleventh())), &errors);
  std::string expected = text(banner_utf8() + nakayama_section_utf8());
  const std::string plain = sjis("第3回中山8日 11R");
  // The section is the standard one but for its header, so swapping that one string in the
  // Shift_JIS bytes gives the whole expectation.
  expected.replace(expected.find(plain), plain.size(), sjis(header));
  EXPECT_EQ(report, expected);
  EXPECT_EQ(errors, text(banner_utf8() + header + "\n" + summary_utf8(1)));
}

TEST(Report, HeaderOf255BytesRunsIntoTheRuleLine) {
  // The header's newline is read as the block's first line.
  const std::string prefix = sjis("第3回中山8日 11R ");
  // The length counts Shift_JIS bytes, not characters: the prefix takes 17, so 238 times x fills
  // the header up to 255.
  const std::string header = prefix + std::string(255 - prefix.size(), 'x');
  std::string block = race_block("第3回中山8日 11R", nakayama_eleventh());
  // Replaces the text before the first newline and keeps the newline itself.
  block.replace(0, block.find('\n'), header);
  // Removes the block's second line with its newline, because the header's leftover newline is
  // read in its place and the lines after it must stay in step. In "H\nabc\nrest" the newlines are
  // at 1 and 5, so four characters from 2 on go, and "H\nrest" remains.
  block.erase(block.find('\n') + 1,
              block.find('\n', block.find('\n') + 1) - block.find('\n'));
  std::string errors;
  const std::string report = report_for(dos(block), &errors);
  std::string expected = text(banner_utf8() + nakayama_section_utf8());
  // The CRLF is part of what is replaced, so the expected header has no line end and the rule line
  // follows it directly.
  const std::string plain = sjis("第3回中山8日 11R") + "\r\n";
  expected.replace(expected.find(plain), plain.size(), header);
  EXPECT_EQ(report, expected);
  // The error stream lacks the line end as well: the summary begins right after the header's last
  // x.
  EXPECT_EQ(errors, text(banner_utf8()) + header + text(summary_utf8(1)));
}

}  // namespace
}  // namespace zoltea
