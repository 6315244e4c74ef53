// kestramo-import --snapshot on real files: the bet-time odds are those
// announced at or before the cut-off, to the second and in Japan time,
// however the table writes its times; a rule that finds no race at all is
// an error that leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/o1_builder.h"
#include "support/odds_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::dos;
using testing::Horse;
using testing::read_file;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

// kestramo-import's result, its error stream after the family's banner.
testing::CommandResult run_import(const std::vector<std::string>& arguments) {
  testing::CommandOptions options;
  options.program = KESTRAMO_IMPORT_BINARY;
  testing::CommandResult result = testing::run_kestramo(arguments, options);
  const std::string banner = dos(sjis(testing::banner_utf8()));
  EXPECT_TRUE(result.errors.starts_with(banner));
  if (result.errors.starts_with(banner)) result.errors.erase(0, banner.size());
  return result;
}

// A race block as kestramo-import writes it (CR LF): horses 1.. in their
// columns, no bracket-quinella odds; a table's races have as many entered
// and running as it has rows.
std::string block(const std::string& header_utf8,
                  const std::vector<Horse>& horses,
                  const char* entered_and_running = nullptr) {
  const std::string count = " " + std::to_string(horses.size());
  const char* counted =
      entered_and_running != nullptr ? entered_and_running : count.c_str();
  std::string lines[10];
  for (std::string& line : lines) line.assign(78, ' ');
  for (const Horse& horse : horses) {
    char field[8];
    std::string& line = lines[(horse.number - 1) % 9];
    const std::size_t shift = horse.number > 9 ? 23 : 0;
    std::snprintf(field, sizeof field, "%2d", horse.number);
    testing::put_at(line, 34 + shift, field);
    std::snprintf(field, sizeof field, "%5.1f", horse.win_odds);
    testing::put_at(line, 37 + shift, field);
    std::snprintf(field, sizeof field, "%5.1f", horse.place_odds);
    testing::put_at(line, 50 + shift, field);
  }
  std::string text =
      sjis(header_utf8 + "\n") + testing::four_lines(counted, counted);
  for (const std::string& line : lines) text += line + "\n";
  return dos(text);
}

std::string summary(int races) {
  return dos(sjis("ゾルテア:  " + std::string(races < 10 ? "    " : "   ") +
                  std::to_string(races) + "レースを変換しました。\n"));
}

struct RuleRow {
  const char* rule;
  std::string odds;    // the whole odds file
  std::string errors;  // the error stream after the banner
};

// Runs every row on `input`, each into an output of its own, and compares
// the odds file, the error stream and the status; a failed run leaves no
// output.
void expect_rows(const TemporaryFolder& folder, const std::string& input,
                 const std::vector<RuleRow>& rows) {
  static int run = 0;
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.rule);
    const std::string output = folder.file("odds" + std::to_string(++run));
    const auto result =
        run_import({"--snapshot", row.rule, folder.file(input), output});
    EXPECT_EQ(result.errors, row.errors);
    if (row.odds.empty()) {
      EXPECT_EQ(result.status, 1);
      EXPECT_FALSE(std::filesystem::exists(output));
    } else {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(read_file(output), row.odds);
    }
  }
}

std::string no_race(const char* rule, int races) {
  return dos(sjis("ゾルテア: --snapshot " + std::string(rule) + ": " +
                  std::to_string(races) +
                  "ﾚｰｽのどれにも合うｵｯｽﾞがありません。\n"));
}

TEST(ImportSnapshotCommand,
     ATimeOfDayIsOnTheRacesDateAndTheCutOffMinuteCounts) {
  TemporaryFolder folder;
  write_file(folder.file("table.csv"),
             "date,racecourse,race_no,horse_no,win_odds,place_odds,time\n"
             "2024-05-02,東京,1,1,5.0,1.5,11:30\n"
             "2024-05-02,東京,1,2,3.0,1.2,11:30\n"
             "2024-05-02,東京,1,1,4.0,1.4,10:00\n"
             "2024-05-02,東京,1,2,3.5,1.3,10:00\n");
  const std::string at_ten =
      block("第 回東京 日  1R  2024/05/02  中間オッズ  発表 05/02 10:00",
            {{1, 4.0, 1.4}, {2, 3.5, 1.3}});
  const std::string at_half_past_eleven =
      block("第 回東京 日  1R  2024/05/02  中間オッズ  発表 05/02 11:30",
            {{1, 5.0, 1.5}, {2, 3.0, 1.2}});
  expect_rows(folder, "table.csv",
              {{"before=10:30", at_ten, summary(1)},
               {"before=05021030", at_ten, summary(1)},
               {"before=11:29", at_ten, summary(1)},
               {"before=11:30", at_half_past_eleven, summary(1)},
               {"last-interim", at_half_past_eleven, summary(1)},
               {"before=09:00", "", no_race("before=09:00", 1)},
               {"before=05011200", "", no_race("before=05011200", 1)}});
}

