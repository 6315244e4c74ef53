// The season study over a small report and its HR records: what it hands
// on race by race and gathers, the same tables wherever the report is read
// from (memory, a file whose dates go back, a file in date order), the
// buying rule as the study's parameter, and the failures it stops at.
#include "settlement/season_study.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "settlement/settle_texts.h"
#include "support/command_runner.h"
#include "support/hr_builder.h"
#include "support/memory_stream.h"
#include "support/report_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::field_rows;
using testing::hr_record;
using testing::HrSpec;
using testing::report_of;
using testing::ReportSectionSpec;
using testing::sjis;

// A ten-runner race (brackets 1-6, 7, 7, 8, 8): ◎7 ○3 ▲1 and three 馬連.
ReportSectionSpec ten_runners(const char* header) {
  ReportSectionSpec section;
  section.header = header;
  section.rows = field_rows(10);
  section.picks[0] = 7;
  section.picks[1] = 3;
  section.picks[2] = 1;
  section.pairs = {{2, 7}, {3, 7}, {1, 3}};
  return section;
}

constexpr const char* SUNDAY_11R = "第5回中山8日 11R  2026/12/20  確定オッズ";
constexpr const char* SATURDAY_11R = "第5回中山7日 11R  2026/12/19  確定オッズ";
constexpr const char* SUNDAY_12R = "第5回中山8日 12R  2026/12/20  確定オッズ";
constexpr const char* SUNDAY_10R = "第5回中山8日 10R  2026/12/20  確定オッズ";

// Sunday's 11R pays ◎ (win 1540, place 420), ○ a place (150) and 02-07;
// Saturday's pays ○ (win 500, place 200), ◎ a place (150) and 03-07;
// Sunday's 10R was cancelled; Sunday's 12R has no record.
std::string season_records() {
  HrSpec sunday;
  sunday.win = {{"07", 1540}};
  sunday.place = {{"07", 420}, {"02", 350}, {"03", 150}};
  sunday.quinella = {{"0207", 8760}};
  sunday.bracket_quinella = {{"27", 7020}};
  HrSpec saturday;
  saturday.month_day = "1219";
  saturday.day = "07";
  saturday.win = {{"03", 500}};
  saturday.place = {{"03", 200}, {"07", 150}, {"05", 300}};
  saturday.quinella = {{"0307", 2000}};
  saturday.bracket_quinella = {{"37", 1500}};
  HrSpec cancelled;
  cancelled.data_kind = '9';
  cancelled.race_number = "10";
  return hr_record(sunday) + "\r\n" + hr_record(saturday) + "\r\n" +
         hr_record(cancelled) + "\r\n";
}

// The report's races in its order; Sunday's 11R before Saturday's: the
// dates go back.
std::string season_report() {
  return report_of({ten_runners(SUNDAY_11R), ten_runners(SATURDAY_11R),
                    ten_runners(SUNDAY_12R), ten_runners(SUNDAY_10R)});
}

// A race as the study handed it on, and its section's first bytes.
struct Handed {
  Settled settled;
  std::string section;
};

// A study of `report` against `records` (none when empty), the report read
// from memory, or from a file that can be read again where `in_file`.
struct StudyRun {
  SeasonStudy study;
  std::vector<Handed> handed;
  Status status = Status::ok();
};

std::unique_ptr<StudyRun> study_of(
    const std::string& report, const std::string& records, bool in_file,
    const BuyingRule& buy = picks_rule({}), SettleOptions settling = {},
    const std::string* other = nullptr,
    const StudyRaceTaker& take_also = [](const SettledRace&, const ByteRun&) {
      return Status::ok();
    }) {
  auto run = std::make_unique<StudyRun>();
  settling.resamples = 200;
  testing::TemporaryFolder folder;
  const std::string path = folder.file("report.txt");
  testing::write_file(path, report);
  std::unique_ptr<FileSource> file;
  if (in_file)
    file = std::make_unique<FileSource>(open_for_reading(path.c_str()).fd);
  MemorySource memory(report, 7), results(records, 50);
  std::unique_ptr<MemorySource> versus;
  if (other != nullptr) versus = std::make_unique<MemorySource>(*other);
  ByteSource& source = in_file ? static_cast<ByteSource&>(*file) : memory;
  const StudyInputs inputs = {source,
                              file.get(),
                              "report.txt",
                              records.empty() ? 0u : 1u,
                              [&](std::size_t, OpenedInput& opened) {
                                opened.source = &results;
                                return Status::ok();
                              },
                              versus.get(),
                              "other.txt"};
  run->status = study_season(
      inputs, buy, settling,
      [&](const SettledRace& race, const ByteRun& section) {
        std::string bytes;
        if (section.end > section.start)
          bytes = report.substr(section.start, section.end - section.start);
        run->handed.push_back({race.settled, bytes});
        return take_also(race, section);
      },
      run->study);
  return run;
}

