// A season's figures, the way bettors read a simulation: the settled races
// grouped by year and by month, by racecourse, by field size, and, for the
// bets on picks, by the mark of the horse and by its win odds in the report;
// each group's Figures per bet type. An undated race's year and month are
// its meeting (racecourse and 回), as race_key.h has it. The races come in
// any order; the runs of races in a row are taken in date order, a day's
// races (and the undated ones, after the dated) in the order they came.
// Each row keeps its money by race day (an undated race's day is its meeting
// day), for how far its 回収率 can be trusted (row_trust.h).
#pragma once

#include <array>
#include <iterator>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/enum_table.h"
#include "settlement/bet.h"
#include "settlement/figures.h"
#include "settlement/report_reader.h"
#include "settlement/row_trust.h"
#include "text/japanese_word.h"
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

// Which bets of a race a table groups: all of them in one group of the
// table, or, in the tables of picks, each bet on a pick in the group of its
// mark or its odds.
enum class GroupedBets { all, picks };

// A band of a number: from the band before's end to below `end`; the last
// band takes every number from its start.
struct SeasonBand {
  double end;
  std::string_view name;  // the same in both encodings
};

inline constexpr double NO_END = std::numeric_limits<double>::infinity();
// By the runners of a field.
inline constexpr SeasonBand FIELD_SIZE_BANDS[] = {
    {9, "1-8"}, {13, "9-12"}, {16, "13-15"}, {NO_END, "16-18"}};
// By the win odds of a pick in the report.
inline constexpr SeasonBand ODDS_BANDS[] = {{3.0, "1.0-2.9"},
                                            {10.0, "3.0-9.9"},
                                            {30.0, "10.0-29.9"},
                                            {NO_END, "30.0-"}};

// A table's name in the CSV and its title in the text output (which adds
// its 【】) and on the page; the bets it groups, how many of its groups one
// race can bring, and the bands that are its groups where it has them.
struct SeasonTableKind {
  SeasonTable table;
  std::string_view csv;
  JapaneseWord title;
  GroupedBets bets;
  int race_groups;
  std::span<const SeasonBand> bands;
};

// clang-format off
inline constexpr SeasonTableKind SEASON_TABLES[SEASON_TABLE_COUNT] = {
    {SeasonTable::total, "total", {"", ""}, GroupedBets::all, 1, {}},
    {SeasonTable::year, "year", {"年別", "\x94N\x95\xCA"}, GroupedBets::all, 1,
     {}},
    {SeasonTable::month, "month", {"月別", "\x8C\x8E\x95\xCA"},
     GroupedBets::all, 1, {}},
    {SeasonTable::racecourse, "racecourse",
     {"競馬場別", "\x8B\xA3\x94n\x8F\xEA\x95\xCA"}, GroupedBets::all, 1, {}},
    {SeasonTable::field_size, "field_size",
     {"頭数別", "\x93\xAA\x90\x94\x95\xCA"}, GroupedBets::all, 1,
     FIELD_SIZE_BANDS},
    {SeasonTable::mark, "mark", {"印別", "\x88\xF3\x95\xCA"},
     GroupedBets::picks, MARK_COUNT, {}},
    {SeasonTable::odds_band, "odds_band",
     {"単勝オッズ別", "\x92P\x8F\x9F\xB5\xAF\xBD\xDE\x95\xCA"},  // 単勝ｵｯｽﾞ別
     GroupedBets::picks, static_cast<int>(std::size(ODDS_BANDS)), ODDS_BANDS},
};
// clang-format on
static_assert(rows_in_enum_order(SEASON_TABLES, &SeasonTableKind::table),
              "SEASON_TABLES is indexed by SeasonTable");

constexpr const SeasonTableKind& kind_of(SeasonTable table) {
  return SEASON_TABLES[static_cast<int>(table)];
}

// A race brings one group of a table of all its bets; a banded table of
// picks a group a band.
constexpr bool race_groups_follow_bets() {
  for (const SeasonTableKind& kind : SEASON_TABLES) {
    if (kind.bets == GroupedBets::all && kind.race_groups != 1) return false;
    if (kind.bets == GroupedBets::picks && !kind.bands.empty() &&
        kind.race_groups != static_cast<int>(kind.bands.size()))
      return false;
  }
  return true;
}
static_assert(race_groups_follow_bets(),
              "SEASON_TABLES: the groups a race brings follow its bets");

// The band of `value` among `bands`.
int band_of(std::span<const SeasonBand> bands, double value);

// One group of a table: what it sorts by, and its name as each output
// writes it.
struct SeasonGroup {
  std::string sort_key;
  std::string shift_jis;
  std::string utf8;
};