// Six snapshots of one race, their times with a zone and without, with
// seconds and without, and with a fraction of a second: each is where Japan
// time puts it, and a fraction makes it the next second, so 10:00:00.5 is
// after a cut-off at 10:00.
TEST(ImportSnapshotCommand, ZonesAreJapanTimeAndSecondsCount) {
  TemporaryFolder folder;
  std::string table =
      "date,racecourse,race_no,horse_no,win_odds,place_odds,announced\n";
  const char* times[] = {
      "2024-05-02T02:30:00Z",       // 11:30
      "2024-05-02T10:30:00+09:00",  // 10:30
      "2024-05-02T10:30:59",        // 10:30:59, Japan time
      "2024-05-01T23:30:00Z",       // 08:30
      "2024-05-01 21:00-04:30",     // 10:30, the same snapshot as the second
      "2024-05-02T10:00:00.5",      // half a second after 10:00
  };
  for (int at = 0; at < 6; ++at) {
    // Horse 1's win odds name the snapshot: 2.0, 3.0, 4.0, 5.0, and 7.0
    // for the sixth; the fifth time gives the second snapshot its horse 2.
    const int horse = at == 4 ? 2 : 1;
    const int name = at == 4 ? 1 : at;
    table += "2024-05-02,05,11," + std::to_string(horse) + "," +
             std::to_string(2 + name) + ".0,1.1," + times[at] + "\n";
  }
  write_file(folder.file("table.csv"), table);
  const auto snapshot = [](const char* time, std::vector<Horse> horses) {
    return block(
        std::string("第 回東京 日 11R  2024/05/02  中間オッズ  発表 ") + time,
        horses);
  };
  const std::string second =
      snapshot("05/02 10:30", {{1, 3.0, 1.1}, {2, 3.0, 1.1}});
  expect_rows(
      folder, "table.csv",
      {{"before=05020900", snapshot("05/02 08:30", {{1, 5.0, 1.1}}),
        summary(1)},
       {"before=10:00", snapshot("05/02 08:30", {{1, 5.0, 1.1}}), summary(1)},
       {"before=10:01", snapshot("05/02 10:00", {{1, 7.0, 1.1}}), summary(1)},
       {"before=10:30", second, summary(1)},
       {"before=10:31", snapshot("05/02 10:30", {{1, 4.0, 1.1}}), summary(1)},
       {"before=11:30", snapshot("05/02 11:30", {{1, 2.0, 1.1}}), summary(1)},
       {"before=08:29", "", no_race("before=08:29", 1)}});
}

TEST(ImportSnapshotCommand, ARaceWithoutADateTakesACutOffOfATimeOfDayOnly) {
  TemporaryFolder folder;
  write_file(folder.file("clock.csv"),
             "race_id,horse_no,win_odds,place_odds,time\n"
             "202405010101,1,4.0,1.4,10:00\n"
             "202405010101,1,5.0,1.5,11:30\n");
  write_file(folder.file("dated.csv"),
             "race_id,horse_no,win_odds,place_odds,time\n"
             "202405010101,1,4.0,1.4,10:00\n"
             "202405010101,1,5.0,1.5,2024-05-02T11:30\n");
  expect_rows(
      folder, "clock.csv",
      {{"before=10:30",
        block("第1回東京1日  1R  中間オッズ  発表 10:00", {{1, 4.0, 1.4}}),
        summary(1)},
       {"before=05021030", "",
        dos(sjis("ゾルテア: " + folder.file("clock.csv") +
                 ": 2行目のﾚｰｽには日付がなく、--snapshot "
                 "before=05021030の時刻と比べられません。\n"))}});
  expect_rows(folder, "dated.csv",
              {{"before=10:30", "",
                dos(sjis("ゾルテア: " + folder.file("dated.csv") +
                         ": 3行目のﾚｰｽには日付がなく、--snapshot "
                         "before=10:30の時刻と比べられません。\n"))}});
}

TEST(ImportSnapshotCommand, ARuleThatFindsNoRaceIsAnErrorAndLeavesNothing) {
  TemporaryFolder folder;
  testing::O1Spec final_odds, interim;
  final_odds.horses = interim.horses = testing::o1_entries({{2.0, 1.2}});
  interim.data_kind = '1';
  interim.announced = "12201030";
  interim.race_number = "12";
  write_file(folder.file("final.txt"), testing::o1_record(final_odds) + "\r\n" +
                                           testing::o1_record(final_odds) +
                                           "\r\n");
  write_file(folder.file("interim.txt"), testing::o1_record(interim) + "\r\n");
  write_file(folder.file("both.txt"),
             read_file(folder.file("final.txt")) +
                 read_file(folder.file("interim.txt")));
  write_file(folder.file("table.csv"),
             "date,racecourse,race_no,horse_no,win_odds,place_odds\n"
             "2024-05-02,05,1,1,2.0,1.2\n2024-05-02,05,2,1,2.0,1.2\n");
  for (const char* rule : {"last-interim", "before=10:30", "before=12201200"}) {
    expect_rows(folder, "final.txt", {{rule, "", no_race(rule, 1)}});
    expect_rows(folder, "table.csv", {{rule, "", no_race(rule, 2)}});
  }
  expect_rows(folder, "interim.txt", {{"final", "", no_race("final", 1)}});
  // Some races passed over: the summary says how many.
  expect_rows(
      folder, "both.txt",
      {{"last-interim",
        block("第5回中山8日 12R  2026/12/20  中間オッズ  発表 12/20 10:30",
              {{1, 2.0, 1.2}}, "10"),
        summary(1) +
            dos(sjis("ゾルテア:      1レースは--snapshotに合うｵｯｽﾞがないため"
                     "除きました。\n"))}});
}

}  // namespace
}  // namespace zoltea
