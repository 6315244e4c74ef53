// kestramo-backtest: what a kestramo report's picks would have paid, from
// JV-Data HR payout records.
//
//   kestramo-backtest [--csv CSV-FILE] REPORT-FILE HR-FILE OUTPUT-FILE
//
// The HR file is read whole first; then each race section of the report is
// matched with its race's record, its bets settled and written. Both outputs
// are created new, never over anything, and removed again when the run fails.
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