// The year and the month group of a race, as the tables group it: an
// undated race's year and month are both its meeting.
SeasonGroup year_group(const ReportRace& race);
SeasonGroup month_group(const ReportRace& race);

struct SeasonRow {
  SeasonTable table;
  const SeasonGroup* group;
  BetType type;
  const Figures* figures;
  const RowTrust* trust;  // once measured
};

// A group with its figures per bet type, and their trust once measured.
struct SeasonGroupFigures {
  const SeasonGroup* group;
  const std::array<Figures, BET_TYPE_COUNT>* by_type;
  const RowTrust* trust;  // by type index; null before measure()
};

class SeasonTables {
 public:
  // A settled race and its bets.
  void add_race(const ReportRace& race, const RaceBets& bets);
  // The caller adds no race from now on that comes before `date` (by
  // order_date): the races added so far that do are added to their groups,
  // and no longer held.
  void add_races_before(int date);
  // Every group's rows: tables in order, groups in order within a table,
  // bet types in order; a group's type without a race has no row.
  std::vector<SeasonRow> rows() const;
  // The groups of one table, in order.
  std::vector<SeasonGroupFigures> groups(SeasonTable table) const;
  // Every row's trust, and that of the totals of every type together, the
  // rows resampled together; rows() and the two below give them from then
  // on.
  void measure(int resamples, std::uint64_t seed);
  // The totals' trust of one type, and of every type together; null before
  // measure() or for a type without a race.
  const RowTrust* total_trust(BetType type) const;
  const RowTrust* together_trust() const;

 private:
  // The race's share of each group it brings, at the table's first slot
  // and on: the tables in order, each with its race_groups.
  static constexpr int first_slot(SeasonTable table) {
    int slot = 0;
    for (int at = 0; at < static_cast<int>(table); ++at)
      slot += SEASON_TABLES[at].race_groups;
    return slot;
  }
  static constexpr int SLOTS = [] {
    int slots = 0;
    for (const SeasonTableKind& kind : SEASON_TABLES) slots += kind.race_groups;
    return slots;
  }();

  // The id of the group of `table` that the race, or its bet on a pick,
  // falls in, and its slot among the race's; -1 for none.
  struct GroupAt {
    int id = -1;
    int slot = -1;
  };
  GroupAt race_group(SeasonTable table, const ReportRace& race);
  GroupAt pick_group(SeasonTable table, const ReportRace& race, const Bet& bet);

  // The id of `table`'s group, made the first time it is asked for; by
  // its number within the table for the races after.
  template <typename MakeGroup>
  int group_id(SeasonTable table, int number, MakeGroup make_group);
  int group_id(SeasonTable table, SeasonGroup group);

  // The races' figures are added to their groups in order once the rows
  // are asked for: each race's date to order by, and its shares.
  struct Share {
    int group;
    BetType type;
    Figures figures;
  };
  struct PendingRace {
    int order_date;
    RaceDay day;
    std::size_t first_share, share_count;
  };
  void add_pending() const;
  // Stable, by order_date.
  void sort_pending() const;
  // REQUIRES: pending_ in order. Its first `count` races into the groups.
  void add_first_pending(std::size_t count) const;
  mutable std::vector<PendingRace> pending_;
  mutable std::vector<Share> shares_;

  std::map<std::pair<int, std::string>, int> ids_;  // by table, sort key
  std::vector<std::pair<SeasonTable, SeasonGroup>> groups_;           // by id
  mutable std::vector<std::array<Figures, BET_TYPE_COUNT>> figures_;  // by id
  // A row's money on the days it had some, in day order; by id, by type and,
  // last, every type together.
  struct DayShare {
    int day;
    DayMoney money;
  };
  static constexpr int TOGETHER = BET_TYPE_COUNT;
  using DayShares = std::array<std::vector<DayShare>, BET_TYPE_COUNT + 1>;
  mutable std::vector<DayShares> days_;
  mutable std::map<RaceDay, int> day_ids_;  // in the order taken
  std::vector<std::array<RowTrust, BET_TYPE_COUNT + 1>> trust_;  // by id
  bool measured_ = false;
  // Ids of the groups that many races share.
  int total_id_ = -1;
  std::string period_;  // the month of the ids below, or the meeting
  int year_id_ = -1, month_id_ = -1;
  // By table, the ids of its groups by their number within it (a
  // racecourse's code less one, a band, a mark less one); -1 not yet made.
  std::array<std::vector<int>, SEASON_TABLE_COUNT> numbered_ids_;
};

}  // namespace zoltea
