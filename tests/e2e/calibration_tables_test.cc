// kestramo-backtest's calibration tables on real files: two races made by
// hand, their CSV and their text byte for byte, the CSV created new as the
// others are; and, as statistics on generated seasons whose truth is known,
// no Z far from 0 when the finish follows the market (--fair), and a Z of
// the strongest horses' bands well above 0 when favourites win more often
// than their shares say (--favourites).
#include "settlement/calibration_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/expected_report.h"
#include "support/hr_builder.h"
#include "support/report_builder.h"
#include "support/season_files.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::csv_rows;
using testing::dos;
using testing::files_in;
using testing::read_file;
using testing::run_program;
using testing::sjis;
using testing::TemporaryFolder;
using testing::write_file;

testing::ReportSectionSpec section(const std::string& race,
                                   const std::vector<double>& shares,
                                   const int (&picks)[3]) {
  testing::ReportSectionSpec made;
  made.header = "第5回中山8日 " + race + "R  2026/12/20  確定オッズ";
  made.rows = testing::field_rows(static_cast<int>(shares.size()));
  for (std::size_t at = 0; at < shares.size(); ++at)
    made.rows[at].win_share = shares[at];
  for (int pick = 0; pick < 3; ++pick) made.picks[pick] = picks[pick];
  return made;
}

// 11R: eight starters, ◎ 2 (20.0) ○ 4 (10.0) ▲ 6 (6.0); 2 wins, 2 1 6
// place. 12R: horse 7 scratched (0.0, refunded), six starters pay two
// places, ◎ 3 (16.0) ○ 6 (4.0) ▲ 1 (42.0); 1 wins, 1 3 place.
void write_inputs(const TemporaryFolder& folder) {
  write_file(folder.file("report.txt"),
             testing::report_of(
                 {section("11", {30, 20, 15, 10, 10, 6, 5, 4}, {2, 4, 6}),
                  section("12", {42, 24, 16, 9, 5, 4, 0}, {3, 6, 1})}));
  testing::HrSpec eleven;
  eleven.starters = "08";
  eleven.win = {{"02", 400}};
  eleven.place = {{"02", 150}, {"01", 120}, {"06", 380}};
  testing::HrSpec twelve;
  twelve.race_number = "12";
  twelve.starters = "06";
  twelve.refunded_horses = {7};
  twelve.win = {{"01", 190}};
  twelve.place = {{"01", 110}, {"03", 210}};
  write_file(folder.file("hr.txt"), testing::hr_record(eleven) + "\r\n" +
                                        testing::hr_record(twelve) + "\r\n");
}

// The p of each bet, worked out apart from the programs: a win bet's share
// over the field's, a place bet's Harville chance of the first three (11R)
// or two (12R). 11R: ◎ 0.2 and 0.58016, ○ 0.1 and 0.33941, ▲ 0.06 and
// 0.21424; 12R, over the six starters: ◎ 0.16 and 0.35730, ○ 0.04 and
// 0.09528, ▲ 0.42 and 0.71378. The bands take a win and a place bet on
// every starter of both races, with the chances worked out the same way. A
// row's Z is its hits less the sum of its p, over the root of the sum of
// p (1 - p).
const char* const EXPECTED_CSV =
    "table,group,bet_type,bets,implied_hits,hits,z\r\n"
    "mark,◎,win,2,0.4,1,1.18\r\n"
    "mark,◎,place,2,0.9,2,1.54\r\n"
    "mark,○,win,2,0.1,0,-0.39\r\n"
    "mark,○,place,2,0.4,0,-0.78\r\n"
    "mark,▲,win,2,0.5,1,0.95\r\n"
    "mark,▲,place,2,0.9,2,1.76\r\n"
    "win_share,0-5,win,2,0.1,0,-0.29\r\n"
    "win_share,0-5,place,2,0.2,0,-0.53\r\n"
    "win_share,5-10,win,4,0.3,0,-0.52\r\n"
    "win_share,5-10,place,4,0.7,1,0.36\r\n"
    "win_share,10-20,win,4,0.5,0,-0.77\r\n"
    "win_share,10-20,place,4,1.5,1,-0.53\r\n"
    "win_share,20-40,win,3,0.7,1,0.35\r\n"
    "win_share,20-40,place,3,1.8,2,0.23\r\n"
    "win_share,40-,win,1,0.4,1,1.18\r\n"
    "win_share,40-,place,1,0.7,1,0.63\r\n";

