#include "stats/superior_ability.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/parallel_work.h"
#include "stats/portable_math.h"

namespace zoltea {

namespace {

// The weights of the autocovariances in omega^2 below which a term is left
// out: |gamma_i| <= gamma_0, so all of them together move omega^2 by less
// than n * 2^-60 of gamma_0.
constexpr double LEAST_WEIGHT = 0x1.0p-60;

// One side of a difference: a row's net (return - stake) on the days it is
// not 0, and its mean daily stake.
struct NetDays {
  std::vector<std::uint32_t> days;
  DayColumn net;
  double mean_stake = 0.0;
};

NetDays net_days(DayRow row) {
  NetDays side;
  std::vector<long long> net;
  double stake = 0.0;
  for (std::size_t day = 0; day < row.size(); ++day) {
    stake += static_cast<double>(row[day].stake);
    const long long day_net = row[day].paid - row[day].stake;
    if (day_net == 0) continue;
    side.days.push_back(static_cast<std::uint32_t>(day));
    net.push_back(day_net);
  }
  side.net = day_column(net);
  side.mean_stake = stake / static_cast<double>(row.size());
  return side;
}

// r(., t) of a row by day.
std::vector<double> performance(DayRow row, double mean_stake) {
  std::vector<double> r(row.size());
  for (std::size_t day = 0; day < row.size(); ++day) {
    r[day] = static_cast<double>(row[day].paid - row[day].stake) / mean_stake;
  }
  return r;
}

// kappa(n, i) = ((n - i) / n) (1 - q)^i + (i / n) (1 - q)^(n - i), q = 1/L:
// the weight of the i-th autocovariance in the stationary bootstrap's
// variance of the mean (Politis and Romano 1994, Lemma 1; Hansen 2005, eq.
// for omega-hat). All 0 for the iid bootstrap (q = 1).
std::vector<double> lag_weights(std::size_t n, double mean_block_length) {
  std::vector<double> kappa(n, 0.0);
  if (mean_block_length <= IID_BLOCK_LENGTH) return kappa;
  std::vector<double> power(n);  // (1 - q)^i
  power[0] = 1.0;
  const double keep = 1.0 - 1.0 / mean_block_length;
  for (std::size_t i = 1; i < n; ++i) power[i] = power[i - 1] * keep;
  const auto days = static_cast<double>(n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto lag = static_cast<double>(i);
    kappa[i] = (days - lag) / days * power[i] + lag / days * power[n - i];
  }
  return kappa;
}

// A setting as the test compares it with the own setting.
struct Compared {
  bool kept = false;  // it has stake, and its differences vary
  NetDays side;
  double mean = 0.0;    // mean(d_k)
  double omega = 0.0;   // omega_k
  double centre = 0.0;  // g_c(mean(d_k)), what the bootstrap's means are
                        // taken about
};

}  // namespace

// The steps of Hansen (2005), section 2 and the bootstrap of section 2.3:
//  1. d(k,t) = r(k,t) - r(own,t) and its mean over the n days, mean(d_k).
//  2. omega_k^2, the variance of sqrt(n) mean(d_k) as the bootstrap has it:
//     gamma_0 + 2 sum_{i=1}^{n-1} kappa(n,i) gamma_i, gamma_i the sample
//     autocovariances of d_k (divided by n); gamma_0 alone for the iid
//     bootstrap.
//  3. T = max(0, max_k sqrt(n) mean(d_k) / omega_k).
//  4. The consistent recentring: a setting whose mean is far below 0,
//     sqrt(n) mean(d_k) / omega_k < -sqrt(2 log log n), keeps its mean
//     under the null (it cannot be the best); the others are taken about 0:
//     g_c(x) = x when x >= -omega_k sqrt(2 log log n / n), else 0.
//  5. For resample b (the same days for every setting),
//     Z*(k,b) = mean*(d_k, b) - g_c(mean(d_k)), and
//     T*(b) = max(0, max_k sqrt(n) Z*(k,b) / omega_k).
//  6. p = #{b : T*(b) > T} / B.
// mean*(d_k, b) is (A_k / s_k - A_own / s_own) / n with A the sum of a
// row's net over the days drawn and s its mean daily stake, the sums as
// day_resampling.h has them.
namespace {

// The settings as the tests compare them with the own setting (steps 1, 2
// and 4 below), and the own setting's side.
struct Comparison {
  NetDays own_side;
  std::vector<Compared> settings;
};

Comparison compare_settings(std::span<const DayRow> settings, DayRow own,
                            const SpaOptions& options) {
  const std::size_t n = own.size();
  const auto days = static_cast<double>(n);
  const double root_n = std::sqrt(days);
  const double log_n = portable_log(days);
  const double threshold =
      log_n > 1.0 ? std::sqrt(2.0 * portable_log(log_n)) : 0.0;
  const std::vector<double> kappa = lag_weights(n, options.mean_block_length);
  std::vector<std::size_t> lags;
  for (std::size_t i = 1; i < n; ++i)
    if (kappa[i] >= LEAST_WEIGHT) lags.push_back(i);

  Comparison comparison;
  comparison.own_side = net_days(own);
  const std::vector<double> own_r =
      performance(own, comparison.own_side.mean_stake);
  comparison.settings.resize(settings.size());
  const auto compare = [&](std::size_t k, int) {
    Compared& setting = comparison.settings[k];
    setting.side = net_days(settings[k]);
    if (setting.side.mean_stake <= 0.0) return;
    std::vector<double> d = performance(settings[k], setting.side.mean_stake);
    double sum = 0.0;
    for (std::size_t t = 0; t < n; ++t) {
      d[t] -= own_r[t];
      sum += d[t];
    }
    setting.mean = sum / days;
    for (double& value : d) value -= setting.mean;
    double variance = 0.0;
    for (double value : d) variance += value * value;
    for (std::size_t lag : lags) {
      double gamma = 0.0;
      for (std::size_t t = 0; t + lag < n; ++t) gamma += d[t] * d[t + lag];
      variance += 2.0 * kappa[lag] * gamma;
    }
    variance /= days;
    if (!(variance > 0.0)) return;
    setting.omega = std::sqrt(variance);
    const bool far_below = root_n * setting.mean / setting.omega < -threshold;
    setting.centre = far_below ? 0.0 : setting.mean;
    setting.kept = true;
  };
  share_work(settings.size(), options.threads, options.stop, compare);
  return comparison;
}

// Scratch of a thread's resamples.
struct Scratch {
  std::vector<std::uint32_t> drawn;
  std::vector<float> counts;
};

void sums_of(const NetDays& side, const float* counts,
             double (&sums)[1][SUMMED_LANES]) {
  const float* const units[1] = {side.net.units.data()};
  const double unit[1] = {side.net.unit};
  sum_lanes<1>(side.days.data(), side.days.size(), units, unit, counts, sums);
}

}  // namespace

SpaResult test_superior_ability(std::span<const DayRow> settings, DayRow own,
                                const SpaOptions& options) {
  const std::size_t n = own.size();
  const auto days = static_cast<double>(n);
  const double root_n = std::sqrt(days);
  const Comparison comparison = compare_settings(settings, own, options);
  const NetDays& own_side = comparison.own_side;
  const std::vector<Compared>& compared = comparison.settings;

  SpaResult result;
  if (stop_asked(options.stop)) return result;
  std::vector<const Compared*> rows;
  for (std::size_t k = 0; k < settings.size(); ++k) {
    if (!compared[k].kept) continue;
    rows.push_back(&compared[k]);
    result.statistic = std::max(result.statistic,
                                root_n * compared[k].mean / compared[k].omega);
  }
  result.compared = static_cast<long long>(rows.size());

  // Steps 5 and 6, a block of resamples at a time.
  const auto resamples = static_cast<std::size_t>(options.resamples);
  std::vector<double> best(resamples, 0.0);  // T*(b)
  std::vector<Scratch> scratch(
      static_cast<std::size_t>(thread_count(options.threads)));
  const std::size_t blocks = (resamples + RESAMPLE_LANES - 1) / RESAMPLE_LANES;
  const auto resample_block = [&](std::size_t block, int worker) {
    Scratch& own_scratch = scratch[static_cast<std::size_t>(worker)];
    const std::size_t first = block * RESAMPLE_LANES;
    const auto lanes = static_cast<int>(
        std::min<std::size_t>(RESAMPLE_LANES, resamples - first));
    count_resample_days(
        options.seed, first, lanes, static_cast<std::uint32_t>(n),
        options.mean_block_length, own_scratch.drawn, own_scratch.counts);
    for (int group = 0; group < lanes; group += SUMMED_LANES) {
      const float* counts = own_scratch.counts.data() + group;
      double own_sums[1][SUMMED_LANES];
      sums_of(own_side, counts, own_sums);
      double own_mean[SUMMED_LANES];
      for (int lane = 0; lane < SUMMED_LANES; ++lane)
        own_mean[lane] = own_sums[0][lane] / own_side.mean_stake;
      double most[SUMMED_LANES] = {};
      for (const Compared* setting : rows) {
        double sums[1][SUMMED_LANES];
        sums_of(setting->side, counts, sums);
        for (int lane = 0; lane < SUMMED_LANES; ++lane) {
          const double mean =
              (sums[0][lane] / setting->side.mean_stake - own_mean[lane]) /
              days;
          most[lane] = std::max(
              most[lane], root_n * (mean - setting->centre) / setting->omega);
        }
      }
      for (int lane = 0; lane < SUMMED_LANES && group + lane < lanes; ++lane)
        best[first + static_cast<std::size_t>(group + lane)] = most[lane];
    }
  };
  share_work(blocks, options.threads, options.stop, resample_block);
  if (stop_asked(options.stop)) return result;

  long long above = 0;
  for (double value : best) above += value > result.statistic ? 1 : 0;
  result.p_value = static_cast<double>(above) / static_cast<double>(resamples);
  return result;
}

// Romano and Wolf (2005), the studentized step-down with the adjusted
// p-values of Romano and Wolf (2016), on the same bootstrap of days as the
// SPA test above, two-sided:
//  1. t_k = sqrt(n) mean(d_k) / omega_k for every setting compared, ordered
//     by |t| from the largest: k_1, k_2, ...
//  2. For resample b, T*(k,b) = sqrt(n) (mean*(d_k, b) - mean(d_k)) /
//     omega_k: every setting taken about its own mean, the null of each.
//  3. The j-th setting's p is the share of resamples whose largest |T*|
//     over the settings from the j-th on (those not yet rejected when it is
//     reached) is at least |t_(j)|, made no smaller than the one before it:
//     p_(j) = max(p_(j-1), #{b : max_{l >= j} |T*(k_l, b)| >= |t_(j)|} / B).
// Rejecting every setting whose p is at most alpha holds the chance of any
// false rejection to alpha (asymptotically), whatever the settings' joint
// spread.
std::vector<std::optional<double>> step_down_p_values(
    std::span<const DayRow> settings, DayRow own, const SpaOptions& options) {
  const std::size_t n = own.size();
  const auto days = static_cast<double>(n);
  const double root_n = std::sqrt(days);
  const Comparison comparison = compare_settings(settings, own, options);
  std::vector<std::optional<double>> adjusted(settings.size());
  if (stop_asked(options.stop)) return adjusted;
  // The settings compared, by |t| from the largest; ties in the grid's
  // order.
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < settings.size(); ++k)
    if (comparison.settings[k].kept) order.push_back(k);
  const auto size_of = [&](std::size_t k) {
    const Compared& setting = comparison.settings[k];
    return std::abs(root_n * setting.mean / setting.omega);
  };
  std::stable_sort(
      order.begin(), order.end(),
      [&](std::size_t a, std::size_t b) { return size_of(a) > size_of(b); });
  if (order.empty()) return adjusted;

