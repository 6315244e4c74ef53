// How JRA pays a pool out of its stakes, as a table by period: each row the
// return rate of each pool, the rounding, the minimum, JRAプラス10 and the
// source of its figures, so that a race is paid by the rule of its day. The
// expected value of a place bet needs this: its payout depends on which
// other horses place with it and on their stakes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/enum_table.h"

namespace zoltea {

// The pools a rule gives a return rate for.
enum class Pool : std::uint8_t { win, place, bracket_quinella, quinella, wide };
inline constexpr int POOL_COUNT = 5;

struct PayoutRule {
  int from_date;  // yyyymmdd: the first race day it pays; 0 for the first row
  // Per mille of the pool's stakes paid back, by Pool.
  std::array<int, POOL_COUNT> return_per_mille;
  int rounding;  // yen: a payout per 100 yen is cut down to a multiple
  int minimum;   // yen per 100 yen: 元返し
  int plus_ten;  // yen added to a payout at the minimum (JRAプラス10)
  std::string_view source;  // where the figures are stated
};

// In date order. The law's plain figures; none was fitted on a sample.
// clang-format off
inline constexpr PayoutRule PAYOUT_RULES[] = {
    {0, {800, 800, 750, 750, 750}, 10, 100, 0,
     "JRA: win and place 80 %, the pair pools 75 %; payouts cut to 10 yen, "
     "at least 100 yen"},
    {20080105, {800, 800, 750, 750, 750}, 10, 100, 10,
     "JRA: JRAプラス10 from 2008-01-05: a payout of 100 yen paid 110 unless "
     "the pool's payouts would then exceed its stakes"},
    {20140607, {800, 800, 775, 775, 775}, 10, 100, 10,
     "JRA: return rates by pool from 2014-06-07 (the 競馬法 change): win and "
     "place 80 %, 枠連, 馬連 and ワイド 77.5 %"},
};
// clang-format on

// The rule that pays the races of `date` (yyyymmdd).
const PayoutRule& payout_rule_on(int date);

// The payouts per 100 yen of a pool's winning selections (one for 単勝 and
// 馬連, the placed horses for 複勝, several in a dead heat): the stakes paid
// back, less the winning stakes, split evenly among the selections, each
// part over that selection's stake, added to 100, cut by the rounding, at
// least the minimum; then JRAプラス10 where the pool's payouts stay within
// its stakes. Stakes in units of 100 yen, as H1 records give them.
// REQUIRES: pool_stake >= the sum of winning_stakes; every winning stake
// above 0; payouts.size() == winning_stakes.size().
void pool_payouts(const PayoutRule& rule, Pool pool, long long pool_stake,
                  std::span<const long long> winning_stakes,
                  std::span<long long> payouts);

}  // namespace zoltea
