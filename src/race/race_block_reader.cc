#include "race/race_block_reader.h"

#include "driver/messages.h"
#include "race/field_conversion.h"
#include "race/odds_layout.h"

namespace zoltea {

namespace {

[[noreturn]] void fail_structure(LineReader& odds, TextWriter& report,
                                 TextWriter& errors) {
  odds.close();
  report.close();
  fail(errors, ODDS_STRUCTURE_MESSAGE);
}

void read_block_line(LineReader& odds, TextWriter& report, TextWriter& errors,
                     Line& line) {
  if (!read_next_line(odds, errors, line)) fail_structure(odds, report, errors);
}

void store_horse(HorseSlot& horse, std::string_view line, FieldSpan number,
                 FieldSpan win_odds, FieldSpan place_odds) {
  horse.number =
      convert_number_field(field_bytes(line, number.offset, number.width));
  horse.win_odds =
      convert_odds_field(field_bytes(line, win_odds.offset, win_odds.width));
  horse.place_odds = convert_odds_field(
      field_bytes(line, place_odds.offset, place_odds.width));
}

}  // namespace

bool is_race_header(std::string_view line) {
  if (line.size() < RACE_HEADER_MIN_LENGTH) return false;
  if (!line.starts_with(RACE_MARK)) return false;
  const std::string_view course =
      line.substr(RACECOURSE_OFFSET, RACECOURSE_NAME_LENGTH);
  for (std::string_view name : RACECOURSE_NAMES) {
    if (course == name) return true;
  }
  return false;
}

bool read_next_line(LineReader& odds, TextWriter& errors, Line& line) {
  switch (odds.read_line(line)) {
    case ReadStatus::line:
      return true;
    case ReadStatus::end_of_file:
      return false;
    case ReadStatus::read_error:
      break;
  }
  fail_with_errno(errors, ODDS_READ_FAILED_MESSAGE, odds.error());
}

void read_odds_line(LineReader& odds, TextWriter& report, TextWriter& errors,
                    RaceTable& table, int left_slot) {
  Line line;
  read_block_line(odds, report, errors, line);
  if (left_slot == 0) return;
  const std::string_view text = line.text();
  store_horse(table.slots[left_slot], text, LEFT_NUMBER, LEFT_WIN_ODDS,
              LEFT_PLACE_ODDS);
  store_horse(table.slots[left_slot + HORSE_ODDS_LINES], text,
              shifted_right(LEFT_NUMBER), shifted_right(LEFT_WIN_ODDS),
              shifted_right(LEFT_PLACE_ODDS));
}

void read_race_block(LineReader& odds, TextWriter& report, TextWriter& errors,
                     RaceTable& table) {
  Line line;
  for (int skipped = 0; skipped < SKIPPED_LINES; ++skipped) {
    read_block_line(odds, report, errors, line);
  }
  for (int odds_line = 1; odds_line <= HORSE_ODDS_LINES; ++odds_line) {
    read_odds_line(odds, report, errors, table, odds_line);
  }
  read_odds_line(odds, report, errors, table, 0);
}

}  // namespace zoltea
