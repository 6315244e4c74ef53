// The calibration Z as a statistic: about standard normal when outcomes
// come true as often as their probabilities say, and far above 3 when they
// come true a fifth more often.
#include "stats/calibration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stats/random_stream.h"

namespace zoltea {
namespace {

// Z over 2,000 bets of implied probabilities in [0.05, 0.45], each coming
// true with `lift` times its probability.
double z_of_band(std::uint64_t band, double lift) {
  RandomStream stream = random_stream(51, band);
  Calibration calibration;
  for (int bet = 0; bet < 2000; ++bet) {
    const double p = 0.05 + 0.4 * draw_unit(stream);
    add_outcome(calibration, p, draw_unit(stream) < lift * p);
  }
  return calibration_z(calibration);
}

TEST(Calibration, ZIsStandardNormalWhenTheProbabilitiesAreRight) {
  constexpr int BANDS = 400;
  double sum = 0.0, squares = 0.0;
  int beyond = 0;
  for (int band = 0; band < BANDS; ++band) {
    const double z = z_of_band(static_cast<std::uint64_t>(band), 1.0);
    sum += z;
    squares += z * z;
    if (std::fabs(z) > 1.96) ++beyond;
  }
  EXPECT_NEAR(sum / BANDS, 0.0, 0.2);       // standard error 0.05
  EXPECT_NEAR(squares / BANDS, 1.0, 0.25);  // standard error 0.07
  EXPECT_GE(beyond, 8);                     // 20 expected
  EXPECT_LE(beyond, 36);
}

TEST(Calibration, ZExceedsThreeWhenOutcomesComeTrueMoreOften) {
  for (int band = 0; band < 20; ++band)
    EXPECT_GT(z_of_band(static_cast<std::uint64_t>(band), 1.2), 3.0) << band;
}

TEST(Calibration, ZIsZeroWithoutSpread) {
  Calibration calibration;
  EXPECT_EQ(calibration_z(calibration), 0.0);
  add_outcome(calibration, 1.0, true);
  EXPECT_EQ(calibration_z(calibration), 0.0);
}

}  // namespace
}  // namespace zoltea
