// What kestramo-backtest writes: the backtest report (Shift_JIS, CR LF, fixed
// columns like kestramo's report) with every race and its bets, then the
// totals; and, when asked for, one CSV row per bet (UTF-8) for spreadsheets
// and scripts.
#pragma once

#include <string_view>

#include "platform/text_writer.h"
#include "settlement/bet.h"
#include "settlement/report_reader.h"
#include "settlement/season_tables.h"
#include "settlement/settle_step.h"
#include "settlement/totals.h"

namespace zoltea {

// A race whose bets were settled: its header, each bet (type, selection,
// stake, return, result), and the race's stake and return.
void write_settled_race(TextWriter& out, const ReportRace& race,
                        const RaceBets& bets);

// A race that counts in no total, and why.
// REQUIRES: why != Settled::settled.
void write_unsettled_race(TextWriter& out, const ReportRace& race, Settled why);

// Per bet type and in all: races, bets, hits, stake, return, 回収率 and
// 的中率.
void write_totals(TextWriter& out, const Totals& totals);

// After the totals: the season's tables, one a grouping, a row a group and
// bet type (races, bets, hits, stake, return, 回収率, 的中率, 平均配当,
// 最大連敗, 最大ﾄﾞﾛｰﾀﾞｳﾝ).
void write_season_tables(TextWriter& out, const SeasonTables& tables);

// The same tables as one UTF-8 CSV, the totals first:
// "table,group,bet_type,races,bets,hits,stake,return,return_rate,hit_rate,
// mean_payout,longest_losing_run,max_drawdown".
void write_summary_csv(TextWriter& csv, const SeasonTables& tables);

// "date,racecourse,kai,day,race_no,bet_type,selection,stake,return,result,
// runners,mark,odds"
void write_csv_header(TextWriter& csv);

void write_csv_rows(TextWriter& csv, const ReportRace& race,
                    const RaceBets& bets);

}  // namespace zoltea
