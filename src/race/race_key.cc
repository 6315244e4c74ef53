/*
 * Turns race header text into a RaceKey and back, and derives from a key the values by which races
 * are compared, ordered and grouped into days. These all branch on has_date: a dated key is judged
 * by its date, an undated one by its meeting. The header writer and reader share one layout, so a
 * change to the columns of one must be made in the other.
 */
#include "race/race_key.h"

#include <limits>

#include "race/odds_layout.h"
#include "text/ascii.h"
#include "text/number_format.h"
#include "text/racecourses.h"
#include "text/text_scan.h"

namespace zoltea {

namespace {

constexpr std::string_view MEETING = "\x89\xF1";  // 回
constexpr std::string_view DAY = "\x93\xFA";      // 日

// A number of the header, or a blank where the source did not give it.
std::string header_digit(int value) {
  return value > 0 ? integer_text(value, 1) : std::string(" ");
}

}  // namespace

RaceIdentity identity_of(const RaceKey& key) {
  // The meeting fields are zeroed for a dated race, so a source that gives no 回 or 日 still matches
  // one that does. An undated identity starts with 0 and so never equals a dated one.
  if (has_date(key)) return {date_number(key), key.course_code, key.race, 0, 0};
  return {0, key.course_code, key.race, key.kai, key.meeting_day};
}

bool same_race(const RaceKey& a, const RaceKey& b) {
  return identity_of(a) == identity_of(b);
}

int order_date(const RaceKey& key) {
  return has_date(key) ? date_number(key) : std::numeric_limits<int>::max();
}

RaceDay day_of(const RaceKey& key) {
  // The racecourse is left out of a dated day, so races at different courses on one date share it.
  if (has_date(key)) return {date_number(key)};
  return {0, key.course_code, key.kai, key.meeting_day};
}

std::string date_text(int date, std::string_view separator) {
  // 20240502 splits into 2024, then 202405 % 100 = 5, then 2, the last two padded to "05" and
  // "02".
  std::string text = integer_text(date / 10000, 4, Padding::zeros);
  text += separator;
  text += integer_text(date / 100 % 100, 2, Padding::zeros);
  text += separator;
  text += integer_text(date % 100, 2, Padding::zeros);
  return text;
}

std::string month_text(int year_month) {
  return integer_text(year_month / 100, 4, Padding::zeros) + "-" +
         integer_text(year_month % 100, 2, Padding::zeros);
}

std::string race_header_text(const RaceKey& key) {
  std::string line(RACE_MARK);
  line += header_digit(key.kai);
  line += MEETING;
  line += RACECOURSES_BY_CODE[key.course_code - 1].shift_jis;
  line += header_digit(key.meeting_day);
  line += DAY;
  line += ' ';
  line += integer_text(key.race, 2);
  line += 'R';
  if (has_date(key)) {
    line += "  ";
    line += date_text(date_number(key), "/");
  }
  return line;
}

bool is_calendar_day(int year, int month, int day) {
  constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes DAYS.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
    return false;
  // 2000 is a leap year and 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= DAYS[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool read_date(std::string_view text, int& date) {
  const bool dashed = text.size() == 10 && text[4] == '-' && text[7] == '-';
  if (!dashed && text.size() != 8) return false;
  // The `count` bytes at `at`, digits all.
  const auto digits = [text](std::size_t at, std::size_t count, int& value) {
    std::string_view part = text.substr(at, count);
    // The part must be used up, so a field with fewer digits than count is refused.
    return take_number(part, value, count) && part.empty();
  };
  int year = 0, month = 0, day = 0;
  if (!digits(0, 4, year) || !digits(dashed ? 5 : 4, 2, month) ||
      !digits(dashed ? 8 : 6, 2, day) || !is_calendar_day(year, month, day)) {
    return false;
  }
  date = year * 10000 + month * 100 + day;
  return true;
}

bool read_race_key(std::string_view header, RaceKey& key) {
  // The key is cleared first, so nothing from an earlier header survives; after a false return it
  // may be partly filled.
  key = {};
  if (header.size() < RACE_HEADER_MIN_LENGTH || !take(header, RACE_MARK))
    return false;
  if (is_digit(header[0])) key.kai = header[0] - '0';
  header.remove_prefix(1);
  if (!take(header, MEETING)) return false;
  key.course_code = racecourse_code(header.substr(0, RACECOURSE_NAME_LENGTH));
  if (key.course_code == 0) return false;
  header.remove_prefix(RACECOURSE_NAME_LENGTH);
  // The day may be one or two digits or a single blank, which leaves meeting_day at 0; anything
  // else fails the header.
  if (!take_number(header, key.meeting_day, 2) && !take(header, " "))
    return false;
  if (!take(header, DAY)) return false;
  skip_blanks(header);
  if (!take_number(header, key.race, 2) || !take(header, "R")) return false;
  skip_blanks(header);
  // "yyyy/mm/dd", as kestramo-import writes it.
  if (header.size() >= 10 && header[4] == '/' && header[7] == '/') {
    bool digits = true;
    for (std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9})
      digits = digits && is_digit(header[at]);
    // Text of another shape here is no failure: the key just stays undated, and whatever follows
    // the race number is ignored.
    if (digits) {
      std::string_view date = header;
      int month = 0, day = 0;
      take_number(date, key.year, 4);
      date.remove_prefix(1);
      take_number(date, month, 2);
      date.remove_prefix(1);
      take_number(date, day, 2);
      key.month_day = month * 100 + day;
    }
  }
  return true;
}

}  // namespace zoltea
