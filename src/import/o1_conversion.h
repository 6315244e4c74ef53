// The O1 route of kestramo-import: a file of JV-Data O1 records to race
// blocks, one per record in file order. Lines of other record types are passed
// over, and so are the records of cancelled races and deleted records, which
// carry no odds; a malformed record stops the conversion, or is named on the
// error stream and passed over when the user asked for that.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"
#include "import/o1_record.h"
#include "platform/byte_stream.h"
#include "platform/text_writer.h"
#include "shell/progress_line.h"

namespace zoltea {

struct ImportCounts {
  long long races = 0;    // race blocks written
  long long skipped = 0;  // malformed records passed over
  long long no_odds = 0;  // records of cancelled races and deleted records
};

// What is wrong with a malformed record, as its message says it.
std::string fault_text(const O1Fault& fault);

// REQUIRES: `out` is the odds file, `errors` the error stream (for the lines
// passed over, each named by `input_name` where it is not empty). Fails on a
// read error, on a malformed record unless `skip_malformed`, and when the
// input holds no O1 record at all.
Status convert_o1_records(ByteSource& input, TextWriter& out,
                          TextWriter& errors, bool skip_malformed,
                          std::string_view input_name, ProgressLine& progress,
                          ImportCounts& counts);

}  // namespace zoltea
