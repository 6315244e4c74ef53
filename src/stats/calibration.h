// Whether the probabilities that the shares imply come true as often as
// they say: over a band of bets, the outcomes seen against the sum of their
// implied probabilities, Z = (seen - implied) / sqrt(sum p (1 - p)), about
// standard normal when the probabilities are right and the outcomes
// independent. For a win bet p is the horse's win share; for a place bet,
// its chance of the paid places by Harville (harville.h).
#pragma once

namespace zoltea {

struct Calibration {
  long long bets = 0;
  double seen = 0.0;      // the outcomes that came true
  double implied = 0.0;   // sum of p
  double variance = 0.0;  // sum of p (1 - p)
};

// One bet of implied probability `probability` (in [0, 1]), and whether it
// came true; added in the caller's order.
void add_outcome(Calibration& calibration, double probability, bool came_true);

// The same for an outcome that came true in part: a horse that won in a
// dead heat of k counts 1/k of a winner, as the fits count it.
// REQUIRES: 0 <= share <= 1.
void add_share_of_outcome(Calibration& calibration, double probability,
                          double share);

// Z, or 0 while the variance is 0 (no bet, or only certain ones).
double calibration_z(const Calibration& calibration);

}  // namespace zoltea
