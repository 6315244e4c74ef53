// The calibration tables on races made by hand, each with an HR record put
// together field by field and read by the real reader, its bets bought and
// settled as the backtest does: a bet's p (its share over the field that
// started, or Harville's chance of the paid places, checked against a count
// of the orders of the first places written out here), the bands' edges,
// what is left out, the order of the rows and the cells' texts.
#include "settlement/calibration_tables.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "settlement/settle_rules.h"
#include "support/hr_builder.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

using testing::HrSpec;

// A race of the report: its horses' win shares by number from 1 (0.0 for
// none), its ◎ ○ ▲, its HR record, and the bet types the run buys.
struct RaceCase {
  std::vector<double> shares;
  int picks[3];
  HrSpec result;
  const char* buy = nullptr;  // --buy
};

// Eight runners, ◎ 2 (20.0) ○ 4 (10.0) ▲ 6 (5.0); 2 wins, 2 1 6 place.
RaceCase eight_runners() {
  RaceCase race{{30.0, 20.0, 15.0, 10.0, 10.0, 5.0, 5.0, 5.0}, {2, 4, 6}, {}};
  race.result.starters = "08";
  race.result.win = {{"02", 480}};
  race.result.place = {{"02", 160}, {"01", 120}, {"06", 350}};
  return race;
}

template <typename Change>
RaceCase changed(RaceCase race, Change change) {
  change(race);
  return race;
}

void add(CalibrationTables& tables, const RaceCase& made) {
  ReportRace race{};
  race.runner_count = static_cast<int>(made.shares.size());
  for (int at = 0; at < race.runner_count; ++at) {
    race.rows[at].number = at + 1;
    race.rows[at].bracket = at + 1;
    race.rows[at].win_share = made.shares[static_cast<std::size_t>(at)];
  }
  for (int pick = 0; pick < 3; ++pick) race.picks[pick] = made.picks[pick];
  HrRecord record;
  HrFault fault;
  ASSERT_EQ(parse_hr_record(testing::hr_record(made.result), record, fault),
            HrParse::record);
  BuyingRules rules;
  ASSERT_TRUE(bet_types_named(made.buy, rules.types));
  RaceBets bets;
  ASSERT_TRUE(bets_of(race, bets, rules));
  settle(record, bets);
  tables.add_race(race, bets, record);
}

CalibrationTables tables_of(const std::vector<RaceCase>& races) {
  CalibrationTables tables;
  for (const RaceCase& race : races) add(tables, race);
  return tables;
}

// The chance that `horse` (0-based) is among the first `places`, each next
// place going to a horse not yet placed with its weight over theirs: the
// sum over every order of the first places.
double in_first(std::vector<double> weights, std::size_t horse, int places) {
  if (places == 0) return 0.0;
  double total = 0.0;
  for (double weight : weights) total += weight;
  double chance = weights[horse] / total;
  for (std::size_t first = 0; first < weights.size(); ++first) {
    if (first == horse || weights[first] == 0.0) continue;
    std::vector<double> rest = weights;
    rest[first] = 0.0;
    chance += weights[first] / total * in_first(rest, horse, places - 1);
  }
  return chance;
}

const Calibration* row_of(const CalibrationTables& tables,
                          CalibrationTable table, std::string_view group,
                          BetType type) {
  for (const CalibrationRow& row : tables.rows()) {
    if (row.table == table && row.group->utf8 == group && row.type == type)
      return row.calibration;
  }
  return nullptr;
}

struct ChanceRow {
  const char* name;
  RaceCase race;
  double win;    // ◎'s p of its win bet
  double place;  // and of its place bet
};

void PrintTo(const ChanceRow& row, std::ostream* out) { *out << row.name; }

class CalibrationChances : public ::testing::TestWithParam<ChanceRow> {};

TEST_P(CalibrationChances, OfTheWinAndThePlaceBetOfTheMark) {
  const ChanceRow& row = GetParam();
  const CalibrationTables tables = tables_of({row.race});
  const Calibration* win =
      row_of(tables, CalibrationTable::mark, "◎", BetType::win);
  const Calibration* place =
      row_of(tables, CalibrationTable::mark, "◎", BetType::place);
  ASSERT_NE(win, nullptr);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(win->bets, 1);
  EXPECT_NEAR(win->implied, row.win, 1e-12);
  EXPECT_NEAR(win->variance, row.win * (1.0 - row.win), 1e-12);
  EXPECT_EQ(win->seen, 1.0);
  EXPECT_EQ(place->bets, 1);
  EXPECT_NEAR(place->implied, row.place, 1e-12);
  EXPECT_EQ(place->seen, 1.0);
}

const std::vector<double> EIGHT = eight_runners().shares;
const std::vector<double> SEVEN_OF_EIGHT = {30.0, 20.0, 15.0, 10.0,
                                            10.0, 5.0,  5.0,  0.0};

