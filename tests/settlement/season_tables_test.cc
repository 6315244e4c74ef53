// The season's tables as their users rely on them: every table's name and
// title is its own, each band's name holds the numbers put in it, and a
// race settled into the tables lands in one group of each table of its
// bets, its bets on picks in the group of their mark and odds, and the
// bets not sold nowhere.
#include "settlement/season_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace zoltea {
namespace {

TEST(SeasonTableKinds, EveryTableIsNamedAndTitledAsNoOther) {
  std::set<std::string_view> csv, shift_jis, utf8;
  for (const SeasonTableKind& kind : SEASON_TABLES) {
    EXPECT_TRUE(csv.insert(kind.csv).second) << kind.csv;
    EXPECT_EQ(kind.csv.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"),
              std::string_view::npos)
        << kind.csv;
    // The totals are shown apart, under a title of their own.
    if (kind.table == SeasonTable::total) continue;
    EXPECT_TRUE(shift_jis.insert(kind.title.shift_jis).second) << kind.csv;
    EXPECT_TRUE(utf8.insert(kind.title.utf8).second) << kind.csv;
    EXPECT_FALSE(kind.title.utf8.empty()) << kind.csv;
  }
}

// The numbers a band's name says it holds ("1.0-2.9", "30.0-": to any),
// in tenths.
std::pair<long long, long long> named_range(std::string_view name) {
  const std::size_t dash = name.find('-');
  const auto tenths = [](std::string_view text) {
    return std::llround(std::stod(std::string(text)) * 10);
  };
  return {tenths(name.substr(0, dash)),
          dash + 1 == name.size() ? LLONG_MAX : tenths(name.substr(dash + 1))};
}

TEST(SeasonTableKinds, EachBandHoldsTheNumbersItsNameSays) {
  struct Case {
    SeasonTable table;
    long long from, to;  // tenths, as the report prints odds or runners
    long long step;
  };
  const Case cases[] = {
      {SeasonTable::field_size, 10, 180, 10},  // 1 to 18 runners
      {SeasonTable::odds_band, 10, 9999, 1},   // 1.0 to 999.9
  };
  for (const Case& each : cases) {
    const std::span<const SeasonBand> bands = kind_of(each.table).bands;
    ASSERT_FALSE(bands.empty()) << kind_of(each.table).csv;
    std::set<int> used;
    for (long long tenths = each.from; tenths <= each.to; tenths += each.step) {
      const int band = band_of(bands, static_cast<double>(tenths) / 10.0);
      ASSERT_GE(band, 0);
      ASSERT_LT(band, static_cast<int>(bands.size()));
      const auto [low, high] = named_range(bands[band].name);
      EXPECT_LE(low, tenths) << bands[band].name;
      EXPECT_LE(tenths, high) << bands[band].name;
      used.insert(band);
    }
    // No band is out of reach.
    EXPECT_EQ(used.size(), bands.size()) << kind_of(each.table).csv;
  }
}

Bet bet(BetType type, Selection selection, int mark, int stake = 100,
        long long paid = 0) {
  Bet made{};
  made.type = type;
  made.selection = selection;
  made.stake = stake;
  made.paid = paid;
  made.result = paid > 0 ? BetResult::hit : BetResult::miss;
  made.mark = mark;
  return made;
}

TEST(SeasonTables, ARaceLandsInOneGroupATableAndItsPicksByMarkAndOdds) {
  ReportRace race{};
  race.header = "test";
  race.key = {2020, 105, 5, 1, 1, 11};  // 東京, 2020-01-05
  race.runner_count = 16;
  for (int at = 0; at < race.runner_count; ++at) {
    race.rows[at].number = at + 1;
    race.rows[at].win_odds = 20.0;
  }
  race.rows[0].win_odds = 2.5;   // ◎
  race.rows[4].win_odds = 5.0;   // ○
  race.rows[9].win_odds = 45.0;  // ▲
  RaceBets bets{};
  const Bet made[] = {
      bet(BetType::win, horse_selection(1), 1, 100, 250),
      bet(BetType::win, horse_selection(5), 2),
      bet(BetType::win, horse_selection(10), 3),
      bet(BetType::place, horse_selection(1), 1, 100, 120),
      bet(BetType::quinella, pair_selection(1, 5), 1),
      // Not sold: counts in no group.
      bet(BetType::bracket_quinella, pair_selection(1, 3), 1, 0),
  };
  for (const Bet& each : made) bets.bets[bets.count++] = each;
  SeasonTables tables;
  tables.add_race(race, bets);

  // Each table's groups, by their names, with the bet types they hold and
  // the bets of each.
  std::map<SeasonTable, std::map<std::string, std::map<BetType, long long>>>
      found;
  for (const SeasonRow& row : tables.rows())
    found[row.table][row.group->utf8][row.type] = row.figures->bets;
  const std::map<BetType, long long> every_bet = {
      {BetType::win, 3}, {BetType::place, 1}, {BetType::quinella, 1}};
  using Groups = std::map<std::string, std::map<BetType, long long>>;
  EXPECT_EQ(found[SeasonTable::total], (Groups{{"", every_bet}}));
  EXPECT_EQ(found[SeasonTable::year], (Groups{{"2020", every_bet}}));
  EXPECT_EQ(found[SeasonTable::month], (Groups{{"2020-01", every_bet}}));
  EXPECT_EQ(found[SeasonTable::racecourse], (Groups{{"東京", every_bet}}));
  EXPECT_EQ(found[SeasonTable::field_size], (Groups{{"16-18", every_bet}}));
  // The pair is no pick's: it has no mark's or odds' group.
  EXPECT_EQ(found[SeasonTable::mark],
            (Groups{{"◎", {{BetType::win, 1}, {BetType::place, 1}}},
                    {"○", {{BetType::win, 1}}},
                    {"▲", {{BetType::win, 1}}}}));
  EXPECT_EQ(found[SeasonTable::odds_band],
            (Groups{{"1.0-2.9", {{BetType::win, 1}, {BetType::place, 1}}},
                    {"3.0-9.9", {{BetType::win, 1}}},
                    {"30.0-", {{BetType::win, 1}}}}));
  EXPECT_EQ(found.size(), static_cast<std::size_t>(SEASON_TABLE_COUNT));
}

}  // namespace
}  // namespace zoltea
