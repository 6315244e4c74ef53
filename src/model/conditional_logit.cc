#include "model/conditional_logit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "model/model_texts.h"
#include "stats/parallel_work.h"
#include "stats/portable_math.h"

namespace zoltea {

namespace {

constexpr int MOST_NEWTON_STEPS = 100;
constexpr int MOST_HALVINGS = 60;
// A step this small beside each coefficient ends the search: the next would
// move no printed digit.
constexpr double CONVERGED_STEP = 1e-10;
// A pivot of the information this small beside its diagonal's scale makes
// the matrix singular: a term that is constant within every race leaves
// only rounding there.
constexpr double SINGULAR_PIVOT = 1e-12;
// A horse whose chance is this near certainty has a score some 23 above
// every other of its race's: no race of real terms does that, but a term
// that separates its winners does on the way to infinity, where Newton's
// steps end for want of precision rather than at a maximum.
constexpr double SEPARATED_CHANCE = 1.0 - 1e-10;

struct Evaluation {
  double log_likelihood = 0.0;
  std::vector<double> gradient;
  std::vector<double> information;  // minus the Hessian
  double largest_chance = 0.0;
};

int horse_count(const LogitRace& race, int term_count) {
  return static_cast<int>(race.terms.size()) / term_count;
}

bool adds_information(const LogitRace& race, int term_count) {
  return horse_count(race, term_count) >= 2 && !race.winners.empty();
}

double score(const LogitRace& race, int horse,
             std::span<const double> coefficients) {
  const std::size_t terms = coefficients.size();
  double total = 0.0;
  for (std::size_t t = 0; t < terms; ++t)
    total += coefficients[t] * race.terms[horse * terms + t];
  return total;
}

// The largest of a race's scores, and the sum of the exponentiated scores
// taken beside it (so that no exp overflows): the log of the race's total
// is largest + log(total).
struct ScoreTotal {
  double largest;
  double total;  // at least 1
};

// The chances of the horses in `chances`, and their scores' total.
ScoreTotal chances_and_total(const LogitRace& race,
                             std::span<const double> coefficients,
                             std::vector<double>& chances) {
  const int horses = horse_count(race, static_cast<int>(coefficients.size()));
  chances.assign(static_cast<std::size_t>(horses), 0.0);
  double largest = 0.0;
  for (int h = 0; h < horses; ++h) {
    chances[h] = score(race, h, coefficients);
    if (h == 0 || chances[h] > largest) largest = chances[h];
  }
  for (double& chance : chances) chance -= largest;
  portable_exp_all(chances);
  double total = 0.0;
  for (double chance : chances) total += chance;
  for (double& chance : chances) chance /= total;
  return {largest, total};
}

// ln 2, for the binary exponent of a product of totals.
constexpr double LN2 = 0.69314718055994530942;

void evaluate_part(std::span<const LogitRace> races, int term_count,
                   std::span<const double> coefficients, bool with_derivatives,
                   Evaluation& evaluation) {
  const std::size_t terms = static_cast<std::size_t>(term_count);
  evaluation.log_likelihood = 0.0;
  evaluation.gradient.assign(terms, 0.0);
  evaluation.information.assign(terms * terms, 0.0);
  evaluation.largest_chance = 0.0;
  std::vector<double> chances;
  std::vector<double> mean(terms);
  // The races' totals multiplied, their binary exponents kept apart: one
  // logarithm for the part where each race would take one.
  double totals = 1.0;
  long long totals_exponent = 0;
  for (const LogitRace& race : races) {
    if (!adds_information(race, term_count)) continue;
    const ScoreTotal sum = chances_and_total(race, coefficients, chances);
    int exponent = 0;
    totals = std::frexp(totals * sum.total, &exponent);
    totals_exponent += exponent;
    const double weight = 1.0 / static_cast<double>(race.winners.size());
    for (int winner : race.winners)
      evaluation.log_likelihood +=
          weight * (score(race, winner, coefficients) - sum.largest);
    for (double chance : chances)
      evaluation.largest_chance = std::fmax(evaluation.largest_chance, chance);
    if (!with_derivatives) continue;
    const int horses = horse_count(race, term_count);
    for (std::size_t t = 0; t < terms; ++t) {
      mean[t] = 0.0;
      for (int h = 0; h < horses; ++h)
        mean[t] += chances[h] * race.terms[h * terms + t];
      for (int winner : race.winners)
        evaluation.gradient[t] += weight * race.terms[winner * terms + t];
      evaluation.gradient[t] -= mean[t];
    }
    for (int h = 0; h < horses; ++h)
      for (std::size_t a = 0; a < terms; ++a)
        for (std::size_t b = 0; b < terms; ++b)
          evaluation.information[a * terms + b] +=
              chances[h] * (race.terms[h * terms + a] - mean[a]) *
              (race.terms[h * terms + b] - mean[b]);
  }
  evaluation.log_likelihood -=
      portable_log(totals) + static_cast<double>(totals_exponent) * LN2;
}

// The races a part of an evaluation sums, on a thread of its own: a season
// is some tens of parts, a fit of a few races one.
constexpr std::size_t RACES_A_PART = 4096;

// The likelihood and, `with_derivatives`, its gradient and information, as
// sums over parts of RACES_A_PART races taken in order: the parts are
// summed side by side, and their sums added in the parts' order, so the
// bits are the same at any number of threads.
void evaluate(std::span<const LogitRace> races, int term_count,
              std::span<const double> coefficients, bool with_derivatives,
              Evaluation& evaluation) {
  const std::size_t part_count =
      std::max<std::size_t>(1, (races.size() + RACES_A_PART - 1) / RACES_A_PART);
  if (part_count == 1) {
    evaluate_part(races, term_count, coefficients, with_derivatives,
                  evaluation);
    return;
  }
  std::vector<Evaluation> parts(part_count);
  share_work(part_count, 0, [&](std::size_t part, int) {
    const std::size_t first = part * RACES_A_PART;
    evaluate_part(races.subspan(first, std::min(RACES_A_PART,
                                                races.size() - first)),
                  term_count, coefficients, with_derivatives, parts[part]);
  });
  evaluation = std::move(parts[0]);
  for (std::size_t part = 1; part < part_count; ++part) {
    const Evaluation& next = parts[part];
    evaluation.log_likelihood += next.log_likelihood;
    for (std::size_t at = 0; at < evaluation.gradient.size(); ++at)
      evaluation.gradient[at] += next.gradient[at];
    for (std::size_t at = 0; at < evaluation.information.size(); ++at)
      evaluation.information[at] += next.information[at];
    evaluation.largest_chance =
        std::fmax(evaluation.largest_chance, next.largest_chance);
  }
}

// The Cholesky factor of the symmetric `matrix` in its lower triangle;
// false when the matrix is not positive definite to working precision.
bool cholesky(std::vector<double>& matrix, std::size_t n) {
  double scale = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    scale = std::fmax(scale, std::fabs(matrix[i * n + i]));
  for (std::size_t j = 0; j < n; ++j) {
    double pivot = matrix[j * n + j];
    for (std::size_t k = 0; k < j; ++k)
      pivot -= matrix[j * n + k] * matrix[j * n + k];
    if (!(pivot > SINGULAR_PIVOT * scale) || scale == 0.0) return false;
    matrix[j * n + j] = std::sqrt(pivot);
    for (std::size_t i = j + 1; i < n; ++i) {
      double entry = matrix[i * n + j];
      for (std::size_t k = 0; k < j; ++k)
        entry -= matrix[i * n + k] * matrix[j * n + k];
      matrix[i * n + j] = entry / matrix[j * n + j];
    }
  }
  return true;
}

// x with L L^T x = b, L the lower factor made by cholesky.
std::vector<double> solve(const std::vector<double>& factor, std::size_t n,
                          std::vector<double> b) {
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = 0; k < i; ++k) b[i] -= factor[i * n + k] * b[k];
    b[i] /= factor[i * n + i];
  }
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t k = i + 1; k < n; ++k) b[i] -= factor[k * n + i] * b[k];
    b[i] /= factor[i * n + i];
  }
  return b;
}

}  // namespace

