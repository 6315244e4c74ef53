// kestramo-sweep: which screening lines would have paid. Every setting of a
// grid of the four lines, on one odds file and its HR files, with the
// figures that kestramo with those lines and then kestramo-backtest would
// give, computed in one pass over the races; the best settings by 回収率,
// and, chosen on earlier races and tried on later ones, the figures a
// careful user trusts.
//
//   kestramo-sweep [grid options] [--train-until DATE | --walk-forward
//                  year|month] [--bet-types TYPES] [--min-bets N]
//                  [--csv CSV-FILE] ODDS-FILE HR-FILE|FOLDER... OUTPUT-FILE
//
// The outputs are created new, never over anything, and removed again when
// the run fails.
#pragma once

#include "platform/byte_stream.h"
#include "shell/program_shell.h"

namespace zoltea {

// kestramo-sweep's name, usage and table of options: what its command line is
// read by, and what its manual pages are held to.
const ProgramInfo& sweep_program();

// The whole command: `arguments` are those after the command name. Returns
// the exit status.
int run_sweep(int argument_count, const char* const* arguments,
              ByteSink& output_sink, ByteSink& error_sink);

}  // namespace zoltea
