// The report reader on reports laid out by hand: what it reads of a section
// and of a race header, and where it stops on a report that breaks its
// layout.
#include "settlement/report_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "report/screening_line.h"
#include "support/memory_stream.h"
#include "support/report_builder.h"
#include "support/sjis.h"

namespace zoltea {
namespace {

using testing::field_rows;
using testing::report_of;
using testing::ReportSectionSpec;
using testing::sjis;

TEST(ReportReader, ReadsEverySectionWithItsRowsPicksAndPairs) {
  ReportSectionSpec ten;
  ten.rows = field_rows(10);
  // Rows count from 0 and runners from 1, so rows[6] is runner 7. The marks on 7, 3 and 1 agree
  // with the picks below.
  ten.rows[6].mark = "◎";
  ten.rows[2].mark = "○";
  ten.rows[0].mark = "▲";
  ten.picks[0] = 7;
  ten.picks[1] = 3;
  ten.picks[2] = 1;
  ten.pairs = {{3, 7}, {1, 7}, {1, 3}};
  ReportSectionSpec six;
  six.header = "第2回新潟4日  8R";
  six.rows = field_rows(6);
  six.pairs = {{1, 2}};
  const std::string report = report_of({ten, six});
  MemorySource source(report, 7);
  ReportReader reader(source);
  ReportRace race;

  ASSERT_EQ(reader.next_race(race), ReportStatus::race);
  EXPECT_EQ(race.header, sjis(ten.header));
  // Lines count from 1 over the whole report: three of banner, an empty one, then the header.
  EXPECT_EQ(race.header_line, 5);
  EXPECT_EQ(race.runner_count, 10);
  EXPECT_EQ(race.rows[9].bracket, 8);
  EXPECT_EQ(race.rows[9].number, 10);
  EXPECT_EQ(race.rows[9].win_odds, 5.0);
  EXPECT_EQ(race.rows[9].place_share, 9.5);
  EXPECT_EQ(race.rows[6].mark, 1);
  EXPECT_EQ(race.rows[2].mark, 2);
  EXPECT_EQ(race.rows[0].mark, 3);
  EXPECT_EQ(race.rows[1].mark, 0);
  EXPECT_EQ(race.win_index, 78.7);
  EXPECT_EQ(race.place_index, 33.5);
  EXPECT_EQ(race.picks[0], 7);
  EXPECT_EQ(race.picks[2], 1);
  ASSERT_EQ(race.pair_count, 3);
  EXPECT_EQ(race.pairs[1].first, 1);
  EXPECT_EQ(race.pairs[1].second, 7);
  EXPECT_EQ(race.key, (RaceKey{2026, 1220, 6, 5, 8, 11}));

  ASSERT_EQ(reader.next_race(race), ReportStatus::race);
  // The same race object is filled again, so the ten runners of the first section must not linger.
  EXPECT_EQ(race.runner_count, 6);
  // This header gives no date, so year and month_day are 0. The rest comes from its text: 新潟 is 4,
  // 第2回 is 2, 4日 is 4 and 8R is 8.
  EXPECT_EQ(race.key, (RaceKey{0, 0, 4, 2, 4, 8}));
  EXPECT_EQ(reader.next_race(race), ReportStatus::end);
}

TEST(ReportReader, TheScreeningLinesOfTheReportGoWithEveryRace) {
  ReportSectionSpec ten;
  ten.rows = field_rows(10);
  const std::string good = report_of({ten, ten});
  const std::size_t after_banner = good.find("\r\n\r\n") + 2;
  ScreeningLines lines;
  lines.index_line = 45.25;
  lines.pair_high = 12.0;
  const std::string report = good.substr(0, after_banner) +
                             screening_line(lines) + "\r\n" +
                             good.substr(after_banner);
  MemorySource source(report);
  ReportReader reader(source);
  ReportRace race;
  for (int section = 0; section < 2; ++section) {
    ASSERT_EQ(reader.next_race(race), ReportStatus::race);
    // The line stands once, ahead of the first section, so the reader has to keep it for the
    // second race too.
    EXPECT_EQ(race.lines, lines);
    EXPECT_EQ(race.runner_count, 10);
  }
  EXPECT_EQ(reader.next_race(race), ReportStatus::end);
}

TEST(ReportReader, StopsAtTheLineThatBreaksTheLayout) {
  ReportSectionSpec ten;
  ten.rows = field_rows(10);
  ten.pairs = {{1, 2}};
  const std::string good = report_of({ten});
  struct Row {
    const char* name;
    std::string report;
    long long line;
    const char* expected;  // UTF-8
  };
  // Lines 1-3 the banner, 4 empty, 5 the header, 6 a rule line.
  std::string no_rule = good;
  std::size_t line_6 = 0;
  for (int line = 1; line < 6; ++line) line_6 = no_rule.find('\n', line_6) + 1;
  no_rule[line_6] = '-';
  const std::size_t after_banner = good.find("\r\n\r\n") + 2;
  const std::string bad_lines =
      good.substr(0, after_banner) +
      sjis(
          "【選別基準】 指数<45.0  ◎○相手 3.0<単勝率<x  ▲相手 単勝率>8.0\r\n") +
      good.substr(after_banner);
  const Row rows[] = {
      {"screening line unreadable", bad_lines, 4, "選別基準の行"},
      {"no banner", "\r\n" + good.substr(good.find("\r\n\r\n") + 4), 1, "ﾊﾞﾅｰ"},
      {"closing rule line missing", good.substr(0, good.size() - 81), 24,
       "罫線"},
      {"rule line under the header broken", no_rule, 6, "罫線"},
  };
  for (const Row& row : rows) {
    MemorySource source(row.report);
    ReportReader reader(source);
    ReportRace race;
    // The fault is looked at only after a malformed status, so any other status ends the test
    // here.
    ASSERT_EQ(reader.next_race(race), ReportStatus::malformed) << row.name;
    EXPECT_EQ(reader.fault().line, row.line) << row.name;
    // The fault holds its text in the report's own encoding, so the UTF-8 of the table is
    // converted before comparing.
    EXPECT_EQ(reader.fault().expected, sjis(row.expected)) << row.name;
  }
}

}  // namespace
}  // namespace zoltea