const ChanceRow CHANCE_ROWS[] = {
    {"eight starters: the share, and three places", eight_runners(), 0.2,
     in_first(EIGHT, 1, 3)},
    {"shares as the report rounds them are taken over their sum",
     changed(eight_runners(), [](RaceCase& race) { race.shares[0] = 30.5; }),
     20.0 / 100.5,
     in_first({30.5, 20.0, 15.0, 10.0, 10.0, 5.0, 5.0, 5.0}, 1, 3)},
    {"a horse scratched before the odds: 0.0, refunded, seven pay two",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.shares = {30.0, 20.0, 15.0, 10.0, 10.0, 5.0, 10.0, 0.0};
               race.result.starters = "07";
               race.result.refunded_horses = {8};
               race.result.place = {{"02", 150}, {"01", 110}};
             }),
     0.2, in_first({30.0, 20.0, 15.0, 10.0, 10.0, 5.0, 10.0, 0.0}, 1, 2)},
    {"a horse scratched after the odds keeps its share, and leaves the field",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.result.starters = "07";
               race.result.refunded_horses = {8};
               race.result.place = {{"02", 150}, {"01", 110}};
             }),
     20.0 / 95.0, in_first(SEVEN_OF_EIGHT, 1, 2)},
};

INSTANTIATE_TEST_SUITE_P(Races, CalibrationChances,
                         ::testing::ValuesIn(CHANCE_ROWS), testing::RowName());

TEST(CalibrationTables, BandsRunFromTheirLowEdgeToBelowTheNext) {
  const std::pair<double, const char*> edges[] = {
      {0.0, "0-5"},    {4.9, "0-5"},    {5.0, "5-10"},   {9.9, "5-10"},
      {10.0, "10-20"}, {19.9, "10-20"}, {20.0, "20-40"}, {39.9, "20-40"},
      {40.0, "40-"},   {100.0, "40-"}};
  for (const auto& [share, band] : edges)
    EXPECT_EQ(SHARE_BAND_WORDS[share_band(share)].utf8, band) << share;
  // The band is the printed share's: 5.0 of a field of 100.5 is a p below
  // 5 %, in 5-10 all the same (the field's three horses of 5.0).
  const CalibrationTables tables = tables_of({changed(
      eight_runners(), [](RaceCase& race) { race.shares[0] = 30.5; })});
  const Calibration* five =
      row_of(tables, CalibrationTable::win_share, "5-10", BetType::win);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->bets, 3);
  EXPECT_NEAR(five->implied, 3 * 5.0 / 100.5, 1e-12);
  EXPECT_EQ(row_of(tables, CalibrationTable::win_share, "0-5", BetType::win),
            nullptr);
}

struct LeftOutRow {
  const char* name;
  RaceCase race;
  // The rows of the mark table that remain, as "◎ win".
  std::vector<std::string> marks;
  // The horses the bands take a win and a place bet on: the field, where
  // the race gives outcomes of the type.
  long long band_bets[2];
};

void PrintTo(const LeftOutRow& row, std::ostream* out) { *out << row.name; }

class CalibrationLeftOut : public ::testing::TestWithParam<LeftOutRow> {};

TEST_P(CalibrationLeftOut, TheRowsThatRemain) {
  const LeftOutRow& row = GetParam();
  const CalibrationTables tables = tables_of({row.race});
  std::vector<std::string> marks;
  long long bets[2][2] = {};  // by table, win and place
  for (const CalibrationRow& got : tables.rows()) {
    const int table = got.table == CalibrationTable::mark ? 0 : 1;
    bets[table][got.type == BetType::win ? 0 : 1] += got.calibration->bets;
    if (table == 0) {
      marks.push_back(std::string(got.group->utf8) + " " +
                      std::string(kind_of(got.type).csv));
    }
  }
  EXPECT_EQ(marks, row.marks);
  EXPECT_EQ(bets[1][0], row.band_bets[0]);
  EXPECT_EQ(bets[1][1], row.band_bets[1]);
}

const std::vector<std::string> ALL_SIX = {"◎ win",   "◎ place", "○ win",
                                          "○ place", "▲ win",   "▲ place"};
const std::vector<std::string> WIN_ONLY = {"◎ win", "○ win", "▲ win"};
const std::vector<std::string> PLACE_ONLY = {"◎ place", "○ place", "▲ place"};

