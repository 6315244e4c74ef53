// Two reports settled against the same results and compared: the report
// from final odds against one from the odds of the buying time, or one set
// of lines against another. Two tables, each per year (an undated race's
// meeting, as in the season's tables) and over all of them, per bet type:
// on the races both hold, where the two differ only in what each bought of
// the same race; and each whole strategy, every race of each report on the
// race days both reports cover (from the later of their first race days to
// the earlier of their last: a day within it on which one report has no
// race is a day its strategy bought nothing; an undated race's meeting day
// where both have a race), which is what a bettor who follows one or the
// other gets. Each row: each report's 回収率 and 黒字日率,
// and the first's rate minus the second's, with the difference's 95 % interval
// from a paired bootstrap of race days (both reports' money of a day drawn
// together).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settlement/bet.h"
#include "settlement/figures.h"
#include "settlement/report_reader.h"
#include "settlement/result_index.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"
#include "stats/day_money.h"
#include "stats/rate_intervals.h"

namespace zoltea {

// One row: a period (or, with `group` null, every race both hold) and a
// bet type, or every type together.
struct VersusRow {
  const SeasonGroup* group;  // null for all the periods
  bool together;             // every type, `type` unused
  BetType type;
  Figures first, second;
  ProfitDays first_days, second_days;  // of the days the table covers
  RateInterval difference;  // first's rate minus second's, 1.0 for 100 points
};

// What a table of the comparison takes of each report.
enum class VersusTable {
  same_races,  // the races both hold
  same_days,   // every race of each on the race days both cover
};

struct VersusCounts {
  long long both = 0;         // races settled in both reports
  long long first_only = 0;   // settled in the first alone
  long long second_only = 0;  // in the second alone
  // The race days both cover that either settled a race on; each report's
  // days outside them; and each report's races on the days both cover.
  long long shared_days = 0;
  long long first_days_outside = 0;
  long long second_days_outside = 0;
  long long first_races_on_shared_days = 0;
  long long second_races_on_shared_days = 0;
};

// A difference of rates (1.0 for 100 points) as the outputs write it: in
// points with one decimal and its sign, "+3.1", "-12.0", "+0.0".
std::string signed_points_text(double rate);

class ReportVersus {
 public:
  // A settled race of the first report (`second` false) or of the second.
  void add_race(bool second, const ReportRace& race, const RaceBets& bets);
  // Every row of `table`, periods in order, then all of them; within each
  // the bet types in order and every type together. A row's types without
  // a bet in either report are left out. The intervals are drawn from
  // `resamples` resamples of `seed`; none when it is 0.
  std::vector<VersusRow> rows(VersusTable table, int resamples,
                              std::uint64_t seed) const;
  VersusCounts counts() const;

 private:
  struct SettledMoney {
    TypeFigures figures;
    bool held = false;
  };
  struct RaceEntry {
    RaceKey key;
    SeasonGroup period;
    SettledMoney sides[2];
  };
  // The race days both reports cover: the dated days from the later of
  // their first to the earlier of their last, and the meeting days of
  // undated races on which both have a race (such a day has no time of its
  // own to lie between others).
  struct SharedDays {
    bool dated = false;
    RaceDay first, last;
    std::set<RaceDay> undated;
    bool holds(const RaceDay& day) const {
      if (day.date == 0) return undated.contains(day);
      return dated && first <= day && day <= last;
    }
  };
  SharedDays shared_days() const;

  std::map<RaceIdentity, RaceEntry> races_;
};

// The other report of a comparison, read, bought by `buy` and settled by
// `index` as the first was, each race it settles added as the second's.
Status settle_other_report(ByteSource& other, const ResultIndex& index,
                           const BuyingRule& buy, const SettleOptions& options,
                           ReportVersus& versus);

}  // namespace zoltea
