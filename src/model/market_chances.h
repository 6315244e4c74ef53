// The market's chances of winning, from a race's win odds, by the three
// ways of taking the overround out of them: multiplicative (the family's
// win share), the power method and Shin's; and the fits of the power
// method's exponent and Shin's insider share on earlier races, by maximum
// likelihood of their winners. A horse without odds (0.0) is left out: its
// chance is 0 and it adds to no sum.
#pragma once

#include <span>
#include <vector>

#include "base/status.h"
#include "model/conditional_logit.h"

namespace zoltea {

// The chances, in the order of the odds, and the parameter that made them
// sum to 1: the power method's exponent, or Shin's insider share.
struct MarketChances {
  std::vector<double> chances;
  double parameter;
};

// The win share of each horse as the family computes it (vote_shares.h),
// over 100: the inverse odds over their sum.
// REQUIRES: every odds finite and >= 0, at least one above 0.
std::vector<double> multiplicative_chances(std::span<const double> win_odds);

// The power method (the "logarithmic" method of Buchdahl's "Wisdom of the
// crowd"; Vovk and Zhdanov 2009): each chance the inverse odds to a power
// k, the k for which they sum to 1; k > 1 exactly when the inverse odds sum
// to more than 1, which shortens the long shots' chances more than the
// favourites'. In a race of one horse k is 1.
// REQUIRES: as multiplicative_chances.
MarketChances power_chances(std::span<const double> win_odds);

// The chances (1/odds)^k over their sum, at a given k.
// REQUIRES: as multiplicative_chances; k finite.
std::vector<double> power_chances_at(std::span<const double> win_odds,
                                     double k);

// Shin's method (Shin 1992, 1993; the closed form of Jullien and Salanie
// 1994): with the inverse odds q_i over their sum Q and an insider share z,
//   p_i = (sqrt(z^2 + 4 (1 - z) q_i^2 / Q) - z) / (2 (1 - z)),
// z the share for which the p_i sum to 1. Inverse odds that sum to 1 or
// less leave no room for insiders: z is 0, the chances multiplicative.
// REQUIRES: as multiplicative_chances.
MarketChances shin_chances(std::span<const double> win_odds);

// Shin's chances at a given insider share, over their sum.
// REQUIRES: as multiplicative_chances; 0 <= z < 1.
std::vector<double> shin_chances_at(std::span<const double> win_odds, double z);

// A race for the fits: its win odds and the horses that won it (several in
// a dead heat, each counted at 1/k).
struct RaceOdds {
  std::vector<double> win_odds;
  std::vector<int> winners;
};

// The one exponent k of power_chances_at that makes the winners of `races`
// likeliest: the conditional logit on log(1/odds). A race whose winner has
// no odds, or of fewer than two horses with odds, adds nothing. Fails as
// fit_conditional_logit does.
Status fit_power_exponent(std::span<const RaceOdds> races, ParameterFit& fit);

// The one insider share z of shin_chances_at that makes the winners of
// `races` likeliest, searched in [0, MOST_SHIN_SHARE]; the same races add
// nothing. Fails when no race adds anything.
inline constexpr double MOST_SHIN_SHARE = 0.5;
Status fit_shin_share(std::span<const RaceOdds> races, ParameterFit& fit);

}  // namespace zoltea
