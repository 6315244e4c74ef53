// Two reports compared on the races both hold: the rows' figures, the races
// that one report alone holds, and the paired interval of the difference.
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

  const std::vector<VersusRow> rows = versus.rows(0, 0);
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
  const std::vector<VersusRow> rows = versus.rows(500, 7);
  const VersusRow& all = row_of(rows, true, false);
  ASSERT_TRUE(all.difference.defined);
  EXPECT_GT(all.difference.low, 0.0);
  EXPECT_LE(all.difference.low, 0.5);
  EXPECT_GE(all.difference.high, 0.5);
}

}  // namespace
}  // namespace zoltea
