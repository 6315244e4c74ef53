// The grid of a sweep: what an axis FROM:TO:STEP gives or refuses, how many
// settings a grid has once empty bands are left out, and which lines a
// setting's number stands for.
#include "sweep/sweep_grid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/test_names.h"

namespace zoltea {
namespace {

struct AxisRow {
  const char* name;
  const char* text;
  bool read;
  std::vector<double> values;
};

// GoogleTest finds this by the row's namespace and prints the name in a failure instead of the
// row's bytes.
void PrintTo(const AxisRow& row, std::ostream* out) { *out << row.name; }

class GridAxes : public ::testing::TestWithParam<AxisRow> {};

TEST_P(GridAxes, AnAxisGivesItsValuesOrIsRefused) {
  const AxisRow& row = GetParam();
  GridAxis axis;
  ASSERT_EQ(read_grid_axis(row.text, axis), row.read) << row.text;
  if (row.read) {
    // The doubles are compared exactly, so values summed step by step would fail: 0.1 + 0.1 + 0.1
    // gives 0.30000000000000004, not the 0.3 expected. A refused axis is not looked at, which
    // leaves its contents open.
    EXPECT_EQ(axis.values, row.values) << row.text;
  }
}

// clang-format off
const AxisRow AXIS_ROWS[] = {
    {"from to step inclusive", "30:50:10", true, {30, 40, 50}},
    {"a step that misses TO stops below it", "2:4:0.75", true, {2, 2.75, 3.5}},
    {"tenths as written, not as summed", "0.1:0.3:0.1", true, {0.1, 0.2, 0.3}},
    {"FROM equal to TO is one value", "8:8:1", true, {8}},
    {"a value a millionth of a step short of TO is TO", "0:1:0.333333333333", true,
     {0, 0.333333333, 0.666666667, 1}},
    {"FROM above TO", "50:30:5", false, {}},
    {"a zero step", "30:50:0", false, {}},
    {"a negative step", "30:50:-5", false, {}},
    {"two parts only", "30:50", false, {}},
    {"text", "a:b:c", false, {}},
    {"NaN", "nan:50:5", false, {}},
    {"more values than any grid takes", "0:10000000:1", false, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Axes, GridAxes, ::testing::ValuesIn(AXIS_ROWS),
                         testing::RowName());

// Only the axes are filled here; `settings` has its count once count_settings has run on the grid.
SweepGrid grid_of(std::vector<double> index, std::vector<double> low,
                  std::vector<double> high, std::vector<double> third) {
  SweepGrid grid;
  grid.axis(ScreeningLine::index_line).values = std::move(index);
  grid.axis(ScreeningLine::pair_low).values = std::move(low);
  grid.axis(ScreeningLine::pair_high).values = std::move(high);
  grid.axis(ScreeningLine::third_above).values = std::move(third);
  return grid;
}

TEST(SweepGrid, EmptyBandsAreNoSettingsAndTheLastLineRunsFastest) {
  // Bands 3-4, 3-5, 5-4 (empty), 5-5 (empty).
  SweepGrid grid = grid_of({40, 50}, {3, 5}, {4, 5}, {7, 8, 9});
  ASSERT_TRUE(count_settings(grid));
  EXPECT_EQ(combinations(grid), 2u * 2u * 2u * 3u);
  // Of the 24 combinations the 12 with an empty band drop out: two index lines, the bands 3-4 and
  // 3-5, three third lines.
  EXPECT_EQ(grid.settings, 2u * 2u * 3u);

  std::vector<ScreeningLines> valid;
  for (std::uint64_t number = 0; number < combinations(grid); ++number) {
    ScreeningLines lines;
    if (setting_lines(grid, number, lines)) valid.push_back(lines);
  }
  ASSERT_EQ(valid.size(), grid.settings);
  EXPECT_EQ(valid[0], (ScreeningLines{40, 3, 4, 7}));
  EXPECT_EQ(valid[1], (ScreeningLines{40, 3, 4, 8}));
  EXPECT_EQ(valid[3], (ScreeningLines{40, 3, 5, 7}));
  EXPECT_EQ(valid[6], (ScreeningLines{50, 3, 4, 7}));
  EXPECT_EQ(valid.back(), (ScreeningLines{50, 3, 5, 9}));
}

// `hundred` holds 0 to 99. A band from 1 has the 98 upper ends 2 to 99, so `at_most` has 980,000
// settings in 1,000,000 combinations. Adding the lower end 2 brings 97 more bands, and `beyond`
// has 1,950,000 settings in 2,000,000 combinations.
TEST(SweepGrid, AGridOfMoreThanTheMostSettingsIsRefused) {
  std::vector<double> hundred(100);
  for (int at = 0; at < 100; ++at) hundred[at] = at;
  SweepGrid at_most = grid_of(hundred, {1}, hundred, hundred);
  EXPECT_TRUE(count_settings(at_most));
  SweepGrid beyond = grid_of(hundred, {1, 2}, hundred, hundred);
  EXPECT_FALSE(count_settings(beyond));
}

}  // namespace
}  // namespace zoltea
