// The conditional logit against the closed form of its two-horse races,
// against generated races of known coefficients, its refusals, and the
// scores of chances against a finish.
#include "model/conditional_logit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string_view>
#include <vector>

#include "model/model_texts.h"
#include "stats/random_stream.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

// Races of two horses with one binary term x. A race whose horses differ in
// x is a trial of a logistic regression with no intercept: the horse with
// x = 1 wins with e^b / (e^b + 1). With n10 of those races won by the x = 1
// horse and n01 by the other, the likelihood n10 log P + n01 log(1 - P)
// peaks at P = n10 / (n10 + n01), so b = log(n10 / n01), and the information
// (n10 + n01) P (1 - P) gives the standard error sqrt(1/n10 + 1/n01). A dead
// heat of the two counts half a race to each side; a race whose horses
// share x says nothing about b, whoever wins it.
struct PairRow {
  const char* name;
  int n10;         // the x = 1 horse won
  int n01;         // the x = 0 horse won
  int dead_heats;  // both won, x differing
  int same_terms;  // x the same for both horses
};

void PrintTo(const PairRow& row, std::ostream* out) { *out << row.name; }

const PairRow PAIR_ROWS[] = {
    {"the x horse wins three times as often", 30, 10, 0, 0},
    {"the x horse wins a third as often", 10, 30, 0, 0},
    {"even", 12, 12, 0, 0},
    {"races of equal horses say nothing", 20, 8, 0, 25},
    {"a dead heat counts half to each", 20, 5, 4, 0},
    {"the other horse twice as often, beside equal horses", 7, 14, 0, 9},
};

std::vector<LogitRace> pair_races(const PairRow& row) {
  std::vector<LogitRace> races;
  for (int race = 0; race < row.n10; ++race) races.push_back({{1.0, 0.0}, {0}});
  for (int race = 0; race < row.n01; ++race) races.push_back({{0.0, 1.0}, {0}});
  for (int race = 0; race < row.dead_heats; ++race)
    races.push_back({{0.0, 1.0}, {0, 1}});
  for (int race = 0; race < row.same_terms; ++race)
    races.push_back({{1.0, 1.0}, {race % 2 == 0 ? 0 : 1}});
  return races;
}

class TwoHorseRaces : public ::testing::TestWithParam<PairRow> {};

