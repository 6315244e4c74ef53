// A row's trust: its race days as the season's tables count them (a day's
// races together, an undated race on its meeting day), the 黒字日率 of those
// days, and where an interval lies against 100 %.
#include "settlement/row_trust.h"

#include <gtest/gtest.h>

#include <vector>

#include "settlement/season_tables.h"
#include "support/settled_races.h"

namespace zoltea {
namespace {

using testing::race_on;
using testing::win_paying;

TEST(RowTrust, ADaysRacesTogetherAreOneDay) {
  SeasonTables tables;
  // 2024-01-05: a race that lost 100 and one that won 150: a day in profit,
  // though one of its races lost.
  tables.add_race(race_on(2024, 105, 1, 1), win_paying(0));
  tables.add_race(race_on(2024, 105, 1, 2), win_paying(250));
  // 2024-01-06: a loss.
  tables.add_race(race_on(2024, 106, 2, 1), win_paying(0));
  // Undated, the two races of meeting day 3 are one day, in profit; day 4
  // another, a loss.
  tables.add_race(race_on(0, 0, 3, 1), win_paying(0));
  tables.add_race(race_on(0, 0, 3, 2), win_paying(300));
  tables.add_race(race_on(0, 0, 4, 1), win_paying(50));
  tables.measure(0, 0);
  const RowTrust* trust = tables.total_trust(BetType::win);
  ASSERT_NE(trust, nullptr);
  EXPECT_EQ(trust->days.with_stake, 4);
  EXPECT_EQ(trust->days.profitable, 2);
  EXPECT_EQ(*profit_day_rate(*trust), 50.0);
  EXPECT_FALSE(trust->interval.defined);  // no resamples asked for
  EXPECT_EQ(tables.together_trust()->days.with_stake, 4);
}

TEST(RowTrust, WhereAnIntervalLiesAgainst100Percent) {
  struct Row {
    const char* name;
    RateInterval interval;
    IntervalSide side;
    const char* csv;
  };
  const Row rows[] = {
      {"wholly above",
       {true, 1.001, 1.3},
       IntervalSide::above,
       ",100.1,130.0,"},
      {"from 100 % exactly",
       {true, 1.0, 1.3},
       IntervalSide::straddles,
       ",100.0,130.0,"},
      {"wholly below", {true, 0.5, 0.999}, IntervalSide::below, ",50.0,99.9,"},
      {"to 100 % exactly",
       {true, 0.5, 1.0},
       IntervalSide::straddles,
       ",50.0,100.0,"},
      {"not drawn", {false, 0.0, 0.0}, IntervalSide::straddles, ",,,"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(side_of(row.interval), row.side);
    EXPECT_EQ(trust_csv_text({{}, row.interval}), row.csv);
  }
}

}  // namespace
}  // namespace zoltea
