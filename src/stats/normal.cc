#include "stats/normal.h"

#include <cmath>

#include "stats/portable_math.h"

namespace zoltea {

namespace {

// The polynomial with `coefficients` (highest power first) at x, by Horner.
template <int N>
double horner(const double (&coefficients)[N], double x) {
  double value = coefficients[0];
  for (int at = 1; at < N; ++at) value = value * x + coefficients[at];
  return value;
}

// Hart's approximation: the tail below -|x| for |x| < 7.07 as the ratio of
// these polynomials in |x| times exp(-x^2 / 2); a continued fraction beyond.
constexpr double HART_NUMERATOR[] = {
    3.52624965998911e-02, 0.700383064443688, 6.37396220353165, 33.912866078383,
    112.079291497871,     221.213596169931,  220.206867912376};
constexpr double HART_DENOMINATOR[] = {
    8.83883476483184e-02, 1.75566716318264, 16.064177579207,  86.7807322029461,
    296.564248779674,     637.333633378831, 793.826512519948, 440.413735824752};
constexpr double HART_SPLIT = 7.07106781186547;
constexpr double SQRT_TWO_PI = 2.506628274631;

// AS 241: a ratio of polynomials in r = 0.180625 - q^2 near the centre
// (|q| <= 0.425, q = p - 0.5), and in r = sqrt(-ln(min(p, 1 - p))) - 1.6 or
// - 5 in the tails.
constexpr double CENTRE_NUMERATOR[] = {
    2.5090809287301226727e+3, 3.3430575583588128105e+4,
    6.7265770927008700853e+4, 4.5921953931549871457e+4,
    1.3731693765509461125e+4, 1.9715909503065514427e+3,
    1.3314166789178437745e+2, 3.3871328727963666080e+0};
constexpr double CENTRE_DENOMINATOR[] = {
    5.2264952788528545610e+3, 2.8729085735721942674e+4,
    3.9307895800092710610e+4, 2.1213794301586595867e+4,
    5.3941960214247511077e+3, 6.8718700749205790830e+2,
    4.2313330701600911252e+1, 1.0};
constexpr double NEAR_NUMERATOR[] = {
    7.74545014278341407640e-4, 2.27238449892691845833e-2,
    2.41780725177450611770e-1, 1.27045825245236838258e+0,
    3.64784832476320460504e+0, 5.76949722146069140550e+0,
    4.63033784615654529590e+0, 1.42343711074968357734e+0};
constexpr double NEAR_DENOMINATOR[] = {
    1.05075007164441684324e-9, 5.47593808499534494600e-4,
    1.51986665636164571966e-2, 1.48103976427480074590e-1,
    6.89767334985100004550e-1, 1.67638483018380384940e+0,
    2.05319162663775882187e+0, 1.0};
constexpr double FAR_NUMERATOR[] = {
    2.01033439929228813265e-7, 2.71155556874348757815e-5,
    1.24266094738807843860e-3, 2.65321895265761230930e-2,
    2.96560571828504891230e-1, 1.78482653991729133580e+0,
    5.46378491116411436990e+0, 6.65790464350110377720e+0};
constexpr double FAR_DENOMINATOR[] = {
    2.04426310338993978564e-15, 1.42151175831644588870e-7,
    1.84631831751005468180e-5,  7.86869131145613259100e-4,
    1.48753612908506148525e-2,  1.36929880922735805310e-1,
    5.99832206555887937690e-1,  1.0};

}  // namespace

double normal_cdf(double x) {
  const double z = std::fabs(x);
  // P(Z <= -z); beyond 38.6 the density, and with it the tail, is 0.
  const double density = portable_exp(-z * z / 2.0);
  double tail = 0.0;
  if (z < HART_SPLIT) {
    tail = density * horner(HART_NUMERATOR, z) / horner(HART_DENOMINATOR, z);
  } else {
    double fraction = z + 0.65;
    fraction = z + 4.0 / fraction;
    fraction = z + 3.0 / fraction;
    fraction = z + 2.0 / fraction;
    fraction = z + 1.0 / fraction;
    tail = density / fraction / SQRT_TWO_PI;
  }
  return x > 0.0 ? 1.0 - tail : tail;
}

double normal_quantile(double p) {
  const double q = p - 0.5;
  if (std::fabs(q) <= 0.425) {
    const double r = 0.180625 - q * q;
    return q * horner(CENTRE_NUMERATOR, r) / horner(CENTRE_DENOMINATOR, r);
  }
  double r = std::sqrt(-portable_log(q < 0.0 ? p : 1.0 - p));
  double value = 0.0;
  if (r <= 5.0) {
    r -= 1.6;
    value = horner(NEAR_NUMERATOR, r) / horner(NEAR_DENOMINATOR, r);
  } else {
    r -= 5.0;
    value = horner(FAR_NUMERATOR, r) / horner(FAR_DENOMINATOR, r);
  }
  return q < 0.0 ? -value : value;
}

}  // namespace zoltea
