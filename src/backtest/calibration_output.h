// kestramo-backtest's calibration tables (calibration_tables.h): in the
// backtest report after the season's tables, a table a grouping (the marks,
// the bands of win share) in their style with the line that reads Z; and,
// when asked for, the same rows as one UTF-8 CSV.
#pragma once

#include "platform/text_writer.h"
#include "settlement/calibration_tables.h"

namespace zoltea {

// Each table with a row: its title, its headings and its rows (group, bet
// type, 点数, 期待的中, 的中, Z); then the reading of Z. Nothing without a
// row.
void write_calibration_tables(TextWriter& out, const CalibrationTables& tables);

// "table,group,bet_type,bets,implied_hits,hits,z", then each row of the
// tables, its cells as the text writes them.
void write_calibration_csv(TextWriter& csv, const CalibrationTables& tables);

}  // namespace zoltea
