// kestramo-view: a kestramo report as self-contained web pages, with the
// divergence of the shares drawn and, given HR payout records, what each
// pick paid, by the study kestramo-backtest runs (season_study.h); or a
// sweep's CSV as a page of heat maps (sweep_page.h).
//
//   kestramo-view [--results HR-FILE|FOLDER]... [settling options]
//                 [--versus OTHER-REPORT] [--replace] REPORT-FILE HTML-FILE
//   kestramo-view [--replace] --sweep CSV-FILE HTML-FILE
//
// A report of one race day is one page; a longer one is an index at
// HTML-FILE and a page a race day in a folder beside it, named after it
// (season_pages.h). A report in a regular file is not held: its days are
// read again one at a time for their pages; one from standard input or a
// pipe is first copied beside the page (unless an HR file comes from
// there). The pages are created new, never over anything, and removed again
// (the folder with them) when the run fails; with --replace the page and
// its folder take the place of the view's own once the run has succeeded.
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