// Every row of the season's tables, its figures and its trust, as text.
std::vector<std::string> table_rows(const SeasonTables& tables) {
  std::vector<std::string> rows;
  for (const SeasonRow& row : tables.rows()) {
    const Figures& f = *row.figures;
    std::ostringstream text;
    text << static_cast<int>(row.table) << ' ' << row.group->utf8 << ' '
         << static_cast<int>(row.type) << ' ' << f.races << ' ' << f.bets << ' '
         << f.hits << ' ' << f.stake << ' ' << f.paid << ' '
         << f.longest_losing_run << ' ' << f.max_drawdown;
    EXPECT_NE(row.trust, nullptr);
    if (row.trust != nullptr) {
      text << ' ' << row.trust->interval.defined << ' '
           << row.trust->interval.low << ' ' << row.trust->interval.high;
    }
    rows.push_back(text.str());
  }
  return rows;
}

TEST(SeasonStudy, EachRaceIsHandedOnAndTheSeasonGathered) {
  const std::unique_ptr<StudyRun> run =
      study_of(season_report(), season_records(), false);
  ASSERT_TRUE(run->status.is_ok()) << run->status.message();
  const SeasonStudy& study = run->study;

  ASSERT_EQ(run->handed.size(), 4u);
  const Settled expected[] = {Settled::by_result, Settled::by_result,
                              Settled::no_result, Settled::cancelled};
  const char* headers[] = {SUNDAY_11R, SATURDAY_11R, SUNDAY_12R, SUNDAY_10R};
  for (std::size_t at = 0; at < 4; ++at) {
    EXPECT_EQ(run->handed[at].settled, expected[at]) << at;
    // A section from the blank line before its header.
    EXPECT_TRUE(run->handed[at].section.starts_with("\r\n" + sjis(headers[at]) +
                                                    "\r\n"))
        << at;
  }
  EXPECT_TRUE(study.with_results);
  EXPECT_FALSE(study.compared);
  EXPECT_EQ(study.counts.races, 4);
  EXPECT_EQ(study.counts.settled, 2);
  EXPECT_EQ(study.counts.no_result, 1);
  EXPECT_EQ(study.counts.cancelled, 1);
  // Nine bets a settled race: three wins, three places, three 馬連.
  EXPECT_EQ(study.totals.together.bets, 18);
  EXPECT_EQ(study.totals.together.stake, 1800);
  EXPECT_EQ(study.totals.together.paid,
            (1540 + 420 + 150 + 8760) + (500 + 200 + 150 + 2000));

  // The tables, measured: the year holds both days, in date order
  // (Saturday's race first, then Sunday's).
  const std::vector<SeasonGroupFigures> years =
      study.tables.groups(SeasonTable::year);
  ASSERT_EQ(years.size(), 1u);
  EXPECT_EQ(years[0].group->utf8, "2026");
  ASSERT_NE(years[0].trust, nullptr);
  const Figures& year_wins = (*years[0].by_type)[type_index(BetType::win)];
  EXPECT_EQ(year_wins.races, 2);
  EXPECT_EQ(year_wins.paid, 2040);
  ASSERT_NE(study.tables.together_trust(), nullptr);
  EXPECT_TRUE(study.tables.together_trust()->interval.defined);

  // The calibration of the marks: ◎'s and ○'s win and place bets hit once
  // each in two races.
  int mark_bets = 0, mark_hits = 0;
  for (const CalibrationRow& row : study.calibration.rows()) {
    if (row.table != CalibrationTable::mark) continue;
    mark_bets += static_cast<int>(row.calibration->bets);
    mark_hits += static_cast<int>(row.calibration->seen);
  }
  EXPECT_EQ(mark_bets, 12);
  EXPECT_EQ(mark_hits, 6);

  const std::vector<SummaryCount> summary = study_summary(study.counts);
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0].races, 2);
  EXPECT_EQ(summary[0].tail, SETTLED_TAIL);
  EXPECT_EQ(summary[1].races, 1);
  EXPECT_EQ(summary[1].tail, words_of(Settled::no_result).summary_tail);
}

TEST(SeasonStudy, TheTablesAreTheSameWhereverTheReportIsRead) {
  const std::unique_ptr<StudyRun> held =
      study_of(season_report(), season_records(), false);
  ASSERT_TRUE(held->status.is_ok());
  const std::vector<std::string> expected = table_rows(held->study.tables);
  ASSERT_GT(expected.size(), 10u);
  struct Case {
    const char* name;
    std::string report;
  };
  const Case cases[] = {
      // Its dates go back: its dated races read again for the tables.
      {"dates back", season_report()},
      // In date order: each day into the tables as the next begins.
      {"in order",
       report_of({ten_runners(SATURDAY_11R), ten_runners(SUNDAY_11R),
                  ten_runners(SUNDAY_12R), ten_runners(SUNDAY_10R)})},
  };
  for (const Case& each : cases) {
    const std::unique_ptr<StudyRun> run =
        study_of(each.report, season_records(), true);
    ASSERT_TRUE(run->status.is_ok()) << each.name << run->status.message();
    EXPECT_EQ(table_rows(run->study.tables), expected) << each.name;
    EXPECT_EQ(run->study.totals.together.paid, held->study.totals.together.paid)
        << each.name;
    ASSERT_EQ(run->handed.size(), 4u) << each.name;
    EXPECT_EQ(run->handed[0].settled, Settled::by_result) << each.name;
  }
}

