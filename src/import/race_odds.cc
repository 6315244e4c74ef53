#include "import/race_odds.h"

namespace zoltea {

namespace {

// Odds that the odds file's five bytes show: below 1000.0.
bool shown(std::uint16_t tenths) {
  return tenths > 0 && tenths < ODDS_TENTHS_CAP;
}

}  // namespace

void set_horse(RaceOdds& odds, int number, long long win, long long place) {
  odds.horses_given |= 1u << (number - 1);
  odds.horses[number - 1] = {held_tenths(win), held_tenths(place)};
}

bool has_win_odds(const RaceOdds& odds) {
  for (int number = 1; number <= MAX_HORSE_NUMBER; ++number) {
    if (has_horse(odds, number) && shown(odds.horses[number - 1].win))
      return true;
  }
  return false;
}

bool has_place_odds(const RaceOdds& odds) {
  for (int number = 1; number <= MAX_HORSE_NUMBER; ++number) {
    if (has_horse(odds, number) && shown(odds.horses[number - 1].place))
      return true;
  }
  return false;
}

// The year and mmdd (14 and 11 bits), the racecourse (4 bits), kai, day and
// race (7 bits each).
std::uint64_t packed_race(const RaceKey& key) {
  std::uint64_t packed = static_cast<std::uint64_t>(key.year & 0x3FFF);
  packed = packed << 11 | static_cast<std::uint64_t>(key.month_day & 0x7FF);
  packed = packed << 4 | static_cast<std::uint64_t>(key.course_code & 0xF);
  for (int part : {key.kai, key.meeting_day, key.race})
    packed = packed << 7 | static_cast<std::uint64_t>(part & 0x7F);
  return packed;
}

}  // namespace zoltea
