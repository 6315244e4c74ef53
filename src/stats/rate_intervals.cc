#include "stats/rate_intervals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "stats/day_resampling.h"
#include "stats/normal.h"
#include "stats/parallel_work.h"

namespace zoltea {

namespace {

constexpr double NO_RATE = std::numeric_limits<double>::quiet_NaN();

// A row's days with money, for the sums over resamples (the days without
// add nothing to them): their stake and their return.
struct MoneyDays {
  std::vector<std::uint32_t> days;
  DayColumn stake;
  DayColumn paid;
};

MoneyDays money_days(DayRow row) {
  MoneyDays money;
  std::vector<long long> stake, paid;
  for (std::size_t day = 0; day < row.size(); ++day) {
    if (row[day].stake == 0 && row[day].paid == 0) continue;
    money.days.push_back(static_cast<std::uint32_t>(day));
    stake.push_back(row[day].stake);
    paid.push_back(row[day].paid);
  }
  money.stake = day_column(stake);
  money.paid = day_column(paid);
  return money;
}

struct Totals {
  double stake = 0.0;
  double paid = 0.0;
  long long days_with_stake = 0;
};

Totals totals_of(DayRow row) {
  Totals totals;
  for (const DayMoney& day : row) {
    totals.stake += static_cast<double>(day.stake);
    totals.paid += static_cast<double>(day.paid);
    if (day.stake != 0) ++totals.days_with_stake;
  }
  return totals;
}

// The rate of each row in each resample, NO_RATE where the resample drew
// no stake of the row: row r's from rates[r * stride], the stride padded to
// whole blocks of resamples (the padding's rates are never read).
struct ResampledRates {
  std::unique_ptr<double[]> rates;
  std::size_t stride = 0;

