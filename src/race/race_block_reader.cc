/*
 * Recognizes race header lines and loads the block after one into a RaceTable. read_race_block
 * must start with the reader just past the header, because it finds its fields by counting lines,
 * not by looking at their content. Each line's outcome becomes a BlockRead, and the first that is
 * not complete ends the block, leaving the slots stored so far in the table.
 */
#include "race/race_block_reader.h"

#include "race/field_conversion.h"
#include "race/odds_layout.h"
#include "text/racecourses.h"

namespace zoltea {

namespace {

constexpr BlockRead BLOCK_COMPLETE = {BlockStatus::complete, 0};

BlockRead read_block_line(LineReader& odds, Line& line) {
  switch (odds.read_line(line)) {
    case ReadStatus::line:
      return BLOCK_COMPLETE;
    case ReadStatus::end_of_file:
      return {BlockStatus::file_ended, 0};
    case ReadStatus::read_error:
      break;
  }
  return {BlockStatus::read_failed, odds.error()};
}

void store_horse(HorseSlot& horse, std::string_view line, FieldSpan number,
                 FieldSpan win_odds, FieldSpan place_odds) {
  // A line too short for a field gives an empty one, which converts to 0, so old values never stay
  // in a slot that is stored.
  horse.number =
      convert_number_field(field_bytes(line, number.offset, number.width));
  horse.win_odds =
      convert_odds_field(field_bytes(line, win_odds.offset, win_odds.width));
  horse.place_odds = convert_odds_field(
      field_bytes(line, place_odds.offset, place_odds.width));
}

// Reads one odds line: its left horse into slot left_slot and its right horse
// into slot left_slot + 9; for odds line 10 (left_slot 0) the line is read
// and its horse columns are not used.
BlockRead read_odds_line(LineReader& odds, RaceTable& table, int left_slot) {
  Line line;
  const BlockRead read = read_block_line(odds, line);
  if (read.status != BlockStatus::complete || left_slot == 0) return read;
  const std::string_view text = line.text();
  store_horse(table.slots[left_slot], text, LEFT_NUMBER, LEFT_WIN_ODDS,
              LEFT_PLACE_ODDS);
  store_horse(table.slots[left_slot + HORSE_ODDS_LINES], text,
              shifted_right(LEFT_NUMBER), shifted_right(LEFT_WIN_ODDS),
              shifted_right(LEFT_PLACE_ODDS));
  return read;
}

}  // namespace

bool is_race_header(std::string_view line) {
  // Mark, three free bytes and the four-byte name make nine, so the substr below stays inside the
  // line.
  if (line.size() < RACE_HEADER_MIN_LENGTH) return false;
  if (!line.starts_with(RACE_MARK)) return false;
  const std::string_view course =
      line.substr(RACECOURSE_OFFSET, RACECOURSE_NAME_LENGTH);
  for (const JapaneseWord& name : RACECOURSES_BY_CODE) {
    if (course == name.shift_jis) return true;
  }
  return false;
}

BlockRead read_race_block(LineReader& odds, RaceTable& table) {
  Line line;
  for (int skipped = 0; skipped < SKIPPED_LINES; ++skipped) {
    const BlockRead read = read_block_line(odds, line);
    if (read.status != BlockStatus::complete) return read;
  }
  for (int odds_line = 1; odds_line <= HORSE_ODDS_LINES; ++odds_line) {
    const BlockRead read = read_odds_line(odds, table, odds_line);
    if (read.status != BlockStatus::complete) return read;
  }
  return read_odds_line(odds, table, 0);
}

}  // namespace zoltea
