/*
 * Replays settings chosen on earlier races over the later ones, with the method's own lines beside
 * them. Each period is filtered from all the races by a date predicate; a walk-forward then makes
 * one more pass in race order for its two totals.
 */
#include "sweep/out_of_sample.h"

#include "race/race_key.h"
#include "sweep/sweep_figures.h"

namespace zoltea {

namespace {

// The name of --train-until's period: "after 2020-12-31".
std::string after_name(int date) { return "after " + date_text(date, "-"); }

PeriodFigures period_figures(const SweepRaces& races,
                             const SweepOptions& options, std::string name,
                             const std::optional<ScreeningLines>& chosen,
                             const std::function<bool(const SweepRace&)>& in) {
  PeriodFigures period{std::move(name), chosen, {}, {}};
  // With nothing chosen, chosen_figures stays empty while the own figures are still worked out.
  if (chosen)
    period.chosen_figures = figures_of(races, *chosen, options.chosen, in);
  period.own_figures = figures_of(races, {}, options.chosen, in);
  return period;
}

}  // namespace

OutOfSample out_of_sample(const SweepRaces& races, const SweepOptions& options,
                          const SweepChoice& choice, const WalkForward& walk) {
  OutOfSample result;
  if (options.split == SweepSplit::train_until) {
    const int until = options.train_until;
    result.periods.push_back(period_figures(
        races, options, after_name(until), choice.trained(),
        [until](const SweepRace& race) { return race.date > until; }));
  }
  if (!walks_forward(options) || walk.periods.empty()) return result;
  result.walked = true;
  // Starts at 1 because the first period has no earlier races to choose on.
  for (std::size_t period = 1; period < walk.periods.size(); ++period) {
    result.periods.push_back(period_figures(
        races, options, period_name(walk.periods[period], options.split),
        choice.chosen_for(period), [&](const SweepRace& race) {
          // Undated races have date 0 and are dropped before a period is asked for.
          return race.date != 0 && period_of_date(race.date, options.split) ==
                                       walk.periods[period];
        }));
  }
  for (std::size_t at = 0; at < races.races.size(); ++at) {
    const int period = walk.period_at[at];
    if (period <= 0) continue;
    const SweepRace& race = races.races[at];
    // A race whose period has no chosen setting adds to own_total only, so the two totals can
    // cover different races.
    if (const auto chosen = choice.chosen_for(static_cast<std::size_t>(period)))
      add_race(result.chosen_total,
               race_figures(races, race, *chosen, options.chosen));
    add_race(result.own_total, race_figures(races, race, {}, options.chosen));
  }
  return result;
}

}  // namespace zoltea
