// A race as every program of the family names it: its racecourse, its
// meeting (第N回, N日目) and number, and its date where the source gives one.
// The race header line of an odds file and of a report carries it
// ("第3回中山8日 11R  2024/05/02 ..."), HR records and odds tables carry it in
// fields of their own.
//
// One rule, for every program: a dated race is the same race as another when
// date, racecourse and race number agree; an undated one (a header without a
// date, as a table with a 12-digit race_id gives it) when racecourse, 回, 日
// and race number agree. A race's day is its date, or, undated, its meeting
// day (racecourse, 回, 日); its period in the season's tables is its year
// and month, or, undated, its meeting (racecourse and 回).
#pragma once

#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace zoltea {

struct RaceKey {
  int year = 0;         // 0 when not known
  int month_day = 0;    // mmdd, 0 when not known
  int course_code = 0;  // JV-Data code 1-10
  int kai = 0;          // 第N回, 0 where not given
  int meeting_day = 0;  // N日目, 0 where not given
  int race = 0;         // NR

  bool operator==(const RaceKey&) const = default;
};

// Known year, month and day.
inline bool has_date(const RaceKey& key) {
  return key.year > 0 && key.month_day > 0;
}

// yyyymmdd, or 0 when the race has no date.
inline int date_number(const RaceKey& key) {
  return has_date(key) ? key.year * 10000 + key.month_day : 0;
}

bool same_race(const RaceKey& a, const RaceKey& b);

// What makes a race the race it is, by that rule: two keys have the same
// identity exactly when they are the same race.
using RaceIdentity = std::array<int, 5>;
RaceIdentity identity_of(const RaceKey& key);

// The date that races are taken in order of wherever the order tells in a
// figure (runs of races in a row, a running balance): the race's date, and
// for an undated race one after every date, so that a stable sort keeps
// undated races in the order they came, after the dated ones.
int order_date(const RaceKey& key);

// A race's day: its date, or its meeting day where it has none. Dated days
// compare in date order; an undated day has no time of its own, and comes
// where the report has it.
struct RaceDay {
  int date = 0;                                   // yyyymmdd, or 0
  int course_code = 0, kai = 0, meeting_day = 0;  // undated only
  auto operator<=>(const RaceDay&) const = default;
};
RaceDay day_of(const RaceKey& key);

// Whether `month` and `day` make a day of the calendar in `year` (1 to
// 9999): no 31 April, and 29 February in the Gregorian leap years alone.
bool is_calendar_day(int year, int month, int day);

// A date given as yyyymmdd or yyyy-mm-dd, read as yyyymmdd; false for any
// other text and for a day the calendar does not have.
bool read_date(std::string_view text, int& date);

// yyyymmdd as "yyyy<separator>mm<separator>dd" ("2024-05-02", "2024/05/02");
// with no separator, "20240502".
std::string date_text(int date, std::string_view separator);
// yyyymm as "yyyy-mm".
std::string month_text(int year_month);

// The header line's opening: "第N回<racecourse>N日 NR", a meeting or day not
// given a blank so that the racecourse keeps its columns, then
// "  yyyy/mm/dd" where the race has a date.
// REQUIRES: key.course_code is 1-10.
std::string race_header_text(const RaceKey& key);

// What a race header line says of its race (`header` without its newline):
// false when its racecourse, day and race number cannot be read from it.
// A 回 or 日 the header leaves blank is 0, and so is a date it does not give.
bool read_race_key(std::string_view header, RaceKey& key);

}  // namespace zoltea
