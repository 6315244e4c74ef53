#include "model/market_chances.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "analysis/vote_shares.h"
#include "model/conditional_logit.h"
#include "model/model_texts.h"
#include "stats/portable_math.h"

namespace zoltea {

namespace {

// Bisection ends when the midpoint is one of the ends: the parameter is then
// as close as a double can say.
constexpr int MOST_BISECTIONS = 2000;
constexpr double LARGEST_POWER = 1024.0;
// The golden-section search of Shin's share ends at this width.
constexpr double SHIN_SHARE_PRECISION = 1e-10;
// The step of the central difference that measures the curvature.
constexpr double CURVATURE_STEP = 1e-4;

double inverse_odds(double odds) { return odds > 0.0 ? 1.0 / odds : 0.0; }

std::vector<double> over_their_sum(std::vector<double> weights) {
  double total = 0.0;
  for (double weight : weights) total += weight;
  for (double& weight : weights) weight /= total;
  return weights;
}

double inverse_odds_sum(std::span<const double> win_odds) {
  double total = 0.0;
  for (double odds : win_odds) total += inverse_odds(odds);
  return total;
}

int horses_with_odds(std::span<const double> win_odds) {
  int count = 0;
  for (double odds : win_odds) count += odds > 0.0 ? 1 : 0;
  return count;
}

double power_sum(std::span<const double> win_odds, double k) {
  double total = 0.0;
  for (double odds : win_odds)
    if (odds > 0.0) total += portable_exp(k * portable_log(1.0 / odds));
  return total;
}

// Shin's chances at z before they are taken over their sum.
std::vector<double> shin_raw(std::span<const double> win_odds, double z) {
  const double total = inverse_odds_sum(win_odds);
  std::vector<double> chances(win_odds.size(), 0.0);
  for (std::size_t h = 0; h < win_odds.size(); ++h) {
    const double q = inverse_odds(win_odds[h]);
    if (q == 0.0) continue;
    chances[h] = (std::sqrt(z * z + 4.0 * (1.0 - z) * q * q / total) - z) /
                 (2.0 * (1.0 - z));
  }
  return chances;
}

double sum_of(const std::vector<double>& values) {
  double total = 0.0;
  for (double value : values) total += value;
  return total;
}

// The x in [low, high] where `falling` (a decreasing function) crosses 1.
template <typename Function>
double crossing_of_one(double low, double high, Function falling) {
  for (int step = 0; step < MOST_BISECTIONS; ++step) {
    const double middle = low + (high - low) / 2.0;
    if (middle <= low || middle >= high) break;
    (falling(middle) > 1.0 ? low : high) = middle;
  }
  return low + (high - low) / 2.0;
}

// The log-likelihood of the winners of `races` under Shin's chances at z.
double shin_log_likelihood(std::span<const RaceOdds> races, double z) {
  double total = 0.0;
  for (const RaceOdds& race : races) {
    const std::vector<double> chances = shin_chances_at(race.win_odds, z);
    const double weight = 1.0 / static_cast<double>(race.winners.size());
    for (int winner : race.winners)
      total += weight * portable_log(chances[winner]);
  }
  return total;
}

bool fits_on(const RaceOdds& race) {
  if (race.winners.empty() || horses_with_odds(race.win_odds) < 2) return false;
  for (int winner : race.winners)
    if (!(race.win_odds[winner] > 0.0)) return false;
  return true;
}

}  // namespace

std::vector<double> multiplicative_chances(std::span<const double> win_odds) {
  double total = 0.0;
  for (double odds : win_odds) total += votes_of_odds(odds);
  std::vector<double> chances(win_odds.size());
  for (std::size_t h = 0; h < win_odds.size(); ++h)
    chances[h] = share_of_votes(votes_of_odds(win_odds[h]), total) / 100.0;
  return chances;
}

std::vector<double> power_chances_at(std::span<const double> win_odds,
                                     double k) {
  std::vector<double> weights(win_odds.size(), 0.0);
  for (std::size_t h = 0; h < win_odds.size(); ++h)
    if (win_odds[h] > 0.0)
      weights[h] = portable_exp(k * portable_log(1.0 / win_odds[h]));
  return over_their_sum(std::move(weights));
}

MarketChances power_chances(std::span<const double> win_odds) {
  if (horses_with_odds(win_odds) < 2)
    return {power_chances_at(win_odds, 1.0), 1.0};
  // The sum falls from the number of horses at k = 0 towards 0 (towards the
  // horses at odds 1.0, which never fall below 1: LARGEST_POWER bounds them).
  double high = 1.0;
  while (high < LARGEST_POWER && power_sum(win_odds, high) > 1.0) high *= 2.0;
  const double k = crossing_of_one(
      0.0, high, [&](double at) { return power_sum(win_odds, at); });
  return {power_chances_at(win_odds, k), k};
}

std::vector<double> shin_chances_at(std::span<const double> win_odds,
                                    double z) {
  return over_their_sum(shin_raw(win_odds, z));
}

MarketChances shin_chances(std::span<const double> win_odds) {
  if (!(inverse_odds_sum(win_odds) > 1.0))
    return {multiplicative_chances(win_odds), 0.0};
  // At z = 0 the raw chances sum to sqrt(Q) > 1, falling with z.
  const double z = crossing_of_one(
      0.0, 1.0, [&](double at) { return sum_of(shin_raw(win_odds, at)); });
  return {shin_chances_at(win_odds, z), z};
}

Status fit_power_exponent(std::span<const RaceOdds> races, ParameterFit& fit) {
  std::vector<LogitRace> logit_races;
  for (const RaceOdds& race : races) {
    if (!fits_on(race)) continue;
    LogitRace& logit = logit_races.emplace_back();
    std::vector<int> index_with_odds(race.win_odds.size(), -1);
    for (std::size_t h = 0; h < race.win_odds.size(); ++h) {
      if (!(race.win_odds[h] > 0.0)) continue;
      index_with_odds[h] = static_cast<int>(logit.terms.size());
      logit.terms.push_back(portable_log(1.0 / race.win_odds[h]));
    }
    for (int winner : race.winners)
      logit.winners.push_back(index_with_odds[winner]);
  }
  return fit_one_term_logit(logit_races, fit);
}

Status fit_shin_share(std::span<const RaceOdds> races, ParameterFit& fit) {
  std::vector<RaceOdds> fitted;
  for (const RaceOdds& race : races)
    if (fits_on(race)) fitted.push_back(race);
  if (fitted.empty()) return Status::failure(NO_RACE_TO_FIT);

  // Golden-section search: the log-likelihood of one share has one peak.
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double low = 0.0;
  double high = MOST_SHIN_SHARE;
  double left = high - ratio * (high - low);
  double right = low + ratio * (high - low);
  double at_left = shin_log_likelihood(fitted, left);
  double at_right = shin_log_likelihood(fitted, right);
  while (high - low > SHIN_SHARE_PRECISION) {
    if (at_left < at_right) {
      low = left;
      left = right;
      at_left = at_right;
      right = low + ratio * (high - low);
      at_right = shin_log_likelihood(fitted, right);
    } else {
      high = right;
      right = left;
      at_right = at_left;
      left = high - ratio * (high - low);
      at_left = shin_log_likelihood(fitted, left);
    }
  }
  const double estimate = low + (high - low) / 2.0;
  // The curvature a step inside the search's ends, where an estimate at an
  // end has no point on one side.
  const double centre = std::fmin(std::fmax(estimate, CURVATURE_STEP),
                                  MOST_SHIN_SHARE - CURVATURE_STEP);
  const double at_centre = shin_log_likelihood(fitted, centre);
  const double curvature =
      (shin_log_likelihood(fitted, centre + CURVATURE_STEP) - 2.0 * at_centre +
       shin_log_likelihood(fitted, centre - CURVATURE_STEP)) /
      (CURVATURE_STEP * CURVATURE_STEP);
  fit.estimate = estimate;
  fit.standard_error = curvature < 0.0
                           ? 1.0 / std::sqrt(-curvature)
                           : std::numeric_limits<double>::infinity();
  fit.log_likelihood = shin_log_likelihood(fitted, estimate);
  return Status::ok();
}

}  // namespace zoltea
