// The columns of an odds table: the names each goes by in the tables people
// have, the headers the user gives for them (--column NAME=HEADER), and
// where each stands in a table's header row. The user's header for a
// column wins over every name the table may use for it.
//
// Columns, named in the header row in any order and any case (others are
// passed over): date, racecourse, race_no, horse_no, win_odds, and
// place_odds or place_odds_low; optional kai and day; race_id in place of
// date, racecourse, kai, day and race_no; kaisai_nen with kaisai_gappi in
// place of date; optional time, when the row's odds were announced.
// 日付, 競馬場, 開催回, 日目, レース, 馬番, 単勝, 複勝 and 発表時刻 name the
// same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "import/csv_table.h"
#include "text/input_kinds.h"
#include "text/table_column_names.h"

namespace zoltea {

// The column whose own name (date, horse_no, win_odds, ...: what --column
// and the messages call it) is `name`; false when none is.
bool read_column_name(std::string_view name, TableColumn& column);

// The own names of the columns, "date, racecourse, ...", for the message
// about a --column that names none.
std::string column_names_text();

// Where each column that a row is read by stands in it. Of the columns
// that stand for one another, the one read: a column the user gave a
// header for before one the table names itself; then place_odds before
// place_odds_low, race_id before the columns it stands for, and date before
// kaisai_nen with kaisai_gappi.
class ColumnMap {
 public:
  // The cell of `column` in `row`, empty where the table has none; for
  // place_odds, the place column read.
  std::string_view cell(const std::vector<std::string>& row,
                        TableColumn column) const;
  bool has(TableColumn column) const { return at(column) >= 0; }
  // Whether the race is read from race_id, and its date from kaisai_nen
  // with kaisai_gappi.
  bool reads_race_id() const { return reads_race_id_; }
  bool reads_year() const { return reads_year_; }

 private:
  friend Status map_columns(const std::vector<std::string>&, TextEncoding,
                            const ColumnHeaders&, ColumnMap&);
  int at(TableColumn column) const { return at_[static_cast<int>(column)]; }

  int at_[TABLE_COLUMN_COUNT];
  bool by_user_[TABLE_COLUMN_COUNT];
  int place_ = -1;
  bool reads_race_id_ = false;
  bool reads_year_ = false;
};

// Maps the header row `header` of a table in `encoding`: the user's
// headers first, then the names every table may use, for the columns the
// user left. Fails, naming it, on a header the user gave that the row does
// not hold, and on a column that the table cannot do without.
Status map_columns(const std::vector<std::string>& header,
                   TextEncoding encoding, const ColumnHeaders& headers,
                   ColumnMap& map);

}  // namespace zoltea
