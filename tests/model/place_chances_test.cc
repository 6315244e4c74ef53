// Discounted Harville's place chances against a count of every order of
// the first places, against plain Harville at exponents 1, their sum, and
// the fit of the exponents on finishes drawn from known ones.
#include "model/place_chances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "model/model_texts.h"
#include "stats/harville.h"
#include "stats/random_stream.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

// The chance of each ordered first `places`, place d drawn from the horses
// left with weights p^exponent[d], summed into each horse's chance.
std::vector<double> by_every_order(const std::vector<double>& win, int places,
                                   const double (&exponents)[3]) {
  // Walks the orders as a tree: each first horse, then each second among the rest, then each
  // third. The chance of reaching a node is added to the horse placed there, so a horse's result
  // is the sum over all the orders that place it.
  const int n = static_cast<int>(win.size());
  // A chance of 0 weighs 0 whatever the exponent, whereas pow(0, 0) would be 1 and let a scratched
  // horse place.
  const auto weight = [&](int horse, int depth) {
    return win[horse] > 0.0 ? std::pow(win[horse], exponents[depth]) : 0.0;
  };
  // The divisor for one place: the weights, at that place's own exponent, of the horses not yet
  // placed. Passing -1 for a or b removes nobody, as no index is negative.
  const auto left = [&](int depth, int a, int b) {
    double total = 0.0;
    for (int h = 0; h < n; ++h)
      if (h != a && h != b) total += weight(h, depth);
    return total;
  };
  std::vector<double> in_places(win.size(), 0.0);
  for (int first = 0; first < n; ++first) {
    const double p1 = weight(first, 0) / left(0, -1, -1);
    // An order that starts with a horse of chance 0 cannot happen and adds nothing to the places
    // below it.
    if (p1 == 0.0) continue;
    in_places[first] += p1;
    if (places < 2) continue;
    for (int second = 0; second < n; ++second) {
      if (second == first) continue;
      // The chance of this exact pair: p1 times the second horse's share of what is left. With
      // chances 0.5, 0.3, 0.2 and exponent 2, the first horse followed by the second has 0.5 x
      // 0.09 / 0.13 = 0.346.
      const double p2 = p1 * weight(second, 1) / left(1, first, -1);
      in_places[second] += p2;
      // The second place is already credited above, so stopping here for two places loses nothing.
      if (places < 3 || p2 == 0.0) continue;
      for (int third = 0; third < n; ++third) {
        if (third == first || third == second) continue;
        in_places[third] += p2 * weight(third, 2) / left(2, first, second);
      }
    }
  }
  return in_places;
}

