/*
 * Keeps running totals for a band of bets, so that no bet has to be stored, and turns them into a
 * Z score on demand.
 */
#include "stats/calibration.h"

#include <cmath>

namespace zoltea {

void add_outcome(Calibration& calibration, double probability, bool came_true) {
  add_share_of_outcome(calibration, probability, came_true ? 1.0 : 0.0);
}

void add_share_of_outcome(Calibration& calibration, double probability,
                          double share) {
  ++calibration.bets;
  calibration.seen += share;
  calibration.implied += probability;
  calibration.variance += probability * (1.0 - probability);
}

double calibration_z(const Calibration& calibration) {
  if (calibration.variance <= 0.0) return 0.0;
  // Two bets at p = 0.5 that both win give (2 - 1) / sqrt(0.5), about 1.41.
  return (calibration.seen - calibration.implied) /
         std::sqrt(calibration.variance);
}

}  // namespace zoltea
