// The races of a sweep, read once: every race of the odds file through
// kestramo's race chain, and, for each that its screening could report and
// whose results settle it, every bet it could list, settled as the backtest
// settles it. Which bets a setting lists, and whether it reports the race at
// all, is then a matter of comparisons: the picks do not depend on the
// lines, the index line only decides whether the race is reported, and the
// pair bands which partners each pick is paired with. The races are kept in
// date order, a day's races in the order of the file and undated ones after
// them in that order, so that the runs of races in a row are the
// backtest's. A race that the file holds twice (a file of a block a
// snapshot) is a failure. The races' days, for the statistics that resample
// race days: each date in order, then the meeting days of undated races in
// the order first read.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/status.h"
#include "platform/byte_stream.h"
#include "race/screening_lines.h"
#include "settlement/bet.h"
#include "settlement/result_index.h"
#include "settlement/settle_step.h"

namespace zoltea {

// Some of a race's bets, by their place among the race's bets.
class BetSet {
 public:
  void add(int at) { words_[at / 64] |= std::uint64_t{1} << (at % 64); }
  BetSet& operator|=(const BetSet& other) {
    for (std::size_t word = 0; word < WORDS; ++word)
      words_[word] |= other.words_[word];
    return *this;
  }
  // Calls `take(at)` for each bet of the set, in order.
  template <typename Take>
  void for_each(Take take) const {
    for (std::size_t word = 0; word < WORDS; ++word) {
      for (std::uint64_t bits = words_[word]; bits != 0; bits &= bits - 1)
        take(static_cast<int>(word * 64) + std::countr_zero(bits));
    }
  }

 private:
  static constexpr std::size_t WORDS = (MOST_BETS + 63) / 64;
  std::array<std::uint64_t, WORDS> words_{};
};

// A partner that a pick's pass lists when its win share passes the pass's
// line: the pair's bet.
struct SweepPartner {
  double win_share;
  std::uint8_t pass;  // 0 ◎, 1 ○, 2 ▲
  std::uint8_t bet;   // into the race's bets
};
static_assert(MOST_BETS <= 256, "a partner's bet fits its byte");

struct SweepRace {
  double lowest_index;      // reported when below the index line
  int date;                 // yyyymmdd, 0 when the race header gives none
  int order_date;           // what the races are in order of (race_key.h)
  std::uint32_t day_index;  // its race day, below SweepRaces::days
  std::uint32_t first_bet, bet_count;          // into SweepRaces::bets
  std::uint32_t first_partner, partner_count;  // into SweepRaces::partners
  BetSet on_picks;  // its bets on the picks, which every setting lists
};

struct SweepRaces {
  std::vector<SweepRace> races;  // in date order
  std::vector<Bet> bets;
  std::vector<SweepPartner> partners;
  std::uint32_t days = 0;   // race days of the races
  long long read = 0;       // every race of the odds file
  long long unsettled = 0;  // reportable, but without a result
};

// Reads the odds file race by race (a broken block is kestramo's failure)
// and keeps the races that some index line reports and `results` settle,
// their bets bought as `settling` says.
Status read_sweep_races(ByteSource& odds_source, const ResultIndex& results,
                        const SettleOptions& settling, SweepRaces& races);

// Which of a race's bets `lines` list.
BetSet listed_bets(const SweepRaces& races, const SweepRace& race,
                   const ScreeningLines& lines);

}  // namespace zoltea
