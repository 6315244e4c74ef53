// Synthetic seasons of JV-Data: for every race day, one file of O1 records
// (final odds) and one of HR records (payouts), three racecourses a day and
// twelve races each, in JV-Data's own layouts, so that kestramo-import and
// the HR reader take them as they take real files.
//
//   make_season FOLDER SEASONS [FIRST-YEAR] [--days N] [--snapshots N]
//               [--seed N] [--fair] [--edge] [--favourites] [--flat]
//               [--informed-place W] [--logit-truth BETA,ALPHA]
//               [--insider Z] [--uninformed-late]
//
// writes FOLDER/o1/yyyymmdd.txt and FOLDER/hr/yyyymmdd.txt for 96 race days
// a season (every weekend; --days N: the first N of them), with a fixed
// seed: the same files every time, on every platform (the random numbers
// come from the generator's bits, not from the library's distributions).
// --seed N draws other races from seed N (any whole number below 2^64), as
// many independent seasons as there are seeds, for the statistics that are
// measured over many; without it, the files stay those of the fixed seed.
// With --snapshots, each race's final odds follow N 中間 records (data kind
// 1), announced ten minutes apart up to ten minutes before the post, whose
// market drifts toward the final one; the races, the final odds and the
// payouts stay those of the run without.
//
// Late money, the bets placed after a bettor's buying time, in two cases
// whose truth is known, for the comparison of a bet-time report with a
// final one (kestramo-backtest --versus):
//   informed     `--fair --snapshots N`: the closing market is the truth
//                (the finish follows the final odds) and the earlier
//                snapshots are the truth with noise.
//   uninformed   `--fair --snapshots N --uninformed-late`: the last 中間
//                snapshot's market is the truth (the finish follows its win
//                odds as published), the earlier ones the truth with noise
//                that grows with their distance from it, and the closing
//                market is the truth with noise of its own (each share
//                times exp(0.2 N(0,1)), drawn from the snapshots' stream),
//                the final odds and the payouts fair to it.
// Every bet is paid at the final odds whenever it was bought, so the truth
// file's expected payout of a bet is its expectation at every snapshot
// rule: the truth of a report made at any rule is the sum of the expected
// payouts of the bets it bought over their stake, and the expected
// difference of two reports the difference of their truths.
//
// Fields of 5 to 18 with the JRA bracket rule; each horse's strength decides
// both the market and the finish (drawn horse by horse, each with its
// strength over those not yet placed: Harville's model), with noise between
// them; win and place odds from the market shares after a take; now and then
// a scratched horse (refunds, and a bracket refund when its bracket is left
// empty), a dead heat for first (both horses paid as winners), a place pool
// not held (refunded).
//
// The options below make seasons whose truth is known. Under the first
// three the market is the strengths themselves, the odds of every bet type
// paid are fair to the market's chances after the take (20 % of win and
// place, 22.5 % of the pair bets), the HR records carry ワイド (wide) payouts
// (the three pairs of the first three, in fields of five starters or more),
// and FOLDER/truth/yyyymmdd.csv gives every bet that was sold, with its
// expected payout per 100 yen under these payout rules (rounding down to 10
// yen, the 100-yen minimum, refunds, dead heats, the place pool not held):
//   date,course_code,race_no,bet_type,selection,expected_payout
// bet_type and selection as kestramo-backtest's CSV writes them (win 07,
// quinella 03-16, bracket_quinella 3-5, and place and wide alike); the
// truth of a set of bets is the sum of their expected payouts over their
// stake. The races, fields and scratched horses stay those of the run
// without options.
//   --fair        the finish follows the market: the multiplicative shares
//                 of the win odds as published (1 / odds over the field's
//                 sum), so that every bet's expectation is the take's, less
//                 the rounding.
//   --edge        in the races kestramo may report (the ◎ horse not the
//                 favourite), the ◎ ○ ▲ horses are twice as strong as
//                 the market has them where the smaller of the two indices
//                 is below 25, and 0.6 times elsewhere: of the grid
//                 `kestramo-sweep --bet-types win --index-line 20:60:5`,
//                 the setting 25 (and 20) expects a win 回収率 some 10
//                 points above the own setting's (50).
//   --favourites  the finish follows the market's shares to the power 1.7:
//                 favourites win more often than their odds say.
// The next three, one at a time and none with the three above, draw no
// other random numbers than those: the races, fields and scratched horses
// stay those of the run without. Their chances of the places are
// Harville's of their win chances, as above.
//   --informed-place W  (0 <= W <= 1) the win market is the strengths with
//                 the noise of the run without options (each times
//                 exp(0.25 N(0,1)), over their sum), the finish follows the
//                 strengths, and the place pool's chances of the places are
//                 (1 - W) times the win market's plus W times the truth's:
//                 the place odds are fair to them after the take, the other
//                 bets' to the win market.
//   --logit-truth BETA,ALPHA  the odds of --informed-place 0.5, and every
//                 place of the finish drawn from the conditional logit over
//                 the horses not yet placed: each by exp(BETA log p +
//                 ALPHA d), p the horse's multiplicative win share of the
//                 published win odds (1 / odds over the field's sum) and d
//                 the log of its place share (the same of the lower place
//                 odds) over p.
//   --insider Z   (0 <= Z < 1) the finish follows the strengths, and the win
//                 odds are Shin's bookmaker's to those chances p with insider
//                 share Z: 1 / odds_i = sqrt(Z p_i + (1 - Z) p_i^2) times
//                 the sum of that over the field, which shin_chances takes
//                 back to p at Z (a take of 0 at Z = 0); the win payouts
//                 those odds rounded down to 10 yen, the other bets fair to
//                 p after the take.
//
// --flat draws the horses' strengths from a narrower spread (a flatter
// market, fewer clear favourites), so that kestramo reports some ten
// times as many races: a season as dense in reported races as the largest
// a user may give the backtest and the view, for their benchmarks. The
// random numbers drawn stay the same, so the races stay those of the run
// without in all else.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/brackets.h"
#include "analysis/screening.h"
#include "analysis/vote_shares.h"
#include "import/o1_record.h"
#include "import/race_block_writer.h"
#include "platform/line_reader.h"
#include "platform/text_writer.h"
#include "race/race_block_reader.h"
#include "race/race_table.h"
#include "support/hr_builder.h"
#include "support/memory_stream.h"
#include "support/o1_builder.h"

