// The expected value of a horse's win and place bets, per yen staked: the
// model's chance of the bet paying times what it pays. A win bet pays its
// odds. A place bet's payout depends on which other horses place with it:
// from the place pool's stakes, its value is the expectation over the
// finishes (discounted Harville on the model's win chances), each finish
// paid by the payout rule; from the odds alone, the place chance times the
// low end of the place odds, a lower bound of that expectation.
#pragma once

#include <span>
#include <vector>

#include "model/payout_rule.h"

namespace zoltea {

// Each bet's chance of paying times its odds (a win bet's, or a place bet's
// low end), in the order of `chances`.
// REQUIRES: chances.size() == odds.size().
std::vector<double> values_at_odds(std::span<const double> chances,
                                   std::span<const double> odds);

// The place pool of a race: the stakes of all of it and of each horse, in
// units of 100 yen, and the rule that pays it.
struct PlacePool {
  const PayoutRule* rule = nullptr;
  long long stake = 0;
  std::span<const long long> horse_stakes;  // in the order of the chances
};

// Each horse's place bet: the sum over the finishes of its first `places`
// (drawn as discounted_harville_place_chances draws them) of the finish's
// chance times the horse's payout per yen when it is among them.
// REQUIRES: 1 <= places <= MOST_HARVILLE_PLACES; as
// discounted_harville_place_chances for the chances and exponents; every
// horse with a chance above 0 has a stake above 0; pool.stake at least the
// sum of horse_stakes.
std::vector<double> place_values_from_stakes(std::span<const double> win,
                                             int places, double exponent_2,
                                             double exponent_3,
                                             const PlacePool& pool);

}  // namespace zoltea
