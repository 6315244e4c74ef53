#include "import/csv_odds.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "import/csv_table.h"
#include "import/import_texts.h"
#include "import/race_block_writer.h"
#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "text/japanese_word.h"
#include "text/number_format.h"
#include "text/racecourses.h"

namespace zoltea {

namespace {

enum Column {
  DATE,
  RACECOURSE,
  KAI,
  DAY,
  RACE_NO,
  HORSE_NO,
  WIN_ODDS,
  PLACE_ODDS,
  PLACE_ODDS_LOW,
  RACE_ID,
  YEAR,       // with MONTH_DAY, in place of DATE
  MONTH_DAY,  // mmdd
  TIME,       // when the row's odds were announced, for tables of snapshots
  COLUMN_COUNT
};

// The names a column goes by in the tables people have: the first ASCII
// name is the column's own (what --column and the messages call it); ASCII
// names match whatever their case.
struct ColumnName {
  Column column;
  std::string_view ascii[4];
  JapaneseWord japanese[3];
};

// clang-format off
constexpr ColumnName COLUMN_NAMES[] = {
    {DATE, {"date"}, {{"日付", "\x93\xFA\x95\x74"}}},
    {RACECOURSE, {"racecourse", "course", "keibajo_code"},
     {{"競馬場", "\x8B\xA3\x94\x6E\x8F\xEA"}, {"場名", "\x8F\xEA\x96\xBC"}}},
    {KAI, {"kai"}, {{"開催回", "\x8A\x4A\x8D\xC3\x89\xF1"}}},
    {DAY, {"day"}, {{"日目", "\x93\xFA\x96\xDA"}}},
    {RACE_NO, {"race_no", "race", "r"},
     {{"レース", "\x83\x8C\x81\x5B\x83\x58"},
      {"レース番号", "\x83\x8C\x81\x5B\x83\x58\x94\xD4\x8D\x86"}}},
    {HORSE_NO, {"horse_no", "horse_number", "umaban"}, {{"馬番", "\x94\x6E\x94\xD4"}}},
    {WIN_ODDS, {"win_odds", "win", "tansho", "odds"},
     {{"単勝", "\x92\x50\x8F\x9F"},
      {"単勝オッズ", "\x92\x50\x8F\x9F\x83\x49\x83\x62\x83\x59"}}},
    {PLACE_ODDS, {"place_odds"},
     {{"複勝", "\x95\xA1\x8F\x9F"},
      {"複勝オッズ", "\x95\xA1\x8F\x9F\x83\x49\x83\x62\x83\x59"}}},
    {PLACE_ODDS_LOW, {"place_odds_low", "show_min", "odds_saitei"}, {}},
    {RACE_ID, {"race_id"}, {}},
    {YEAR, {"kaisai_nen"}, {}},
    {MONTH_DAY, {"kaisai_gappi"}, {}},
    {TIME, {"time", "announced"}, {{"発表時刻", "\x94\xAD\x95\x5C\x8E\x9E\x8D\x8F"}}},
};
// clang-format on

// Cells that say a horse has no odds, besides an empty one.
constexpr JapaneseWord NO_ODDS_WORDS[] = {
    {"取消", "\x8E\xE6\x8F\xC1"},
    {"除外", "\x8F\x9C\x8A\x4F"},
    {"-", "-"},
    {"---", "---"},
};

constexpr int MAX_KAI = 9;  // 第N回 is one byte wide in the odds file
constexpr int MAX_DAY = 99;
constexpr int MAX_RACE = 12;
constexpr int MAX_HORSE = 18;
// Odds this high stand for "does not fit", as the odds file writes them.
constexpr int ODDS_TENTHS_CAP = 100000000;

std::string_view in(const JapaneseWord& word, TextEncoding encoding) {
  return encoding == TextEncoding::utf8 ? word.utf8 : word.shift_jis;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at) {
    const auto lower = [](char byte) {
      return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte;
    };
    if (lower(a[at]) != lower(b[at])) return false;
  }
  return true;
}

// The column that the header cell `name` stands for: one that the user
// named for it first, then the names of COLUMN_NAMES.
std::optional<Column> column_named(std::string_view name, TextEncoding encoding,
                                   const ColumnHeaders& headers) {
  name = trimmed(name);
  for (const ColumnHeader& given : headers) {
    const std::string header = encoding == TextEncoding::utf8
                                   ? given.header
                                   : shift_jis_from_utf8(given.header);
    if (name != trimmed(header)) continue;
    for (const ColumnName& each : COLUMN_NAMES) {
      if (each.ascii[0] == given.column) return each.column;
    }
  }
  for (const ColumnName& each : COLUMN_NAMES) {
    for (std::string_view ascii : each.ascii) {
      if (!ascii.empty() && equal_ignoring_case(name, ascii))
        return each.column;
    }
    for (const JapaneseWord& japanese : each.japanese) {
      const std::string_view word = in(japanese, encoding);
      if (!word.empty() && name == word) return each.column;
    }
  }
  return std::nullopt;
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char b) {
    return b >= '0' && b <= '9';
  });
}

