// The normal cdf and quantile against published values, and each against
// the other over the whole range.
#include "stats/normal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "support/test_names.h"

namespace zoltea {
namespace {

struct KnownPoint {
  const char* name;
  double x;
  double p;  // P(Z <= x), to 16 digits
};

void PrintTo(const KnownPoint& row, std::ostream* out) { *out << row.name; }

// clang-format off
const KnownPoint KNOWN_POINTS[] = {
    {"the median", 0.0, 0.5},
    {"one sigma", 1.0, 0.8413447460685429},
    {"the 97.5 percent point", 1.959963984540054, 0.975},
    {"the 2.5 percent point", -1.959963984540054, 0.025},
    {"three sigma", 3.0, 0.9986501019683699},
    {"the 0.1 percent point", -3.090232306167814, 0.001},
    {"far tail, 1e-10", -6.361340902404056, 1e-10},
    {"farther tail, 1e-20", -9.262340089798408, 1e-20},
    {"beyond the continued fraction's split", -8.0, 6.220960574271785e-16},
};
// clang-format on

class NormalPoints : public ::testing::TestWithParam<KnownPoint> {};

TEST_P(NormalPoints, CdfAndQuantileGiveThePublishedValue) {
  const KnownPoint& row = GetParam();
  EXPECT_NEAR(normal_cdf(row.x), row.p, row.p * 1e-7 + 1e-15);
  EXPECT_NEAR(normal_quantile(row.p), row.x, 1e-12 * (1.0 + std::fabs(row.x)));
}

INSTANTIATE_TEST_SUITE_P(Published, NormalPoints,
                         ::testing::ValuesIn(KNOWN_POINTS), testing::RowName());

// The C library's erfc, which a test may trust as a reference.
double reference_cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

TEST(Normal, TheQuantileHoldsFarIntoBothTails) {
  for (double p = 1e-300; p < 0.5; p *= 1.37) {
    EXPECT_NEAR(reference_cdf(normal_quantile(p)), p, p * 1e-11) << p;
    const double upper = 1.0 - p;
    if (upper < 1.0) {
      EXPECT_NEAR(reference_cdf(normal_quantile(upper)), upper, 1e-15) << p;
    }
  }
}

TEST(Normal, TheCdfHoldsEverywhereAndTheQuantileInvertsIt) {
  double last = 0.0;
  for (double x = -38.5; x <= 38.5; x += 0.001) {
    const double p = normal_cdf(x);
    const double reference = reference_cdf(x);
    EXPECT_NEAR(p, reference, 1e-15 + 1e-7 * reference) << x;
    EXPECT_GE(p, last) << x;
    EXPECT_NEAR(p + normal_cdf(-x), 1.0, 1e-15) << x;
    // Above 5, 1 - p keeps too few bits to give x back.
    if (-8.0 < x && x < 5.0) {
      EXPECT_NEAR(normal_quantile(p), x, 1e-8) << x;
    }
    last = p;
  }
}

}  // namespace
}  // namespace zoltea
