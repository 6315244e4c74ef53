/*
 * Keeps the race-day rows of eligible settings while the grid is swept, then turns them into luck
 * facts once the choices are made. Settings must be offered in grid order, since a row and its
 * lines are matched by position alone. The out-of-sample interval comes first and needs no kept
 * rows; the SPA test with its step-down and then PBO read them. Each of the three results carries
 * its own LuckSkip, so one can be missing while another stands.
 */
#include "sweep/luck.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "platform/interrupt.h"
#include "stats/overfitting.h"
#include "stats/rate_intervals.h"
#include "stats/superior_ability.h"
#include "sweep/sweep_figures.h"

namespace zoltea {

// Divides the limit instead of multiplying rows by days, so a huge row count cannot overflow; zero
// days is answered first, as it would divide by zero. At 16 bytes a day, 1,000 days make a row of
// 16,000 bytes.
bool rows_fit(std::size_t rows, std::size_t days) {
  return days == 0 || rows <= MOST_ROW_BYTES / (days * sizeof(DayMoney));
}

// Once keeping_ is false this returns at once, so a grid that outgrew the limit never starts
// collecting again from a later setting.
void ConsideredRows::offer(SettingResult& result, long long min_bets) {
  if (!keeping_ || !choice_rate(result.figures.together, min_bets)) return;
  if (!rows_fit(rows_.size() + 1, days_)) {
    keeping_ = false;
    over_memory_ = true;
    rows_ = {};
    lines_ = {};
    return;
  }
  // The row is moved out, so the caller must not read result.days afterwards.
  rows_.push_back(std::move(result.days));
  lines_.push_back(result.lines);
}

namespace {

// The test's resampling stops at an interrupt, whose run drops what it gave.
bool interrupted() { return interrupt_signal() != 0; }

// The paired interval out of sample: the chosen settings' money by race day
// against the own setting's, over the days of the races tried.
void difference_out_of_sample(const SweepRaces& races,
                              const SweepOptions& options,
                              const SweepChoice& choice,
                              const WalkForward& walk, SweepLuckFacts& luck) {
  // The chosen lines of each race tried (null: none chosen for it), and
  // whether it is tried at all.
  std::vector<std::optional<ScreeningLines>> chosen(races.races.size());
  // Kept apart from chosen because a race can be tried with no setting chosen for it; the own
  // setting still stakes there.
  std::vector<bool> tried(races.races.size(), false);
  bool any_chosen = false;
  for (std::size_t at = 0; at < races.races.size(); ++at) {
    const SweepRace& race = races.races[at];
    if (options.split == SweepSplit::train_until) {
      tried[at] = race.date > options.train_until;
      if (tried[at]) chosen[at] = choice.trained();
    } else if (walk.period_at[at] > 0) {
      // Period 0 has no earlier period to choose on, so its races are not tried.
      tried[at] = true;
      chosen[at] =
          choice.chosen_for(static_cast<std::size_t>(walk.period_at[at]));
    }
    any_chosen = any_chosen || chosen[at].has_value();
  }
  // A chosen setting implies a tried race, so past this point first is below end; with none tried,
  // end - first would wrap around.
  if (!any_chosen) {
    luck.difference = LuckSkip::no_chosen;
    return;
  }
  const ScreeningLines own;
  // The lambda hands out pointers into chosen, which must not be resized while this runs.
  const std::vector<DayMoney> chosen_days = day_money_of(
      races, options.chosen,
      [&](std::size_t at) { return chosen[at] ? &*chosen[at] : nullptr; });
  const std::vector<DayMoney> own_days =
      day_money_of(races, options.chosen,
                   [&](std::size_t at) { return tried[at] ? &own : nullptr; });
  // The races tried are the dated races after a date, in date order: their
  // days are one run.
  std::uint32_t first = races.days, end = 0;
  // Finds the half-open run of days [first, end). Races tried on days 40, 41 and 43 give 40 and
  // 44, so day 42 stays in the run for both rows.
  for (std::size_t at = 0; at < races.races.size(); ++at) {
    if (!tried[at]) continue;
    first = std::min(first, races.races[at].day_index);
    end = std::max(end, races.races[at].day_index + 1);
  }
  const DayRow first_rows[] = {DayRow(chosen_days).subspan(first, end - first)};
  const DayRow second_rows[] = {DayRow(own_days).subspan(first, end - first)};
  ResampleOptions resampling;
  resampling.resamples = options.settling.resamples;
  resampling.seed = options.settling.seed;
  resampling.stop = interrupted;
  const RateInterval interval =
      difference_intervals(first_rows, second_rows, resampling,
                           IntervalMethod::bca)
          .front();
  if (!interval.defined) {
    luck.difference = LuckSkip::few_staked_days;
    return;
  }
  // From fractions to percentage points: a low end of -0.02 becomes -2.0.
  luck.difference_low = interval.low * 100.0;
  luck.difference_high = interval.high * 100.0;
}

// Whether `row`'s money differs from `own`'s on LEAST_DIFFERING_DAYS race
// days or more.
bool differs_enough(DayRow row, DayRow own) {
  // Stake and payout are compared separately, so a day with equal net but another stake counts as
  // differing. Both rows must cover the same days, as own is indexed by row's length.
  int days = 0;
  for (std::size_t day = 0; day < row.size(); ++day) {
    if (row[day].stake != own[day].stake || row[day].paid != own[day].paid)
      ++days;
  }
  return days >= LEAST_DIFFERING_DAYS;
}

// Why the rows allow no test, or LuckSkip::none.
LuckSkip rows_skip(const ConsideredRows& rows, std::uint32_t days) {
  // Asked first because letting the rows go leaves them empty, which would otherwise be reported
  // as no_setting.
  if (rows.over_memory()) return LuckSkip::rows_over_memory;
  if (days < static_cast<std::uint32_t>(CSCV_BLOCKS)) return LuckSkip::few_days;
  if (rows.rows().empty()) return LuckSkip::no_setting;
  return LuckSkip::none;
}

}  // namespace

SweepLuckFacts luck_of(const SweepRaces& races, const SweepOptions& options,
                       const ConsideredRows& rows, const SweepChoice& choice,
                       const WalkForward& walk) {
  SweepLuckFacts luck;
  luck.given = true;
  luck.split = options.split != SweepSplit::none;
  luck.resamples = options.settling.resamples;
  luck.seed = options.settling.seed;
  if (luck.resamples == 0) {
    luck.spa = luck.pbo = luck.difference = LuckSkip::no_resamples;
    return luck;
  }
  if (luck.split) difference_out_of_sample(races, options, choice, walk, luck);

  luck.spa = luck.pbo = rows_skip(rows, races.days);
  if (luck.spa != LuckSkip::none) return luck;
  // These are views into the vectors held by rows, which must stay unchanged until the tests are
  // done.
  const std::vector<DayRow> settings(rows.rows().begin(), rows.rows().end());
  luck.days = races.days;
  luck.considered = static_cast<long long>(settings.size());

  const ScreeningLines own_lines;
  const std::vector<DayMoney> own = day_money_of(
      races, options.chosen, [&](std::size_t) { return &own_lines; });
  // The SPA test requires an own setting with stake, its losses being scaled by the mean daily
  // stake. PBO does not use the own row, so it still goes ahead.
  if (std::none_of(own.begin(), own.end(),
                   [](const DayMoney& day) { return day.stake != 0; })) {
    luck.spa = LuckSkip::own_without_stake;
  } else {
    SpaOptions spa;
    spa.resamples = options.settling.resamples;
    spa.seed = options.settling.seed;
    spa.mean_block_length = LUCK_BLOCK_LENGTH;
    spa.stop = interrupted;
    // Filled in step with differing: the adjusted p-values come back by position in the filtered
    // list, not in the grid.
    std::vector<DayRow> differing;
    std::vector<const ScreeningLines*> differing_lines;
    for (std::size_t at = 0; at < settings.size(); ++at) {
      if (!differs_enough(settings[at], own)) continue;
      differing.push_back(settings[at]);
      differing_lines.push_back(&rows.lines()[at]);
    }
    const SpaResult result = test_superior_ability(differing, own, spa);
    // Each setting compared on its own, on the same resamples.
    const std::vector<std::optional<double>> adjusted =
        step_down_p_values(differing, own, spa);
    for (std::size_t at = 0; at < adjusted.size(); ++at) {
      if (adjusted[at])
        luck.adjusted.push_back({*differing_lines[at], *adjusted[at]});
    }
    luck.block_length = LUCK_BLOCK_LENGTH;
    luck.compared = result.compared;
    luck.statistic = result.statistic;
    luck.p_value = result.p_value;
    // With no setting to compare, every resample ties the statistic's 0.
    if (result.compared == 0) luck.spa = LuckSkip::none_differs;
  }

  // PBO ranks settings against each other, so it needs two; the SPA facts already set are kept.
  if (settings.size() < 2) {
    luck.pbo = LuckSkip::one_setting;
    return luck;
  }
  // Takes every considered setting, including those too close to the own one for the SPA test.
  const Overfitting overfitting =
      overfitting_probability(settings, 0, interrupted);
  luck.pbo_value = overfitting.probability;
  luck.pbo_splits = overfitting.splits;
  if (overfitting.splits == 0) luck.pbo = LuckSkip::no_split;
  return luck;
}

}  // namespace zoltea