namespace {

using zoltea::testing::HrPayout;
using zoltea::testing::HrSpec;
using zoltea::testing::O1Entry;
using zoltea::testing::O1Spec;

constexpr int RACE_DAYS_A_SEASON = 96;
constexpr int RACES_A_DAY = 12;
constexpr double TAKE = 0.20;        // what JRA keeps of the win pool
constexpr double PAIR_TAKE = 0.225;  // of the pair pools, with known truth
// One race in DEAD_HEAT_ONE_IN of five starters or more ends in a dead heat
// for first; one place pool in PLACE_NOT_HELD_ONE_IN is not held.
constexpr int DEAD_HEAT_ONE_IN = 100;
constexpr int PLACE_NOT_HELD_ONE_IN = 500;
constexpr long long MOST_PAYOUT = 999999990;  // nine digits of the HR record
// Under --edge, the ◎ ○ ▲ horses of a race kestramo may report are this
// much stronger than the market has them below the index line, and weaker
// above it.
constexpr double EDGE_INDEX_LINE = 25.0;
constexpr double EDGE_STRENGTH = 2.0;
constexpr double EDGE_WEAKNESS = 0.6;
constexpr double FAVOURITE_POWER = 1.7;
// The spreads of the logarithms of a horse's strength and of the market's
// noise about it; under --flat, both this much narrower.
constexpr double STRENGTH_SPREAD = 0.7;
constexpr double NOISE_SPREAD = 0.25;
constexpr double FLAT_SPREAD_FACTOR = 0.2;
// The spread of the logarithm of the closing market's noise about the
// truth under --uninformed-late.
constexpr double UNINFORMED_LATE_SPREAD = 0.2;
// The seed of the races without --seed; the snapshots' drift draws from the
// next one.
constexpr std::uint64_t FIXED_SEED = 20261220;

class Random {
 public:
  explicit Random(std::uint64_t seed) : bits_(seed) {}
  double uniform() {  // [0, 1)
    return static_cast<double>(bits_() >> 11) * (1.0 / 9007199254740992.0);
  }
  int below(int n) { return static_cast<int>(uniform() * n); }
  double normal() {  // Box-Muller
    const double u = 1.0 - uniform(), v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
  }

 private:
  std::mt19937_64 bits_;
};

struct Options {
  int days = RACE_DAYS_A_SEASON;
  int snapshots = 0;
  std::uint64_t seed = FIXED_SEED;
  bool fair = false;
  bool edge = false;
  bool favourites = false;
  bool flat = false;
  // Below 0 when not given.
  double informed_place = -1.0;
  double insider = -1.0;
  bool logit_truth = false;
  double logit_beta = 0.0, logit_alpha = 0.0;
  bool uninformed_late = false;

