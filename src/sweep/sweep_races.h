// The races of a sweep, read once: every race of the odds file through
// kestramo's race chain, and, for each that its screening could report and
// whose results settle it, what every bet it could list would pay. Which
// bets a setting lists, and whether it reports the race at all, is then a
// matter of comparisons: the picks do not depend on the lines, the index
// line only decides whether the race is reported, and the pair bands which
// partners each pick is paired with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "race/screening_lines.h"
#include "settlement/bet.h"
#include "settlement/result_index.h"

namespace zoltea {

// A bet a race could list, settled.
struct SweepBet {
  BetType type;
  bool hit;
  std::int64_t stake;  // 0 when not sold
  std::int64_t paid;
};

// A partner that a pick's pass lists when its win share passes the pass's
// line: the pair's bet.
struct SweepPartner {
  double win_share;
  std::uint8_t pass;  // 0 ◎, 1 ○, 2 ▲
  std::uint8_t bet;   // into the race's bets
};

// Bets and partners beyond these fit no race: three picks of win and place,
// and three passes of at most seventeen partners.
inline constexpr int MOST_SWEEP_BETS = 6 + 3 * 17;

struct SweepRace {
  double lowest_index;  // reported when below the index line
  int date;             // yyyymmdd, 0 when the race header gives none
  std::uint32_t first_bet, bet_count;          // into SweepRaces::bets
  std::uint32_t first_partner, partner_count;  // into SweepRaces::partners
  std::uint64_t listed_always;  // its win and place bets, as a mask
};

struct SweepRaces {
  std::vector<SweepRace> races;  // in the order of the odds file
  std::vector<SweepBet> bets;
  std::vector<SweepPartner> partners;
  long long read = 0;       // every race of the odds file
  long long unsettled = 0;  // reportable, but without a result
};

// Reads the odds file race by race (a broken block is kestramo's failure)
// and keeps the races that some index line reports and `results` settle.
Status read_sweep_races(ByteSource& odds_source, const ResultIndex& results,
                        SweepRaces& races);

// Which of a race's bets `lines` list, as a mask over its bets.
std::uint64_t listed_bets(const SweepRaces& races, const SweepRace& race,
                          const ScreeningLines& lines);

}  // namespace zoltea
