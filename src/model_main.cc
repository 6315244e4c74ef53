/*
 * Runs run_model on the process's standard streams; its result becomes the exit status.
 */
#include "fitting/model_run.h"
#include "platform/entry_point.h"
#include "platform/files.h"

int zoltea::program_main(int argument_count, const char* const* arguments) {
  return run_model(argument_count, arguments, standard_output_sink(),
                   standard_error_sink());
}