  const double* row(std::size_t at) const { return rates.get() + at * stride; }
};

ResampledRates resampled_rates(std::span<const DayRow> rows,
                               const std::vector<MoneyDays>& money,
                               const ResampleOptions& options) {
  const auto day_count = static_cast<std::uint32_t>(rows[0].size());
  const auto resamples = static_cast<std::size_t>(options.resamples);
  const std::size_t blocks = (resamples + RESAMPLE_LANES - 1) / RESAMPLE_LANES;
  ResampledRates out;
  out.stride = blocks * RESAMPLE_LANES;
  // Every rate is written below.
  out.rates =
      std::make_unique_for_overwrite<double[]>(rows.size() * out.stride);
  struct Scratch {
    std::vector<std::uint32_t> days;
    std::vector<float> counts;
  };
  std::vector<Scratch> scratch(
      static_cast<std::size_t>(thread_count(options.threads)));
  const auto resample_block = [&](std::size_t block, int worker) {
    Scratch& own = scratch[static_cast<std::size_t>(worker)];
    const std::size_t first = block * RESAMPLE_LANES;
    const auto lanes = static_cast<int>(
        std::min<std::size_t>(RESAMPLE_LANES, resamples - first));
    count_resample_days(options.seed, first, lanes, day_count, IID_BLOCK_LENGTH,
                        own.days, own.counts);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const MoneyDays& days = money[row];
      const float* const units[2] = {days.stake.units.data(),
                                     days.paid.units.data()};
      const double unit[2] = {days.stake.unit, days.paid.unit};
      double* rates = out.rates.get() + row * out.stride + first;
      for (int group = 0; group < RESAMPLE_LANES; group += SUMMED_LANES) {
        double sums[2][SUMMED_LANES];
        sum_lanes<2>(days.days.data(), days.days.size(), units, unit,
                     own.counts.data() + group, sums);
        // Divided before the choice, so that the lanes go as vectors.
        for (int lane = 0; lane < SUMMED_LANES; ++lane) {
          const double rate = sums[1][lane] / sums[0][lane];
          rates[group + lane] = sums[0][lane] > 0.0 ? rate : NO_RATE;
        }
      }
    }
  };
  share_work(blocks, options.threads, options.stop, resample_block);
  return out;
}

// The jackknife's acceleration of BCa (Efron 1987, "Better bootstrap
// confidence intervals", JASA 82): with theta_(i) the estimate without day
// i and u_i = mean(theta_(.)) - theta_(i),
//   a = sum(u_i^3) / (6 * (sum(u_i^2))^(3/2)),
// 0 when every theta_(i) is the same. `leave_one_out` holds theta_(i) of the
// days with money, in day order; the `others` days without leave the
// estimate as it is, `estimate`, and are added after them.
double acceleration(const std::vector<double>& leave_one_out, double others,
                    double estimate) {
  double sum = others * estimate;
  for (double value : leave_one_out) sum += value;
  const double mean =
      sum / (static_cast<double>(leave_one_out.size()) + others);
  double squares = 0.0, cubes = 0.0;
  for (double value : leave_one_out) {
    const double u = mean - value;
    squares += u * u;
    cubes += u * u * u;
  }
  const double u = mean - estimate;
  squares += others * u * u;
  cubes += others * u * u * u;
  if (squares == 0.0) return 0.0;
  return cubes / (6.0 * squares * std::sqrt(squares));
}

// Every SAMPLE_STRIDE-th value, sorted, gives a cut that a few more than
// `kept` values fall within as a rule; SAMPLE_MARGIN samples past the one
// the rank points at make it a rare miss, after which all values are
// searched.
constexpr std::size_t SAMPLE_STRIDE = 16;
constexpr std::size_t SAMPLE_MARGIN = 8;

// The `kept`-th value of `values` in the order `before` (1-based): the
// values up to a cut read off a sample, then the rank among those alone, so
// that a rank near an end (the interval's, as a rule) costs about one pass
// with no branch to mispredict.
template <typename Before>
double kth_value(const std::vector<double>& values, std::size_t kept,
                 Before before, std::vector<double>& scratch) {
  const std::size_t count = values.size();
  scratch.clear();
  for (std::size_t at = 0; at < count; at += SAMPLE_STRIDE)
    scratch.push_back(values[at]);
  const std::size_t cut_at =
      std::min(scratch.size() - 1, kept / SAMPLE_STRIDE + SAMPLE_MARGIN);
  std::nth_element(scratch.begin(), scratch.begin() + static_cast<long>(cut_at),
                   scratch.end(), before);
  const double cut = scratch[cut_at];
  scratch.resize(count);
  std::size_t within = 0;
  for (double value : values) {
    scratch[within] = value;
    within += before(cut, value) ? 0 : 1;
  }
  if (within < kept) {
    scratch = values;
    within = count;
  }
  const auto rank = scratch.begin() + static_cast<long>(kept - 1);
  std::nth_element(scratch.begin(), rank,
                   scratch.begin() + static_cast<long>(within), before);
  return *rank;
}

// The value of rank `rank` (1-based, ascending) among `values`, counted
// from the end it is nearer.
double ranked(const std::vector<double>& values, std::size_t rank,
              std::vector<double>& scratch) {
  const std::size_t count = values.size();
  if (rank > count / 2)
    return kth_value(values, count + 1 - rank, std::greater<double>(), scratch);
  return kth_value(values, rank, std::less<double>(), scratch);
}

// The rank of the resample that stands at share `share` of the way up
// `count` of them, as the percentile method reads it: the ceiling of share
// * count for the low end, and the same distance from the top for the high
// end, so that the two ends are alike.
std::size_t low_rank(double share, std::size_t count) {
  const double rank = std::ceil(share * static_cast<double>(count));
  return static_cast<std::size_t>(
      std::clamp(rank, 1.0, static_cast<double>(count)));
}
// `upper_tail`: the share of resamples above the end.
std::size_t high_rank(double upper_tail, std::size_t count) {
  return count + 1 - low_rank(upper_tail, count);
}

// The interval from the resamples' rates (`values`, each defined), the
// estimate on the days as they were, and the jackknife's values.
//
// Percentile: the resamples at ranks ceil(0.025 B) and B + 1 - ceil(0.025 B)
// of the B that have a rate.
//
// BCa (Efron 1987; Efron and Tibshirani 1993, "An Introduction to the
// Bootstrap", ch. 14.3): the same reading at shares moved by the bias
// correction z0 = Phi^-1(share of resamples below the estimate, ties
// counting half) and the acceleration a:
//   share(z) = Phi(z0 + (z0 + z) / (1 - a (z0 + z)))
// for z the normal quantiles of 0.025 and 0.975. A share of resamples below
// the estimate of 0 or 1 is taken as 1/(2B) or 1 - 1/(2B), so that z0
// stays finite; where 1 - a (z0 + z) is not positive, the correction has
// no meaning and the end is the outermost resample on its side.
RateInterval interval_of(std::vector<double>& values, double estimate,
                         const std::vector<double>& leave_one_out,
                         double others, IntervalMethod method) {
  const std::size_t count = values.size();
  if (count == 0) return {};
  double low_share = INTERVAL_TAIL, high_tail = INTERVAL_TAIL;
  if (method == IntervalMethod::bca) {
    std::size_t less = 0, equal = 0;
    for (double value : values) {
      less += value < estimate ? 1 : 0;
      equal += value == estimate ? 1 : 0;
    }
    const double below =
        static_cast<double>(less) + 0.5 * static_cast<double>(equal);
    const double half = 0.5 / static_cast<double>(count);
    const double z0 = normal_quantile(
        std::clamp(below / static_cast<double>(count), half, 1.0 - half));
    const double a = acceleration(leave_one_out, others, estimate);
    const auto moved = [&](double share, double outermost) {
      const double z = z0 + normal_quantile(share);
      const double scale = 1.0 - a * z;
      return scale > 0.0 ? normal_cdf(z0 + z / scale) : outermost;
    };
    low_share = moved(INTERVAL_TAIL, 0.0);
    high_tail = 1.0 - moved(1.0 - INTERVAL_TAIL, 1.0);
  }
  RateInterval interval;
  interval.defined = true;
  const std::size_t low = low_rank(low_share, count);
  const std::size_t high = std::max(low, high_rank(high_tail, count));
  std::vector<double> scratch;
  interval.low = ranked(values, low, scratch);
  interval.high = ranked(values, high, scratch);
  return interval;
}

// The defined rates of one row (or difference) over the resamples.
void defined_values(const double* rates, std::size_t resamples,
                    std::vector<double>& values) {
  values.resize(resamples);
  std::size_t kept = 0;
  for (std::size_t at = 0; at < resamples; ++at) {
    values[kept] = rates[at];
    kept += std::isnan(rates[at]) ? 0 : 1;
  }
  values.resize(kept);
}

}  // namespace

