/*
 * Keeps running sums per bet, so the score needs no list of bets.
 */
#include "stats/calibration.h"

#include <cmath>

namespace zoltea {

void add_outcome(Calibration& calibration, double probability, bool came_true) {
  ++calibration.bets;
  if (came_true) calibration.seen += 1.0;
  calibration.implied += probability;
  calibration.variance += probability * (1.0 - probability);
}

double calibration_z(const Calibration& calibration) {
  if (calibration.variance <= 0.0) return 0.0;
  // Two bets at 0.5, both true: (2 - 1) / sqrt(0.5), about 1.41.
  return (calibration.seen - calibration.implied) /
         std::sqrt(calibration.variance);
}

}  // namespace zoltea
