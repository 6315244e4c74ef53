// kestramo's run, from the command line to the exit status: the banner, the
// checks of the arguments and files, the line loop that sends every race
// header line's race through the race chain, and the run summary.
#pragma once

#include "platform/byte_stream.h"
#include "race/screening_lines.h"
#include "shell/program_shell.h"

namespace zoltea {

// kestramo's name, usage and table of options: what its command line is read
// by, and what its manual pages are held to.
const ProgramInfo& kestramo_program();

// The whole program: `arguments` are the command-line arguments after the
// command name; standard output takes only --help and --version. Returns the
// exit status.
int run_command(int argument_count, const char* const* arguments,
                ByteSink& output_sink, ByteSink& error_sink);

// The same run over an odds file and a report that are already open: what
// run_command does once its checks pass, the error stream's banner included.
// Returns the exit status.
int run_on_streams(ByteSource& odds_source, ByteSink& report_sink,
                   ByteSink& error_sink, const ScreeningLines& lines = {});

}  // namespace zoltea