std::vector<RateInterval> rate_intervals(std::span<const DayRow> rows,
                                         const ResampleOptions& options,
                                         IntervalMethod method) {
  std::vector<MoneyDays> money(rows.size());
  share_work(rows.size(), options.threads,
             [&](std::size_t row, int) { money[row] = money_days(rows[row]); });
  const auto rates = resampled_rates(rows, money, options);
  const auto resamples = static_cast<std::size_t>(options.resamples);
  std::vector<RateInterval> intervals(rows.size());
  // The rates not drawn were not even written.
  if (stop_asked(options.stop)) return intervals;
  std::vector<std::vector<double>> values(
      static_cast<std::size_t>(thread_count(options.threads)));
  const auto row_interval = [&](std::size_t row, int worker) {
    const Totals totals = totals_of(rows[row]);
    if (totals.days_with_stake < 2) return;
    std::vector<double> leave_one_out;
    leave_one_out.reserve(money[row].days.size());
    for (std::uint32_t day : money[row].days) {
      const DayMoney& out = rows[row][day];
      leave_one_out.push_back((totals.paid - static_cast<double>(out.paid)) /
                              (totals.stake - static_cast<double>(out.stake)));
    }
    std::vector<double>& own = values[static_cast<std::size_t>(worker)];
    defined_values(rates.row(row), resamples, own);
    const double others =
        static_cast<double>(rows[row].size() - money[row].days.size());
    intervals[row] = interval_of(own, totals.paid / totals.stake, leave_one_out,
                                 others, method);
  };
  share_work(rows.size(), options.threads, options.stop, row_interval);
  return intervals;
}

std::vector<RateInterval> difference_intervals(std::span<const DayRow> first,
                                               std::span<const DayRow> second,
                                               const ResampleOptions& options,
                                               IntervalMethod method) {
  std::vector<DayRow> rows(first.begin(), first.end());
  rows.insert(rows.end(), second.begin(), second.end());
  std::vector<MoneyDays> money(rows.size());
  share_work(rows.size(), options.threads,
             [&](std::size_t row, int) { money[row] = money_days(rows[row]); });
  const auto rates = resampled_rates(rows, money, options);
  const auto resamples = static_cast<std::size_t>(options.resamples);
  const std::size_t pairs = first.size();
  std::vector<RateInterval> intervals(pairs);
  // The rates not drawn were not even written.
  if (stop_asked(options.stop)) return intervals;
  std::vector<std::vector<double>> values(
      static_cast<std::size_t>(thread_count(options.threads)));
  const auto pair_interval = [&](std::size_t pair, int worker) {
    const Totals a = totals_of(first[pair]);
    const Totals b = totals_of(second[pair]);
    if (a.days_with_stake < 2 || b.days_with_stake < 2) return;
    std::vector<double> leave_one_out;
    leave_one_out.reserve(first[pair].size());
    for (std::size_t day = 0; day < first[pair].size(); ++day) {
      const DayMoney& in_a = first[pair][day];
      const DayMoney& in_b = second[pair][day];
      leave_one_out.push_back((a.paid - static_cast<double>(in_a.paid)) /
                                  (a.stake - static_cast<double>(in_a.stake)) -
                              (b.paid - static_cast<double>(in_b.paid)) /
                                  (b.stake - static_cast<double>(in_b.stake)));
    }
    std::vector<double> difference(resamples);
    const double* rate_a = rates.row(pair);
    const double* rate_b = rates.row(pairs + pair);
    for (std::size_t at = 0; at < resamples; ++at)
      difference[at] = rate_a[at] - rate_b[at];
    std::vector<double>& own = values[static_cast<std::size_t>(worker)];
    defined_values(difference.data(), resamples, own);
    intervals[pair] = interval_of(own, a.paid / a.stake - b.paid / b.stake,
                                  leave_one_out, 0.0, method);
  };
  share_work(pairs, options.threads, options.stop, pair_interval);
  return intervals;
}

}  // namespace zoltea
