// One race's odds as kestramo-import holds them, whatever the input: the
// race, which snapshot of its odds this is and when it was announced, the
// horses entered and running, each horse's win and lowest place odds by its
// number, and the bracket-quinella odds by pair. The O1 route and the table
// route build it, the choice of snapshots keeps one a race of it, and the
// race block writer writes it; some 180 bytes, so that a season's races are
// held in a few megabytes.
#pragma once

#include <cstdint>

#include "import/moment.h"
#include "race/race_key.h"

namespace zoltea {

inline constexpr int MAX_HORSE_NUMBER = 18;
inline constexpr int BRACKET_COUNT = 8;
inline constexpr int BRACKET_PAIR_COUNT = 36;  // 1-1 .. 8-8
// Odds in tenths stand up to here: 1000.0 and more do not fit the odds
// file's five bytes, and are left blank there, so they are all held alike.
inline constexpr int ODDS_TENTHS_CAP = 10000;

// How far a race's odds had come when a snapshot was taken, in order.
enum class SnapshotKind : std::uint8_t { interim, eve_final, last, final };

struct HorseOdds {
  std::uint16_t win = 0;  // tenths; 0 for no odds
  std::uint16_t place = 0;
};

struct RaceOdds {
  RaceKey key;
  SnapshotKind kind = SnapshotKind::final;
  // Whether the source names the kind: JV-Data's data kinds do; a table's
  // odds without a time are the race's final odds, of no named kind.
  bool kind_named = false;
  std::uint8_t entered = 0;
  std::uint8_t runners = 0;
  Moment announced;                    // unknown where the source gives none
  std::uint32_t horses_given = 0;      // bit n - 1: horse n has an entry
  HorseOdds horses[MAX_HORSE_NUMBER];  // by number - 1
  std::uint16_t pairs[BRACKET_PAIR_COUNT] = {};  // tenths, by bracket_pair_at
};

// Odds in tenths as held: 0 for none, at most ODDS_TENTHS_CAP.
inline std::uint16_t held_tenths(long long tenths) {
  if (tenths <= 0) return 0;
  return static_cast<std::uint16_t>(tenths < ODDS_TENTHS_CAP ? tenths
                                                             : ODDS_TENTHS_CAP);
}

// REQUIRES: 1 <= number <= MAX_HORSE_NUMBER.
inline bool has_horse(const RaceOdds& odds, int number) {
  return (odds.horses_given >> (number - 1) & 1u) != 0;
}
// Gives horse `number` its entry and its odds (tenths, 0 for none).
void set_horse(RaceOdds& odds, int number, long long win, long long place);

// Where the odds of bracket pair first-second stand in `pairs`.
// REQUIRES: 1 <= first <= second <= BRACKET_COUNT.
constexpr int bracket_pair_at(int first, int second) {
  // The pairs 1-1 .. 1-8, 2-2 .. 2-8, and so on.
  return (first - 1) * (2 * BRACKET_COUNT - first + 2) / 2 + (second - first);
}

// Whether some horse has win (place) odds that the odds file shows:
// kestramo cannot screen a race without.
bool has_win_odds(const RaceOdds& odds);
bool has_place_odds(const RaceOdds& odds);

// The race in one number, for the maps that find a race's odds.
std::uint64_t packed_race(const RaceKey& key);

}  // namespace zoltea
