// The O1 route of kestramo-import: a file of JV-Data O1 records, each
// record's odds offered to the choice of snapshots in file order. Lines of
// other record types are passed over, and so are the records of cancelled
// races and deleted records, which carry no odds; a malformed record stops
// the conversion, or is named on the error stream and passed over when the
// user asked for that.
#pragma once

#include <string_view>

#include "base/status.h"
#include "import/import_counts.h"
#include "import/snapshot_choice.h"
#include "platform/byte_stream.h"
#include "platform/text_writer.h"

namespace zoltea {

// `errors` is the error stream, for the lines passed over, each named by
// `input_name` where it is not empty. Fails on a read error, on a malformed
// record unless `skip_malformed`, and when the input holds no O1 record at
// all.
Status convert_o1_records(ByteSource& input, TextWriter& errors,
                          bool skip_malformed, std::string_view input_name,
                          SnapshotChoice& choice, ImportCounts& counts);

}  // namespace zoltea