int value_of(std::string_view digits) {
  int value = 0;
  for (char byte : digits) value = value * 10 + (byte - '0');
  return value;
}

// A number of one to four digits within [low, high].
bool read_number(std::string_view cell, int low, int high, int& value) {
  cell = trimmed(cell);
  if (!all_digits(cell) || cell.size() > 4) return false;
  value = value_of(cell);
  return value >= low && value <= high;
}

struct RaceKey {
  std::string year;
  std::string month_day;  // mmdd, or empty when only the year is known
  int course = 0;         // JV-Data code 1-10
  int kai = 0;            // 0 when the table does not say
  int day = 0;
  int race = 0;

  auto operator<=>(const RaceKey&) const = default;
};

bool valid_date(std::string_view year, int month, int day) {
  return all_digits(year) && year.size() == 4 && month >= 1 && month <= 12 &&
         day >= 1 && day <= 31;
}

// JV-Data's two date columns: the year (KAISAI_NEN) and mmdd
// (KAISAI_GAPPI).
bool read_year_and_month_day(std::string_view year, std::string_view month_day,
                             RaceKey& key) {
  year = trimmed(year);
  month_day = trimmed(month_day);
  if (month_day.size() != 4 || !all_digits(month_day) ||
      !valid_date(year, value_of(month_day.substr(0, 2)),
                  value_of(month_day.substr(2, 2)))) {
    return false;
  }
  key.year = year;
  key.month_day = month_day;
  return true;
}

// yyyy-mm-dd, yyyy/mm/dd (months and days of one digit too) or yyyymmdd.
bool read_date(std::string_view cell, RaceKey& key) {
  cell = trimmed(cell);
  int month = 0, day = 0;
  if (all_digits(cell) && cell.size() == 8) {
    month = value_of(cell.substr(4, 2));
    day = value_of(cell.substr(6, 2));
  } else {
    const char separator = cell.size() > 4 ? cell[4] : '\0';
    if (separator != '-' && separator != '/') return false;
    const std::size_t second = cell.find(separator, 5);
    if (second == std::string_view::npos) return false;
    const std::string_view month_text = cell.substr(5, second - 5);
    const std::string_view day_text = cell.substr(second + 1);
    if (!all_digits(month_text) || month_text.size() > 2 ||
        !all_digits(day_text) || day_text.size() > 2) {
      return false;
    }
    month = value_of(month_text);
    day = value_of(day_text);
  }
  const std::string_view year = cell.substr(0, 4);
  if (!valid_date(year, month, day)) return false;
  key.year = year;
  key.month_day = integer_text(month, 2, Padding::zeros) +
                  integer_text(day, 2, Padding::zeros);
  return true;
}

bool read_racecourse(std::string_view cell, TextEncoding encoding, int& code) {
  cell = trimmed(cell);
  for (int at = 0; at < RACECOURSE_COUNT; ++at) {
    if (cell == in(RACECOURSES_BY_CODE[at], encoding)) {
      code = at + 1;
      return true;
    }
  }
  return read_number(cell, 1, 10, code) && cell.size() <= 2;
}

// yyyyCCKKDDRR or yyyymmddCCKKDDRR.
bool read_race_id(std::string_view cell, RaceKey& key) {
  cell = trimmed(cell);
  if (!all_digits(cell) || (cell.size() != 12 && cell.size() != 16))
    return false;
  key.year = cell.substr(0, 4);
  key.month_day.clear();
  if (cell.size() == 16) {
    if (!valid_date(key.year, value_of(cell.substr(4, 2)),
                    value_of(cell.substr(6, 2)))) {
      return false;
    }
    key.month_day = cell.substr(4, 4);
    cell.remove_prefix(4);
  }
  key.course = value_of(cell.substr(4, 2));
  key.kai = value_of(cell.substr(6, 2));
  key.day = value_of(cell.substr(8, 2));
  key.race = value_of(cell.substr(10, 2));
  return key.course >= 1 && key.course <= 10 && key.kai >= 1 &&
         key.kai <= MAX_KAI && key.day >= 1 && key.race >= 1 &&
         key.race <= MAX_RACE;
}

