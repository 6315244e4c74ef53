// What a file given as input is, told by its first line in this one place
// for every program that looks: JV-Data records (of O1 odds, of HR payouts,
// or of another type), or a table of odds whose header row names one of its
// columns. kestramo-import reads its input by it, kestramo and
// kestramo-sweep say by it what a file of no race is, and the outputs'
// kinds (output_kinds.h) tell the records by it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/csv_fields.h"
#include "text/table_column_names.h"

namespace zoltea {

// The lengths of the JV-Data records the family reads, without CR LF. An
// HR record may end after its quinella block, at HR_SHORTEST_LENGTH.
inline constexpr std::size_t O1_RECORD_LENGTH = 960;
inline constexpr std::size_t HR_RECORD_LENGTH = 717;
inline constexpr std::size_t HR_SHORTEST_LENGTH = 293;

// A header that the user gives for one of the table's columns
// (--column NAME=HEADER): `header` is the header cell as the table writes
// it (UTF-8; matched in the table's own encoding).
struct ColumnHeader {
  TableColumn column;
  std::string header;
};
using ColumnHeaders = std::vector<ColumnHeader>;

// The user's header as a table in `encoding` writes it.
std::string header_in(const ColumnHeader& given, TextEncoding encoding);

enum class InputKind {
  o1_records,     // JV-Data O1 records of their whole length
  hr_records,     // JV-Data HR records, whole or cut after the quinella block
  other_records,  // JV-Data records of another type or length
  odds_table,     // a header row that names a column of an odds table
  other,          // none of these: an empty line among them
};

// The kind of a file whose first line (without its line end) is
// `first_line`. A JV-Data record opens with two record-type letters (or a
// letter and a digit), the data kind and the creation date in digits. A
// header row is split as a row of the table (quoted fields unquoted, a
// leading byte-order mark passed over; a quote left open is no row), and
// names a column when one of its cells is one of the column's names, or a
// header the user gave, in either encoding.
InputKind input_kind_of(std::string_view first_line,
                        const ColumnHeaders& headers = {});

}  // namespace zoltea
