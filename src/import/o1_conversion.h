// The O1 route of kestramo-import: a file of JV-Data O1 records to race
// blocks, one per record in file order, or the records offered to the
// choice of one snapshot a race. Lines of other record types are passed
// over, and so are the records of cancelled races and deleted records, which
// carry no odds; a malformed record stops the conversion, or is named on the
// error stream and passed over when the user asked for that.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"
#include "import/o1_record.h"
#include "import/snapshot_choice.h"
#include "platform/byte_stream.h"
#include "platform/text_writer.h"
#include "shell/progress_line.h"

namespace zoltea {

struct ImportCounts {
  long long races = 0;        // race blocks written
  long long skipped = 0;      // malformed records passed over
  long long no_odds = 0;      // records of cancelled races and deleted records
  long long offered = 0;      // snapshots offered to the choice of one a race
  long long passed_over = 0;  // races without the snapshot the rule names
};

// What is wrong with a malformed record, as its message says it.
std::string fault_text(const O1Fault& fault);

// The race and the snapshot that a record gives.
SnapshotRace snapshot_race_of(const O1Record& record);
Snapshot snapshot_of(const O1Record& record);

// REQUIRES: `out` is the odds file, `errors` the error stream (for the lines
// passed over, each named by `input_name` where it is not empty). Each
// record's block is written to `out` in file order, or, with a `choice`,
// offered to it. Fails on a read error, on a malformed record unless
// `skip_malformed`, and when the input holds no O1 record at all.
Status convert_o1_records(ByteSource& input, TextWriter& out,
                          TextWriter& errors, bool skip_malformed,
                          std::string_view input_name, ProgressLine& progress,
                          ImportCounts& counts, SnapshotChoice* choice);

}  // namespace zoltea
