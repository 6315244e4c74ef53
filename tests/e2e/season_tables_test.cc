// The season's tables of kestramo-backtest against a count made apart from
// it: a plain fold over its own per-bet CSV, on a report of races on several
// days, racecourses and field sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/report_builder.h"
#include "support/season_files.h"
#include "support/sjis.h"
#include "support/small_season.h"

namespace zoltea {
namespace {

using testing::read_file;
using testing::run_program;
using testing::TemporaryFolder;
using testing::write_file;

struct Fold {
  long long races = 0, bets = 0, hits = 0, stake = 0, paid = 0;
  long long run = 0, longest_run = 0, balance = 0, peak = 0, drawdown = 0;
  long long refunds = 0, refunded = 0;
};

// What a race brought one group and type.
struct Share {
  long long bets = 0, hits = 0, stake = 0, paid = 0;
  long long refunds = 0, refunded = 0;
};

std::string band(double odds) {
  return odds < 3.0    ? "1.0-2.9"
         : odds < 10.0 ? "3.0-9.9"
         : odds < 30.0 ? "10.0-29.9"
                       : "30.0-";
}

std::string field(int runners) {
  return runners <= 8    ? "1-8"
         : runners <= 12 ? "9-12"
         : runners <= 15 ? "13-15"
                         : "16-18";
}

// table,group,bet_type -> figures, from the per-bet rows in report order;
// refunds left out of the figures and counted apart, or counted.
std::map<std::tuple<std::string, std::string, std::string>, Fold> fold(
    const std::vector<std::vector<std::string>>& bets,
    bool refunds_left_out = true) {
  std::map<std::tuple<std::string, std::string, std::string>, Fold> folds;
  std::size_t at = 0;
  while (at < bets.size()) {
    // One race: its rows share date, racecourse, kai, day and race.
    std::size_t end = at;
    while (end < bets.size() &&
           std::equal(bets[end].begin(), bets[end].begin() + 5,
                      bets[at].begin())) {
      ++end;
    }
    std::map<std::tuple<std::string, std::string, std::string>, Share> shares;
    for (std::size_t row = at; row < end; ++row) {
      const std::vector<std::string>& bet = bets[row];
      const long long stake = std::stoll(bet[7]);
      if (stake == 0) continue;
      const std::string& date = bet[0];
      // An undated race's year and month are its meeting.
      const std::string meeting = "第" + bet[2] + "回" + bet[1];
      // Bought in place of a small field's bracket quinella, a pair of
      // horses all the same.
      const std::string type = bet[5].substr(0, bet[5].find("_in_place_of"));
      std::vector<std::pair<std::string, std::string>> groups = {
          {"total", ""},
          {"year", date.empty() ? meeting : date.substr(0, 4)},
          {"month", date.empty() ? meeting : date.substr(0, 7)},
          {"racecourse", bet[1]},
          {"field_size", field(std::stoi(bet[10]))}};
      if (type == "win" || type == "place") {
        groups.push_back({"mark", bet[11] == "1"   ? "◎"
                                  : bet[11] == "2" ? "○"
                                                   : "▲"});
        groups.push_back({"odds_band", band(std::stod(bet[12]))});
      }
      const bool refund = bet[9] == "refund";
      for (const auto& [table, group] : groups) {
        Share& share = shares[{table, group, type}];
        if (refund) {
          ++share.refunds;
          share.refunded += std::stoll(bet[8]);
          if (refunds_left_out) continue;
        }
        ++share.bets;
        share.hits += bet[9] == "hit";
        share.stake += stake;
        share.paid += std::stoll(bet[8]);
      }
    }
    for (const auto& [key, share] : shares) {
      Fold& f = folds[key];
      f.refunds += share.refunds;
      f.refunded += share.refunded;
      if (share.bets == 0) continue;
      ++f.races;
      f.bets += share.bets;
      f.hits += share.hits;
      f.stake += share.stake;
      f.paid += share.paid;
      f.run = share.hits > 0 ? 0 : f.run + 1;
      f.longest_run = std::max(f.longest_run, f.run);
      f.balance += share.paid - share.stake;
      f.peak = std::max(f.peak, f.balance);
      f.drawdown = std::max(f.drawdown, f.peak - f.balance);
    }
    at = end;
  }
  return folds;
}

void write_season(const TemporaryFolder& folder, bool dated = true) {
  const testing::SmallSeason season = testing::small_season(dated);
  write_file(folder.file("report.txt"), testing::report_of(season.sections));
  write_file(folder.file("hr.txt"), season.hr);
}

// Every row of the summary CSV equals the fold's group.
void expect_the_fold(
    const std::string& summary_csv,
    const std::map<std::tuple<std::string, std::string, std::string>, Fold>&
        expected) {
  const auto summary = testing::csv_rows(summary_csv);
  ASSERT_EQ(summary.size(), expected.size());
  for (const std::vector<std::string>& row : summary) {
    const auto found = expected.find({row[0], row[1], row[2]});
    ASSERT_NE(found, expected.end())
        << row[0] << " " << row[1] << " " << row[2];
    const Fold& f = found->second;
    const std::string name = row[0] + "/" + row[1] + "/" + row[2];
    EXPECT_EQ(std::stoll(row[3]), f.races) << name;
    EXPECT_EQ(std::stoll(row[4]), f.bets) << name;
    EXPECT_EQ(std::stoll(row[5]), f.hits) << name;
    EXPECT_EQ(std::stoll(row[6]), f.stake) << name;
    EXPECT_EQ(std::stoll(row[7]), f.paid) << name;
    EXPECT_EQ(row[10], f.hits > 0 ? std::to_string(f.paid / f.hits) : "")
        << name;
    EXPECT_EQ(std::stoll(row[11]), f.longest_run) << name;
    EXPECT_EQ(std::stoll(row[12]), f.drawdown) << name;
    EXPECT_EQ(std::stoll(row[13]), f.refunds) << name;
    EXPECT_EQ(std::stoll(row[14]), f.refunded) << name;
  }
}

TEST(SeasonTables, EveryFigureEqualsAFoldOverThePerBetCsv) {
  TemporaryFolder folder;
  write_season(folder);
  for (const std::string stake : {"100", "300"}) {
    const std::string run_name = "stake-" + stake;
    const auto settled = run_program(
        KESTRAMO_BACKTEST_BINARY,
        {"--stake", stake, "--csv", folder.file(run_name + "-bets.csv"),
         "--summary-csv", folder.file(run_name + "-summary.csv"),
         folder.file("report.txt"), folder.file("hr.txt"),
         folder.file(run_name + ".txt")});
    ASSERT_EQ(settled.status, 0) << settled.errors;
    const auto bets =
        testing::csv_rows(read_file(folder.file(run_name + "-bets.csv")));
    ASSERT_GT(bets.size(), 100u);
    auto expected = fold(bets);
    // A season worth the name: hits, losing runs, several groups a table.
    long long hits = 0, longest = 0, months = 0, fields = 0;
    for (const auto& [key, f] : expected) {
      hits += f.hits;
      longest = std::max(longest, f.longest_run);
      months += std::get<0>(key) == "month" && std::get<2>(key) == "win";
      fields += std::get<0>(key) == "field_size" && std::get<2>(key) == "win";
    }
    EXPECT_GT(hits, 5);
    EXPECT_GT(longest, 2);
    EXPECT_EQ(months, 2);
    EXPECT_GE(fields, 3);
    expect_the_fold(read_file(folder.file(run_name + "-summary.csv")),
                    expected);
    // Every bet costs the stake asked for.
    for (const auto& bet : bets) {
      if (bet[7] != "0") {
        EXPECT_EQ(bet[7], stake);
      }
    }
  }
  for (const char* wrong : {"250", "0", "-100", "x", "100000000"}) {
    const auto refused =
        run_program(KESTRAMO_BACKTEST_BINARY,
                    {"--stake", wrong, folder.file("report.txt"),
                     folder.file("hr.txt"), folder.file("no.txt")});
    EXPECT_EQ(refused.status, 1) << wrong;
  }
}

// An undated season: its year and month are its meetings, in the tables and
// on the pages alike, and its days the meetings' days.
TEST(SeasonTables, AnUndatedSeasonIsGroupedByItsMeetingsEverywhere) {
  TemporaryFolder folder;
  write_season(folder, false);
  const auto settled =
      run_program(KESTRAMO_BACKTEST_BINARY,
                  {"--csv", folder.file("bets.csv"), "--summary-csv",
                   folder.file("summary.csv"), folder.file("report.txt"),
                   folder.file("hr.txt"), folder.file("out.txt")});
  ASSERT_EQ(settled.status, 0) << settled.errors;
  const auto expected =
      fold(testing::csv_rows(read_file(folder.file("bets.csv"))));
  ASSERT_TRUE(expected.contains({"month", "第1回中山", "win"}));
  ASSERT_TRUE(expected.contains({"year", "第1回京都", "win"}));
  expect_the_fold(read_file(folder.file("summary.csv")), expected);

  const auto viewed = run_program(
      KESTRAMO_VIEW_BINARY, {"--results", folder.file("hr.txt"),
                             folder.file("report.txt"), folder.file("s.html")});
  ASSERT_EQ(viewed.status, 0) << viewed.errors;
  const std::string index = read_file(folder.file("s.html"));
  const std::size_t chart = index.find("<figure class=\"monthly\">");
  ASSERT_NE(chart, std::string::npos);
  const std::string monthly =
      index.substr(chart, index.find("</figure>", chart) - chart);
  // The chart's months are the tables' meetings, from first to last.
  EXPECT_NE(monthly.find(">第1回京都</text>"), std::string::npos) << monthly;
  EXPECT_NE(monthly.find(">第1回中山</text>"), std::string::npos) << monthly;
  EXPECT_EQ(monthly.find("日</text>"), std::string::npos) << monthly;
  for (const char* course : {"06", "08"}) {
    for (const char* day : {"1", "2", "3"}) {
      EXPECT_TRUE(std::filesystem::exists(
          folder.file(std::string("s/c") + course + "-k1-d" + day + ".html")))
          << course << " " << day;
    }
  }
}

// A season from the generator of bench/: its records pass the importer and
// the HR reader as they are, every reported race finds its result, and the
// tables equal the fold.
TEST(SeasonTables, AGeneratedSeasonImportsSettlesAndAddsUp) {
  TemporaryFolder folder;
  ASSERT_EQ(
      run_program(MAKE_SEASON_BINARY, {folder.file("season"), "1"}).status, 0);
  const std::vector<std::string> o1 =
      testing::files_in(folder.file("season/o1"));
  const std::vector<std::string> hr =
      testing::files_in(folder.file("season/hr"));
  ASSERT_EQ(o1.size(), 96u);
  std::vector<std::string> import = o1;
  import.push_back(folder.file("odds.txt"));
  const auto imported = run_program(KESTRAMO_IMPORT_BINARY, import);
  ASSERT_EQ(imported.status, 0) << imported.errors;
  EXPECT_NE(imported.errors.find(testing::sjis("  3456レースを変換しました。")),
            std::string::npos);
  ASSERT_EQ(run_program(KESTRAMO_BINARY, {"--quiet", folder.file("odds.txt"),
                                          folder.file("report.txt")})
                .status,
            0);
  // Refunds left out and counted apart, as by default, or counted.
  for (const std::string refunds : {"leave-out", "count"}) {
    std::vector<std::string> settle = {"--refunds",
                                       refunds,
                                       "--csv",
                                       folder.file(refunds + "-bets.csv"),
                                       "--summary-csv",
                                       folder.file(refunds + "-summary.csv"),
                                       folder.file("report.txt")};
    settle.insert(settle.end(), hr.begin(), hr.end());
    settle.push_back(folder.file(refunds + "-out.txt"));
    const auto settled = run_program(KESTRAMO_BACKTEST_BINARY, settle);
    ASSERT_EQ(settled.status, 0) << settled.errors;
    // No race without its result, none ambiguous.
    EXPECT_EQ(settled.errors.find(testing::sjis("払戻ﾃﾞｰﾀ")),
              std::string::npos);
    const auto bets =
        testing::csv_rows(read_file(folder.file(refunds + "-bets.csv")));
    ASSERT_GT(bets.size(), 500u);
    const auto expected = fold(bets, refunds == "leave-out");
    // The season has refunds to leave out.
    EXPECT_GT(expected.at({"total", "", "win"}).refunds +
                  expected.at({"total", "", "place"}).refunds,
              0);
    expect_the_fold(read_file(folder.file(refunds + "-summary.csv")), expected);
  }
}

// A season whose races come with three 中間 snapshots before their final
// odds: one block a race whichever snapshot is kept, and a report on the
// odds a bettor saw last settles every one of its races once.
TEST(SeasonTables, ASeasonOfSnapshotsGivesOneBlockARace) {
  TemporaryFolder folder;
  ASSERT_EQ(run_program(MAKE_SEASON_BINARY, {folder.file("season"), "1", "2015",
                                             "--snapshots", "3"})
                .status,
            0);
  const std::vector<std::string> o1 =
      testing::files_in(folder.file("season/o1"));
  const std::vector<std::string> hr =
      testing::files_in(folder.file("season/hr"));
  for (const char* rule : {"latest", "last-interim"}) {
    std::vector<std::string> import = {"--snapshot", rule};
    import.insert(import.end(), o1.begin(), o1.end());
    import.push_back(folder.file(std::string(rule) + ".txt"));
    const auto imported = run_program(KESTRAMO_IMPORT_BINARY, import);
    ASSERT_EQ(imported.status, 0) << rule << imported.errors;
    EXPECT_TRUE(imported.errors.ends_with(
        testing::sjis("ゾルテア:   3456レースを変換しました。\r\n")))
        << rule << imported.errors;
  }
  ASSERT_EQ(
      run_program(KESTRAMO_BINARY, {"--quiet", folder.file("last-interim.txt"),
                                    folder.file("report.txt")})
          .status,
      0);
  const std::string report = read_file(folder.file("report.txt"));
  const std::string section_head = testing::sjis("【単勝・複勝】");
  long long sections = 0;
  for (std::size_t at = report.find(section_head); at != std::string::npos;
       at = report.find(section_head, at + 1)) {
    ++sections;
  }
  ASSERT_GT(sections, 50);
  std::vector<std::string> settle = {folder.file("report.txt")};
  settle.insert(settle.end(), hr.begin(), hr.end());
  settle.push_back(folder.file("out.txt"));
  const auto settled = run_program(KESTRAMO_BACKTEST_BINARY, settle);
  ASSERT_EQ(settled.status, 0) << settled.errors;
  char count[32];
  std::snprintf(count, sizeof count, "%6lld", sections);
  EXPECT_TRUE(settled.errors.ends_with(testing::sjis(
      "ゾルテア: " + std::string(count) + "レースを精算しました。\r\n")))
      << settled.errors;
}

}  // namespace
}  // namespace zoltea
