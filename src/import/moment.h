// When a race's odds were announced, as one kind of value whatever form the
// input wrote it in: a date and a second of its day in Japan time (UTC+9),
// or the second alone where only the time of day is known. The forms: hh:mm
// or hh:mm:ss, MMDDhhmm (the O1 record's field and --snapshot before=), and
// ISO 8601 with or without seconds and zone. A moment with a zone is taken
// to Japan time; one without is Japan time already. Moments order as time
// does, seconds included, so that "at or before a cut-off" means what it
// says however the times were written.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "race/race_key.h"

namespace zoltea {

inline constexpr int SECONDS_PER_DAY = 24 * 60 * 60;

struct Moment {
  int date = 0;     // yyyymmdd; 0 when only the time of day is known
  int second = -1;  // of the day, 0-86399; -1 for no moment at all

  auto operator<=>(const Moment&) const = default;
};

// A moment is known unless the source gave none; an unknown one comes
// before every known one.
inline bool is_known(const Moment& moment) { return moment.second >= 0; }

// hh:mm (h:mm too) as the second of the day it begins. False for anything
// else, 24:00 and 10:60 included.
bool read_clock(std::string_view text, int& second);

// hh:mm or hh:mm:ss (hours of one digit too), as the second of the day.
bool read_clock_with_seconds(std::string_view text, int& second);

// MMDDhhmm as mmdd and the second of the day.
bool read_month_day_clock(std::string_view text, int& month_day, int& second);

// yyyy-mm-ddThh:mm, with :ss, a fraction of a second and a zone (Z, +hh:mm,
// +hhmm or +hh, or the same with -) where given; a blank may stand for the
// T, a / for the -. The date must be one of the calendar. A fraction counts
// as the next whole second, so that a moment is never taken for earlier
// than it was.
bool read_iso_moment(std::string_view text, Moment& moment);

// The moment of month-day `month_day` and `second` for a snapshot of
// `race`: in the race's year, or the year before where the month and day
// come after the race's own (odds of an early January race announced late
// in December).
Moment race_moment(const RaceKey& race, int month_day, int second);

// "mm/dd hh:mm", or "hh:mm" for a time of day alone, as the race header
// shows an announcement (its seconds left out).
// REQUIRES: is_known(moment).
std::string moment_text(const Moment& moment);

}  // namespace zoltea
