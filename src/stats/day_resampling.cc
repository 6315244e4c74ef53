/*
 * Draws resamples of days from seeded streams, tallies them per day and puts a column of yen into
 * whole units. count_resample_days gives each lane its own stream number through
 * draw_resample_days, overwriting the caller's days buffer each time. day_column is independent of
 * the draws and prepares the values that the counts later multiply.
 */
#include "stats/day_resampling.h"

#include <cstdlib>
#include <numeric>

#include "stats/random_stream.h"

namespace zoltea {

void draw_resample_days(std::uint64_t seed, std::uint64_t resample,
                        std::uint32_t day_count, double mean_block_length,
                        std::vector<std::uint32_t>& days) {
  RandomStream stream = random_stream(seed, resample);
  days.resize(day_count);
  const bool blocks = mean_block_length > IID_BLOCK_LENGTH;
  if (!blocks) {
    draw_many_below(stream, day_count, days);
    return;
  }
  const double new_block = 1.0 / mean_block_length;
  std::uint32_t day = draw_below(stream, day_count);
  days[0] = day;
  for (std::uint32_t at = 1; at < day_count; ++at) {
    // The second draw happens only when a block starts, so changing the order of draws gives other
    // days for the same seed.
    if (draw_unit(stream) < new_block) {
      day = draw_below(stream, day_count);
    } else {
      day = day + 1 == day_count ? 0 : day + 1;
    }
    days[at] = day;
  }
}

void count_resample_days(std::uint64_t seed, std::uint64_t first, int lanes,
                         std::uint32_t day_count, double mean_block_length,
                         std::vector<std::uint32_t>& days,
                         std::vector<float>& counts) {
  // Clears the previous call's counts and leaves unused lanes at zero.
  counts.assign(static_cast<std::size_t>(day_count) * RESAMPLE_LANES, 0.0f);
  for (int lane = 0; lane < lanes; ++lane) {
    draw_resample_days(seed, first + static_cast<std::uint64_t>(lane),
                       day_count, mean_block_length, days);
    for (std::uint32_t day : days)
      counts[static_cast<std::size_t>(day) * RESAMPLE_LANES +
             static_cast<std::size_t>(lane)] += 1.0f;
  }
}

DayColumn day_column(std::span<const long long> values) {
  long long divisor = 0;
  for (long long value : values) divisor = std::gcd(divisor, value);
  DayColumn column;
  // An empty or all-zero column keeps unit 1, so the division below stays defined; 300 and 500
  // give units 3 and 5.
  if (divisor != 0) column.unit = static_cast<double>(std::llabs(divisor));
  column.units.reserve(values.size());
  for (long long value : values) {
    column.units.push_back(
        static_cast<float>(static_cast<double>(value) / column.unit));
  }
  return column;
}

}  // namespace zoltea
