// kestramo-model: whether a horse's divergence knows more about the winner
// than the market's chance does, out of sample. Reads an odds file and its
// HR files (files or folders), studies the season (signal_study.h) by
// year or by month, and writes the text and, with --fit-csv, the CSV of
// every figure (model_output.h). The outputs are created new, or with
// --replace take the places of outputs of their kinds once the run has
// succeeded; a failed run leaves none.
#pragma once

#include "platform/byte_stream.h"
#include "shell/program_shell.h"

namespace zoltea {

// What --help says and the command line takes: for the check of the
// manual pages against it.
const ProgramInfo& model_program();

int run_model(int argument_count, const char* const* arguments,
              ByteSink& output_sink, ByteSink& error_sink);

}  // namespace zoltea
