#include "import/race_block_writer.h"

#include <initializer_list>
#include <string>

#include "race/odds_layout.h"
#include "text/number_format.h"
#include "text/racecourses.h"

namespace zoltea {

namespace {

constexpr std::string_view MEETING = "\x89\xF1";  // 回
constexpr std::string_view DAY = "\x93\xFA";      // 日
// The data kind's word, by the JV-Data codes: 1 中間, 2 前日売最終, 3 最終,
// 4 and 5 確定.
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
// "登録", "頭  出走", "頭"
constexpr std::string_view ENTERED = "\x93\x6F\x98\x5E";
constexpr std::string_view RUNNERS = "\x93\xAA  \x8F\x6F\x91\x96";
constexpr std::string_view HORSES = "\x93\xAA";
// "  枠連                              馬  単勝         複勝      馬  単勝
// 複勝"
constexpr std::string_view COLUMN_HEADINGS =
    "  \x98\x67\x98\x41                              \x94\x6E  \x92\x50\x8F\x9F"
    "         \x95\xA1\x8F\x9F      \x94\x6E  \x92\x50\x8F\x9F         "
    "\x95\xA1\x8F\x9F";
constexpr std::size_t ODDS_LINE_LENGTH = 78;

std::string_view kind_text(char data_kind) {
  switch (data_kind) {
    case '1':
      return INTERIM;
    case '2':
      return EVE_FINAL;
    case '3':
      return LAST;
    case '4':
    case '5':
      return FINAL;
    default:
      return {};
  }
}

// A number of the header, or a blank where the source did not give it (0).
std::string header_digit(int value) {
  return value > 0 ? integer_text(value, 1) : std::string(" ");
}

// "%5.1f" of odds in tenths, where it fits five bytes; nothing otherwise.
void put_odds(std::string& line, FieldSpan field, O1Odds odds) {
  if (odds.tenths <= 0) return;
  const NumberText text =
      format_one_decimal(odds.tenths / 10.0, static_cast<int>(field.width));
  if (text.length > field.width) return;
  line.replace(field.offset, text.length, text.bytes, text.length);
}

void put_horse(std::string& line, const O1Horse& horse, bool right) {
  const auto at = [right](FieldSpan span) {
    return right ? shifted_right(span) : span;
  };
  const std::string number =
      integer_text(horse.number, static_cast<int>(LEFT_NUMBER.width));
  line.replace(at(LEFT_NUMBER).offset, number.size(), number);
  put_odds(line, at(LEFT_WIN_ODDS), horse.win);
  put_odds(line, at(LEFT_PLACE_ODDS), horse.place_lowest);
}

void append(std::string& line, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) line.append(piece);
}

// "第N回<racecourse>N日 NR  yyyy/mm/dd  <kind>" and, for odds announced
// before the race, "  発表 mm/dd hh:mm" (or "  発表 hh:mm" where only the
// time is known). A meeting or day the source does not
// give is a blank, so the racecourse keeps its columns; a date or kind it does
// not give is left out with the blanks before it.
std::string header_line(const O1Record& record) {
  std::string line;
  append(line, {RACE_MARK, header_digit(record.meeting), MEETING,
                RACECOURSES_BY_CODE[record.course_code - 1].shift_jis,
                header_digit(record.day), DAY, " ",
                integer_text(record.race_number, 2), "R"});
  if (!record.month_day.empty()) {
    append(line, {"  ", record.year, "/", record.month_day.substr(0, 2), "/",
                  record.month_day.substr(2, 2)});
  }
  const std::string_view kind = kind_text(record.data_kind);
  if (!kind.empty()) append(line, {"  ", kind});
  const std::string_view at = record.announced;
  if (at.size() == 8 && at != "00000000") {
    append(line, {"  ", ANNOUNCED, " ", at.substr(0, 2), "/", at.substr(2, 2),
                  " ", at.substr(4, 2), ":", at.substr(6, 2)});
  } else if (at.size() == 4) {  // a time of the race's own day
    append(line, {"  ", ANNOUNCED, " ", at.substr(0, 2), ":", at.substr(2, 2)});
  }
  line += '\n';
  return line;
}

}  // namespace

void write_race_block(TextWriter& out, const O1Record& record) {
  out.put(header_line(record));
  out.put(ENTERED);
  out.put(integer_text(record.entered, 2));
  out.put(RUNNERS);
  out.put(integer_text(record.runners, 2));
  out.put(HORSES);
  out.put("\n\n");
  out.put(COLUMN_HEADINGS);
  out.put("\n");
  out.put(std::string(ODDS_LINE_LENGTH, '-'));
  out.put("\n");
  static_assert(SKIPPED_LINES == 4, "the four lines above");

  std::string lines[ODDS_LINES];
  for (std::string& line : lines) line.assign(ODDS_LINE_LENGTH, ' ');
  for (const O1Horse& horse : record.horses) {
    if (horse.number == 0) continue;
    const bool right = horse.number > HORSE_ODDS_LINES;
    put_horse(lines[(horse.number - 1) % HORSE_ODDS_LINES], horse, right);
  }
  for (const O1BracketPair& pair : record.pairs) {
    if (pair.first == 0) continue;
    const GridCell cell = bracket_pair_cell(pair.first, pair.second);
    put_odds(lines[cell.odds_line - 1], BRACKET_PAIR_COLUMNS[cell.column],
             pair.odds);
  }
  for (const std::string& line : lines) {
    out.put(line);
    out.put("\n");
  }
}

}  // namespace zoltea
