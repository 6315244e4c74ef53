// The study as a statistic, on seasons drawn here whose truth is known: a
// fair market (the finish follows the win shares, the place shares are
// Harville's of them), an informed place pool (the place shares lean toward
// the truth that the win market misses), and a finish drawn from the logit
// itself. Each season is one trial; the counts of trials whose intervals
// hold the truth are bounded as a correct method passes them (the bounds
// leave room for the binomial spread of so few trials), and as a method
// that ignores the divergence, or reads it reversed, fails them.
#include "model/signal_study.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/place_chances.h"
#include "stats/random_stream.h"

namespace zoltea {
namespace {

constexpr double STRENGTH_SPREAD = 0.9;  // log-normal, as the generator's
constexpr double MARKET_NOISE = 0.25;
constexpr int YEARS = 3;
constexpr int DAYS_A_YEAR = 96;
constexpr int RACES_A_DAY = 12;

double uniform(RandomStream& random) {
  return static_cast<double>(next_bits(random) >> 11) * 0x1.0p-53;
}

// Box and Muller's, from two uniforms.
double normal(RandomStream& random) {
  const double u = 1.0 - uniform(random), v = uniform(random);
  return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

std::vector<double> over_sum(std::vector<double> weights) {
  double total = 0.0;
  for (double weight : weights) total += weight;
  for (double& weight : weights) weight /= total;
  return weights;
}

// The first three of a finish drawn by Harville on `weights`.
std::vector<int> draw_finish(RandomStream& random,
                             std::vector<double> weights) {
  std::vector<int> order;
  for (int place = 0; place < 3; ++place) {
    double total = 0.0;
    for (double weight : weights) total += weight;
    double at = uniform(random) * total;
    int pick = 0;
    while (pick + 1 < static_cast<int>(weights.size()) && at >= weights[pick]) {
      at -= weights[pick];
      ++pick;
    }
    order.push_back(pick);
    weights[pick] = 0.0;
  }
  return order;
}

enum class Truth { fair, informed_place, logit };

struct TruthSpec {
  Truth truth;
  double informed = 0.0;  // the place pool's weight on the truth
  double beta = 1.0, alpha = 0.0;
};

StudySeason draw_season(std::uint64_t seed, const TruthSpec& spec) {
  RandomStream random = random_stream(seed, 0);
  StudySeason season;
  for (int year = 0; year < YEARS; ++year) {
    for (int day = 0; day < DAYS_A_YEAR; ++day) {
      const int date =
          (2020 + year) * 10000 + (1 + day / 8) * 100 + 1 + day % 8;
      for (int number = 0; number < RACES_A_DAY; ++number) {
        const int horses = 8 + static_cast<int>(draw_below(random, 9));
        std::vector<double> strength(horses), market(horses);
        for (int h = 0; h < horses; ++h) {
          strength[h] = std::exp(STRENGTH_SPREAD * normal(random));
          market[h] =
              spec.truth == Truth::fair
                  ? strength[h]
                  : strength[h] * std::exp(MARKET_NOISE * normal(random));
        }
        const std::vector<double> truth = over_sum(strength);
        const std::vector<double> win = over_sum(market);
        std::vector<double> place =
            discounted_harville_place_chances(win, 3, 1.0, 1.0);
        if (spec.truth == Truth::informed_place) {
          const std::vector<double> true_place =
              discounted_harville_place_chances(truth, 3, 1.0, 1.0);
          for (int h = 0; h < horses; ++h)
            place[h] = (1.0 - spec.informed) * place[h] +
                       spec.informed * true_place[h];
        }
        const std::vector<double> place_share = over_sum(place);
        std::vector<double> finish_weights =
            spec.truth == Truth::fair ? win : truth;
        if (spec.truth == Truth::logit) {
          for (int h = 0; h < horses; ++h)
            finish_weights[h] =
                std::exp(spec.beta * std::log(win[h]) +
                         spec.alpha * std::log(place_share[h] / win[h]));
        }
        const std::vector<int> order = draw_finish(random, finish_weights);
        StudyRace race;
        race.date = date;
        race.day_index = static_cast<std::uint32_t>(year * DAYS_A_YEAR + day);
        race.first_horse = static_cast<std::uint32_t>(season.win_odds.size());
        race.horses = static_cast<std::uint8_t>(horses);
        race.winner_count = 1;
        race.winners[0] = static_cast<std::uint8_t>(order[0]);
        race.placed_count = 3;
        for (int at = 0; at < 3; ++at)
          race.placed[at] = static_cast<std::uint8_t>(order[at]);
        for (int h = 0; h < horses; ++h) {
          season.win_odds.push_back(0.8 / win[h]);
          season.win_share.push_back(100.0 * win[h]);
          season.place_share.push_back(100.0 * place_share[h]);
        }
        season.races.push_back(race);
      }
    }
  }
  season.days = YEARS * DAYS_A_YEAR;
  return season;
}

struct Interval {
  double low, high;
  bool holds(double value) const { return low <= value && value <= high; }
};

Interval coefficient(const SignalStudy& study, int term) {
  const double estimate = study.fit_all.logit.coefficients[term];
  const double error = study.fit_all.logit.standard_errors[term];
  return {estimate - 1.959963984540054 * error,
          estimate + 1.959963984540054 * error};
}

SignalStudy study_of(std::uint64_t seed, const TruthSpec& spec) {
  StudyOptions options;
  options.resamples = 400;
  options.seed = seed;
  SignalStudy study;
  const Status status = study_signal(draw_season(seed, spec), options, study);
  EXPECT_TRUE(status.is_ok());
  return study;
}

constexpr int TRIALS = 30;

TEST(SignalStudyStatistics, OnAFairMarketTheDivergenceAddsNothing) {
  int holds_zero = 0, gains = 0;
  for (int trial = 1; trial <= TRIALS; ++trial) {
    const SignalStudy study = study_of(trial, {Truth::fair});
    holds_zero += coefficient(study, DIVERGENCE_TERM).holds(0.0) ? 1 : 0;
    gains += study.pooled.delta_r2.defined && study.pooled.delta_r2.low > 0.0;
  }
  // 95 % intervals: 28.5 of 30 expected, 24 or fewer once in some 60 runs.
  EXPECT_GE(holds_zero, 25);
  // Fitted coefficients lose a little out of sample: a gain that is sure of
  // itself is rarer than one in twenty.
  EXPECT_LE(gains, 3);
}

TEST(SignalStudyStatistics, AnInformedPlacePoolIsFound) {
  int found = 0;
  for (int trial = 1; trial <= 15; ++trial) {
    const SignalStudy study =
        study_of(1000 + trial, {Truth::informed_place, 0.7});
    found += coefficient(study, DIVERGENCE_TERM).low > 0.0 &&
                     study.pooled.delta_r2.defined &&
                     study.pooled.delta_r2.low > 0.0
                 ? 1
                 : 0;
  }
  // The place pool at 0.7 of the truth: found in nearly every season.
  EXPECT_GE(found, 14);
}

TEST(SignalStudyStatistics, TheLogitsCoefficientsAreHeldByTheirIntervals) {
  int both = 0;
  for (int trial = 1; trial <= TRIALS; ++trial) {
    const SignalStudy study =
        study_of(2000 + trial, {Truth::logit, 0.5, 1.0, 0.5});
    both += coefficient(study, LOG_MARKET_TERM).holds(1.0) &&
                    coefficient(study, DIVERGENCE_TERM).holds(0.5)
                ? 1
                : 0;
  }
  // Two 95 % intervals of nearly independent estimates: about 27 of 30.
  EXPECT_GE(both, 23);
}

TEST(SignalStudy, ASeasonOfOnePeriodCannotBePredicted) {
  StudySeason season = draw_season(7, {Truth::fair});
  for (StudyRace& race : season.races) race.date = 20200101;
  SignalStudy study;
  EXPECT_FALSE(study_signal(season, {}, study).is_ok());
  StudyOptions monthly;
  monthly.period = StudyPeriod::month;
  EXPECT_FALSE(study_signal(season, monthly, study).is_ok());
}

}  // namespace
}  // namespace zoltea
