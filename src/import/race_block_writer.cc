/*
 * Lays one race out as fixed-width text in Shift_JIS bytes and hands it piece by piece to a
 * TextWriter. The header and the lines before the odds go straight out; the odds lines are first
 * built in memory as blanks, because horses and bracket pairs share the same lines. The helpers
 * overwrite bytes at set offsets instead of appending, so a column keeps its place whether or not
 * its neighbours have a value. Odds that are absent or too wide leave their field blank.
 */
#include "import/race_block_writer.h"

#include <initializer_list>
#include <string>

#include "race/odds_layout.h"
#include "race/race_key.h"
#include "text/number_format.h"
#include "text/output_kinds.h"

namespace zoltea {

namespace {

// The kind's word.
constexpr std::string_view INTERIM =
    "\x92\x86\x8A\xD4\x83\x49\x83\x62\x83\x59";  // 中間オッズ
constexpr std::string_view EVE_FINAL =
    "\x91\x4F\x93\xFA\x94\x84\x8D\xC5\x8F\x49\x83\x49\x83\x62\x83"
    "\x59";  // 前日売最終オッズ
constexpr std::string_view LAST =
    "\x8D\xC5\x8F\x49\x83\x49\x83\x62\x83\x59";  // 最終オッズ
constexpr std::string_view FINAL =
    "\x8A\x6D\x92\xE8\x83\x49\x83\x62\x83\x59";             // 確定オッズ
constexpr std::string_view ANNOUNCED = "\x94\xAD\x95\x5C";  // 発表
// "頭  出走", "頭", after 登録 (ODDS_ENTERED)
constexpr std::string_view RUNNERS = "\x93\xAA  \x8F\x6F\x91\x96";
constexpr std::string_view HORSES = "\x93\xAA";
constexpr std::size_t ODDS_LINE_LENGTH = 78;

std::string_view kind_text(SnapshotKind kind) {
  switch (kind) {
    case SnapshotKind::interim:
      return INTERIM;
    case SnapshotKind::eve_final:
      return EVE_FINAL;
    case SnapshotKind::last:
      return LAST;
    case SnapshotKind::final:
      return FINAL;
  }
  return {};
}

// "%5.1f" of odds in tenths, where it fits five bytes; nothing otherwise.
void put_odds(std::string& line, FieldSpan field, int tenths) {
  if (tenths <= 0) return;
  const NumberText text =
      format_one_decimal(tenths / 10.0, static_cast<int>(field.width));
  // The held cap of 10000 tenths formats as 1000.0, six bytes, so it leaves a five-byte field
  // blank instead of running into the next one.
  if (text.length > field.width) return;
  // Replaces as many bytes as it writes, which keeps the line's length and the later offsets
  // valid.
  line.replace(field.offset, text.length, text.bytes, text.length);
}

void put_horse(std::string& line, int number, const HorseOdds& horse,
               bool right) {
  // Both halves of a line have the same fields, so only the left ones are named and the right ones
  // are found by shifting.
  const auto at = [right](FieldSpan span) {
    return right ? shifted_right(span) : span;
  };
  const std::string text =
      integer_text(number, static_cast<int>(LEFT_NUMBER.width));
  line.replace(at(LEFT_NUMBER).offset, text.size(), text);
  put_odds(line, at(LEFT_WIN_ODDS), horse.win);
  put_odds(line, at(LEFT_PLACE_ODDS), horse.place);
}

void append(std::string& line, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) line.append(piece);
}

// The race's own opening, then "  <kind>" where the source names it and,
// for odds announced before the race, "  発表 mm/dd hh:mm" (or "  発表
// hh:mm" where only the time is known).
std::string header_line(const RaceOdds& odds) {
  std::string line = race_header_text(odds.key);
  if (odds.kind_named) append(line, {"  ", kind_text(odds.kind)});
  if (is_known(odds.announced))
    append(line, {"  ", ANNOUNCED, " ", moment_text(odds.announced)});
  line += '\n';
  return line;
}

}  // namespace

void write_race_block(TextWriter& out, const RaceOdds& odds) {
  out.put(header_line(odds));
  out.put(ODDS_ENTERED);
  out.put(integer_text(odds.entered, 2));
  out.put(RUNNERS);
  out.put(integer_text(odds.runners, 2));
  out.put(HORSES);
  // The first newline ends the runners line; the second makes the empty line, one of the four that
  // SKIPPED_LINES counts.
  out.put("\n\n");
  out.put(ODDS_COLUMN_HEADINGS);
  out.put("\n");
  out.put(std::string(ODDS_LINE_LENGTH, '-'));
  out.put("\n");
  static_assert(SKIPPED_LINES == 4, "the four lines above");

  std::string lines[ODDS_LINES];
  for (std::string& line : lines) line.assign(ODDS_LINE_LENGTH, ' ');
  for (int number = 1; number <= MAX_HORSE_NUMBER; ++number) {
    if (!has_horse(odds, number)) continue;
    // Horse HORSE_ODDS_LINES + 1 starts again on the first line, in the right half; the remainder
    // below gives its line.
    const bool right = number > HORSE_ODDS_LINES;
    put_horse(lines[(number - 1) % HORSE_ODDS_LINES], number,
              odds.horses[number - 1], right);
  }
  for (int first = 1; first <= BRACKET_COUNT; ++first) {
    // Starting at `first` meets each unordered pair once (8 + 7 + ... + 1 = 36) and keeps
    // bracket_pair_at's precondition. Pair 2-3 is read from index 1 * 16 / 2 + 1 = 9.
    for (int second = first; second <= BRACKET_COUNT; ++second) {
      const GridCell cell = bracket_pair_cell(first, second);
      // A cell's odds_line counts from 1, the array from 0.
      put_odds(lines[cell.odds_line - 1], BRACKET_PAIR_COLUMNS[cell.column],
               odds.pairs[bracket_pair_at(first, second)]);
    }
  }
  for (const std::string& line : lines) {
    out.put(line);
    out.put("\n");
  }
}

}  // namespace zoltea
