/*
 * Finds the column for a header cell by trimming it and comparing it with the names in
 * COLUMN_NAMES, row by row; the first match wins, and a cell that matches none gives nullopt.
 */
#include "text/table_column_names.h"

#include <algorithm>

#include "text/csv_fields.h"

namespace zoltea {

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  const auto lower = [](char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<TableColumn> table_column_named(std::string_view cell,
                                              bool shift_jis) {
  cell = trimmed_cell(cell);
  for (const ColumnName& each : COLUMN_NAMES) {
    for (std::string_view ascii : each.ascii) {
      // Unfilled name slots are empty views; without this test a blank cell would match the spare
      // slots of the date row.
      if (!ascii.empty() && equal_ignoring_case(cell, ascii))
        return each.column;
    }
    for (const JapaneseWord& japanese : each.japanese) {
      const std::string_view word =
          shift_jis ? japanese.shift_jis : japanese.utf8;
      if (!word.empty() && cell == word) return each.column;
    }
  }
  return std::nullopt;
}

}  // namespace zoltea