TEST(CalibrationTables, TheCsvAndTheTextOfTwoRacesByteForByte) {
  TemporaryFolder folder;
  write_inputs(folder);
  const auto settled =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--calibration-csv", folder.file("calibration.csv"),
                   folder.file("report.txt"), folder.file("hr.txt"),
                   folder.file("backtest.txt")});
  EXPECT_EQ(settled.status, 0);
  EXPECT_EQ(settled.output, "");
  EXPECT_EQ(settled.errors,
            dos(sjis(testing::banner_utf8() +
                     "ゾルテア:      2レースを精算しました。\n")));
  EXPECT_EQ(read_file(folder.file("calibration.csv")), EXPECTED_CSV);

  const std::string rule = std::string(79, '=') + "\n";
  const std::string headings =
      "区分        券種    点数    期待的中    的中       Z\n";
  const std::string text =
      "\n" + rule + "【印別の較正】\n" + headings + rule +
      "◎          単勝       2         0.4       1    1.18\n"
      "◎          複勝       2         0.9       2    1.54\n"
      "○          単勝       2         0.1       0   -0.39\n"
      "○          複勝       2         0.4       0   -0.78\n"
      "▲          単勝       2         0.5       1    0.95\n"
      "▲          複勝       2         0.9       2    1.76\n" +
      rule + "\n" + rule + "【単勝率別の較正】\n" + headings + rule +
      "0-5         単勝       2         0.1       0   -0.29\n"
      "0-5         複勝       2         0.2       0   -0.53\n"
      "5-10        単勝       4         0.3       0   -0.52\n"
      "5-10        複勝       4         0.7       1    0.36\n"
      "10-20       単勝       4         0.5       0   -0.77\n"
      "10-20       複勝       4         1.5       1   -0.53\n"
      "20-40       単勝       3         0.7       1    0.35\n"
      "20-40       複勝       3         1.8       2    0.23\n"
      "40-         単勝       1         0.4       1    1.18\n"
      "40-         複勝       1         0.7       1    0.63\n" +
      rule +
      "※ Zが2を超えれば単勝率の示すより多く的中、-2を下回れば少なく的中して"
      "います。\n";
  const std::string output = read_file(folder.file("backtest.txt"));
  // After the season's tables, whose last is the odds bands'.
  const std::string after = dos(sjis("【単勝ｵｯｽﾞ別】"));
  const std::size_t odds_bands = output.find(after);
  ASSERT_NE(odds_bands, std::string::npos);
  const std::size_t tables = output.find("\r\n\r\n", odds_bands);
  ASSERT_NE(tables, std::string::npos);
  EXPECT_EQ(output.substr(tables + 2), dos(sjis(text)));
}

TEST(CalibrationTables, TheCsvIsCreatedNewAndRemovedWhenTheRunFails) {
  TemporaryFolder folder;
  write_inputs(folder);
  write_file(folder.file("kept.csv"), "keep\n");
  const auto exists = run_program(
      KESTRAMO_BACKTEST_BINARY,
      {"--calibration-csv", folder.file("kept.csv"), folder.file("report.txt"),
       folder.file("hr.txt"), folder.file("backtest.txt")});
  EXPECT_EQ(exists.status, 1);
  EXPECT_TRUE(exists.errors.ends_with(
      sjis("ゾルテア: " + folder.file("kept.csv") +
           ": 指定されたCSVﾌｧｲﾙは既に存在します。\r\n")))
      << exists.errors;
  EXPECT_EQ(read_file(folder.file("kept.csv")), "keep\n");
  EXPECT_FALSE(std::filesystem::exists(folder.file("backtest.txt")));

  write_file(folder.file("broken.txt"), "not a report\r\n");
  const auto failed =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--calibration-csv", folder.file("calibration.csv"),
                   folder.file("broken.txt"), folder.file("hr.txt"),
                   folder.file("backtest.txt")});
  EXPECT_EQ(failed.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.file("calibration.csv")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("backtest.txt")));
}

