// kestramo-import: a file of JV-Data O1 records to an odds file that kestramo
// reads, one race block per O1 record in file order. The output is created
// new, never over anything, and removed again when the run fails.
#pragma once

#include "platform/byte_stream.h"

namespace zoltea {

// The whole command: `arguments` are those after the command name. Returns
// the exit status.
int run_import(int argument_count, const char* const* arguments,
               ByteSink& error_sink);

// The conversion over an open source and sink. Returns the exit status.
int import_on_streams(ByteSource& o1_source, ByteSink& odds_sink,
                      ByteSink& error_sink);

}  // namespace zoltea