// Odds as tenths, rounded half up on the decimal text; 0 for no odds.
bool read_odds(std::string_view cell, TextEncoding encoding, int& tenths) {
  cell = trimmed(cell);
  tenths = 0;
  if (cell.empty()) return true;
  for (const JapaneseWord& word : NO_ODDS_WORDS) {
    if (cell == in(word, encoding)) return true;
  }
  const std::size_t point = cell.find('.');
  const std::string_view whole = cell.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos
                                        ? std::string_view{}
                                        : cell.substr(point + 1);
  if (!all_digits(whole) ||
      (point != std::string_view::npos && !all_digits(decimals))) {
    return false;
  }
  if (whole.size() > 7) {
    tenths = ODDS_TENTHS_CAP;
    return true;
  }
  tenths = value_of(whole) * 10;
  if (!decimals.empty()) tenths += decimals[0] - '0';
  if (decimals.size() > 1 && decimals[1] >= '5') ++tenths;
  return true;
}

// A place cell: odds, or the range of odds that results pages show
// ("1.2 - 1.5", "1.2-1.5", "1.2～1.5", "1.2~1.5"), whose low end is taken.
bool read_place_odds(std::string_view cell, TextEncoding encoding,
                     int& tenths) {
  cell = trimmed(cell);
  if (read_odds(cell, encoding, tenths)) return true;
  const std::string_view wave = encoding == TextEncoding::utf8
                                    ? std::string_view("～")
                                    : std::string_view("\x81\x60");
  for (std::string_view separator :
       {std::string_view("-"), std::string_view("~"), wave}) {
    // Not at the start: a leading minus is no range.
    const std::size_t at = cell.find(separator, 1);
    if (at == std::string_view::npos) continue;
    int high = 0;
    return read_odds(trimmed(cell.substr(0, at)), encoding, tenths) &&
           read_odds(trimmed(cell.substr(at + separator.size())), encoding,
                     high) &&
           tenths > 0 && high >= tenths;
  }
  return false;
}

// When a snapshot's odds were announced: hh:mm (or h:mm), MMDDhhmm, or
// ISO 8601 (yyyy-mm-ddThh:mm, seconds and zone passed over; a blank for the
// T too), as "MMDDhhmm", or "hhmm" for a time alone; empty for a row of the
// final odds.
bool read_announced(std::string_view cell, std::string& announced) {
  cell = trimmed(cell);
  announced.clear();
  if (cell.empty()) return true;
  const auto clock = [&](std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2)
      return false;
    const std::string_view hours = text.substr(0, colon);
    const std::string_view minutes = text.substr(colon + 1, 2);
    if (!all_digits(hours) || minutes.size() != 2 || !all_digits(minutes) ||
        value_of(hours) > 23 || value_of(minutes) > 59) {
      return false;
    }
    announced += integer_text(value_of(hours), 2, Padding::zeros);
    announced += minutes;
    return true;
  };
  if (all_digits(cell) && cell.size() == 8) {
    const int month = value_of(cell.substr(0, 2)),
              day = value_of(cell.substr(2, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31 ||
        value_of(cell.substr(4, 2)) > 23 || value_of(cell.substr(6, 2)) > 59) {
      return false;
    }
    announced = cell;
    return true;
  }
  if (cell.size() >= 16 && (cell[10] == 'T' || cell[10] == ' ')) {
    RaceKey date;
    if (!read_date(cell.substr(0, 10), date)) return false;
    announced = date.month_day;
    const std::string_view time = cell.substr(11);
    // Seconds, fractions and a zone may follow the minutes.
    if (time.size() > 5 && time[5] != ':' && time[5] != '+' && time[5] != '-' &&
        time[5] != 'Z' && time[5] != '.') {
      return false;
    }
    return clock(time.substr(0, 5));
  }
  return clock(cell);
}

struct TableHorse {
  bool present = false;
  int win = 0;
  int place = 0;
};

struct TableRace {
  RaceKey key;
  std::string announced;  // as read_announced gives it: one snapshot a race
  TableHorse horses[MAX_HORSE + 1];  // by horse number
  int rows = 0;
};

// "<N><text>": a message about line N.
Status line_failure(long long line, std::string_view text) {
  return Status::failure(integer_text(line) + std::string(text));
}

