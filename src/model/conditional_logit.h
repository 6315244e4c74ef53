// The conditional logit of a race's winner (McFadden 1974; Bolton and
// Chapman 1986, Benter 1994 for horse races): P(horse i wins) is
// exp(b . x_i) over the sum of exp(b . x_j) over the race's horses, x the
// horses' terms. Fitted by maximum likelihood with Newton's method, its
// standard errors from the inverse of the information matrix; and the
// per-race scores that judge any set of chances against the finish.
#pragma once

#include <span>
#include <vector>

#include "base/status.h"

namespace zoltea {

// One race: its horses' terms and the horse (or, in a dead heat, horses)
// that won, each of k winners counted at weight 1/k.
struct LogitRace {
  std::vector<double> terms;  // horse h's term t at h * term_count + t
  std::vector<int> winners;   // horse indices
};

struct LogitFit {
  std::vector<double> coefficients;
  std::vector<double> standard_errors;
  std::vector<double> covariance;  // term_count x term_count, row by row
  double log_likelihood;
  int iterations;
};

// The fit over `races`, each of term_count terms per horse. A race of fewer
// than two horses or without a winner adds nothing. Fails when no race adds
// anything, when a term (or a mix of terms) does not vary within the races,
// so that the information matrix is singular, and when Newton's method does
// not converge: a term that separates winners from losers sends its
// coefficient to infinity, and a fit that leaves a horse a chance within
// 1e-10 of certainty is taken for that.
// REQUIRES: term_count >= 1; every race's terms hold a whole number of
// horses; every winner is a horse of its race; every term finite.
// Newton's method starts from `start` (term_count values) where it is given,
// else from 0: a start near the answer saves steps, and with them the
// exponentials of every horse that each step takes.
Status fit_conditional_logit(std::span<const LogitRace> races, int term_count,
                             LogitFit& fit,
                             std::span<const double> start = {});

// A parameter fitted by maximum likelihood, its standard error from the
// curvature of the log-likelihood at the estimate.
struct ParameterFit {
  double estimate;
  double standard_error;
  double log_likelihood;
};

// fit_conditional_logit of one term a horse, as the one parameter it fits,
// started from 1: each of its users (the power method's exponent, the
// discount exponents) is 1 where the market's own chances stand.
Status fit_one_term_logit(std::span<const LogitRace> races, ParameterFit& fit);

// The race's chances under `coefficients`, in the order of its horses.
// REQUIRES: race.terms.size() is a multiple of coefficients.size() >= 1.
std::vector<double> conditional_logit_chances(
    const LogitRace& race, std::span<const double> coefficients);

// -sum over the winners of log(chance) / k: the race's log loss.
// REQUIRES: every winner's chance > 0; winners not empty.
double race_log_loss(std::span<const double> chances,
                     std::span<const int> winners);

// The sum over the horses of (chance - outcome)^2, the outcome 1/k for each
// of k winners and 0 for the others: the race's Brier score (Brier 1950,
// summed over the outcomes), 0 for a certain right call, at most 2.
double race_brier_score(std::span<const double> chances,
                        std::span<const int> winners);

// log(horses): the log loss of equal chances in a race of `horses`.
// REQUIRES: horses >= 1.
double equal_chances_log_loss(int horses);

// 1 - log_loss / equal_chances_loss (McFadden's pseudo-R^2), the losses
// summed over the same races.
// REQUIRES: equal_chances_loss > 0.
double pseudo_r_squared(double log_loss, double equal_chances_loss);

}  // namespace zoltea
