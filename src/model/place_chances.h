// The chance of finishing in the paid places by discounted Harville (Lo,
// Bacon-Shone and Busche 1995; Benter 1994): the first place drawn from the
// win chances p as Harville's, the second from p^exponent_2 over the horses
// left, the third from p^exponent_3; exponents below 1 give the long shots
// more of the lower places than Harville does. Plain Harville is
// harville_place_probabilities (stats/harville.h), which this equals at
// exponents 1. And the exponents' fit on observed finishes.
#pragma once

#include <span>
#include <vector>

#include "base/status.h"
#include "model/market_chances.h"

namespace zoltea {

// For each horse, its chance of the first `places`, in the order of `win`.
// The results add up to `places`.
// REQUIRES: 1 <= places <= MOST_HARVILLE_PLACES; every chance >= 0, at
// least `places` of them above 0; exponents finite.
std::vector<double> discounted_harville_place_chances(
    std::span<const double> win, int places, double exponent_2,
    double exponent_3);

// A finished race: its horses' win chances and the horses of its first
// places in order (the first alone, or the first two, or three), every one
// of them with a chance above 0 and no two the same.
struct RaceFinish {
  std::vector<double> win_chances;
  std::vector<int> placed;
};

struct DiscountExponents {
  ParameterFit second;
  ParameterFit third;
};

// The exponents that make the races' second and third places likeliest.
// The second place given the first is a conditional logit on log p over
// the horses left, its coefficient exponent_2; the third given the first
// two likewise, so the two fit apart, each on the races that place that
// far. Fails as fit_conditional_logit does, for either.
Status fit_discount_exponents(std::span<const RaceFinish> races,
                              DiscountExponents& exponents);

// The race as the conditional logit of its `place` (2 or 3) that fits that
// place's exponent: the horses not placed above it, each with the term
// log p; false when the race does not place that far. For a caller that
// fits the exponent (fit_one_term_logit) on many prefixes of its races and
// makes their logit races once.
bool place_logit_race(const RaceFinish& race, int place, LogitRace& logit);

}  // namespace zoltea
