// What kestramo-backtest writes: the backtest report (Shift_JIS, CR LF, fixed
// columns like kestramo's report) with every race and its bets, then the
// totals; and, when asked for, one CSV row per bet (UTF-8) for spreadsheets
// and scripts.
#pragma once

#include <string_view>

#include "platform/text_writer.h"
#include "settlement/bet.h"
#include "settlement/report_reader.h"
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

// "date,racecourse,kai,day,race_no,bet_type,selection,stake,return,result"
void write_csv_header(TextWriter& csv);

void write_csv_rows(TextWriter& csv, const ReportRace& race,
                    const RaceBets& bets);

}  // namespace zoltea
