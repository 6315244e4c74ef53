// kestramo-view: a kestramo report as one self-contained web page, with the
// divergence of the shares drawn and, given HR payout records, what each
// pick paid (settled by the same code as kestramo-backtest).
//
//   kestramo-view [--results HR-FILE] REPORT-FILE HTML-FILE
//
// The page is created new, never over anything, and removed again when the
// run fails.
#pragma once

#include "platform/byte_stream.h"
#include "shell/program_shell.h"

namespace zoltea {

// kestramo-view's name, usage and table of options: what its command line is
// read by, and what its manual pages are held to.
const ProgramInfo& view_program();

// The whole command: `arguments` are those after the command name. Returns
// the exit status.
int run_view(int argument_count, const char* const* arguments,
             ByteSink& output_sink, ByteSink& error_sink);

// The same run over inputs and an output that are already open; `hr_source`
// may be null (no results). Returns the exit status.
int view_on_streams(ByteSource& report_source, ByteSource* hr_source,
                    ByteSink& page_sink, ByteSink& error_sink);

}  // namespace zoltea
