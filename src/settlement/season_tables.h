// A season's figures, the way bettors read a simulation: the settled races
// grouped by year and by month (by meeting where a report gives no dates),
// by racecourse, by field size, and, for win and place bets, by the mark of
// the horse and by its win odds in the report. For every group and bet type:
// races, bets, hits, stake, return, the longest run of races without a hit
// and the deepest fall of the running balance below its earlier peak.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "settlement/bet.h"
#include "settlement/report_reader.h"

namespace zoltea {

// `total` is one group of every race, for the totals' runs and drawdowns.
enum class SeasonTable {
  total,
  year,
  month,
  racecourse,
  field_size,
  mark,
  odds_band
};
inline constexpr int SEASON_TABLE_COUNT = 7;

struct GroupFigures {
  long long races = 0;  // races of the group with a bet of the type sold
  long long bets = 0;
  long long hits = 0;
  long long stake = 0;
  long long paid = 0;
  long long longest_losing_run = 0;  // races in a row, in report order
  long long max_drawdown = 0;        // yen
  // Running state.
  long long losing_run = 0;
  long long balance = 0;
  long long peak = 0;
};

// One group of a table: what it sorts by, and its name as each output
// writes it.
struct SeasonGroup {
  std::string sort_key;
  std::string shift_jis;
  std::string utf8;
  auto operator<=>(const SeasonGroup& other) const {
    return sort_key <=> other.sort_key;
  }
  bool operator==(const SeasonGroup& other) const {
    return sort_key == other.sort_key;
  }
};

struct SeasonRow {
  SeasonTable table;
  std::string group_shift_jis;  // as the text output writes it
  std::string group_utf8;       // as the CSV writes it
  BetType type;
  const GroupFigures* figures;
};

class SeasonTables {
 public:
  // A settled race and its bets, in report order.
  void add_race(const ReportRace& race, const RaceBets& bets);
  // Every group's rows: tables in order, groups in order within a table,
  // bet types in BET_TYPES_IN_ORDER.
  std::vector<SeasonRow> rows() const;

 private:
  using Key = std::tuple<int, SeasonGroup, int>;  // table, group, type order
  std::map<Key, GroupFigures> figures_;
};

}  // namespace zoltea