  const auto resamples = static_cast<std::size_t>(options.resamples);
  const std::size_t blocks = (resamples + RESAMPLE_LANES - 1) / RESAMPLE_LANES;
  // Each block's counts of step 3, by place in `order`: added up in block
  // order after, so that the answer is the same at any number of threads.
  std::vector<std::vector<long long>> reached(blocks);
  std::vector<Scratch> scratch(
      static_cast<std::size_t>(thread_count(options.threads)));
  const auto resample_block = [&](std::size_t block, int worker) {
    Scratch& own_scratch = scratch[static_cast<std::size_t>(worker)];
    std::vector<long long>& counted = reached[block];
    counted.assign(order.size(), 0);
    const std::size_t first = block * RESAMPLE_LANES;
    const auto lanes = static_cast<int>(
        std::min<std::size_t>(RESAMPLE_LANES, resamples - first));
    count_resample_days(
        options.seed, first, lanes, static_cast<std::uint32_t>(n),
        options.mean_block_length, own_scratch.drawn, own_scratch.counts);
    for (int group = 0; group < lanes; group += SUMMED_LANES) {
      const float* counts = own_scratch.counts.data() + group;
      const int used = std::min(SUMMED_LANES, lanes - group);
      double own_sums[1][SUMMED_LANES];
      sums_of(comparison.own_side, counts, own_sums);
      double own_mean[SUMMED_LANES];
      for (int lane = 0; lane < SUMMED_LANES; ++lane)
        own_mean[lane] = own_sums[0][lane] / comparison.own_side.mean_stake;
      // From the smallest |t| up, the largest |T*| so far is that over the
      // settings from the j-th on.
      double most[SUMMED_LANES] = {};
      for (std::size_t j = order.size(); j-- > 0;) {
        const Compared& setting = comparison.settings[order[j]];
        double sums[1][SUMMED_LANES];
        sums_of(setting.side, counts, sums);
        const double observed = size_of(order[j]);
        for (int lane = 0; lane < used; ++lane) {
          const double mean =
              (sums[0][lane] / setting.side.mean_stake - own_mean[lane]) / days;
          most[lane] = std::max(
              most[lane],
              std::abs(root_n * (mean - setting.mean) / setting.omega));
          counted[j] += most[lane] >= observed ? 1 : 0;
        }
      }
    }
  };
  share_work(blocks, options.threads, options.stop, resample_block);
  if (stop_asked(options.stop)) return adjusted;

  double floor = 0.0;
  for (std::size_t j = 0; j < order.size(); ++j) {
    long long count = 0;
    for (const std::vector<long long>& counted : reached) count += counted[j];
    floor = std::max(
        floor, static_cast<double>(count) / static_cast<double>(resamples));
    adjusted[order[j]] = floor;
  }
  return adjusted;
}

}  // namespace zoltea
