// kestramo-backtest: what a kestramo report's picks would have paid, from
// JV-Data HR payout records.
//
//   kestramo-backtest [--csv CSV-FILE] [--summary-csv CSV-FILE]
//                     [--calibration-csv CSV-FILE] [settling options]
//                     [--versus OTHER-REPORT] [--replace]
//                     REPORT-FILE HR-FILE|FOLDER... OUTPUT-FILE
//
// The command line and the files, and the writers of the text and the
// CSVs; the study itself is the settlement layer's (season_study.h): the HR
// files read, each race section of the report bought and settled, and the
// season's tables, the calibration and the other report gathered. Each
// race is written as it is settled (its bets to --csv), then the totals,
// the season's tables, the calibration and the comparison (the summary and
// calibration CSVs beside them). A report from standard input or a pipe is
// first copied beside the output, so that it can be read again (unless the
// output goes to standard output or an HR file comes from there). Every
// output is created new, never over anything, and removed again when the
// run fails; with --replace each takes the place of an output of its own
// kind once the run has succeeded.
#pragma once

#include "platform/byte_stream.h"
#include "settlement/settle_step.h"
#include "shell/program_shell.h"

namespace zoltea {

// kestramo-backtest's name, usage and table of options: what its command line
// is read by, and what its manual pages are held to.
const ProgramInfo& backtest_program();

// The whole command: `arguments` are those after the command name. Returns
// the exit status.
int run_backtest(int argument_count, const char* const* arguments,
                 ByteSink& output_sink, ByteSink& error_sink);

// The same run over inputs and outputs that are already open; `csv_sink` may
// be null. Returns the exit status.
int backtest_on_streams(ByteSource& report_source, ByteSource& hr_source,
                        ByteSink& output_sink, ByteSink* csv_sink,
                        ByteSink& error_sink,
                        const SettleOptions& settling = {});

}  // namespace zoltea
