// The chance that a horse finishes in the paid places, from the horses' win
// probabilities by Harville's model (Harville 1973, "Assigning probabilities
// to the outcomes of multi-entry competitions", JASA 68): each next place
// goes to a horse not yet placed with its win probability over theirs. A
// place bet's implied probability, for the calibration of the shares.
#pragma once

#include <span>
#include <vector>

namespace zoltea {

inline constexpr int MOST_HARVILLE_PLACES = 3;

// The places a place bet is paid on in a field of `runners`, as JRA pays
// them: 3; 2 in fields of 5 to 7; 0 (no place betting) below 5.
int paid_places(int runners);

// For each horse, the probability that it finishes in the first `places`,
// exactly under the model (every order of the first `places` horses summed),
// in the order of `win`. `win` may be any weights: they are taken over their
// sum. The results add up to `places`.
// REQUIRES: 1 <= places <= MOST_HARVILLE_PLACES; every weight >= 0, and at
// least `places` of them above 0.
std::vector<double> harville_place_probabilities(std::span<const double> win,
                                                 int places);

}  // namespace zoltea
