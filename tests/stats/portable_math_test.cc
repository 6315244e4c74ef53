// The logarithm and exponential of our own against the C library's, which
// a test may trust as a reference: within a few units in the last place
// over the whole range the statistics use.
#include "stats/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/random_stream.h"

namespace zoltea {
namespace {

// |a - b| in units in the last place of b.
double ulps(double a, double b) {
  return std::fabs(a - b) /
         (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b));
}

TEST(PortableLog, AgreesWithTheLibraryFromTheSmallestToTheLargestDouble) {
  RandomStream stream = random_stream(1, 0);
  double worst = 0.0;
  for (int draw = 0; draw < 200000; ++draw) {
    const int exponent = static_cast<int>(draw_below(stream, 2098)) - 1074;
    const double x = std::ldexp(0.5 + draw_unit(stream) / 2.0, exponent);
    const double reference = std::log(x);
    if (reference == 0.0) continue;
    worst = std::max(worst, ulps(portable_log(x), reference));
  }
  EXPECT_LT(worst, 4.0);
  EXPECT_EQ(portable_log(1.0), 0.0);
}

TEST(PortableExp, AgreesWithTheLibraryOverTheNormalRange) {
  RandomStream stream = random_stream(2, 0);
  double worst = 0.0;
  for (int draw = 0; draw < 200000; ++draw) {
    const double x = -708.0 + 1417.0 * draw_unit(stream);
    worst = std::max(worst, ulps(portable_exp(x), std::exp(x)));
  }
  EXPECT_LT(worst, 4.0);
  EXPECT_EQ(portable_exp(0.0), 1.0);
}

TEST(PortableExp, UnderflowsToZeroAndOverflowsToInfinity) {
  EXPECT_EQ(portable_exp(-800.0), 0.0);
  EXPECT_EQ(portable_exp(710.0), INFINITY);
  EXPECT_GT(portable_exp(-744.0), 0.0);  // a subnormal, not yet 0
  EXPECT_LT(portable_exp(709.7), INFINITY);
}

// The fits take their exponentials many at a time: each must be the bits
// that the one alone gives, wherever it stands in the blocks, the ends of
// the range included.
TEST(PortableExp, ManyAtATimeGiveTheBitsOfEachAlone) {
  RandomStream stream = random_stream(3, 0);
  std::vector<double> values = {-800.0, -745.2, -744.0, 0.0, 709.8, 710.0};
  while (values.size() < 300)
    values.push_back(-60.0 + 80.0 * draw_unit(stream));
  std::vector<double> many = values;
  portable_exp_all(many);
  for (std::size_t at = 0; at < values.size(); ++at)
    EXPECT_EQ(many[at], portable_exp(values[at])) << values[at];
}

}  // namespace
}  // namespace zoltea