// The rows of the calibration CSV of `seasons` seasons made with `option`,
// each season's O1 files imported, screened by kestramo and settled against
// its HR files, as a user runs them.
std::vector<std::vector<std::string>> calibration_of(
    const TemporaryFolder& folder, const char* option, int seasons) {
  const std::string season = folder.file("season");
  EXPECT_EQ(run_program(MAKE_SEASON_BINARY,
                        {season, std::to_string(seasons), "2015", option})
                .status,
            0);
  std::vector<std::string> import = files_in(season + "/o1");
  import.push_back(folder.file("odds.txt"));
  EXPECT_EQ(run_program(KESTRAMO_IMPORT_BINARY, import).status, 0);
  EXPECT_EQ(run_program(KESTRAMO_BINARY, {"--quiet", folder.file("odds.txt"),
                                          folder.file("report.txt")})
                .status,
            0);
  std::vector<std::string> settle = {"--calibration-csv",
                                     folder.file("calibration.csv"),
                                     folder.file("report.txt")};
  for (const std::string& hr : files_in(season + "/hr")) settle.push_back(hr);
  settle.push_back(folder.file("backtest.txt"));
  const auto settled = run_program(KESTRAMO_BACKTEST_BINARY, settle);
  EXPECT_EQ(settled.status, 0) << settled.errors;
  return csv_rows(read_file(folder.file("calibration.csv")));
}

// When the shares are the finish's chances, each row's Z is about standard
// normal or, where a race puts several bets in one row, narrower (only one
// horse wins a race): beyond 3.5 once in some 2,000 rows. Three seasons,
// some 630 bets a mark and type.
TEST(CalibrationOnSeasons, NoZIsFarFromZeroWhenTheFinishFollowsTheMarket) {
  TemporaryFolder folder;
  const auto rows = calibration_of(folder, "--fair", 3);
  ASSERT_GE(rows.size(), 12u);
  for (const auto& row : rows) {
    EXPECT_GE(std::stoll(row[3]), 30) << row[0] << " " << row[1];
    EXPECT_LE(std::fabs(std::stod(row[6])), 3.5)
        << row[0] << " " << row[1] << " " << row[2];
  }
}

// With favourites winning more often than their shares say, the bands of
// the strongest horses of the method's races come in more often than the
// market says, and the weakest less often. The method reports no race whose
// ◎ is the favourite, so its fields are level and the top band that holds
// horses is 20-40 (40- stays empty); over four seasons its place Z is about
// 4, the 10-20 band's about 8 (place) and 3.5 (win), and the 0-5 band's
// about -8.
TEST(CalibrationOnSeasons, TheStrongHorsesBandsComeInMoreOftenUnderFavourites) {
  TemporaryFolder folder;
  const auto rows = calibration_of(folder, "--favourites", 4);
  std::vector<std::string> top;
  double z_of[2][SHARE_BAND_COUNT] = {};  // win, place by band
  for (const auto& row : rows) {
    if (row[0] != "win_share") continue;
    for (int band = 0; band < SHARE_BAND_COUNT; ++band) {
      if (row[1] == SHARE_BAND_WORDS[band].utf8)
        z_of[row[2] == "place" ? 1 : 0][band] = std::stod(row[6]);
    }
    if (row[2] == "place") top = row;
  }
  ASSERT_FALSE(top.empty());
  EXPECT_GT(std::stod(top[6]), 3.0) << top[1];
  EXPECT_GT(z_of[0][2], 2.0);   // 10-20, win
  EXPECT_GT(z_of[1][2], 3.0);   // 10-20, place
  EXPECT_LT(z_of[1][0], -3.0);  // 0-5, place
}

}  // namespace
}  // namespace zoltea
