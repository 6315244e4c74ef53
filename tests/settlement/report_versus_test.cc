// Two reports compared on the races both hold and, as whole strategies, on
// the race days both cover: the rows' figures, the races and days that one
// report alone holds, the 黒字日率, and the paired interval of the
// difference.
#include "settlement/report_versus.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/settled_races.h"

namespace zoltea {
namespace {

using testing::race_on;
using testing::win_paying;

const VersusRow& row_of(const std::vector<VersusRow>& rows, bool all_periods,
                        bool together) {
  for (const VersusRow& row : rows) {
    if ((row.group == nullptr) == all_periods && row.together == together &&
        (together || row.type == BetType::win))
      return row;
  }
  ADD_FAILURE() << "no such row";
  return rows.front();
}

TEST(ReportVersus, OnlyTheRacesBothHoldAreCompared) {
  ReportVersus versus;
  versus.add_race(false, race_on(2024, 105, 8, 1), win_paying(300));
  versus.add_race(true, race_on(2024, 105, 8, 1), win_paying(0));
  versus.add_race(false, race_on(2025, 106, 8, 2), win_paying(0));
  versus.add_race(true, race_on(2025, 106, 8, 2), win_paying(150));
  // Races of one report alone.
  versus.add_race(false, race_on(2025, 107, 8, 3), win_paying(5000));
  versus.add_race(true, race_on(2025, 107, 8, 4), win_paying(5000));
  versus.add_race(true, race_on(2025, 107, 8, 5), win_paying(5000));

  const VersusCounts counts = versus.counts();
  EXPECT_EQ(counts.both, 2);
  EXPECT_EQ(counts.first_only, 1);
  EXPECT_EQ(counts.second_only, 2);

  const std::vector<VersusRow> rows =
      versus.rows(VersusTable::same_races, 0, 0);
  // Per year: 2024 and 2025, each its win row and every type together; then
  // all the periods.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].group->utf8, "2024");
  EXPECT_EQ(rows[2].group->utf8, "2025");
  const VersusRow& all = row_of(rows, true, false);
  EXPECT_EQ(all.first.races, 2);
  EXPECT_EQ(all.first.paid, 300);
  EXPECT_EQ(all.second.races, 2);
  EXPECT_EQ(all.second.paid, 150);
  EXPECT_FALSE(all.difference.defined);  // no resamples asked for
  EXPECT_EQ(row_of(rows, true, true).first.stake, 200);
}

TEST(ReportVersus, ThePairedIntervalSeesADifferenceThatHoldsEveryDay) {
  // Thirty days on which the first report's bet returns 50 yen more than
  // the second's, whatever the day paid: paired, the difference is sure,
  // though either rate alone varies widely.
  ReportVersus versus;
  for (int day = 1; day <= 30; ++day) {
    const long long paid = day % 3 == 0 ? 400 : 0;
    versus.add_race(false, race_on(2024, 100 + day, 8, 1),
                    win_paying(paid + 50));
    versus.add_race(true, race_on(2024, 100 + day, 8, 1), win_paying(paid));
  }
  for (VersusTable table : {VersusTable::same_races, VersusTable::same_days}) {
    const std::vector<VersusRow> rows = versus.rows(table, 500, 7);
    const VersusRow& all = row_of(rows, true, false);
    ASSERT_TRUE(all.difference.defined);
    EXPECT_GT(all.difference.low, 0.0);
    EXPECT_LE(all.difference.low, 0.5);
    EXPECT_GE(all.difference.high, 0.5);
  }
}

TEST(ReportVersus, TheWholeStrategiesAreComparedOnTheDaysBothCover) {
  ReportVersus versus;
  // The first's races run from 2024-01-05 to 2025-01-09, the second's from
  // 2024-01-04 to 2025-01-08: both cover 2024-01-05 to 2025-01-08.
  versus.add_race(true, race_on(2024, 104, 8, 4), win_paying(5000));
  versus.add_race(false, race_on(2024, 105, 8, 1), win_paying(300));
  versus.add_race(false, race_on(2024, 105, 8, 2), win_paying(0));
  versus.add_race(true, race_on(2024, 105, 8, 3), win_paying(0));
  versus.add_race(false, race_on(2025, 106, 8, 1), win_paying(0));
  versus.add_race(true, race_on(2025, 106, 8, 1), win_paying(150));
  versus.add_race(true, race_on(2025, 106, 8, 7), win_paying(90));
  // A day on which one strategy bought nothing counts for both.
  versus.add_race(false, race_on(2025, 107, 8, 3), win_paying(500));
  versus.add_race(true, race_on(2025, 108, 8, 2), win_paying(0));
  versus.add_race(false, race_on(2025, 109, 8, 5), win_paying(5000));

  const VersusCounts counts = versus.counts();
  EXPECT_EQ(counts.both, 1);
  EXPECT_EQ(counts.first_only, 4);
  EXPECT_EQ(counts.second_only, 4);
  EXPECT_EQ(counts.shared_days, 4);
  EXPECT_EQ(counts.first_days_outside, 1);
  EXPECT_EQ(counts.second_days_outside, 1);
  EXPECT_EQ(counts.first_races_on_shared_days, 4);
  EXPECT_EQ(counts.second_races_on_shared_days, 4);

  const std::vector<VersusRow> days = versus.rows(VersusTable::same_days, 0, 0);
  // 2024, 2025 and all the periods, each its win row and all types.
  ASSERT_EQ(days.size(), 6u);
  EXPECT_EQ(days[0].group->utf8, "2024");
  EXPECT_EQ(days[0].first.races, 2);
  EXPECT_EQ(days[0].first.paid, 300);
  EXPECT_EQ(days[0].second.races, 1);
  EXPECT_EQ(days[0].second.paid, 0);
  const VersusRow& all = row_of(days, true, false);
  EXPECT_EQ(all.first.races, 4);
  EXPECT_EQ(all.first.stake, 400);
  EXPECT_EQ(all.first.paid, 800);
  EXPECT_EQ(all.second.races, 4);
  EXPECT_EQ(all.second.stake, 400);
  EXPECT_EQ(all.second.paid, 240);
  // 黒字日率: the first made a profit on 2024-01-05 (300 for 200) and
  // 2025-01-07, the second on 2025-01-06 (240 for 200) alone.
  EXPECT_EQ(all.first_days.with_stake, 3);
  EXPECT_EQ(all.first_days.profitable, 2);
  EXPECT_EQ(all.second_days.with_stake, 3);
  EXPECT_EQ(all.second_days.profitable, 1);

  const std::vector<VersusRow> races =
      versus.rows(VersusTable::same_races, 0, 0);
  const VersusRow& same = row_of(races, true, false);
  EXPECT_EQ(same.first.races, 1);
  EXPECT_EQ(same.second.paid, 150);
}

TEST(ReportVersus, UndatedMeetingDaysCountWhereBothHaveARace) {
  // Undated races: a meeting day has no time to lie between others, so the
  // days both cover are those both have a race on.
  const auto undated = [](int kai, int day, int number) {
    ReportRace race = race_on(2024, 105, 8, number);
    race.key.year = 0;
    race.key.month_day = 0;
    race.key.kai = kai;
    race.key.meeting_day = day;
    return race;
  };
  ReportVersus versus;
  versus.add_race(false, undated(1, 1, 1), win_paying(300));
  versus.add_race(true, undated(1, 1, 2), win_paying(0));
  versus.add_race(false, undated(1, 2, 1), win_paying(0));
  versus.add_race(true, undated(1, 3, 1), win_paying(0));
  const VersusCounts counts = versus.counts();
  EXPECT_EQ(counts.shared_days, 1);
  EXPECT_EQ(counts.first_days_outside, 1);
  EXPECT_EQ(counts.second_days_outside, 1);
  const std::vector<VersusRow> rows = versus.rows(VersusTable::same_days, 0, 0);
  const VersusRow& all = row_of(rows, true, false);
  EXPECT_EQ(all.first.races, 1);
  EXPECT_EQ(all.first.paid, 300);
  EXPECT_EQ(all.second.races, 1);
}

TEST(ReportVersus, TheDaysPairTheStrategiesWhereTheyBoughtOtherRaces) {
  // Thirty days on which the two reports buy different races, the first's
  // returning 50 yen more than the second's whatever the day paid: only
  // the table of the days compares them, and paired by day it is sure.
  ReportVersus versus;
  for (int day = 1; day <= 30; ++day) {
    const long long paid = day % 3 == 0 ? 400 : 0;
    versus.add_race(false, race_on(2024, 100 + day, 8, 1),
                    win_paying(paid + 50));
    versus.add_race(true, race_on(2024, 100 + day, 8, 2), win_paying(paid));
  }
  EXPECT_TRUE(versus.rows(VersusTable::same_races, 500, 7).empty());
  const std::vector<VersusRow> rows =
      versus.rows(VersusTable::same_days, 500, 7);
  const VersusRow& all = row_of(rows, true, false);
  EXPECT_EQ(all.first.races, 30);
  ASSERT_TRUE(all.difference.defined);
  EXPECT_GT(all.difference.low, 0.0);
  EXPECT_LE(all.difference.low, 0.5);
  EXPECT_GE(all.difference.high, 0.5);
}

}  // namespace
}  // namespace zoltea