Status fit_conditional_logit(std::span<const LogitRace> races, int term_count,
                             LogitFit& fit, std::span<const double> start) {
  bool any = false;
  for (const LogitRace& race : races)
    any = any || adds_information(race, term_count);
  if (!any) return Status::failure(NO_RACE_TO_FIT);

  const std::size_t terms = static_cast<std::size_t>(term_count);
  std::vector<double> coefficients(terms, 0.0);
  if (!start.empty()) coefficients.assign(start.begin(), start.end());
  Evaluation at;
  evaluate(races, term_count, coefficients, true, at);
  Evaluation trial;
  std::vector<double> moved(terms);
  for (int step_count = 1; step_count <= MOST_NEWTON_STEPS; ++step_count) {
    std::vector<double> factor = at.information;
    if (!cholesky(factor, terms))
      // Singular where the search starts: the terms themselves say
      // nothing; singular later: the chances have run to 0 and 1.
      return Status::failure(step_count == 1 ? TERM_WITHOUT_VARIATION
                                             : FIT_NOT_CONVERGED);
    const std::vector<double> step = solve(factor, terms, at.gradient);
    // Halve the step until the likelihood does not fall: Newton's step can
    // overshoot far from the maximum.
    double length = 1.0;
    bool accepted = false;
    for (int halving = 0; halving <= MOST_HALVINGS && !accepted; ++halving) {
      for (std::size_t t = 0; t < terms; ++t)
        moved[t] = coefficients[t] + length * step[t];
      // With its derivatives: a step taken is the next one's start.
      evaluate(races, term_count, moved, true, trial);
      accepted = trial.log_likelihood >= at.log_likelihood;
      if (!accepted) length /= 2.0;
    }
    bool converged = true;
    for (std::size_t t = 0; t < terms; ++t)
      converged =
          converged && std::fabs(length * step[t]) <=
                           CONVERGED_STEP * (1.0 + std::fabs(coefficients[t]));
    if (accepted) {
      coefficients = moved;
      std::swap(at, trial);
    }
    if (!converged && !accepted) return Status::failure(FIT_NOT_CONVERGED);
    if (!converged) continue;
    if (at.largest_chance > SEPARATED_CHANCE)
      return Status::failure(FIT_NOT_CONVERGED);

    std::vector<double> factor_at_end = at.information;
    if (!cholesky(factor_at_end, terms))
      return Status::failure(FIT_NOT_CONVERGED);
    fit.covariance.assign(terms * terms, 0.0);
    fit.standard_errors.assign(terms, 0.0);
    for (std::size_t t = 0; t < terms; ++t) {
      std::vector<double> unit(terms, 0.0);
      unit[t] = 1.0;
      const std::vector<double> column = solve(factor_at_end, terms, unit);
      for (std::size_t r = 0; r < terms; ++r)
        fit.covariance[r * terms + t] = column[r];
      fit.standard_errors[t] = std::sqrt(column[t]);
    }
    fit.coefficients = coefficients;
    fit.log_likelihood = at.log_likelihood;
    fit.iterations = step_count;
    return Status::ok();
  }
  return Status::failure(FIT_NOT_CONVERGED);
}