// One field and its two exponents; the winner's exponent is fixed at 1 and has no member here.
// With places at 2, exponent_3 has no effect on the expected chances.
struct FieldRow {
  const char* name;
  std::vector<double> win;
  int places;
  double exponent_2;
  double exponent_3;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
// bytes.
void PrintTo(const FieldRow& row, std::ostream* out) { *out << row.name; }

// Small fields, because the count visits each order: twelve horses already have 12 x 11 x 10 =
// 1320 for three places. Each row needs at least as many horses of positive chance as places, or
// the chances could not sum to the places.
const FieldRow FIELD_ROWS[] = {
    {"two of three, the lower place squared", {0.5, 0.3, 0.2}, 2, 2.0, 1.0},
    {"three of five, long shots helped",
     {0.6, 0.2, 0.1, 0.06, 0.04},
     3,
     0.8,
     0.65},
    {"two of seven", {0.3, 0.1, 0.1, 0.2, 0.15, 0.1, 0.05}, 2, 0.9, 0.7},
    {"a scratched horse of chance 0",
     {0.3, 0.0, 0.25, 0.2, 0.15, 0.1},
     3,
     0.85,
     0.75},
    {"eight alike",
     {0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125},
     3,
     0.7,
     0.6},
    {"twelve, exponents above 1",
     {0.2, 0.15, 0.12, 0.1, 0.09, 0.08, 0.07, 0.06, 0.05, 0.04, 0.03, 0.01},
     3,
     1.2,
     1.1},
};

class DiscountedFields : public ::testing::TestWithParam<FieldRow> {};

TEST_P(DiscountedFields, MatchEveryOrderAndSumToThePlaces) {
  const FieldRow& row = GetParam();
  const double exponents[3] = {1.0, row.exponent_2, row.exponent_3};
  const std::vector<double> expected =
      by_every_order(row.win, row.places, exponents);
  const std::vector<double> got = discounted_harville_place_chances(
      row.win, row.places, row.exponent_2, row.exponent_3);
  // Fatal on a mismatch, since the loop below indexes both vectors by the same h.
  ASSERT_EQ(got.size(), expected.size());
  double sum = 0.0;
  for (std::size_t h = 0; h < got.size(); ++h) {
    EXPECT_NEAR(got[h], expected[h], 1e-12) << h;
    sum += got[h];
  }
  // Each place is filled by exactly one horse, so the chances over the field sum to the number of
  // places, not to 1.
  EXPECT_NEAR(sum, row.places, 1e-12);
  // At exponents 1 it is Harville's.
  const std::vector<double> plain =
      discounted_harville_place_chances(row.win, row.places, 1.0, 1.0);
  const std::vector<double> harville =
      harville_place_probabilities(row.win, row.places);
  for (std::size_t h = 0; h < got.size(); ++h)
    EXPECT_NEAR(plain[h], harville[h], 1e-14) << h;
}

INSTANTIATE_TEST_SUITE_P(SmallFields, DiscountedFields,
                         ::testing::ValuesIn(FIELD_ROWS), testing::RowName());

TEST(DiscountedHarville, WorksOutByHandForThreeHorses) {
  // p = 0.5, 0.3, 0.2 and the second place from p^2 = 0.25, 0.09, 0.04.
  const double win[] = {0.5, 0.3, 0.2};
  const std::vector<double> got =
      discounted_harville_place_chances(win, 2, 2.0, 1.0);
  // Horse 0 wins, or is second behind horse 1 or horse 2. Behind horse 1 the squared weights left
  // are 0.25 + 0.04 = 0.29, behind horse 2 they are 0.25 + 0.09 = 0.34.
  EXPECT_NEAR(got[0], 0.5 + 0.3 * 0.25 / 0.29 + 0.2 * 0.25 / 0.34, 1e-14);
  EXPECT_NEAR(got[1], 0.3 + 0.5 * 0.09 / 0.13 + 0.2 * 0.09 / 0.34, 1e-14);
  EXPECT_NEAR(got[2], 0.2 + 0.5 * 0.04 / 0.13 + 0.3 * 0.04 / 0.29, 1e-14);
}

// Finishes of fields of 8 to 16 drawn from discounted Harville of known
// exponents, each place in turn from the horses left.
std::vector<RaceFinish> drawn_finishes(double exponent_2, double exponent_3) {
  // A fixed seed and one stream through all the races make the finishes the same on each run;
  // adding or moving a draw changes all that follow.
  RandomStream stream = random_stream(3704, 0);
  std::vector<RaceFinish> races(4000);
  const double exponents[3] = {1.0, exponent_2, exponent_3};
  for (RaceFinish& race : races) {
    const int horses = 8 + static_cast<int>(draw_below(stream, 9));
    double total = 0.0;
    for (int h = 0; h < horses; ++h) {
      // The 0.02 keeps each chance above 0, and the product of two uniforms favours small values,
      // which gives fields of a few favourites and many long shots.
      race.win_chances.push_back(0.02 + draw_unit(stream) * draw_unit(stream));
      total += race.win_chances.back();
    }
    for (double& p : race.win_chances) p /= total;
    for (int depth = 0; depth < 3; ++depth) {
      std::vector<double> weights;
      double left = 0.0;
      for (int h = 0; h < horses; ++h) {
        bool placed = false;
        for (int at : race.placed) placed = placed || at == h;
        // A horse already placed weighs 0, so it takes up no part of the range drawn from and
        // cannot place twice.
        weights.push_back(
            placed ? 0.0 : std::pow(race.win_chances[h], exponents[depth]));
        left += weights.back();
      }
      double drawn = draw_unit(stream) * left;
      int next = 0;
      // Finds the horse whose stretch of the summed weights holds the draw. With weights 0.5, 0.3,
      // 0.2 and a draw of 0.6, the first is passed, leaving 0.1, and the second is taken. The
      // bound on next keeps the index inside the field if rounding leaves the draw past the end.
      while (next + 1 < horses &&
             (weights[next] == 0.0 || drawn >= weights[next]))
        drawn -= weights[next++];
      race.placed.push_back(next);
    }
  }
  return races;
}

TEST(DiscountExponents, FitTheExponentsTheFinishesWereDrawnWith) {
  DiscountExponents fit;
  ASSERT_TRUE(fit_discount_exponents(drawn_finishes(0.8, 0.65), fit).is_ok());
  EXPECT_GT(fit.second.standard_error, 0.0);
  // The tolerance below scales with the standard error, so a large error would let nearly any
  // estimate pass. Under 0.05 the tolerance is at most 0.175, and an estimate of 1, no discount at
  // all, would fail against 0.8.
  EXPECT_LT(fit.second.standard_error, 0.05);
  EXPECT_NEAR(fit.second.estimate, 0.8, 3.5 * fit.second.standard_error);
  EXPECT_NEAR(fit.third.estimate, 0.65, 3.5 * fit.third.standard_error);
}

// The second exponent needs races with a known second horse and the third needs a known third, so
// a fit of both fails if either has no race.
TEST(DiscountExponents, NeedRacesPlacedAsFarAsTheyFit) {
  const std::vector<RaceFinish> winners_only = {{{0.5, 0.3, 0.2}, {0}},
                                                {{0.4, 0.6}, {1}}};
  DiscountExponents fit;
  EXPECT_EQ(fit_discount_exponents(winners_only, fit).message(),
            NO_RACE_TO_FIT);
  // These races could inform the second exponent, but none has a third horse, and the whole fit is
  // refused with the same message.
  const std::vector<RaceFinish> two_places = {{{0.5, 0.3, 0.2}, {0, 2}},
                                              {{0.4, 0.3, 0.3}, {1, 0}},
                                              {{0.2, 0.3, 0.5}, {2, 1}}};
  EXPECT_EQ(fit_discount_exponents(two_places, fit).message(), NO_RACE_TO_FIT);
}

}  // namespace
}  // namespace zoltea
