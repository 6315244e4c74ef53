/*
 * Runs the import with the arguments after the command name.
 */
#include "import/import_run.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  return zoltea::run_import(argc - 1, argv + 1, zoltea::standard_error_sink());
}