const LeftOutRow LEFT_OUT_ROWS[] = {
    {"nothing: hits and misses count", eight_runners(), ALL_SIX, {8, 8}},
    {"a refunded pick has no outcome",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.result.starters = "07";
               race.result.refunded_horses = {4};
               race.result.place = {{"02", 150}, {"01", 110}};
             }),
     {"◎ win", "◎ place", "▲ win", "▲ place"},
     {7, 7}},
    {"no place betting in a field of four",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.shares = {40.0, 30.0, 20.0, 10.0};
               race.picks[2] = 1;
               race.result.starters = "04";
               race.result.place.clear();
             }),
     WIN_ONLY,
     {4, 0}},
    {"a place pool not held returns every stake",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.result.not_held = "0100";
               race.result.place.clear();
             }),
     WIN_ONLY,
     {8, 0}},
    {"a place 特払 leaves its hits out with the rest",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.result.special = "0100";
               race.result.place = {{"02", 160}, {"01", 120}, {"00", 70}};
             }),
     WIN_ONLY,
     {8, 0}},
    {"a dead heat for first leaves the win bets out",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.result.win = {{"02", 480}, {"04", 900}};
             }),
     PLACE_ONLY,
     {0, 8}},
    {"a dead heat for third pays four places: the place bets left out",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.result.place.push_back({"04", 300});
             }),
     WIN_ONLY,
     {8, 0}},
    {"a pick without a share is not known",
     changed(eight_runners(), [](RaceCase& race) { race.shares[3] = 0.0; }),
     {"◎ win", "◎ place", "▲ win", "▲ place"},
     {7, 7}},
    {"fewer horses with a share than the places: no place chances",
     changed(eight_runners(),
             [](RaceCase& race) {
               race.shares = {0.0, 100.0, 0.0, 0.0, 0.0};
               race.picks[1] = race.picks[2] = 0;
               race.result.starters = "05";
               race.result.place = {{"02", 100}, {"01", 100}};
             }),
     {"◎ win"},
     {1, 0}},
    {"bets the run does not buy",
     // The bands are the market's, whatever the run buys.
     changed(eight_runners(), [](RaceCase& race) { race.buy = "place"; }),
     PLACE_ONLY,
     {8, 8}},
};

INSTANTIATE_TEST_SUITE_P(Races, CalibrationLeftOut,
                         ::testing::ValuesIn(LEFT_OUT_ROWS),
                         testing::RowName());

TEST(CalibrationTables, RowsComeInOrderAndOnlyWithABet) {
  // ◎ in 20-40, ○ in 10-20, ▲ in 5-10; then a race whose ▲ is in 0-5.
  const CalibrationTables tables =
      tables_of({eight_runners(), changed(eight_runners(), [](RaceCase& race) {
                   race.shares = {30.0, 20.0, 15.0, 10.0, 10.0, 4.0, 6.0, 5.0};
                   race.result.race_number = "12";
                 })});
  std::vector<std::string> rows;
  for (const CalibrationRow& row : tables.rows()) {
    rows.push_back(std::string(kind_of(row.table).csv) + " " +
                   std::string(row.group->utf8) + " " +
                   std::string(kind_of(row.type).csv) + " " +
                   std::to_string(row.calibration->bets));
  }
  // The bands count every horse of both races.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "mark ◎ win 2", "mark ◎ place 2", "mark ○ win 2",
                      "mark ○ place 2", "mark ▲ win 2", "mark ▲ place 2",
                      "win_share 0-5 win 1", "win_share 0-5 place 1",
                      "win_share 5-10 win 5", "win_share 5-10 place 5",
                      "win_share 10-20 win 6", "win_share 10-20 place 6",
                      "win_share 20-40 win 4", "win_share 20-40 place 4"}));
}

TEST(CalibrationTables, CellsAreWholeOneDecimalAndTwoDecimals) {
  struct Cell {
    Calibration calibration;
    const char* bets;
    const char* implied;
    const char* hits;
    const char* z;
  };
  const Cell cells[] = {
      {{7, 3.0, 1.0, 4.0}, "7", "1.0", "3", "1.00"},
      {{12, 0.0, 2.5, 4.0}, "12", "2.5", "0", "-1.25"},
      // 12.25 is a double exactly: rounded half away from zero.
      {{40, 14.0, 12.25, 4.0}, "40", "12.3", "14", "0.88"},
      // A Z that rounds to 0.00 has no sign.
      {{3, 1.0, 1.004, 1.0}, "3", "1.0", "1", "0.00"},
      {{0, 0.0, 0.0, 0.0}, "0", "0.0", "0", "0.00"},
  };
  for (const Cell& cell : cells) {
    const Calibration& c = cell.calibration;
    EXPECT_EQ(calibration_cell_text(c, CalibrationColumn::bets), cell.bets);
    EXPECT_EQ(calibration_cell_text(c, CalibrationColumn::implied_hits),
              cell.implied);
    EXPECT_EQ(calibration_cell_text(c, CalibrationColumn::hits), cell.hits);
    EXPECT_EQ(calibration_cell_text(c, CalibrationColumn::z), cell.z)
        << cell.implied;
  }
}

}  // namespace
}  // namespace zoltea
