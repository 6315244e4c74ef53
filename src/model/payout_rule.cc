#include "model/payout_rule.h"

#include <cstddef>

namespace zoltea {

namespace {

constexpr bool rules_in_date_order() {
  for (std::size_t at = 1; at < std::size(PAYOUT_RULES); ++at) {
    if (PAYOUT_RULES[at - 1].from_date >= PAYOUT_RULES[at].from_date) {
      return false;
    }
  }
  return PAYOUT_RULES[0].from_date == 0;
}
static_assert(rules_in_date_order(), "PAYOUT_RULES is in date order");

constexpr long long UNIT_YEN = 100;  // a stake unit, and what a payout is per
constexpr long long PER_MILLE = 1000;

}  // namespace

const PayoutRule& payout_rule_on(int date) {
  std::size_t at = std::size(PAYOUT_RULES) - 1;
  while (PAYOUT_RULES[at].from_date > date) --at;
  return PAYOUT_RULES[at];
}

void pool_payouts(const PayoutRule& rule, Pool pool, long long pool_stake,
                  std::span<const long long> winning_stakes,
                  std::span<long long> payouts) {
  const long long rate = rule.return_per_mille[static_cast<int>(pool)];
  long long winning = 0;
  for (long long stake : winning_stakes) winning += stake;
  // In yen times PER_MILLE, so that every step but the last is exact.
  const long long left_over =
      pool_stake * UNIT_YEN * rate - winning * UNIT_YEN * PER_MILLE;
  const long long parts = static_cast<long long>(winning_stakes.size());
  long long paid = 0;
  for (std::size_t at = 0; at < winning_stakes.size(); ++at) {
    const long long share = parts * winning_stakes[at];
    long long payout = UNIT_YEN;
    if (left_over > 0) {
      // 100 yen and the part of the left-over a unit of this stake takes,
      // rounded down as one fraction.
      payout = (UNIT_YEN * PER_MILLE * share + left_over) / (PER_MILLE * share);
    }
    payout -= payout % rule.rounding;
    if (payout < rule.minimum) payout = rule.minimum;
    payouts[at] = payout;
    paid += payout * winning_stakes[at];
  }
  if (rule.plus_ten == 0) return;
  long long raised = paid;
  for (std::size_t at = 0; at < winning_stakes.size(); ++at) {
    if (payouts[at] == rule.minimum)
      raised += rule.plus_ten * winning_stakes[at];
  }
  if (raised > pool_stake * UNIT_YEN) return;
  for (long long& payout : payouts) {
    if (payout == rule.minimum) payout += rule.plus_ten;
  }
}

}  // namespace zoltea
