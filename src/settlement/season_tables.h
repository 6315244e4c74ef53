// A season's figures, the way bettors read a simulation: the settled races
// grouped by year and by month (by meeting where a report gives no dates),
// by racecourse, by field size, and, for win and place bets, by the mark of
// the horse and by its win odds in the report. For every group and bet type:
// races, bets, hits, stake, return, the longest run of races without a hit
// and the deepest fall of the running balance below its earlier peak.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settlement/bet.h"
#include "settlement/report_reader.h"
#include "text/marks.h"
#include "text/racecourses.h"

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

// What one race brings to one group and bet type: its bets sold.
struct RaceShare {
  long long bets = 0, hits = 0, stake = 0, paid = 0;
};

// A race's share added after the races before it; nothing when it holds no
// bet.
void add_share(GroupFigures& figures, const RaceShare& share);

// One group of a table: what it sorts by, and its name as each output
// writes it.
struct SeasonGroup {
  std::string sort_key;
  std::string shift_jis;
  std::string utf8;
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
  SeasonTables();
  // A settled race and its bets, in report order.
  void add_race(const ReportRace& race, const RaceBets& bets);
  // Every group's rows: tables in order, groups in order within a table,
  // bet types in BET_TYPES_IN_ORDER.
  std::vector<SeasonRow> rows() const;

 private:
  // How many groups of its own a race can bring: its total, year, month,
  // racecourse and field size, and, for win and place bets, the marks and
  // the odds bands.
  static constexpr int RACE_GROUPS = 5;
  static constexpr int ODDS_BANDS = 4;
  static constexpr int SLOTS = RACE_GROUPS + MARK_COUNT + ODDS_BANDS;

  // The id of `table`'s group, made the first time it is asked for;
  // `cached` keeps it for the races after.
  template <typename MakeGroup>
  int group_id(int& cached, SeasonTable table, MakeGroup make_group);
  int group_id(SeasonTable table, SeasonGroup group);

  std::map<std::pair<int, std::string>, int> ids_;  // by table, sort key
  std::vector<std::pair<SeasonTable, SeasonGroup>> groups_;  // by id
  // By id, then by type order.
  std::vector<std::array<GroupFigures, BET_TYPE_COUNT>> figures_;
  // Ids of the groups that many races share.
  int total_id_ = -1;
  std::string dates_month_;  // the month of the ids below, or the meeting
  int year_id_ = -1, month_id_ = -1;
  std::array<int, RACECOURSE_COUNT> racecourse_ids_;
  std::array<int, 4> field_size_ids_;
  std::array<int, MARK_COUNT> mark_ids_;
  std::array<int, ODDS_BANDS> odds_band_ids_;
};

}  // namespace zoltea