// "<N>行目の<field><tail>", the tail by default saying it is malformed.
Status line_fault(long long line, std::string_view field,
                  std::string_view tail = FIELD_WRONG) {
  return line_failure(
      line, std::string(LINE_HEAD) + std::string(field) + std::string(tail));
}

// Where each column stands in a row, or -1.
struct ColumnMap {
  int at[COLUMN_COUNT];
  int place;  // place_odds, or else place_odds_low

  std::string_view cell(const std::vector<std::string>& row,
                        Column column) const {
    const int index = column == PLACE_ODDS ? place : at[column];
    if (index < 0 || static_cast<std::size_t>(index) >= row.size()) return {};
    return row[static_cast<std::size_t>(index)];
  }
  bool has(Column column) const { return at[column] >= 0; }
};

Status map_columns(const std::vector<std::string>& header,
                   TextEncoding encoding, const ColumnHeaders& headers,
                   ColumnMap& map) {
  std::fill(std::begin(map.at), std::end(map.at), -1);
  for (std::size_t index = 0; index < header.size(); ++index) {
    const std::optional<Column> column =
        column_named(header[index], encoding, headers);
    if (column && map.at[*column] < 0)
      map.at[*column] = static_cast<int>(index);
  }
  map.place = map.has(PLACE_ODDS) ? map.at[PLACE_ODDS] : map.at[PLACE_ODDS_LOW];
  std::vector<Column> required = {HORSE_NO, WIN_ODDS};
  if (!map.has(RACE_ID)) {
    required.insert(required.begin(), {RACECOURSE, RACE_NO});
    if (!map.has(YEAR) || !map.has(MONTH_DAY))
      required.insert(required.begin(), DATE);
  }
  for (Column column : required) {
    if (!map.has(column)) {
      return Status::failure(std::string(MISSING_COLUMN_HEAD) +
                             std::string(COLUMN_NAMES[column].ascii[0]) +
                             std::string(MISSING_COLUMN_TAIL));
    }
  }
  if (map.place < 0) {
    return Status::failure(std::string(MISSING_COLUMN_HEAD) + "place_odds" +
                           std::string(MISSING_COLUMN_TAIL));
  }
  return Status::ok();
}

Status read_key(const std::vector<std::string>& row, const ColumnMap& map,
                TextEncoding encoding, long long line, RaceKey& key) {
  if (map.has(RACE_ID)) {
    if (!read_race_id(map.cell(row, RACE_ID), key))
      return line_fault(line, RACE_ID_FIELD);
    return Status::ok();
  }
  if (!(map.has(DATE)
            ? read_date(map.cell(row, DATE), key)
            : read_year_and_month_day(map.cell(row, YEAR),
                                      map.cell(row, MONTH_DAY), key))) {
    return line_fault(line, DATE_FIELD);
  }
  if (!read_racecourse(map.cell(row, RACECOURSE), encoding, key.course))
    return line_fault(line, RACECOURSE_FIELD);
  if (!read_number(map.cell(row, RACE_NO), 1, MAX_RACE, key.race))
    return line_fault(line, RACE_NUMBER_FIELD);
  key.kai = key.day = 0;
  if (map.has(KAI) && !read_number(map.cell(row, KAI), 1, MAX_KAI, key.kai))
    return line_fault(line, KAI_FIELD);
  if (map.has(DAY) && !read_number(map.cell(row, DAY), 1, MAX_DAY, key.day))
    return line_fault(line, DAY_FIELD);
  return Status::ok();
}

// A race's snapshot: interim odds where the table says when they were
// announced, else its final odds.
Snapshot snapshot_of(const TableRace& race) {
  const std::string_view at = race.announced;
  if (at.empty()) return {SnapshotKind::final};
  if (at.size() == 4) return {SnapshotKind::interim, 0, value_of(at)};
  return {SnapshotKind::interim, value_of(at.substr(0, 4)),
          value_of(at.substr(4, 4))};
}

// The race's odds as an O1 record would give them; `announced` holds the
// text that the record's announcement points into.
O1Record table_race_record(const TableRace& race, std::string& announced) {
  O1Record record{};
  // The header names no kind for a table's final odds: the table does not
  // say whether they are 確定.
  record.data_kind = race.announced.empty() ? ' ' : '1';
  // A time alone is of the race's own day, where the table gives it.
  announced = race.announced.size() == 4 && !race.key.month_day.empty()
                  ? race.key.month_day + race.announced
                  : race.announced;
  record.announced = announced;
  record.year = race.key.year;
  record.month_day = race.key.month_day;
  record.course_code = race.key.course;
  record.meeting = race.key.kai;
  record.day = race.key.day;
  record.race_number = race.key.race;
  record.entered = race.rows;
  int entry = 0;
  for (int number = 1; number <= MAX_HORSE; ++number) {
    const TableHorse& horse = race.horses[number];
    if (!horse.present) continue;
    if (horse.win > 0) ++record.runners;
    record.horses[entry++] = {number, {horse.win}, {horse.place}};
  }
  return record;
}

}  // namespace