  bool drawn_truth() const {
    return informed_place >= 0.0 || insider >= 0.0 || logit_truth;
  }
  bool known_truth() const {
    return fair || edge || favourites || drawn_truth();
  }
};

// Under --logit-truth, the place pool is this far from the win market
// toward the truth, so that the divergence varies.
constexpr double LOGIT_TRUTH_INFORMED_PLACE = 0.5;

std::string digits(long long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld", width, value);
  return text;
}

// Odds in tenths as the O1 record writes them, 9999 for 999.9 or more.
std::string odds_field(double odds) {
  return digits(std::min(9999L, std::lround(odds * 10)), 4);
}

// Yen per 100 yen, in tens as JRA pays them.
long long payout_of(double odds) {
  return std::max(100LL, static_cast<long long>(odds * 10) * 10);
}

// The same, fair to `chance` after `take`; a bet that cannot win is never
// paid, and one that seldom does at most what the record holds.
long long fair_payout(double chance, double take) {
  if (chance <= 0.0) return MOST_PAYOUT;
  return std::min(MOST_PAYOUT, payout_of(std::min(1e9, (1.0 - take) / chance)));
}

// The chances of a finish drawn as the races are (Harville's model), from
// the horses' weights (0 for a scratched horse), by every order of the
// first three: each horse's chance of first and second place and of the
// first two or three, and each pair's of being the first two, or both among
// the first three.
struct FinishChances {
  std::vector<double> first, second, top_two, top_three;
  std::vector<std::vector<double>> pair_top_two, pair_top_three;
};

FinishChances finish_chances(const std::vector<double>& weights) {
  const std::size_t n = weights.size();
  FinishChances chances;
  chances.first.assign(n, 0.0);
  chances.second.assign(n, 0.0);
  chances.top_two.assign(n, 0.0);
  chances.top_three.assign(n, 0.0);
  chances.pair_top_two.assign(n, std::vector<double>(n, 0.0));
  chances.pair_top_three.assign(n, std::vector<double>(n, 0.0));
  double total = 0.0;
  for (double weight : weights) total += weight;
  const auto add_pair = [](std::vector<std::vector<double>>& pairs,
                           std::size_t a, std::size_t b, double chance) {
    pairs[a][b] += chance;
    pairs[b][a] += chance;
  };
  for (std::size_t a = 0; a < n; ++a) {
    if (weights[a] <= 0.0) continue;
    const double first = weights[a] / total;
    chances.first[a] += first;
    chances.top_two[a] += first;
    chances.top_three[a] += first;
    for (std::size_t b = 0; b < n; ++b) {
      if (b == a || weights[b] <= 0.0) continue;
      const double second = first * weights[b] / (total - weights[a]);
      chances.second[b] += second;
      chances.top_two[b] += second;
      chances.top_three[b] += second;
      add_pair(chances.pair_top_two, a, b, second);
      for (std::size_t c = 0; c < n; ++c) {
        if (c == a || c == b || weights[c] <= 0.0) continue;
        const double third =
            second * weights[c] / (total - weights[a] - weights[b]);
        chances.top_three[c] += third;
        add_pair(chances.pair_top_three, a, b, third);
        add_pair(chances.pair_top_three, a, c, third);
        add_pair(chances.pair_top_three, b, c, third);
      }
    }
  }
  return chances;
}

// The places a place bet is paid on: 3; 2 in fields of 5 to 7 starters.
int paid_places(int starters) { return starters <= 7 ? 2 : 3; }

// What kestramo makes of a race's odds: whether it may report the race at
// some index line (the ◎ horse not the favourite), its ◎ ○ ▲ horses, and
// the smaller of its two indices. The race chain of src/ on the block that
// kestramo-import writes for the record.
struct Screened {
  bool reportable = false;
  int picks[3] = {};
  double lower_index = 0.0;
};

Screened screen(const O1Spec& spec) {
  const std::string line = zoltea::testing::o1_record(spec);
  zoltea::RaceOdds record;
  zoltea::O1Fault fault;
  Screened screened;
  if (zoltea::parse_o1_record(line, record, fault) != zoltea::O1Parse::record)
    return screened;
  std::string block;
  {
    zoltea::MemorySink sink(block);
    zoltea::TextWriter writer(sink);
    zoltea::write_race_block(writer, record);
    writer.flush();
  }
  zoltea::MemorySource source(block);
  zoltea::LineReader reader(source);
  zoltea::Line header;
  if (reader.read_line(header) != zoltea::ReadStatus::line) return screened;
  zoltea::RaceTable table{};
  std::memcpy(table.header_line, header.bytes, header.length + 1);
  if (zoltea::read_race_block(reader, table).status !=
      zoltea::BlockStatus::complete)
    return screened;
  zoltea::assign_brackets(table);
  zoltea::compute_vote_shares(table);
  zoltea::compute_spread_indices(table);
  zoltea::ScreeningLines every_index;
  every_index.index_line = std::numeric_limits<double>::infinity();
  screened.reportable = zoltea::screen_race(table, every_index);
  for (int pick = 0; pick < 3; ++pick) screened.picks[pick] = table.picks[pick];
  screened.lower_index = std::min(table.win_index, table.place_index);
  return screened;
}

struct Race {
  O1Spec o1;
  HrSpec hr;
  // The market the final one (or, under --uninformed-late, the last 中間
  // one) is made from, by horse.
  std::vector<double> market;
  int scratched;      // the horse scratched, or -1
  std::string truth;  // the truth file's rows
};

// Win and place odds from market shares after the take, in `o1`.
void put_odds(O1Spec& o1, const std::vector<double>& market, int scratched,
              std::vector<double>& win_odds, std::vector<double>& place_odds) {
  const int runners = static_cast<int>(market.size());
  double market_sum = 0;
  for (int horse = 0; horse < runners; ++horse)
    if (horse != scratched) market_sum += market[horse];
  win_odds.assign(runners, 0.0);
  place_odds.assign(runners, 0.0);
  o1.horses.clear();
  for (int horse = 0; horse < runners; ++horse) {
    O1Entry entry;
    entry.number = horse + 1;
    if (horse == scratched) {
      entry.win = entry.place_lowest = entry.place_highest = "----";
    } else {
      const double share = market[horse] / market_sum;
      win_odds[horse] = std::max(1.0, (1.0 - TAKE) / share);
      place_odds[horse] = std::max(1.0, 1.0 + (win_odds[horse] - 1.0) / 3.5);
      entry.win = odds_field(win_odds[horse]);
      entry.place_lowest = odds_field(place_odds[horse]);
      entry.place_highest = odds_field(place_odds[horse] * 1.4);
    }
    o1.horses.push_back(entry);
  }
}

// The chances the win and place odds are fair to, by horse, and the take
// of the win pool.
struct Pools {
  std::vector<double> win, place;
  double win_take = TAKE;
};

Pools market_pools(const FinishChances& market, int places) {
  return {market.first, places == 2 ? market.top_two : market.top_three, TAKE};
}

// Win and place odds fair to the pools' chances after the take, in `o1`.
void put_fair_odds(O1Spec& o1, const Pools& pools, int scratched) {
  o1.horses.clear();
  for (int horse = 0; horse < static_cast<int>(pools.win.size()); ++horse) {
    O1Entry entry;
    entry.number = horse + 1;
    if (horse == scratched) {
      entry.win = entry.place_lowest = entry.place_highest = "----";
    } else {
      const double win =
          std::max(1.0, (1.0 - pools.win_take) / pools.win[horse]);
      const double place = std::max(1.0, (1.0 - TAKE) / pools.place[horse]);
      entry.win = odds_field(win);
      entry.place_lowest = odds_field(place);
      entry.place_highest = odds_field(place * 1.4);
    }
    o1.horses.push_back(entry);
  }
}

// The race's 中間 records, earliest first: snapshot k of `count` announced
// 10 * k minutes before the post, its market the race's truth with noise
// that shrinks as the post nears; under --uninformed-late none in the last.
std::vector<O1Spec> interim_records(Random& random, const Race& race,
                                    int number, int count,
                                    bool uninformed_late) {
  const int post = 10 * 60 + 5 + (number - 1) * 35;  // minutes of the day
  std::vector<O1Spec> records;
  for (int k = count; k >= 1; --k) {
    O1Spec o1 = race.o1;
    o1.data_kind = '1';
    const int at = post - 10 * k;
    o1.announced = race.o1.month_day + digits(at / 60, 2) + digits(at % 60, 2);
    std::vector<double> market = race.market;
    const int steps = uninformed_late ? k - 1 : k;
    for (double& share : market)
      share *= std::exp(0.4 * steps / count * random.normal());
    std::vector<double> win_odds, place_odds;
    put_odds(o1, market, race.scratched, win_odds, place_odds);
    records.push_back(o1);
  }
  return records;
}

// Yen per 100 yen with two decimals.
std::string two_decimals(double value) {
  const long long hundredths = std::llround(value * 100.0);
  return std::to_string(hundredths / 100) + "." + digits(hundredths % 100, 2);
}

// The truth file's rows of a race, each bet sold with its expected payout.
class TruthRows {
 public:
  TruthRows(const O1Spec& o1, std::string& out) : out_(out) {
    key_ = o1.year + "-" + o1.month_day.substr(0, 2) + "-" +
           o1.month_day.substr(2, 2) + "," + o1.course_code + "," +
           std::to_string(std::atoi(o1.race_number.c_str())) + ",";
  }
  void add(const char* bet_type, const std::string& selection,
           double expected) {
    out_ += key_ + bet_type + "," + selection + "," + two_decimals(expected) +
            "\r\n";
  }