std::vector<double> conditional_logit_chances(
    const LogitRace& race, std::span<const double> coefficients) {
  std::vector<double> chances;
  chances_and_total(race, coefficients, chances);
  return chances;
}

double race_log_loss(std::span<const double> chances,
                     std::span<const int> winners) {
  const double weight = 1.0 / static_cast<double>(winners.size());
  double loss = 0.0;
  for (int winner : winners) loss -= weight * portable_log(chances[winner]);
  return loss;
}

double race_brier_score(std::span<const double> chances,
                        std::span<const int> winners) {
  const double weight = 1.0 / static_cast<double>(winners.size());
  double score = 0.0;
  for (std::size_t h = 0; h < chances.size(); ++h) {
    double outcome = 0.0;
    for (int winner : winners)
      if (static_cast<std::size_t>(winner) == h) outcome += weight;
    score += (chances[h] - outcome) * (chances[h] - outcome);
  }
  return score;
}

double equal_chances_log_loss(int horses) {
  return portable_log(static_cast<double>(horses));
}

double pseudo_r_squared(double log_loss, double equal_chances_loss) {
  return 1.0 - log_loss / equal_chances_loss;
}

Status fit_one_term_logit(std::span<const LogitRace> races, ParameterFit& fit) {
  LogitFit logit_fit{};
  const double start = 1.0;
  if (Status status = fit_conditional_logit(races, 1, logit_fit, {&start, 1});
      !status.is_ok())
    return status;
  fit = {logit_fit.coefficients[0], logit_fit.standard_errors[0],
         logit_fit.log_likelihood};
  return Status::ok();
}

}  // namespace zoltea
