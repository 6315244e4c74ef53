// The logarithm and the exponential of the statistics, computed here from
// additions, multiplications and divisions alone, so that the same argument
// gives the same bits on every platform: the C libraries of Linux, Windows
// and other targets round log and exp differently in the last bit, and a
// last bit can move a percentile to the next resample.
#pragma once

#include <span>

namespace zoltea {

// The natural logarithm, within a few units in the last place.
// REQUIRES: x > 0 and finite.
double portable_log(double x);

// e to the x, within a few units in the last place; 0 below -745, infinity
// above 709.8.
// REQUIRES: x is not NaN.
double portable_exp(double x);

// portable_exp of each value, in place: the same steps in the same order,
// so the same bits, but many values' series side by side, where one value's
// divisions would wait each on the last. For the fits, which take
// millions of exponentials.
// REQUIRES: no value is NaN.
void portable_exp_all(std::span<double> values);

}  // namespace zoltea