 private:
  std::string& out_;
  std::string key_;
};

std::string two(int horse) { return digits(horse + 1, 2); }

// The payouts of a race under the fair options, in `hr`, and its truth rows:
// the finish `order` drawn on the true chances, the odds fair to the
// market's.
void settle_fairly(Race& race, const FinishChances& market, const Pools& pools,
                   const FinishChances& truth, const std::vector<int>& order,
                   bool dead_heat, bool place_not_held) {
  HrSpec& hr = race.hr;
  const int runners = static_cast<int>(market.first.size());
  const int starters = static_cast<int>(order.size());
  const int places = paid_places(starters);
  const auto is_starter = [&](int horse) { return horse != race.scratched; };
  const auto pair_text = [](int a, int b) { return two(a) + two(b); };
  const auto win_pay = [&](int horse) {
    return fair_payout(pools.win[horse], pools.win_take);
  };
  const auto place_chance = [&](const FinishChances& chances, int horse) {
    return places == 2 ? chances.top_two[horse] : chances.top_three[horse];
  };
  const auto place_pay = [&](int horse) {
    return fair_payout(pools.place[horse], TAKE);
  };
  const auto quinella_pay = [&](int a, int b) {
    return fair_payout(market.pair_top_two[a][b], PAIR_TAKE);
  };
  const auto wide_pay = [&](int a, int b) {
    return fair_payout(market.pair_top_three[a][b], PAIR_TAKE);
  };
  // The chance of the bracket pair {a, b} as the first two's brackets.
  const auto bracket_chance = [&](const FinishChances& chances, int a, int b) {
    double chance = 0.0;
    for (int i = 0; i < runners; ++i) {
      for (int j = i + 1; j < runners; ++j) {
        const int bi = zoltea::bracket_for(runners, i + 1);
        const int bj = zoltea::bracket_for(runners, j + 1);
        if ((bi == a && bj == b) || (bi == b && bj == a))
          chance += chances.pair_top_two[i][j];
      }
    }
    return chance;
  };

  hr.win.push_back({two(order[0]), win_pay(order[0])});
  if (dead_heat) hr.win.push_back({two(order[1]), win_pay(order[1])});
  if (place_not_held) {
    hr.not_held = "0100";
  } else if (starters >= 5) {
    for (int at = 0; at < places; ++at)
      hr.place.push_back({two(order[at]), place_pay(order[at])});
  }
  const int first = std::min(order[0], order[1]),
            second = std::max(order[0], order[1]);
  hr.quinella = {{pair_text(first, second), quinella_pay(first, second)}};
  if (starters >= 5) {
    int top[3] = {order[0], order[1], order[2]};
    std::sort(top, top + 3);
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b)
        hr.wide.push_back(
            {pair_text(top[a], top[b]), wide_pay(top[a], top[b])});
    }
  }
  const auto bracket_refunded = [&](int bracket) {
    return std::find(hr.refunded_brackets.begin(), hr.refunded_brackets.end(),
                     bracket) != hr.refunded_brackets.end();
  };
  if (runners >= 9) {
    const int b1 = zoltea::bracket_for(runners, first + 1);
    const int b2 = zoltea::bracket_for(runners, second + 1);
    const int low = std::min(b1, b2), high = std::max(b1, b2);
    hr.bracket_quinella = {
        {std::to_string(low) + std::to_string(high),
         fair_payout(bracket_chance(market, low, high), PAIR_TAKE)}};
  }

  // The truth. A refunded bet returns its 100 yen; a place bet in a field of
  // fewer than five starters is sold only when its pool is not held.
  constexpr double REFUND = 100.0;
  const double dead_heat_chance = starters >= 5 ? 1.0 / DEAD_HEAT_ONE_IN : 0.0;
  const double not_held = 1.0 / PLACE_NOT_HELD_ONE_IN;
  TruthRows rows(race.o1, race.truth);
  for (int horse = 0; horse < runners; ++horse) {
    rows.add("win", two(horse),
             is_starter(horse) ? static_cast<double>(win_pay(horse)) *
                                     (truth.first[horse] +
                                      dead_heat_chance * truth.second[horse])
                               : REFUND);
  }
  for (int horse = 0; horse < runners; ++horse) {
    double expected = REFUND;
    if (is_starter(horse) && starters >= 5) {
      expected = not_held * REFUND + (1.0 - not_held) *
                                         static_cast<double>(place_pay(horse)) *
                                         place_chance(truth, horse);
    }
    rows.add("place", two(horse), expected);
  }
  for (int a = 0; a < runners; ++a) {
    for (int b = a + 1; b < runners; ++b) {
      const bool run = is_starter(a) && is_starter(b);
      rows.add("quinella", two(a) + "-" + two(b),
               run ? static_cast<double>(quinella_pay(a, b)) *
                         truth.pair_top_two[a][b]
                   : REFUND);
    }
  }
  if (starters >= 5) {
    for (int a = 0; a < runners; ++a) {
      for (int b = a + 1; b < runners; ++b) {
        const bool run = is_starter(a) && is_starter(b);
        rows.add("wide", two(a) + "-" + two(b),
                 run ? static_cast<double>(wide_pay(a, b)) *
                           truth.pair_top_three[a][b]
                     : REFUND);
      }
    }
  }
  if (runners >= 9) {
    for (int a = 1; a <= 8; ++a) {
      for (int b = a; b <= 8; ++b) {
        // N-N of a bracket of one horse cannot come in, and is not sold.
        const double market_chance = bracket_chance(market, a, b);
        if (market_chance <= 0.0) continue;
        const double expected =
            bracket_refunded(a) || bracket_refunded(b)
                ? REFUND
                : static_cast<double>(fair_payout(market_chance, PAIR_TAKE)) *
                      bracket_chance(truth, a, b);
        rows.add("bracket_quinella",
                 std::to_string(a) + "-" + std::to_string(b), expected);
      }
    }
  }
}