TEST(SeasonStudy, TheBuyingRuleChoosesTheBetsOfBothReports) {
  // One win bet of 100 yen on each race's ◎, whatever the report lists.
  const BuyingRule first_pick = [](const ReportRace& race, RaceBets& bets) {
    bets = {};
    bets.bets[0] = {BetType::win,
                    horse_selection(race.picks[0]),
                    100,
                    0,
                    BetResult::miss,
                    1};
    bets.count = 1;
    return true;
  };
  const std::string other = season_report();
  const std::unique_ptr<StudyRun> run = study_of(
      season_report(), season_records(), false, first_pick, {}, &other);
  ASSERT_TRUE(run->status.is_ok()) << run->status.message();
  const SeasonStudy& study = run->study;
  EXPECT_EQ(study.totals.together.bets, 2);
  EXPECT_EQ(study.totals.together.stake, 200);
  EXPECT_EQ(study.totals.together.paid, 1540);  // Sunday's ◎ won
  EXPECT_EQ(study.totals.by_type[type_index(BetType::win)].paid, 1540);

  ASSERT_TRUE(study.compared);
  EXPECT_EQ(study.versus_counts.both, 2);
  EXPECT_EQ(study.versus_counts.first_only, 0);
  EXPECT_EQ(study.versus_counts.second_only, 0);
  bool all_periods = false;
  for (const VersusRow& row : study.versus_rows) {
    if (row.group != nullptr || !row.together) continue;
    all_periods = true;
    EXPECT_EQ(row.first.stake, 200);
    EXPECT_EQ(row.second.stake, 200);
    EXPECT_EQ(row.second.paid, 1540);
  }
  EXPECT_TRUE(all_periods);
}

TEST(SeasonStudy, WithoutResultsTheRacesAreHandedOnUnsettled) {
  const std::unique_ptr<StudyRun> run = study_of(season_report(), "", true);
  ASSERT_TRUE(run->status.is_ok()) << run->status.message();
  EXPECT_FALSE(run->study.with_results);
  EXPECT_EQ(run->study.counts.races, 4);
  ASSERT_EQ(run->handed.size(), 4u);
  for (const Handed& race : run->handed)
    EXPECT_EQ(race.settled, Settled::not_asked);
  EXPECT_TRUE(run->study.tables.rows().empty());
}

TEST(SeasonStudy, AStudyStopsAtItsFirstFailure) {
  HrSpec other_day;
  other_day.month_day = "1227";
  other_day.day = "09";
  const std::string other_days = hr_record(other_day) + "\r\n";
  const BuyingRule refuses = [](const ReportRace&, RaceBets&) { return false; };
  struct Case {
    const char* name;
    std::string records;
    BuyingRule buy;
    bool take_fails;
    std::string message;
    std::string subject;
    std::size_t handed;
  };
  // The line of the first race's header in the report.
  const std::string report = season_report();
  const std::string first_line = std::to_string(
      1 + std::count(report.begin(),
                     report.begin() + static_cast<std::ptrdiff_t>(
                                          report.find(sjis(SUNDAY_11R))),
                     '\n'));
  const Case cases[] = {
      {"results of other days", other_days, picks_rule({}), false,
       std::string(NOTHING_SETTLED_MESSAGE), "", 4},
      {"a race the rule cannot buy", season_records(), refuses, false,
       std::string(REPORT_LINE_HEAD) + first_line +
           std::string(REPORT_LINE_FAULT) + std::string(PAIR_LINE_WORD) +
           std::string(EXPECTED_TAIL),
       "report.txt", 0},
      {"the program's writer fails", season_records(), picks_rule({}), true,
       "written", "out.txt", 1},
  };
  for (const Case& each : cases) {
    const std::unique_ptr<StudyRun> run = study_of(
        report, each.records, false, each.buy, {}, nullptr,
        [&](const SettledRace&, const ByteRun&) {
          return each.take_fails ? Status::failure("written").about("out.txt")
                                 : Status::ok();
        });
    EXPECT_FALSE(run->status.is_ok()) << each.name;
    EXPECT_EQ(run->status.message(), each.message) << each.name;
    EXPECT_EQ(run->status.subject(), each.subject) << each.name;
    EXPECT_EQ(run->handed.size(), each.handed) << each.name;
  }
}

}  // namespace
}  // namespace zoltea
