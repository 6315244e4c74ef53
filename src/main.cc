/*
 * Runs the command over the standard output and error sinks, returning its status.
 */
#include "platform/entry_point.h"
#include "platform/files.h"
#include "screen/run.h"

int zoltea::program_main(int argument_count, const char* const* arguments) {
  return run_command(argument_count, arguments, standard_output_sink(),
                     standard_error_sink());
}