TEST_P(TwoHorseRaces, FitTheClosedFormOfTheLogisticRegression) {
  const PairRow& row = GetParam();
  const double won = row.n10 + row.dead_heats / 2.0;
  const double lost = row.n01 + row.dead_heats / 2.0;
  const double chance = won / (won + lost);
  LogitFit fit;
  ASSERT_TRUE(fit_conditional_logit(pair_races(row), 1, fit).is_ok());
  ASSERT_EQ(fit.coefficients.size(), 1u);
  EXPECT_NEAR(fit.coefficients[0], std::log(won / lost), 1e-9);
  EXPECT_NEAR(fit.standard_errors[0], std::sqrt(1.0 / won + 1.0 / lost), 1e-9);
  EXPECT_NEAR(fit.covariance[0], 1.0 / won + 1.0 / lost, 1e-9);
  // Every race of equal horses adds log(1/2) whatever b is.
  const double expected_likelihood = won * std::log(chance) +
                                     lost * std::log(1.0 - chance) +
                                     row.same_terms * std::log(0.5);
  EXPECT_NEAR(fit.log_likelihood, expected_likelihood, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(ClosedForm, TwoHorseRaces,
                         ::testing::ValuesIn(PAIR_ROWS), testing::RowName());

struct RefusalRow {
  const char* name;
  std::vector<LogitRace> races;
  int terms;
  std::string_view message;
};

void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class Refusals : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, SayWhyTheCoefficientsAreNotFound) {
  const RefusalRow& row = GetParam();
  LogitFit fit;
  const Status status = fit_conditional_logit(row.races, row.terms, fit);
  ASSERT_FALSE(status.is_ok());
  EXPECT_EQ(status.message(), row.message);
}

INSTANTIATE_TEST_SUITE_P(
    Races, Refusals,
    ::testing::Values(
        RefusalRow{"no races", {}, 1, NO_RACE_TO_FIT},
        RefusalRow{"one horse each, or no winner",
                   {{{0.5}, {0}}, {{0.2, 0.7}, {}}},
                   1,
                   NO_RACE_TO_FIT},
        // The second term is the same for both horses of every race.
        RefusalRow{"a term constant within every race",
                   {{{1.0, 3.0, 0.0, 3.0}, {0}},
                    {{0.0, 5.0, 1.0, 5.0}, {0}},
                    {{1.0, 2.0, 0.0, 2.0}, {1}}},
                   2,
                   TERM_WITHOUT_VARIATION},
        // The x = 1 horse always wins: b runs off to infinity.
        RefusalRow{"a term that separates winners from losers",
                   {{{1.0, 0.0}, {0}}, {{0.0, 1.0}, {1}}, {{1.0, 0.0}, {0}}},
                   1,
                   FIT_NOT_CONVERGED}),
    testing::RowName());

// Races of 6 to 12 horses with two terms, their winners drawn from the logit
// of TRUTH (chances computed here, by the C library).
constexpr double TRUTH[2] = {1.0, 0.8};
constexpr int SAMPLES = 60;
constexpr int RACES_PER_SAMPLE = 300;

std::vector<LogitRace> generated_races(std::uint64_t sample) {
  RandomStream stream = random_stream(37, sample);
  std::vector<LogitRace> races(RACES_PER_SAMPLE);
  for (LogitRace& race : races) {
    const int horses = 6 + static_cast<int>(draw_below(stream, 7));
    std::vector<double> weights;
    double total = 0.0;
    for (int h = 0; h < horses; ++h) {
      const double log_chance = std::log(0.05 + draw_unit(stream));
      const double divergence = draw_unit(stream) - 0.5;
      race.terms.push_back(log_chance);
      race.terms.push_back(divergence);
      weights.push_back(
          std::exp(TRUTH[0] * log_chance + TRUTH[1] * divergence));
      total += weights.back();
    }
    double drawn = draw_unit(stream) * total;
    int winner = 0;
    while (winner + 1 < horses && drawn >= weights[winner])
      drawn -= weights[winner++];
    race.winners.push_back(winner);
  }
  return races;
}

TEST(ConditionalLogit, IntervalsOfGeneratedRacesHoldTheTruthAsOftenAsTheySay) {
  int held[2] = {0, 0};
  double sum[2] = {0.0, 0.0};
  double sum_of_squares[2] = {0.0, 0.0};
  double mean_error[2] = {0.0, 0.0};
  for (int sample = 0; sample < SAMPLES; ++sample) {
    LogitFit fit;
    ASSERT_TRUE(fit_conditional_logit(generated_races(sample), 2, fit).is_ok());
    for (int term = 0; term < 2; ++term) {
      const double estimate = fit.coefficients[term];
      held[term] += std::fabs(estimate - TRUTH[term]) <=
                            1.959964 * fit.standard_errors[term]
                        ? 1
                        : 0;
      sum[term] += estimate;
      sum_of_squares[term] += estimate * estimate;
      mean_error[term] += fit.standard_errors[term] / SAMPLES;
    }
  }
  for (int term = 0; term < 2; ++term) {
    // Of 60 intervals at 95 %, a correct method holds 50 or more but with
    // a chance of 0.0002.
    EXPECT_GE(held[term], 50) << term;
    // The standard errors say how far the estimates spread: 60 estimates
    // put their spread within 0.7 and 1.4 times the true one but rarely.
    const double mean = sum[term] / SAMPLES;
    const double spread = std::sqrt(
        (sum_of_squares[term] - SAMPLES * mean * mean) / (SAMPLES - 1));
    EXPECT_GT(spread / mean_error[term], 0.7) << term;
    EXPECT_LT(spread / mean_error[term], 1.4) << term;
    // And the estimate is unbiased: the mean lies within 4 of its standard
    // errors of the truth.
    EXPECT_NEAR(mean, TRUTH[term], 4.0 * mean_error[term] / std::sqrt(SAMPLES))
        << term;
  }
}

TEST(ConditionalLogit, ChancesFollowTheScoresAndSumToOne) {
  // exp(2 * log 3) : exp(2 * log 1) : exp(0) = 9 : 1 : 1.
  const LogitRace race{{std::log(3.0), 0.0, 0.0}, {}};
  const double coefficients[] = {2.0};
  const std::vector<double> chances =
      conditional_logit_chances(race, coefficients);
  ASSERT_EQ(chances.size(), 3u);
  EXPECT_NEAR(chances[0], 9.0 / 11.0, 1e-14);
  EXPECT_NEAR(chances[1], 1.0 / 11.0, 1e-14);
  EXPECT_NEAR(chances[2], 1.0 / 11.0, 1e-14);
  // Scores far beyond exp's range still give chances.
  const LogitRace far{{900.0, 899.0}, {}};
  const double one[] = {1.0};
  const std::vector<double> far_chances = conditional_logit_chances(far, one);
  EXPECT_NEAR(far_chances[0], std::exp(1.0) / (std::exp(1.0) + 1.0), 1e-14);
}

struct ScoreRow {
  const char* name;
  std::vector<double> chances;
  std::vector<int> winners;
  double log_loss;
  double brier;
};

void PrintTo(const ScoreRow& row, std::ostream* out) { *out << row.name; }

class RaceScores : public ::testing::TestWithParam<ScoreRow> {};

TEST_P(RaceScores, AreTheLossOfTheWinnersAndTheSquaredMisses) {
  const ScoreRow& row = GetParam();
  EXPECT_NEAR(race_log_loss(row.chances, row.winners), row.log_loss, 1e-14);
  EXPECT_NEAR(race_brier_score(row.chances, row.winners), row.brier, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, RaceScores,
    ::testing::Values(
        // 0.5^2 + 0.7^2 + 0.2^2
        ScoreRow{"the second choice wins",
                 {0.5, 0.3, 0.2},
                 {1},
                 -std::log(0.3),
                 0.78},
        // Each winner's outcome is 1/2: 0^2 + 0.2^2 + 0.2^2.
        ScoreRow{"a dead heat of two",
                 {0.5, 0.3, 0.2},
                 {0, 1},
                 -(std::log(0.5) + std::log(0.3)) / 2.0,
                 0.08},
        ScoreRow{"a certain right call", {1.0, 0.0}, {0}, 0.0, 0.0},
        // 0.75^2 + 3 * 0.25^2
        ScoreRow{"equal chances of four",
                 {0.25, 0.25, 0.25, 0.25},
                 {2},
                 std::log(4.0),
                 0.75}),
    testing::RowName());

TEST(PseudoRSquared, IsZeroForEqualChancesAndOneForCertainty) {
  const double equal = equal_chances_log_loss(4) + equal_chances_log_loss(10);
  EXPECT_NEAR(equal, std::log(4.0) + std::log(10.0), 1e-14);
  EXPECT_NEAR(pseudo_r_squared(equal, equal), 0.0, 1e-15);
  EXPECT_NEAR(pseudo_r_squared(0.0, equal), 1.0, 1e-15);
  EXPECT_NEAR(pseudo_r_squared(equal / 4.0, equal), 0.75, 1e-15);
  EXPECT_LT(pseudo_r_squared(2.0 * equal, equal), 0.0);
}

}  // namespace
}  // namespace zoltea
