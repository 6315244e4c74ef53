// kestramo-import: odds from the forms people hold to an odds file that
// kestramo reads. Two routes: a file of JV-Data O1 records, or an odds table
// (CSV); without --format, each input's first line decides
// (input_format.h). The inputs (wildcards expanded where the shell leaves
// them) are opened and read one after another into the one odds file: one
// race block a race, of the snapshot that --snapshot names, in the order of
// the race's first record or row over all the inputs (or with --snapshot
// all, one block a record, as read); then the summary counts the races
// converted and the records skipped or passed over. The output is created
// new, never over anything, and removed again when the run fails; with
// --replace it takes the place of an odds file of its own at that path once
// the run has succeeded.
//
//   kestramo-import [--format o1|csv] [--skip-malformed]
//                   [--column NAME=HEADER]... [--snapshot WHICH] [--replace]
//                   INPUT-FILE... ODDS-FILE
#pragma once

#include <string>

#include "import/input_format.h"
#include "import/snapshot_choice.h"
#include "import/table_columns.h"
#include "platform/byte_stream.h"
#include "shell/program_shell.h"

namespace zoltea {

// kestramo-import's name, usage and table of options: what its command line is
// read by, and what its manual pages are held to.
const ProgramInfo& import_program();

// The whole command: `arguments` are those after the command name. Returns
// the exit status.
int run_import(int argument_count, const char* const* arguments,
               ByteSink& output_sink, ByteSink& error_sink);

struct ImportOptions {
  InputFormat format = InputFormat::detect;
  bool skip_malformed = false;
  // What the messages call the input and the odds file (Shift_JIS); none
  // when empty.
  std::string input_name;
  std::string output_name;
  // Headers the user gives for a table's columns (--column NAME=HEADER).
  ColumnHeaders columns;
  // Which of a race's snapshots becomes its block (--snapshot).
  SnapshotOptions snapshot;
};

// The conversion over an open input and output, as run_import goes on once
// its files are open. Returns the exit status.
int import_on_streams(ByteSource& input, ByteSink& odds_sink,
                      ByteSink& error_sink, const ImportOptions& options = {});

}  // namespace zoltea