// Shin's bookmaker's prices (the inverse odds) for the true chances `p`
// with insider share z: sqrt(z p_i + (1 - z) p_i^2) times the sum of that
// over the field; 0 for a horse without a chance.
std::vector<double> shin_prices(const std::vector<double>& p, double z) {
  std::vector<double> prices(p.size(), 0.0);
  double sum = 0.0;
  for (std::size_t horse = 0; horse < p.size(); ++horse) {
    if (p[horse] <= 0.0) continue;
    prices[horse] = std::sqrt(z * p[horse] + (1.0 - z) * p[horse] * p[horse]);
    sum += prices[horse];
  }
  for (double& price : prices) price *= sum;
  return prices;
}

// The odds of an O1 field, 0 for one without ("----").
double odds_of(const std::string& field) {
  return field == "----" ? 0.0 : std::atoi(field.c_str()) / 10.0;
}

// The weights of --logit-truth's finish from the published odds of `o1`:
// exp(beta log p + alpha d) by horse, 0 for a scratched one.
std::vector<double> logit_weights(const O1Spec& o1, double beta, double alpha) {
  std::vector<double> win(o1.horses.size()), place(o1.horses.size());
  double win_sum = 0.0, place_sum = 0.0;
  for (std::size_t horse = 0; horse < o1.horses.size(); ++horse) {
    const double win_odds = odds_of(o1.horses[horse].win);
    const double place_odds = odds_of(o1.horses[horse].place_lowest);
    win[horse] = win_odds > 0.0 ? 1.0 / win_odds : 0.0;
    place[horse] = place_odds > 0.0 ? 1.0 / place_odds : 0.0;
    win_sum += win[horse];
    place_sum += place[horse];
  }
  std::vector<double> weights(o1.horses.size(), 0.0);
  for (std::size_t horse = 0; horse < weights.size(); ++horse) {
    if (win[horse] <= 0.0) continue;
    const double p = win[horse] / win_sum;
    const double d = std::log(place[horse] / place_sum / p);
    weights[horse] = std::exp(beta * std::log(p) + alpha * d);
  }
  return weights;
}

