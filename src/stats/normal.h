// The standard normal distribution's cdf and quantile, of our own (on the
// portable logarithm and exponential), for the BCa interval: the same
// arguments give the same bits on every platform.
#pragma once

namespace zoltea {

// P(Z <= x): Hart's double-precision rational approximation (Hart et al.
// 1968, "Computer Approximations", as West 2005, "Better approximations to
// cumulative normal functions", gives it): absolute error below 1e-15, and
// relative below 1e-7 in the far tails.
double normal_cdf(double x);

// The x with P(Z <= x) = p: Wichura's algorithm AS 241 (PPND16, Applied
// Statistics 37, 1988), relative error about 1e-16.
// REQUIRES: 0 < p < 1.
double normal_quantile(double p);

}  // namespace zoltea
