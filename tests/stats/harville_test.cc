// Harville's place probabilities against a count of every finishing order
// of small fields, and their sum over any field.
#include "stats/harville.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <vector>

#include "stats/random_stream.h"
#include "support/test_names.h"

namespace zoltea {
namespace {

// P(horse in the first `places`), from every order of the whole field,
// each as likely as Harville's product over all its places.
std::vector<double> by_every_order(const std::vector<double>& win, int places) {
  // next_permutation reaches all orders only from the sorted one, so the indices start ascending.
  // Permuting indices rather than weights keeps horses of equal weight apart: eight alike still
  // give 40,320 orders.
  std::vector<int> order(win.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> in_places(win.size(), 0.0);
  do {
    // For weights 0.5, 0.3, 0.2 the order 0, 1, 2 has the chance 0.5/1 * 0.3/0.5 * 0.2/0.2 = 0.3.
    double chance = 1.0;
    for (std::size_t at = 0; at < order.size(); ++at) {
      // Summed afresh at each place instead of subtracted from a running total, so that it is
      // exactly 0 once only weights of 0 remain.
      double left = 0.0;  // the horses not yet placed
      for (std::size_t later = at; later < order.size(); ++later)
        left += win[order[later]];
      // Going on would divide 0 by 0 and turn the chance into NaN. An order that puts the weight 0
      // horse ahead of any other already gets a chance of 0 from its numerator.
      if (left == 0.0) break;  // only horses of weight 0 are left
      chance *= win[order[at]] / left;
    }
    for (int at = 0; at < places; ++at) in_places[order[at]] += chance;
  } while (std::next_permutation(order.begin(), order.end()));
  return in_places;
}

struct FieldRow {
  const char* name;
  std::vector<double> win;
  int places;
};

void PrintTo(const FieldRow& row, std::ostream* out) { *out << row.name; }

// The reference walks n! orders, so the fields stay small. Weights need not add up to one, because
// each is divided by the sum of those left.
const FieldRow FIELD_ROWS[] = {
    {"two of three", {0.5, 0.3, 0.2}, 2},
    {"three of five, a strong favourite", {0.6, 0.2, 0.1, 0.06, 0.04}, 3},
    {"two of seven, as a small field pays", {3, 1, 1, 2, 5, 0.5, 0.25}, 2},
    {"weights that do not add up to one", {4.7, 12.3, 3.2, 8.8, 30.1, 2.5}, 3},
    {"a scratched horse of weight 0", {0.3, 0.0, 0.25, 0.2, 0.15, 0.1}, 3},
    {"the winner alone", {0.1, 0.2, 0.3, 0.4}, 1},
    {"eight runners, all alike", {1, 1, 1, 1, 1, 1, 1, 1}, 3},
};

class HarvilleFields : public ::testing::TestWithParam<FieldRow> {};

TEST_P(HarvilleFields, MatchTheCountOfEveryFinishingOrder) {
  const FieldRow& row = GetParam();
  const std::vector<double> expected = by_every_order(row.win, row.places);
  const std::vector<double> got =
      harville_place_probabilities(row.win, row.places);
  // Stops here on a wrong size, since the loop indexes both vectors by the same horse.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t horse = 0; horse < got.size(); ++horse)
    EXPECT_NEAR(got[horse], expected[horse], 1e-12) << horse;
}

INSTANTIATE_TEST_SUITE_P(SmallFields, HarvilleFields,
                         ::testing::ValuesIn(FIELD_ROWS), testing::RowName());

TEST(Harville, TheChancesOfAnyFieldAddUpToThePlaces) {
  RandomStream stream = random_stream(6, 0);
  for (int field = 0; field < 300; ++field) {
    // Gives 3 to 18 runners, far too many orders to count at the upper end, so only the sum and
    // the range are checked.
    const int runners = 3 + static_cast<int>(draw_below(stream, 16));
    std::vector<double> win(static_cast<std::size_t>(runners));
    // The 0.01 keeps every weight above 0.
    for (double& weight : win) weight = 0.01 + draw_unit(stream);
    const int places = std::min(3, runners);
    const std::vector<double> got = harville_place_probabilities(win, places);
    double sum = 0.0;
    for (std::size_t horse = 0; horse < got.size(); ++horse) {
      EXPECT_GE(got[horse], 0.0);
      // With three runners all are certain to be placed, so each chance is 1 and rounding may
      // carry it slightly over.
      EXPECT_LE(got[horse], 1.0 + 1e-12);
      sum += got[horse];
    }
    // Every finishing order fills exactly `places` places, so the chances add up to that number
    // and not to 1.
    EXPECT_NEAR(sum, places, 1e-12) << runners;
  }
}

TEST(Harville, PlacesArePaidAsJraPaysThem) {
  // Pairs of runners and places paid, set on both sides of each step: 4 to 5 and 7 to 8.
  const int paid[][2] = {{4, 0}, {5, 2}, {7, 2}, {8, 3}, {18, 3}};
  for (const auto& [runners, places] : paid)
    EXPECT_EQ(paid_places(runners), places) << runners;
}

}  // namespace
}  // namespace zoltea