Race make_race(Random& random, Random& late, const Options& options,
               const std::string& date, int course, int kai, int day,
               int number) {
  const int runners = 5 + std::min(13, random.below(10) + random.below(6));
  std::vector<double> strength(runners), market(runners);
  for (int horse = 0; horse < runners; ++horse) {
    const double factor = options.flat ? FLAT_SPREAD_FACTOR : 1.0;
    strength[horse] = std::exp(factor * STRENGTH_SPREAD * random.normal());
    const double noise = std::exp(factor * NOISE_SPREAD * random.normal());
    market[horse] = options.known_truth() && options.informed_place < 0.0 &&
                            !options.logit_truth
                        ? strength[horse]
                        : strength[horse] * noise;
  }
  const int scratched = random.below(40) == 0 ? random.below(runners) : -1;

  Race race;
  race.market = market;
  race.scratched = scratched;
  O1Spec& o1 = race.o1;
  o1.created = date;
  o1.year = date.substr(0, 4);
  o1.month_day = date.substr(4, 4);
  o1.course_code = digits(course, 2);
  o1.meeting = digits(kai, 2);
  o1.day = digits(day, 2);
  o1.race_number = digits(number, 2);
  o1.entered = digits(runners, 2);
  o1.runners = digits(runners - (scratched >= 0 ? 1 : 0), 2);
  const int starter_count = runners - (scratched >= 0 ? 1 : 0);
  std::vector<double> win_odds, place_odds;
  // The weights the finish is drawn on: the strengths, or the truth the
  // options give.
  std::vector<double> weights = strength;
  FinishChances market_chances;
  Pools pools;
  if (!options.known_truth()) {
    put_odds(o1, market, scratched, win_odds, place_odds);
  } else if (options.drawn_truth()) {
    std::vector<double> in_field = strength;
    if (scratched >= 0) in_field[scratched] = 0.0;
    const FinishChances truth = finish_chances(in_field);
    weights = in_field;
    const int places = paid_places(starter_count);
    const Pools true_pools = market_pools(truth, places);
    if (options.insider >= 0.0) {
      market_chances = truth;
      pools = true_pools;
      pools.win = shin_prices(truth.first, options.insider);
      pools.win_take = 0.0;
    } else {
      std::vector<double> market_in_field = market;
      if (scratched >= 0) market_in_field[scratched] = 0.0;
      market_chances = finish_chances(market_in_field);
      pools = market_pools(market_chances, places);
      const double informed = options.logit_truth ? LOGIT_TRUTH_INFORMED_PLACE
                                                  : options.informed_place;
      for (std::size_t horse = 0; horse < pools.place.size(); ++horse)
        pools.place[horse] = (1.0 - informed) * pools.place[horse] +
                             informed * true_pools.place[horse];
    }
    put_fair_odds(o1, pools, scratched);
    if (options.logit_truth)
      weights = logit_weights(o1, options.logit_beta, options.logit_alpha);
  } else {
    std::vector<double> in_field = market;
    if (scratched >= 0) in_field[scratched] = 0.0;
    // Late money that knows nothing: the closing market the truth with
    // noise, the truth the last 中間 record's (made as interim_records
    // makes it, of `market` as it is).
    O1Spec last_interim = o1;
    if (options.uninformed_late) {
      std::vector<double> interim_win, interim_place;
      put_odds(last_interim, market, scratched, interim_win, interim_place);
      for (double& share : in_field)
        share *= std::exp(UNINFORMED_LATE_SPREAD * late.normal());
    }
    market_chances = finish_chances(in_field);
    pools = market_pools(market_chances, paid_places(starter_count));
    put_fair_odds(o1, pools, scratched);
    // Fair to what a bettor sees: the finish follows the shares of the win
    // odds as published, rounded to 0.1, and not the exact chances they
    // were made from; else the place odds, made from the exact chances,
    // would know what the rounding of the win odds lost.
    weights = options.fair
                  ? logit_weights(options.uninformed_late ? last_interim : o1,
                                  1.0, 0.0)
                  : in_field;
    if (options.favourites) {
      for (double& weight : weights) weight = std::pow(weight, FAVOURITE_POWER);
    }
    if (options.edge) {
      const Screened screened = screen(o1);
      if (screened.reportable) {
        const double factor = screened.lower_index < EDGE_INDEX_LINE
                                  ? EDGE_STRENGTH
                                  : EDGE_WEAKNESS;
        for (int pick : screened.picks)
          if (pick > 0) weights[pick - 1] *= factor;
      }
    }
  }

  // The finish: horses drawn one by one, each by its weight.
  std::vector<int> order, left;
  for (int horse = 0; horse < runners; ++horse)
    if (horse != scratched) left.push_back(horse);
  while (!left.empty()) {
    double sum = 0;
    for (int horse : left) sum += weights[horse];
    double at = random.uniform() * sum;
    std::size_t pick = 0;
    while (pick + 1 < left.size() && at >= weights[left[pick]]) {
      at -= weights[left[pick]];
      ++pick;
    }
    order.push_back(left[pick]);
    left.erase(left.begin() + static_cast<long>(pick));
  }

  HrSpec& hr = race.hr;
  hr.year = o1.year;
  hr.month_day = o1.month_day;
  hr.course_code = o1.course_code;
  hr.kai = o1.meeting;
  hr.day = o1.day;
  hr.race_number = o1.race_number;
  hr.starters = o1.runners;
  const int starters = static_cast<int>(order.size());
  const bool dead_heat = starters >= 5 && random.below(DEAD_HEAT_ONE_IN) == 0;
  const bool place_not_held = random.below(PLACE_NOT_HELD_ONE_IN) == 0;
  if (scratched >= 0) {
    hr.refunded_horses = {scratched + 1};
    const int bracket = zoltea::bracket_for(runners, scratched + 1);
    bool alone = true;
    for (int horse = 0; horse < runners; ++horse) {
      if (horse != scratched &&
          zoltea::bracket_for(runners, horse + 1) == bracket)
        alone = false;
    }
    if (alone) hr.refunded_brackets = {bracket};
  }
  if (options.known_truth()) {
    std::vector<double> in_field = weights;
    if (scratched >= 0) in_field[scratched] = 0.0;
    settle_fairly(race, market_chances, pools, finish_chances(in_field), order,
                  dead_heat, place_not_held);
    return race;
  }
  hr.win.push_back({two(order[0]), payout_of(win_odds[order[0]])});
  if (dead_heat)
    hr.win.push_back({two(order[1]), payout_of(win_odds[order[1]])});
  if (place_not_held) {
    hr.not_held = "0100";
  } else if (starters >= 5) {
    const int places = paid_places(starters);
    for (int at = 0; at < places; ++at)
      hr.place.push_back({two(order[at]), payout_of(place_odds[order[at]])});
  }
  const int first = std::min(order[0], order[1]),
            second = std::max(order[0], order[1]);
  const double pair_odds = win_odds[first] * win_odds[second] * 0.35 + 1.0;
  hr.quinella = {{two(first) + two(second), payout_of(pair_odds)}};
  if (runners >= 9) {
    const int b1 = zoltea::bracket_for(runners, first + 1);
    const int b2 = zoltea::bracket_for(runners, second + 1);
    hr.bracket_quinella = {
        {std::to_string(std::min(b1, b2)) + std::to_string(std::max(b1, b2)),
         payout_of(pair_odds * 0.7)}};
  }
  return race;
}

