// The table route of kestramo-import: odds in a table, one row per horse, as
// scrapers, spreadsheets and databases export them, to race blocks. A race is
// every row with the same key (date or year, racecourse, kai, day, race
// number); races come out in the order of their first row, their horses in
// number order.
//
// Columns, named in the header row in any order and any case (others are
// passed over): date, racecourse, race_no, horse_no, win_odds, and place_odds
// or place_odds_low; optional kai and day; race_id (12 digits yyyyCCKKDDRR
// or 16 digits yyyymmddCCKKDDRR) in place of date, racecourse, kai, day and
// race_no. 日付, 競馬場, 開催回, 日目, レース, 馬番, 単勝 and 複勝 name the
// same. A table of snapshots has a column of the time its odds were
// announced (time, announced, 発表時刻): each time of a race is a snapshot
// of its own, and rows without one are the race's final odds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "import/o1_conversion.h"
#include "import/snapshot_choice.h"
#include "platform/text_writer.h"
#include "shell/progress_line.h"

namespace zoltea {

// A header that the user gives for one of the table's columns
// (--column NAME=HEADER): `column` is the column's own name (date,
// horse_no, win_odds, ...), `header` the header cell as the table writes it
// (UTF-8; matched in the table's own encoding).
struct ColumnHeader {
  std::string column;
  std::string header;
};
using ColumnHeaders = std::vector<ColumnHeader>;

// True when `name` is the own name of one of the table's columns.
bool is_column_name(std::string_view name);

// True when the line, taken as a header row, names a column of the table.
bool names_odds_columns(std::string_view first_line,
                        const ColumnHeaders& headers);

// Converts the whole table in `bytes` to race blocks on `out`. Fails, naming
// the line, on a text that is neither UTF-8 nor Shift_JIS, a missing column,
// a malformed value, a horse twice in a race, an open quote, or a table
// without a row.
// `headers` name columns beyond the names every table may use; `progress`
// is ticked for every race written. With a `choice`, each race's snapshots
// are offered to it instead of written.
Status convert_odds_table(std::string_view bytes, const ColumnHeaders& headers,
                          TextWriter& out, ProgressLine& progress,
                          ImportCounts& counts, SnapshotChoice* choice);

}  // namespace zoltea
