/*
 * Lays out one screened race as fixed-width text and hands it to the report writer. Rows come from
 * the table's slots, the index line from its two index values, and the screening lines are passed
 * through untouched for the pick lines. Nothing here returns a status, so the caller asks the
 * writer for its error after each section.
 */
#include "report/race_section.h"

#include <cstring>

#include "report/pick_lines.h"
#include "text/banner.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

char* write_blanks(char* out, std::size_t count) {
  std::memset(out, ' ', count);
  return out + count;
}

// One horse row, built whole and written at once:
// " %2d    %2d     %5.1f       %5.1f       %5.1f       %5.1f      %s\n"
void write_horse_row(TextWriter& report, const HorseSlot& horse) {
  // The 64 has to hold the 37 blanks, both integers, the mark and the newline, beside the four
  // decimals. The writes below do not check the room left, so a wider row needs a larger buffer.
  char row[4 * NUMBER_TEXT_SIZE + 64];
  char* out = row;
  out = write_blanks(out, 1);
  out = write_integer(out, horse.bracket, 2, Padding::blanks);
  out = write_blanks(out, 4);
  out = write_integer(out, horse.number, 2, Padding::blanks);
  out = write_blanks(out, 5);
  out = write_one_decimal(out, horse.win_odds, 5);
  out = write_blanks(out, 7);
  out = write_one_decimal(out, horse.place_odds, 5);
  out = write_blanks(out, 7);
  out = write_one_decimal(out, horse.win_share, 5);
  out = write_blanks(out, 7);
  out = write_one_decimal(out, horse.place_share, 5);
  out = write_blanks(out, 6);
  const std::size_t mark_length = std::strlen(horse.mark);
  std::memcpy(out, horse.mark, mark_length);
  out += mark_length;
  *out++ = '\n';
  // The row has no terminating null; its length comes from how far `out` has moved.
  report.put(std::string_view(row, static_cast<std::size_t>(out - row)));
}

}  // namespace

void write_race_section(TextWriter& report, const RaceTable& table,
                        const ScreeningLines& lines) {
  report.put('\n');
  report.put(table.header_line);
  write_rule_line(report);
  report.put(COLUMN_HEADINGS_1);
  report.put(COLUMN_HEADINGS_2);
  write_rule_line(report);
  // Runners fill slots 1 to runner_count, so the bound is inclusive and slot 0 is not printed.
  for (int slot = 1; slot <= table.runner_count; ++slot) {
    write_horse_row(report, table.slots[slot]);
  }
  write_rule_line(report);
  report.put(WIN_INDEX_LABEL);
  report.put(format_one_decimal(table.win_index, 6).view());
  report.put(PLACE_INDEX_LABEL);
  report.put(format_one_decimal(table.place_index, 6).view());
  report.put('\n');
  write_rule_line(report);
  write_pick_lines(report, table, lines);
  write_rule_line(report);
  report.flush();
}

}  // namespace zoltea
