// Two reports settled against the same results and compared on the races
// both hold: the report from final odds against one from the odds of the
// buying time, or one set of lines against another. Per year (an undated
// race's meeting, as in the season's tables) and over all of them, per bet
// type: each report's 回収率 and the first's minus the second's, with the
// difference's 95 % interval from a paired bootstrap of race days (both
// reports' money of a day drawn together), the one figure that says whether
// a method survives the odds a bettor could really get.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "settlement/bet.h"
#include "settlement/figures.h"
#include "settlement/report_reader.h"
#include "settlement/result_index.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"
#include "stats/rate_intervals.h"

namespace zoltea {

// One row: a period (or, with `group` null, every race both hold) and a
// bet type, or every type together.
struct VersusRow {
  const SeasonGroup* group;  // null for all the periods
  bool together;             // every type, `type` unused
  BetType type;
  Figures first, second;
  RateInterval difference;  // first's rate minus second's, 1.0 for 100 points
};

struct VersusCounts {
  long long both = 0;         // races settled in both reports
  long long first_only = 0;   // settled in the first alone
  long long second_only = 0;  // in the second alone
};

// A difference of rates (1.0 for 100 points) as the outputs write it: in
// points with one decimal and its sign, "+3.1", "-12.0", "+0.0".
std::string signed_points_text(double rate);

class ReportVersus {
 public:
  // A settled race of the first report (`second` false) or of the second.
  void add_race(bool second, const ReportRace& race, const RaceBets& bets);
  // Every row, periods in order, then all of them; within each the bet
  // types in order and every type together. A row's types without a bet
  // in either report are left out. The intervals are drawn from
  // `resamples` resamples of `seed`; none when it is 0.
  std::vector<VersusRow> rows(int resamples, std::uint64_t seed) const;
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
  std::map<RaceIdentity, RaceEntry> races_;
};

// The other report of a comparison, read, bought by `buy` and settled by
// `index` as the first was, each race it settles added as the second's.
Status settle_other_report(ByteSource& other, const ResultIndex& index,
                           const BuyingRule& buy, const SettleOptions& options,
                           ReportVersus& versus);

}  // namespace zoltea