bool names_odds_columns(std::string_view first_line,
                        const ColumnHeaders& headers) {
  CsvReader reader(without_bom(first_line));
  std::vector<std::string> header;
  if (reader.next_row(header) != RowStatus::row) return false;
  for (const std::string& name : header) {
    if (column_named(name, TextEncoding::utf8, headers) ||
        column_named(name, TextEncoding::shift_jis, headers)) {
      return true;
    }
  }
  return false;
}

bool is_column_name(std::string_view name) {
  for (const ColumnName& each : COLUMN_NAMES) {
    if (each.ascii[0] == name) return true;
  }
  return false;
}

Status convert_odds_table(std::string_view bytes, const ColumnHeaders& headers,
                          TextWriter& out, ProgressLine& progress,
                          ImportCounts& counts, SnapshotChoice* choice) {
  const EncodingCheck check = check_encoding(bytes);
  if (!check.is_text) return line_failure(check.bad_line, NOT_TEXT);
  const TextEncoding encoding = check.encoding;
  CsvReader reader(without_bom(bytes));
  std::vector<std::string> row;
  RowStatus status = reader.next_row(row);
  if (status == RowStatus::open_quote)
    return line_failure(reader.row_line(), OPEN_QUOTE);
  if (status == RowStatus::end) return Status::failure(NO_CSV_ROW_MESSAGE);
  ColumnMap map;
  Status mapped = map_columns(row, encoding, headers, map);
  if (!mapped.is_ok()) return mapped;

  std::vector<TableRace> races;
  std::map<std::pair<RaceKey, std::string>, std::size_t> race_at;
  const std::size_t field_count = row.size();
  while ((status = reader.next_row(row)) == RowStatus::row) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    const long long line = reader.row_line();
    // A row cut short would read its missing cells as empty, and a horse
    // without place odds would shift the shares of its whole race.
    if (row.size() != field_count) {
      return line_failure(
          line, std::string(FIELD_COUNT_HEAD) +
                    integer_text(static_cast<long long>(field_count)) +
                    std::string(FIELD_COUNT_MIDDLE) +
                    integer_text(static_cast<long long>(row.size())) +
                    std::string(FIELD_COUNT_TAIL));
    }
    RaceKey key;
    Status read = read_key(row, map, encoding, line, key);
    if (!read.is_ok()) return read;
    int number = 0, win = 0, place = 0;
    if (!read_number(map.cell(row, HORSE_NO), 1, MAX_HORSE, number))
      return line_fault(line, HORSE_FIELD);
    if (!read_odds(map.cell(row, WIN_ODDS), encoding, win))
      return line_fault(line, WIN_ODDS_FIELD);
    if (!read_place_odds(map.cell(row, PLACE_ODDS), encoding, place))
      return line_fault(line, PLACE_ODDS_FIELD);
    std::string announced;
    if (!read_announced(map.cell(row, TIME), announced))
      return line_fault(line, TIME_FIELD);

    const auto [found, added] =
        race_at.try_emplace({key, announced}, races.size());
    if (added) races.push_back({key, announced, {}, 0});
    TableRace& race = races[found->second];
    TableHorse& horse = race.horses[number];
    if (horse.present) {
      return line_fault(line, std::string(HORSE_FIELD) + integer_text(number),
                        DUPLICATE_HORSE);
    }
    horse = {true, win, place};
    ++race.rows;
  }
  if (status == RowStatus::open_quote)
    return line_failure(reader.row_line(), OPEN_QUOTE);
  if (races.empty()) return Status::failure(NO_CSV_ROW_MESSAGE);
  for (const TableRace& race : races) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    std::string announced;
    const O1Record record = table_race_record(race, announced);
    if (choice != nullptr) {
      const RaceKey& key = race.key;
      choice->offer(
          {key.year, key.month_day, key.course, key.kai, key.day, key.race},
          snapshot_of(race), record);
      ++counts.offered;
      continue;
    }
    write_race_block(out, record);
    ++counts.races;
    progress.tick(counts.races);
  }
  return Status::ok();
}

}  // namespace zoltea
