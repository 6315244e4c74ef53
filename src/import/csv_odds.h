// The table route of kestramo-import: odds in a table, one row per horse, as
// scrapers, spreadsheets and databases export them (table_columns.h names
// the columns), read a row at a time. A race is every row with the same key
// (date or year, racecourse, kai, day, race number); in a table with a time
// column, each time of a race is a snapshot of its own, and the rows
// without one are the race's final odds. Since a race's rows may stand
// anywhere in the table, each snapshot's odds are held, compactly, until
// the table ends; then they are offered to the choice of snapshots in the
// order of their first row.
#pragma once

#include "base/status.h"
#include "import/import_counts.h"
#include "import/snapshot_choice.h"
#include "import/table_columns.h"
#include "platform/byte_stream.h"

namespace zoltea {

// Converts the table on `input`. Fails, naming the line, on what the
// reader of rows fails on (csv_table.h), a missing column, a malformed
// value, a horse twice in a snapshot, a race whose snapshots the choice
// cannot tell from its cut-off, or a table without a row. `headers` name
// columns beyond the names every table may use.
Status convert_odds_table(ByteSource& input, const ColumnHeaders& headers,
                          SnapshotChoice& choice);

}  // namespace zoltea
