#include "stats/portable_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zoltea {

namespace {

// ln 2 in two parts: the high part has few enough bits that k * LN2_HIGH is
// exact for every exponent k a double has.
constexpr double LN2_HIGH = 6.93147180369123816490e-01;
constexpr double LN2_LOW = 1.90821492927058770002e-10;
constexpr double SQRT_HALF = 0.70710678118654752440;

}  // namespace

double portable_log(double x) {
  // x = m * 2^e with m in [sqrt(1/2), sqrt(2)); frexp and ldexp are exact.
  int exponent = 0;
  double m = std::frexp(x, &exponent);
  if (m < SQRT_HALF) {
    m *= 2.0;
    --exponent;
  }
  // ln m = 2 atanh(f) = 2 (f + f^3/3 + f^5/5 + ...) with f = (m - 1)/(m + 1),
  // |f| < 0.172: the terms fall by f^2 < 0.03 each, so 13 of them reach
  // below the last bit.
  const double f = (m - 1.0) / (m + 1.0);
  const double f2 = f * f;
  double series = 0.0;
  for (int k = 25; k >= 3; k -= 2) series = (series + 1.0 / k) * f2;
  const double ln_m = 2.0 * f + 2.0 * f * series;
  const double e = exponent;
  return e * LN2_HIGH + (ln_m + e * LN2_LOW);
}

double portable_exp(double x) {
  double value = x;
  portable_exp_all(std::span(&value, 1));
  return value;
}

void portable_exp_all(std::span<double> values) {
  constexpr double LEAST = -745.2, MOST = 709.8;
  constexpr std::size_t BLOCK = 64;
  double r[BLOCK], series[BLOCK], k[BLOCK];
  for (std::size_t first = 0; first < values.size(); first += BLOCK) {
    const std::size_t count = std::min(BLOCK, values.size() - first);
    double* x = values.data() + first;
    // x = k ln 2 + r with |r| <= ln 2 / 2; e^x = 2^k e^r, e^r by its Taylor
    // series, whose 20th term is below the last bit for |r| < 0.35.
    for (std::size_t at = 0; at < count; ++at) {
      const double within = std::clamp(x[at], LEAST, MOST);
      k[at] = std::floor(within / (LN2_HIGH + LN2_LOW) + 0.5);
      r[at] = (within - k[at] * LN2_HIGH) - k[at] * LN2_LOW;
      series[at] = 1.0;
    }
    for (int n = 20; n >= 1; --n) {
      for (std::size_t at = 0; at < count; ++at)
        series[at] = 1.0 + series[at] * r[at] / n;
    }
    for (std::size_t at = 0; at < count; ++at) {
      x[at] = x[at] < LEAST  ? 0.0
              : x[at] > MOST ? std::numeric_limits<double>::infinity()
                             : std::ldexp(series[at], static_cast<int>(k[at]));
    }
  }
}

}  // namespace zoltea
