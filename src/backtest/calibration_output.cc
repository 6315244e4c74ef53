/*
 * Lays the calibration rows out twice, as fixed-width Shift_JIS tables for the report and as flat
 * UTF-8 lines for the CSV. Both writers take their rows from CalibrationTables::rows(), walk
 * CALIBRATION_COLUMNS for headings and cells alike, and get each cell from calibration_cell_text,
 * so a figure reads the same in both. The text starts a new table where the row's table changes;
 * the CSV names the table on each line instead.
 */
#include "backtest/calibration_output.h"

#include <vector>

#include "backtest/backtest_texts.h"
#include "settlement/bet_kinds.h"
#include "text/banner.h"
#include "text/columns.h"
#include "text/output_kinds.h"

namespace zoltea {

namespace {

// The widths of the group and of the bet type, as the season's tables lay
// them out.
constexpr int GROUP_WIDTH = 12;
constexpr int KIND_WIDTH = 4;

void write_table_head(TextWriter& out, CalibrationTable table) {
  out.put('\n');
  write_rule_line(out);
  out.put(TITLE_OPEN);
  out.put(kind_of(table).title.shift_jis);
  out.put(TITLE_CLOSE);
  out.put('\n');
  put_left(out, GROUP_WORD, GROUP_WIDTH);
  put_left(out, KIND_WORD, KIND_WIDTH);
  for (const CalibrationColumnSpec& column : CALIBRATION_COLUMNS)
    put_right(out, column.heading.shift_jis, column.text_width);
  out.put('\n');
  write_rule_line(out);
}

}  // namespace

void write_calibration_tables(TextWriter& out,
                              const CalibrationTables& tables) {
  const std::vector<CalibrationRow> rows = tables.rows();
  if (rows.empty()) return;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    const CalibrationRow& row = rows[at];
    // A head goes out at each change of table, so rows() has to keep a table's rows together, or
    // its title would appear twice. The rule closes the table before, which the first row does not
    // have.
    if (at == 0 || rows[at - 1].table != row.table) {
      if (at > 0) write_rule_line(out);
      write_table_head(out, row.table);
    }
    put_left(out, row.group->shift_jis, GROUP_WIDTH);
    put_left(out, kind_of(row.type).name.shift_jis, KIND_WIDTH);
    for (const CalibrationColumnSpec& column : CALIBRATION_COLUMNS) {
      put_right(out, calibration_cell_text(*row.calibration, column.column),
                column.text_width);
    }
    out.put('\n');
  }
  write_rule_line(out);
  out.put(NOTE_MARK);
  out.put(CALIBRATION_READING.shift_jis);
  out.put('\n');
  out.flush();
}

void write_calibration_csv(TextWriter& csv, const CalibrationTables& tables) {
  // Written before the rows are looked at, so an empty study still gives a CSV with its heading
  // line, where the text gives nothing.
  csv.put(SEASON_CSV_HEAD);
  for (const CalibrationColumnSpec& column : CALIBRATION_COLUMNS) {
    csv.put(",");
    csv.put(column.csv);
  }
  csv.put("\n");
  for (const CalibrationRow& row : tables.rows()) {
    csv.put(kind_of(row.table).csv);
    csv.put(",");
    csv.put(row.group->utf8);
    csv.put(",");
    csv.put(kind_of(row.type).csv);
    for (const CalibrationColumnSpec& column : CALIBRATION_COLUMNS) {
      csv.put(",");
      csv.put(calibration_cell_text(*row.calibration, column.column));
    }
    csv.put("\n");
  }
  csv.flush();
}

}  // namespace zoltea
