/*
 * Takes written times apart by position and separator and checks each part's range before using
 * it. Clock and month-day forms give a second of the day directly, and race_moment adds the year
 * they lack. ISO forms may cross midnight through a zone or a fraction, so read_iso_moment turns
 * them into seconds since 1970 in Japan time and splits those into date and second again, with
 * days_from_date and date_from_days as each other's inverse.
 */
#include "import/moment.h"

#include "text/ascii.h"
#include "text/number_format.h"

namespace zoltea {

namespace {

constexpr int JAPAN_OFFSET_SECONDS = 9 * 60 * 60;

// One or two digits (exactly `size` when it is not 0) within [low, high].
bool read_part(std::string_view text, std::size_t size, int low, int high,
               int& value) {
  // At most two digits pass, so the value stays below 100 and cannot overflow. On a false return
  // `value` may already hold part of the number.
  if (text.empty() || text.size() > 2 || (size > 0 && text.size() != size))
    return false;
  value = 0;
  for (char byte : text) {
    if (!is_digit(byte)) return false;
    value = value * 10 + (byte - '0');
  }
  return value >= low && value <= high;
}

// -1 stands for anything but four digits; the caller's test for a year below 1 refuses it together
// with 0000.
int four_digit_value(std::string_view text) {
  int value = 0;
  for (char byte : text) {
    if (!is_digit(byte)) return -1;
    value = value * 10 + (byte - '0');
  }
  return text.size() == 4 ? value : -1;
}

bool is_leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// REQUIRES: month within 1-12, as it indexes DAYS unchecked.
int days_in_month(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : DAYS[month - 1];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back (the civil-from-days algorithm of Howard Hinnant's date library).
long long days_from_date(int year, int month, int day) {
  // Years are counted from March, which puts the leap day last. For 1970-01-01, y is 1969, era 4,
  // of_era 369 and of_year 306; of_cycle is then 135080, and 584388 + 135080 - 719468 gives 0.
  const int y = month <= 2 ? year - 1 : year;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long of_era = y - era * 400;
  const long long of_year =
      (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + of_year;
  return era * 146097 + of_cycle - 719468;
}

int date_from_days(long long days) {
  days += 719468;
  // Division truncates towards zero, so a negative count is first lowered by 146096 to round down;
  // of_cycle then stays within 0-146096.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long of_cycle = days - era * 146097;
  const long long of_era =
      (of_cycle - of_cycle / 1460 + of_cycle / 36524 - of_cycle / 146096) / 365;
  const long long of_year =
      of_cycle - (365 * of_era + of_era / 4 - of_era / 100);
  const long long shifted_month = (5 * of_year + 2) / 153;
  const int day = static_cast<int>(of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3
                                                        : shifted_month - 9);
  const long long year = of_era + era * 400 + (month <= 2 ? 1 : 0);
  return static_cast<int>(year) * 10000 + month * 100 + day;
}

// A zone after the time: Z, or a sign and hh, hhmm or hh:mm, as the seconds
// it stands ahead of UTC. False for anything else.
bool read_zone(std::string_view text, int& offset) {
  if (text == "Z" || text == "z") {
    offset = 0;
    return true;
  }
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  const std::string_view rest = text.substr(1);
  int hours = 0, minutes = 0;
  if (!read_part(rest.substr(0, 2), 2, 0, 23, hours)) return false;
  // With +09:30, `rest` is 09:30 and the minutes start at 3; with +0930 they start at 2. Both give
  // 34200 seconds.
  const bool clock = rest.size() == 5 && rest[2] == ':';
  if (rest.size() != 2 && rest.size() != 4 && !clock) return false;
  if (rest.size() > 2 &&
      !read_part(rest.substr(clock ? 3 : 2), 2, 0, 59, minutes)) {
    return false;
  }
  offset = (hours * 60 + minutes) * 60 * (text[0] == '-' ? -1 : 1);
  return true;
}

}  // namespace

bool read_clock(std::string_view text, int& second) {
  const std::size_t colon = text.find(':');
  int hours = 0, minutes = 0;
  if (colon == std::string_view::npos ||
      !read_part(text.substr(0, colon), 0, 0, 23, hours) ||
      !read_part(text.substr(colon + 1), 2, 0, 59, minutes)) {
    return false;
  }
  second = (hours * 60 + minutes) * 60;
  return true;
}

bool read_clock_with_seconds(std::string_view text, int& second) {
  const std::size_t last = text.rfind(':');
  if (last == std::string_view::npos) return false;
  // The form without seconds is tried first. 10:30:15 fails there, since 30:15 is not two digits;
  // then 10:30 gives 37800 and the last part makes it 37815. A bad last part returns false with
  // `second` already changed.
  if (read_clock(text, second)) return true;
  int seconds = 0;
  if (!read_clock(text.substr(0, last), second) ||
      !read_part(text.substr(last + 1), 2, 0, 59, seconds)) {
    return false;
  }
  second += seconds;
  return true;
}

// 02291530 gives month_day 229 and second 55800. With no year to go by, the day is held to 1-31
// whatever the month.
bool read_month_day_clock(std::string_view text, int& month_day, int& second) {
  int month = 0, day = 0, hours = 0, minutes = 0;
  if (text.size() != 8 || !read_part(text.substr(0, 2), 2, 1, 12, month) ||
      !read_part(text.substr(2, 2), 2, 1, 31, day) ||
      !read_part(text.substr(4, 2), 2, 0, 23, hours) ||
      !read_part(text.substr(6, 2), 2, 0, 59, minutes)) {
    return false;
  }
  month_day = month * 100 + day;
  second = (hours * 60 + minutes) * 60;
  return true;
}

bool read_iso_moment(std::string_view text, Moment& moment) {
  // Sixteen bytes are the length of yyyy-mm-ddThh:mm, so the fixed positions below exist. The two
  // date separators must be the same: 2024-01/06 is refused.
  if (text.size() < 16 || (text[10] != 'T' && text[10] != ' ') ||
      !(text[4] == text[7] && (text[4] == '-' || text[4] == '/'))) {
    return false;
  }
  const int year = four_digit_value(text.substr(0, 4));
  int month = 0, day = 0;
  // The order matters: the month must have passed its range check before days_in_month uses it.
  if (year < 1 || !read_part(text.substr(5, 2), 2, 1, 12, month) ||
      !read_part(text.substr(8, 2), 2, 1, days_in_month(year, month), day)) {
    return false;
  }
  std::string_view time = text.substr(11);
  // Searched for only after the date, whose own hyphens would otherwise be taken for the sign of a
  // zone.
  const std::size_t zone_at = time.find_first_of("Zz+-");
  int offset = JAPAN_OFFSET_SECONDS;
  if (zone_at != std::string_view::npos &&
      !read_zone(time.substr(zone_at), offset)) {
    return false;
  }
  time = time.substr(0, zone_at);
  bool fraction = false;
  if (const std::size_t point = time.find('.');
      point != std::string_view::npos) {
    const std::string_view digits = time.substr(point + 1);
    // One to nine digits, and only after seconds: two different colons must be there, so 10:30.5
    // is refused. A fraction of zeros adds nothing.
    if (digits.empty() || time.size() - point > 10 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos ||
        time.find(':') == time.rfind(':')) {
      return false;
    }
    fraction = digits.find_first_not_of('0') != std::string_view::npos;
    time = time.substr(0, point);
  }
  int second = 0;
  // hh:mm or hh:mm:ss, the hours of two digits.
  if ((time.size() != 5 && time.size() != 8) ||
      !read_clock_with_seconds(time, second)) {
    return false;
  }
  // Without a zone the two offsets cancel out. 2024-01-05T23:30Z has offset 0, gains nine hours
  // and becomes 08:30 on 6 January.
  const long long japan = days_from_date(year, month, day) * SECONDS_PER_DAY +
                          second + (fraction ? 1 : 0) - offset +
                          JAPAN_OFFSET_SECONDS;
  // Rounded down before 1970 as well, so that the second left over is within 0-86399.
  const long long days =
      (japan >= 0 ? japan : japan - (SECONDS_PER_DAY - 1)) / SECONDS_PER_DAY;
  moment = {date_from_days(days),
            static_cast<int>(japan - days * SECONDS_PER_DAY)};
  return true;
}

Moment race_moment(const RaceKey& race, int month_day, int second) {
  // For a race on 0106, month-day 1228 is the larger and falls in the year before; 0105 stays in
  // the race's year. A race without a month and day keeps its year.
  const bool year_before = race.month_day > 0 && month_day > race.month_day;
  return {(race.year - (year_before ? 1 : 0)) * 10000 + month_day, second};
}

std::string moment_text(const Moment& moment) {
  std::string text;
  if (moment.date > 0) {
    text += integer_text(moment.date / 100 % 100, 2, Padding::zeros) + "/" +
            integer_text(moment.date % 100, 2, Padding::zeros) + " ";
  }
  text += integer_text(moment.second / 3600, 2, Padding::zeros) + ":" +
          integer_text(moment.second / 60 % 60, 2, Padding::zeros);
  return text;
}

}  // namespace zoltea
