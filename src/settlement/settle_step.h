// The settle step that kestramo-backtest and kestramo-view share: the report
// read race by race against the HR files' ResultIndex (result_files.h),
// each race's bets looked up, settled and added to the totals, and handed to
// the program that writes them.
#pragma once

#include <functional>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "settlement/bet.h"
#include "settlement/hr_record.h"
#include "settlement/report_reader.h"
#include "settlement/result_index.h"
#include "settlement/totals.h"

namespace zoltea {

// How a report race came out against the results.
enum class Settled {
  not_asked,  // no results were given
  settled,
  no_result,
  ambiguous,
  cancelled,
};

// One race of the report as the settle step hands it on.
struct SettledRace {
  const ReportRace& race;
  const RaceBets& bets;  // settled when `settled` is Settled::settled
  Settled settled;
  const HrRecord* record;  // when settled
};

struct SettleCounts {
  long long races = 0;  // every race of the report
  long long settled = 0;
  long long no_result = 0;
  long long ambiguous = 0;
  long long cancelled = 0;
};

// Takes each race once it is settled; a failure (its output could not be
// written) stops the step with that status.
using SettledRaceTaker = std::function<Status(const SettledRace&)>;

// Every race of the report in order: read (a report that breaks its layout
// is a failure naming its line, and so is a pair that names a horse its
// table does not hold), settled by `index` unless it is null, added to
// `totals` and `counts`, handed to `take`. Stops at an interrupt.
// How the bets of a report are bought.
struct SettleOptions {
  int stake = BET_STAKE;  // yen a bet
  SmallFieldPairs small_fields = SmallFieldPairs::quinella;
};

Status settle_report(ByteSource& report_source, const ResultIndex* index,
                     Totals& totals, SettleCounts& counts,
                     const SettledRaceTaker& take,
                     const SettleOptions& options = {});

}  // namespace zoltea
