// The names that the columns of an odds table go by in the tables people
// have (scrapers, spreadsheets, databases), in one table: what the importer
// maps a table's header row by, and what tells a table apart from an odds
// file wherever one is given in its place.
#pragma once

#include <optional>
#include <string_view>

#include "base/enum_table.h"
#include "text/japanese_word.h"

namespace zoltea {

enum class TableColumn {
  date,
  racecourse,
  kai,
  day,
  race_no,
  horse_no,
  win_odds,
  place_odds,
  place_odds_low,
  race_id,
  year,       // with month_day, in place of date
  month_day,  // mmdd
  time,       // when the row's odds were announced, for tables of snapshots
};
inline constexpr int TABLE_COLUMN_COUNT = 13;

// The names a column goes by in the tables people have: the first ASCII
// name is the column's own (what --column and the messages call it); ASCII
// names match whatever their case.
struct ColumnName {
  TableColumn column;
  std::string_view ascii[4];
  JapaneseWord japanese[3];
};

// In the order of TableColumn.
// clang-format off
inline constexpr ColumnName COLUMN_NAMES[TABLE_COLUMN_COUNT] = {
    {TableColumn::date, {"date"}, {{"日付", "\x93\xFA\x95\x74"}}},
    {TableColumn::racecourse, {"racecourse", "course", "keibajo_code"},
     {{"競馬場", "\x8B\xA3\x94\x6E\x8F\xEA"}, {"場名", "\x8F\xEA\x96\xBC"}}},
    {TableColumn::kai, {"kai"}, {{"開催回", "\x8A\x4A\x8D\xC3\x89\xF1"}}},
    {TableColumn::day, {"day"}, {{"日目", "\x93\xFA\x96\xDA"}}},
    {TableColumn::race_no, {"race_no", "race", "r"},
     {{"レース", "\x83\x8C\x81\x5B\x83\x58"},
      {"レース番号", "\x83\x8C\x81\x5B\x83\x58\x94\xD4\x8D\x86"}}},
    {TableColumn::horse_no, {"horse_no", "horse_number", "umaban"}, {{"馬番", "\x94\x6E\x94\xD4"}}},
    {TableColumn::win_odds, {"win_odds", "win", "tansho", "odds"},
     {{"単勝", "\x92\x50\x8F\x9F"},
      {"単勝オッズ", "\x92\x50\x8F\x9F\x83\x49\x83\x62\x83\x59"}}},
    {TableColumn::place_odds, {"place_odds"},
     {{"複勝", "\x95\xA1\x8F\x9F"},
      {"複勝オッズ", "\x95\xA1\x8F\x9F\x83\x49\x83\x62\x83\x59"}}},
    {TableColumn::place_odds_low, {"place_odds_low", "show_min", "odds_saitei"}, {}},
    {TableColumn::race_id, {"race_id"}, {}},
    {TableColumn::year, {"kaisai_nen"}, {}},
    {TableColumn::month_day, {"kaisai_gappi"}, {}},
    {TableColumn::time, {"time", "announced"}, {{"発表時刻", "\x94\xAD\x95\x5C\x8E\x9E\x8D\x8F"}}},
};
// clang-format on
static_assert(rows_in_enum_order(COLUMN_NAMES, &ColumnName::column),
              "COLUMN_NAMES is indexed by TableColumn");

// The column a table names by `cell` (spaces and tabs around it passed
// over; ASCII names in any case), its Japanese names in Shift_JIS or UTF-8.
std::optional<TableColumn> table_column_named(std::string_view cell,
                                              bool shift_jis);

}  // namespace zoltea