// A whole number of at least `least` from `text`, or -1.
int count_of(const char* text, int least) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < least || value > 1000000)
    return -1;
  return static_cast<int>(value);
}

// A number of `text`, all of it, finite, in [least, most] (below `most`
// where `below_most`).
bool number_of(const char* text, double least, double most, bool below_most,
               double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(value) &&
         value >= least && (below_most ? value < most : value <= most);
}

// BETA,ALPHA of --logit-truth from `text`: two finite numbers.
bool coefficients_of(const char* text, double& beta, double& alpha) {
  const char* comma = std::strchr(text, ',');
  if (comma == nullptr) return false;
  const std::string first(text, comma);
  constexpr double LARGEST = std::numeric_limits<double>::max();
  return number_of(first.c_str(), -LARGEST, LARGEST, false, beta) &&
         number_of(comma + 1, -LARGEST, LARGEST, false, alpha);
}

// A seed of --seed from `text`: its digits alone, below 2^64.
bool seed_of(const char* text, std::uint64_t& seed) {
  const char* end = text + std::strlen(text);
  const auto [stop, fault] = std::from_chars(text, end, seed);
  return fault == std::errc() && stop == end && stop != text;
}

constexpr const char* USAGE =
    "usage: make_season FOLDER SEASONS [FIRST-YEAR] [--days N] "
    "[--snapshots N] [--seed N] [--fair] [--edge] [--favourites] [--flat] "
    "[--informed-place W] [--logit-truth BETA,ALPHA] [--insider Z] "
    "[--uninformed-late]\n";

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<const char*> positional;
  bool usable = true;
  for (int at = 1; at < argc; ++at) {
    const std::string word = argv[at];
    if (word == "--fair") {
      options.fair = true;
    } else if (word == "--edge") {
      options.edge = true;
    } else if (word == "--favourites") {
      options.favourites = true;
    } else if (word == "--flat") {
      options.flat = true;
    } else if (word == "--uninformed-late") {
      options.uninformed_late = true;
    } else if ((word == "--snapshots" || word == "--days") && at + 1 < argc) {
      const int value = count_of(argv[++at], word == "--days" ? 1 : 0);
      (word == "--days" ? options.days : options.snapshots) = value;
      usable = usable && value >= 0 &&
               (word != "--days" || value <= RACE_DAYS_A_SEASON);
    } else if (word == "--informed-place" && at + 1 < argc) {
      usable = number_of(argv[++at], 0.0, 1.0, false, options.informed_place) &&
               usable;
    } else if (word == "--insider" && at + 1 < argc) {
      usable = number_of(argv[++at], 0.0, 1.0, true, options.insider) && usable;
    } else if (word == "--logit-truth" && at + 1 < argc) {
      options.logit_truth = true;
      usable = coefficients_of(argv[++at], options.logit_beta,
                               options.logit_alpha) &&
               usable;
    } else if (word == "--seed" && at + 1 < argc) {
      usable = seed_of(argv[++at], options.seed) && usable;
    } else if (word.starts_with("--")) {
      usable = false;
    } else {
      positional.push_back(argv[at]);
    }
  }
  // The truths drawn apart, one at a time and alone.
  const int drawn_truths = (options.informed_place >= 0.0 ? 1 : 0) +
                           (options.insider >= 0.0 ? 1 : 0) +
                           (options.logit_truth ? 1 : 0);
  if (drawn_truths > 0 &&
      (drawn_truths > 1 || options.fair || options.edge || options.favourites))
    usable = false;
  // Uninformed late money is a case of the fair market, with snapshots.
  if (options.uninformed_late && (!options.fair || options.edge ||
                                  options.favourites || options.snapshots == 0))
    usable = false;
  if (!usable || positional.size() < 2 || positional.size() > 3) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const std::filesystem::path folder = positional[0];
  const int seasons = std::atoi(positional[1]);
  const int first_year =
      positional.size() == 3 ? std::atoi(positional[2]) : 2015;
  std::filesystem::create_directories(folder / "o1");
  std::filesystem::create_directories(folder / "hr");
  if (options.known_truth())
    std::filesystem::create_directories(folder / "truth");
  Random random(options.seed);
  // Apart, so that the snapshots leave the races as they are without.
  Random drift(options.seed + 1);
  long long races = 0;
  for (int season = 0; season < seasons; ++season) {
    const int year = first_year + season;
    for (int race_day = 0; race_day < options.days; ++race_day) {
      // Every Saturday and Sunday of 48 weeks, as month-days of 28.
      const int week = race_day / 2;
      const int month = 1 + week / 4;
      const int day_of_month = 1 + (week % 4) * 7 + race_day % 2;
      const std::string date =
          digits(year, 4) + digits(month, 2) + digits(day_of_month, 2);
      std::ofstream o1(folder / "o1" / (date + ".txt"), std::ios::binary);
      std::ofstream hr(folder / "hr" / (date + ".txt"), std::ios::binary);
      std::ofstream truth;
      if (options.known_truth()) {
        truth.open(folder / "truth" / (date + ".csv"), std::ios::binary);
        truth << "date,course_code,race_no,bet_type,selection,"
                 "expected_payout\r\n";
      }
      // Three racecourses a day, in turn through the ten.
      for (int slot = 0; slot < 3; ++slot) {
        const int course = 1 + (race_day * 3 + slot) % 10;
        const int kai = 1 + month / 3 % 5;
        const int day = 1 + week % 8;
        for (int number = 1; number <= RACES_A_DAY; ++number, ++races) {
          const Race race =
              make_race(random, drift, options, date, course, kai, day, number);
          for (const O1Spec& interim :
               interim_records(drift, race, number, options.snapshots,
                               options.uninformed_late)) {
            o1 << zoltea::testing::o1_record(interim) << "\r\n";
          }
          o1 << zoltea::testing::o1_record(race.o1) << "\r\n";
          hr << zoltea::testing::hr_record(race.hr) << "\r\n";
          if (options.known_truth()) truth << race.truth;
        }
      }
    }
  }
  std::printf("%lld races on %d race days\n", races, seasons * options.days);
  return 0;
}
