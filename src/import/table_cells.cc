/*
 * Turns the text of single table cells into numbers, dates, odds and moments. The readers trim the
 * cell, check that its bytes are digits of a bounded length, and only then convert, since value_of
 * itself checks nothing. Names and no-odds words are compared as bytes in the table's own
 * encoding. Outputs can be changed even when a reader answers false, so a caller should use them
 * only after true. The date readers fill the key's year and mmdd, and read_announced relies on
 * these for cells that give no year.
 */
#include "import/table_cells.h"

#include <algorithm>

#include "import/race_odds.h"
#include "text/japanese_word.h"
#include "text/racecourses.h"

namespace zoltea {

namespace {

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
// Tenths for odds of more digits than are worth reading: far past what the
// odds file's five bytes show.
constexpr long long HUGE_ODDS_TENTHS = 100000000;

std::string_view in(const JapaneseWord& word, TextEncoding encoding) {
  return encoding == TextEncoding::utf8 ? word.utf8 : word.shift_jis;
}

// False for an empty text, so callers need no separate check for a missing part.
bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char b) {
    return b >= '0' && b <= '9';
  });
}

// REQUIRES: digits only, and few enough for an int. Callers pass at most seven.
int value_of(std::string_view digits) {
  int value = 0;
  for (char byte : digits) value = value * 10 + (byte - '0');
  return value;
}

bool valid_date(std::string_view year, int month, int day) {
  // The year is tested here because read_table_date's separated form has not yet looked at its
  // first four bytes.
  return all_digits(year) && year.size() == 4 &&
         is_calendar_day(value_of(year), month, day);
}

// A number of one to four digits within [low, high].
bool read_number(std::string_view cell, int low, int high, int& value) {
  cell = trimmed_cell(cell);
  // Leading zeros are allowed, so "07" reads as 7; the four-digit limit keeps value_of from
  // overflowing.
  if (!all_digits(cell) || cell.size() > 4) return false;
  value = value_of(cell);
  return value >= low && value <= high;
}

}  // namespace

bool read_kai(std::string_view cell, int& kai) {
  return read_number(cell, 1, MAX_KAI, kai);
}

bool read_day(std::string_view cell, int& day) {
  return read_number(cell, 1, MAX_DAY, day);
}

bool read_race_number(std::string_view cell, int& race) {
  return read_number(cell, 1, MAX_RACE, race);
}

bool read_horse_number(std::string_view cell, int& number) {
  return read_number(cell, 1, MAX_HORSE_NUMBER, number);
}

bool read_year_and_month_day(std::string_view year, std::string_view month_day,
                             RaceKey& key) {
  year = trimmed_cell(year);
  month_day = trimmed_cell(month_day);
  // The length and digit tests come first, as the two substr calls and value_of depend on them.
  if (month_day.size() != 4 || !all_digits(month_day) ||
      !valid_date(year, value_of(month_day.substr(0, 2)),
                  value_of(month_day.substr(2, 2)))) {
    return false;
  }
  key.year = value_of(year);
  key.month_day = value_of(month_day);
  return true;
}

