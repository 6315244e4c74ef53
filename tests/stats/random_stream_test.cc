// The generator's draws: whole numbers below any bound equally likely
// (including bounds where a plain modulo would favour the small values),
// and every stream the same whichever thread draws it.
#include "stats/random_stream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include "support/test_names.h"

namespace zoltea {
namespace {

struct BoundRow {
  const char* name;
  std::uint32_t bound;
  int bins;  // equal parts of [0, bound) counted
};

void PrintTo(const BoundRow& row, std::ostream* out) { *out << row.name; }

// clang-format off
const BoundRow BOUND_ROWS[] = {
    {"a coin", 2, 2},
    {"three, no power of two", 3, 3},
    {"seven", 7, 7},
    {"ten seasons of race days", 960, 12},
    {"a large prime", 1000003, 10},
    // x mod 3 * 2^30 of 32 bits would give the lowest third half the draws.
    {"three quarters of 2^32, where a modulo is most biased", 0xC0000000u, 3},
    {"the largest bound", 0xFFFFFFFFu, 16},
};
// clang-format on

// Chi-square of `draws` against the exact share of each of the row's parts
// of [0, bound); far above the 1e-6 tail of its distribution a fault
// shows, below it a sound generator.
void expect_equally_likely(const BoundRow& row,
                           const std::vector<std::uint32_t>& draws) {
  std::vector<double> counts(static_cast<std::size_t>(row.bins), 0.0);
  for (std::uint32_t value : draws) {
    ASSERT_LT(value, row.bound);
    counts[static_cast<std::size_t>(static_cast<std::uint64_t>(value) *
                                    static_cast<std::uint64_t>(row.bins) /
                                    row.bound)] += 1.0;
  }
  double chi_square = 0.0;
  for (int bin = 0; bin < row.bins; ++bin) {
    const auto low = (static_cast<std::uint64_t>(bin) * row.bound +
                      static_cast<std::uint64_t>(row.bins) - 1) /
                     static_cast<std::uint64_t>(row.bins);
    const auto high = (static_cast<std::uint64_t>(bin + 1) * row.bound +
                       static_cast<std::uint64_t>(row.bins) - 1) /
                      static_cast<std::uint64_t>(row.bins);
    const double expected = static_cast<double>(draws.size()) *
                            static_cast<double>(high - low) / row.bound;
    const double off = counts[static_cast<std::size_t>(bin)] - expected;
    chi_square += off * off / expected;
  }
  const double freedom = row.bins - 1;
  EXPECT_LT(chi_square, freedom + 10.0 * std::sqrt(2.0 * freedom) + 10.0);
}

class DrawBelow : public ::testing::TestWithParam<BoundRow> {};

TEST_P(DrawBelow, EveryPartOfTheRangeIsEquallyLikely) {
  const BoundRow& row = GetParam();
  std::vector<std::uint32_t> one_by_one(120000), many(120000);
  RandomStream stream = random_stream(20261220, 0);
  for (std::uint32_t& value : one_by_one) value = draw_below(stream, row.bound);
  draw_many_below(stream, row.bound, many);
  expect_equally_likely(row, one_by_one);
  expect_equally_likely(row, many);
}

INSTANTIATE_TEST_SUITE_P(Bounds, DrawBelow, ::testing::ValuesIn(BOUND_ROWS),
                         testing::RowName());

TEST(RandomStream, AStreamIsTheSameWhicheverThreadDrawsIt) {
  constexpr int STREAMS = 64, DRAWS = 1000;
  const auto draw = [](int stream_index, std::vector<std::uint64_t>& out) {
    RandomStream stream =
        random_stream(7, static_cast<std::uint64_t>(stream_index));
    for (int at = 0; at < DRAWS; ++at) out.push_back(next_bits(stream));
  };
  std::vector<std::vector<std::uint64_t>> alone(STREAMS), shared(STREAMS);
  for (int index = 0; index < STREAMS; ++index) draw(index, alone[index]);
  {
    std::vector<std::jthread> threads;
    for (int worker = 0; worker < 4; ++worker) {
      threads.emplace_back([&, worker]() {
        for (int index = STREAMS - 1 - worker; index >= 0; index -= 4)
          draw(index, shared[index]);
      });
    }
  }
  EXPECT_EQ(alone, shared);
}

TEST(RandomStream, StreamsOfOneSeedAndSeedsOfOneStreamAreUnrelated) {
  std::set<std::uint64_t> firsts;
  double matching_bits = 0.0;
  for (std::uint64_t index = 0; index < 2000; ++index) {
    RandomStream stream = random_stream(11, index);
    RandomStream neighbour = random_stream(11, index + 1);
    RandomStream other_seed = random_stream(12, index);
    const std::uint64_t first = next_bits(stream);
    firsts.insert(first);
    firsts.insert(next_bits(other_seed));
    matching_bits += 64 - std::popcount(first ^ next_bits(neighbour));
  }
  EXPECT_EQ(firsts.size(), 4000u);
  // Neighbouring streams agree on half their bits, as independent ones do:
  // 32 per draw, standard error 4 / sqrt(2000).
  EXPECT_NEAR(matching_bits / 2000.0, 32.0, 0.5);
}

TEST(RandomStream, UnitDrawsStayInTheUnitIntervalWithMeanOneHalf) {
  RandomStream stream = random_stream(3, 0);
  double sum = 0.0;
  for (int draw = 0; draw < 100000; ++draw) {
    const double value = draw_unit(stream);
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    sum += value;
  }
  // Standard error sqrt(1/12 / 100000) = 0.0009.
  EXPECT_NEAR(sum / 100000.0, 0.5, 0.004);
}

}  // namespace
}  // namespace zoltea
