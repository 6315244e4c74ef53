// What kestramo-backtest writes: the backtest report (Shift_JIS, CR LF, fixed
// columns like kestramo's report) with every race and its bets, then the
// totals and the season's tables; and, when asked for, one CSV row per bet
// and the tables as one CSV (UTF-8) for spreadsheets and scripts.
#pragma once

#include "platform/text_writer.h"
#include "settlement/bet.h"
#include "settlement/figures.h"
#include "settlement/report_reader.h"
#include "settlement/report_versus.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"

namespace zoltea {

// A race whose bets were settled: its header, each bet (type, selection,
// stake, return, result), and the race's stake and return.
void write_settled_race(TextWriter& out, const ReportRace& race,
                        const RaceBets& bets);

// A race that counts in no total, and why.
// REQUIRES: why != Settled::by_result.
void write_unsettled_race(TextWriter& out, const ReportRace& race, Settled why);

// Per bet type of `shown` and in all: the totals' columns, each rate with
// its trust from `tables` (measured), and what the trust's columns mean;
// above them, how many of the report's races found no payouts (`counts`),
// where any did not: a missing HR file narrows the figures.
void write_totals(TextWriter& out, const TypeFigures& totals, BetTypes shown,
                  const SeasonTables& tables, const SettleCounts& counts,
                  const SettleOptions& options);

// After the totals: the season's tables, one a grouping, a row a group and
// bet type, with each row's trust once `tables` are measured.
void write_season_tables(TextWriter& out, const SeasonTables& tables,
                         const SettleOptions& options);

// After the season's tables, with --versus: the report against the other
// (`other_name`, as the messages call it), on the races both hold and then
// each whole strategy on the race days both cover; a row a period and bet
// type, each rate, their difference and its interval.
void write_versus(TextWriter& out, std::string_view other_name,
                  const VersusCounts& counts,
                  const std::vector<VersusRow>& same_races,
                  const std::vector<VersusRow>& same_days,
                  const SettleOptions& options);

// The same tables as one UTF-8 CSV, the totals first:
// "table,group,bet_type," the season columns' names and the trust's; where
// some of the report's races found no payouts, a row of table `no_payouts`
// before the totals gives their number in `races`.
void write_summary_csv(TextWriter& csv, const SeasonTables& tables,
                       const SettleCounts& counts);

// After them, with --versus, the rows of one table of the comparison, three
// a row: `table` versus_same_races (or versus_same_days) with the report's
// figures and 黒字日率, the same with "_other" for the other report's, and
// with "_difference" the difference in points in `return_rate` and its
// interval's ends in `return_rate_low` and `return_rate_high`; group empty
// for all the periods, bet_type "all" for every type together.
void write_versus_csv(TextWriter& csv, VersusTable table,
                      const std::vector<VersusRow>& rows);

// "date,racecourse,kai,day,race_no,bet_type,selection,stake,return,result,
// runners,mark,odds"
void write_csv_header(TextWriter& csv);

void write_csv_rows(TextWriter& csv, const ReportRace& race,
                    const RaceBets& bets);

}  // namespace zoltea
