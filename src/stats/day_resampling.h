// Resamples of race days, the bootstrap's draws, and the sums of a row's
// days over them. The days of resample b come from random stream b of the
// seed alone. A day is drawn whole, its stake and return together, and for
// the rows side by side the same days are drawn.
//
// For the sums that every statistic here reads, a resample is the count of
// how often it drew each day. The counts of RESAMPLE_LANES resamples stand
// side by side per day, so that adding a row's days over a block of
// resamples is a run of multiply-adds over adjacent lanes, in vector
// registers. A row's yen are counted in units of their greatest common
// divisor (100 yen of stake, 10 yen of return, as a rule), as floats, and
// the lanes are summed as floats over runs of days, then as doubles: every
// product and sum is a whole number of units, exact while a run's sums stay
// below 2^24 units (1.6 billion yen of 100-yen stakes), and each is added in
// day order, so the same days give the same bits everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace zoltea {

// The resamples a statistic draws unless told otherwise.
inline constexpr int DEFAULT_RESAMPLES = 2000;

// Mean block length 1: each day drawn on its own (Efron's bootstrap).
inline constexpr double IID_BLOCK_LENGTH = 1.0;

// The day_count days of one resample, in the order drawn. With a mean block
// length L above 1, the stationary bootstrap (Politis and Romano 1994, "The
// stationary bootstrap", JASA 89): the first day at random; each next one
// with probability 1/L a new day at random, else the day after the last one
// (the last day followed by the first), so that runs of days of mean length
// L keep what neighbouring days share.
// REQUIRES: day_count > 0, mean_block_length >= 1.
void draw_resample_days(std::uint64_t seed, std::uint64_t resample,
                        std::uint32_t day_count, double mean_block_length,
                        std::vector<std::uint32_t>& days);

inline constexpr int RESAMPLE_LANES = 32;

// The counts of resamples first .. first + lanes - 1 of `seed`:
// counts[day * RESAMPLE_LANES + lane] is how often resample first + lane
// drew `day`. Lanes from `lanes` on are 0.
// REQUIRES: lanes <= RESAMPLE_LANES.
void count_resample_days(std::uint64_t seed, std::uint64_t first, int lanes,
                         std::uint32_t day_count, double mean_block_length,
                         std::vector<std::uint32_t>& days,
                         std::vector<float>& counts);

// One column of a row's yen on some of its days (as the sums read it): the
// values in units of their greatest common divisor.
struct DayColumn {
  std::vector<float> units;
  double unit = 1.0;  // yen
};

// values[i] is the yen of the column's i-th day.
DayColumn day_column(std::span<const long long> values);

// Lanes summed at once: their sums stay in registers.
inline constexpr int SUMMED_LANES = 16;

// Four lanes in one register (SSE2 on x86-64, NEON on AArch64): the
// compilers' own vectors, since their vectorizers leave a sum over days into
// lanes as scalars.
using FourLanes = float __attribute__((vector_size(4 * sizeof(float))));
inline constexpr int LANE_VECTORS = SUMMED_LANES / 4;

// Days summed as floats before their sums go into the doubles.
inline constexpr std::size_t FLOAT_RUN = 64;

// For each of COLUMNS columns over the same days (`days`, `count` of
// them, ascending), the sum over the days of value times count, for the
// SUMMED_LANES lanes from `counts` (the first of them), in yen.
template <int COLUMNS>
void sum_lanes(const std::uint32_t* days, std::size_t count,
               const float* const (&units)[COLUMNS],
               const double (&unit)[COLUMNS], const float* counts,
               double (&sums)[COLUMNS][SUMMED_LANES]) {
  double whole[COLUMNS][SUMMED_LANES] = {};
  for (std::size_t run = 0; run < count; run += FLOAT_RUN) {
    const std::size_t end = run + FLOAT_RUN < count ? run + FLOAT_RUN : count;
    FourLanes part[COLUMNS][LANE_VECTORS] = {};
    for (std::size_t at = run; at < end; ++at) {
      const float* day_counts =
          counts + static_cast<std::size_t>(days[at]) * RESAMPLE_LANES;
      FourLanes times[COLUMNS];
      for (int column = 0; column < COLUMNS; ++column) {
        const float value = units[column][at];
        times[column] = FourLanes{value, value, value, value};
      }
      for (int vector = 0; vector < LANE_VECTORS; ++vector) {
        FourLanes drawn;
        std::memcpy(&drawn, day_counts + 4 * vector, sizeof drawn);
        for (int column = 0; column < COLUMNS; ++column)
          part[column][vector] += drawn * times[column];
      }
    }
    for (int column = 0; column < COLUMNS; ++column) {
      float lanes[SUMMED_LANES];
      std::memcpy(lanes, part[column], sizeof lanes);
      for (int lane = 0; lane < SUMMED_LANES; ++lane)
        whole[column][lane] += static_cast<double>(lanes[lane]);
    }
  }
  for (int column = 0; column < COLUMNS; ++column) {
    for (int lane = 0; lane < SUMMED_LANES; ++lane)
      sums[column][lane] = whole[column][lane] * unit[column];
  }
}

}  // namespace zoltea