bool read_table_date(std::string_view cell, RaceKey& key) {
  cell = trimmed_cell(cell);
  int month = 0, day = 0;
  if (all_digits(cell) && cell.size() == 8) {
    month = value_of(cell.substr(4, 2));
    day = value_of(cell.substr(6, 2));
  } else {
    // The fifth byte picks the separator, and the second one must be the same: "2024-1/5" is
    // refused. For "2024-1-5" the second stands at 6, which gives month 1, day 5 and mmdd 105.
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
  key.year = value_of(year);
  key.month_day = month * 100 + day;
  return true;
}

bool read_racecourse(std::string_view cell, TextEncoding encoding, int& code) {
  cell = trimmed_cell(cell);
  for (int at = 0; at < RACECOURSE_COUNT; ++at) {
    if (cell == in(RACECOURSES_BY_CODE[at], encoding)) {
      // The table is in code order, so the position plus one is the code.
      code = at + 1;
      return true;
    }
  }
  // read_number takes up to four digits; the size test narrows that to "5" or "05" and refuses
  // "0005".
  return read_number(cell, 1, RACECOURSE_COUNT, code) && cell.size() <= 2;
}

// Overwrites the key's year and mmdd, the latter with 0 for the short form, so a date from other
// columns has to be read after this.
bool read_race_id(std::string_view cell, RaceKey& key) {
  cell = trimmed_cell(cell);
  if (!all_digits(cell) || (cell.size() != 12 && cell.size() != 16))
    return false;
  const std::string_view year = cell.substr(0, 4);
  key.year = value_of(year);
  key.month_day = 0;
  if (cell.size() == 16) {
    if (!valid_date(year, value_of(cell.substr(4, 2)),
                    value_of(cell.substr(6, 2)))) {
      return false;
    }
    key.month_day = value_of(cell.substr(4, 4));
    // Dropping the year leaves mmddCCKKDDRR, whose last eight digits stand where they do in
    // yyyyCCKKDDRR. One set of offsets then serves both forms: 2024122806050811 becomes
    // 122806050811, with the course 06 at offset 4.
    cell.remove_prefix(4);
  }
  key.course_code = value_of(cell.substr(4, 2));
  key.kai = value_of(cell.substr(6, 2));
  key.meeting_day = value_of(cell.substr(8, 2));
  key.race = value_of(cell.substr(10, 2));
  // The day needs no upper test, as two digits cannot pass MAX_DAY.
  return key.year >= 1 && key.course_code >= 1 &&
         key.course_code <= RACECOURSE_COUNT && key.kai >= 1 &&
         key.kai <= MAX_KAI && key.meeting_day >= 1 && key.race >= 1 &&
         key.race <= MAX_RACE;
}

bool read_odds(std::string_view cell, TextEncoding encoding,
               long long& tenths) {
  cell = trimmed_cell(cell);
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
  // Digits are needed on both sides of a point, so ".5" and "5." are refused.
  if (!all_digits(whole) ||
      (point != std::string_view::npos && !all_digits(decimals))) {
    return false;
  }
  // Keeps value_of within an int. Seven digits give at most 99999999 tenths, still below
  // HUGE_ODDS_TENTHS.
  if (whole.size() > 7) {
    tenths = HUGE_ODDS_TENTHS;
    return true;
  }
  tenths = value_of(whole) * 10LL;
  if (!decimals.empty()) tenths += decimals[0] - '0';
  // Working on digits avoids binary fractions: "12.35" gives 120 + 3 + 1 = 124, and "9.95" carries
  // from 99 to 100. Digits after the second cannot change the result.
  if (decimals.size() > 1 && decimals[1] >= '5') ++tenths;
  return true;
}

bool read_place_odds(std::string_view cell, TextEncoding encoding,
                     long long& tenths) {
  cell = trimmed_cell(cell);
  // Tried first so that "-" and "---" count as no odds before a hyphen is taken for a range.
  if (read_odds(cell, encoding, tenths)) return true;
  const std::string_view wave = encoding == TextEncoding::utf8
                                    ? std::string_view("～")
                                    : std::string_view("\x81\x60");
  for (std::string_view separator :
       {std::string_view("-"), std::string_view("~"), wave}) {
    // Not at the start: a leading minus is no range.
    const std::size_t at = cell.find(separator, 1);
    if (at == std::string_view::npos) continue;
    long long high = 0;
    // The first separator found decides. "1.2 - 1.5" gives 12 and 15 and keeps 12; "1.2-" is
    // refused because its empty end reads as 0, below the low end.
    return read_odds(trimmed_cell(cell.substr(0, at)), encoding, tenths) &&
           read_odds(trimmed_cell(cell.substr(at + separator.size())), encoding,
                     high) &&
           tenths > 0 && high >= tenths;
  }
  return false;
}

bool read_announced(std::string_view cell, const RaceKey& race,
                    Moment& announced) {
  cell = trimmed_cell(cell);
  announced = {};
  if (cell.empty()) return true;
  int month_day = 0, second = 0;
  // "hh:mm:ss" is eight bytes too, so the digit test is what tells MMDDhhmm from it.
  if (cell.size() == 8 && all_digits(cell)) {
    if (!read_month_day_clock(cell, month_day, second)) return false;
    announced = race_moment(race, month_day, second);
    return true;
  }
  if (cell.size() >= 16) return read_iso_moment(cell, announced);
  if (!read_clock_with_seconds(cell, second)) return false;
  announced = {date_number(race), second};
  return true;
}

}  // namespace zoltea
