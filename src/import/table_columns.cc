/*
 * Works out from a table's header row which position holds each column, and then serves cells by
 * column. Columns given by the user are placed first, and the remaining headers are matched by
 * their known names. map_columns then settles the overlaps, such as race_id against separate race
 * columns, and only after that checks what is required, because the choice changes what a table
 * must have. The map is ready for cell only once map_columns has returned ok.
 */
#include "import/table_columns.h"

#include <algorithm>
#include <optional>

#include "import/import_texts.h"
#include "platform/shift_jis.h"
#include "text/japanese_word.h"

namespace zoltea {

namespace {

using enum TableColumn;

// The columns that race_id stands in for.
constexpr TableColumn RACE_ID_STANDS_FOR[] = {
    date, racecourse, kai, day, race_no, year, month_day};

// An enumerator's value indexes COLUMN_NAMES, at_ and by_user_ alike, so the names must stand in
// enumerator order.
int index_of(TableColumn column) { return static_cast<int>(column); }

std::string_view own_name(TableColumn column) {
  return COLUMN_NAMES[index_of(column)].ascii[0];
}

// The column that a table names `cell` by itself, if any.
std::optional<TableColumn> column_named(std::string_view cell,
                                        TextEncoding encoding) {
  return table_column_named(cell, encoding == TextEncoding::shift_jis);
}

Status missing_column(std::string_view name) {
  return Status::failure(std::string(MISSING_COLUMN_HEAD) + std::string(name) +
                         std::string(MISSING_COLUMN_TAIL));
}

}  // namespace

bool read_column_name(std::string_view name, TableColumn& column) {
  for (const ColumnName& each : COLUMN_NAMES) {
    if (each.ascii[0] != name) continue;
    column = each.column;
    return true;
  }
  return false;
}

std::string column_names_text() {
  std::string text;
  for (const ColumnName& each : COLUMN_NAMES) {
    if (!text.empty()) text += ", ";
    text += each.ascii[0];
  }
  return text;
}

std::string_view ColumnMap::cell(const std::vector<std::string>& row,
                                 TableColumn column) const {
  // Place odds go through place_, which may point at the low-end column instead.
  const int index = column == place_odds ? place_ : at(column);
  // An unmapped column and a row too short for it both read as an empty cell. The view returned
  // points into `row` and lasts no longer than it.
  if (index < 0 || static_cast<std::size_t>(index) >= row.size()) return {};
  return row[static_cast<std::size_t>(index)];
}

Status map_columns(const std::vector<std::string>& header,
                   TextEncoding encoding, const ColumnHeaders& headers,
                   ColumnMap& map) {
  // Clears what an earlier table left; -1 marks a column not found.
  std::fill(std::begin(map.at_), std::end(map.at_), -1);
  std::fill(std::begin(map.by_user_), std::end(map.by_user_), false);
  std::vector<bool> taken(header.size(), false);
  for (const ColumnHeader& given : headers) {
    const std::string wanted = header_in(given, encoding);
    const auto found =
        std::find_if(header.begin(), header.end(), [&](const std::string& c) {
          return trimmed_cell(c) == trimmed_cell(wanted);
        });
    if (found == header.end()) {
      const std::string shown = shift_jis_from_utf8(given.header);
      return missing_column(shown + "(--column " +
                            std::string(own_name(given.column)) + "=" + shown +
                            ")");
    }
    const int column = index_of(given.column);
    map.at_[column] = static_cast<int>(found - header.begin());
    map.by_user_[column] = true;
    // A header that the user assigned is not matched by its own name as well. If "date" was given
    // for another column, it does not also become the date.
    taken[static_cast<std::size_t>(found - header.begin())] = true;
  }
  for (std::size_t index = 0; index < header.size(); ++index) {
    if (taken[index]) continue;
    const std::optional<TableColumn> column =
        column_named(header[index], encoding);
    // Keeps the user's choice, and among repeated headers the leftmost.
    if (column && map.at_[index_of(*column)] < 0)
      map.at_[index_of(*column)] = static_cast<int>(index);
  }
  const auto by_user = [&](TableColumn column) {
    return map.by_user_[index_of(column)];
  };
  // The low-end column is taken when the user named it and not place_odds, or when place_odds is
  // absent. With both found by name, place_odds wins.
  const TableColumn place =
      (by_user(place_odds_low) && !by_user(place_odds)) || !map.has(place_odds)
          ? place_odds_low
          : place_odds;
  map.place_ = map.at(place);
  // race_id gives way when the user named a column it stands for, say the date, unless the user
  // named race_id too.
  map.reads_race_id_ =
      map.has(race_id) &&
      (by_user(race_id) || std::none_of(std::begin(RACE_ID_STANDS_FOR),
                                        std::end(RACE_ID_STANDS_FOR), by_user));
  // The year and mmdd pair is read when there is no date column, or when the user named part of
  // the pair and not the date.
  map.reads_year_ = map.has(year) && map.has(month_day) &&
                    (!map.has(date) ||
                     ((by_user(year) || by_user(month_day)) && !by_user(date)));

  std::vector<TableColumn> required = {horse_no, win_odds};
  if (!map.reads_race_id_) {
    // Inserted at the front so that the first missing column reported follows the order date,
    // racecourse, race_no, horse_no, win_odds.
    required.insert(required.begin(), {racecourse, race_no});
    if (!map.reads_year_) required.insert(required.begin(), date);
  }
  for (TableColumn column : required) {
    if (!map.has(column)) return missing_column(own_name(column));
  }
  // Tested apart from the list because either of two columns will do; the message names
  // place_odds.
  if (map.place_ < 0) return missing_column(own_name(place_odds));
  return Status::ok();
}

}  // namespace zoltea
