/*
 * Offers each setting's figures to several rankings at once, so that one pass over the grid serves
 * every choice. The readers take the front of a ranking, or none when it is empty.
 */
#include "sweep/sweep_choice.h"

namespace zoltea {

namespace {

std::optional<ScreeningLines> first_of(
    const BestSettings<ScreeningLines>& settings) {
  if (settings.best().empty()) return std::nullopt;
  return settings.best().front().setting;
}

}  // namespace

SweepChoice::SweepChoice(const SweepOptions& options, std::size_t periods)
    : in_sample_(BEST_LISTED, options.min_bets),
      trained_(1, options.min_bets),
      by_period_(periods, BestSettings<ScreeningLines>(1, options.min_bets)) {}

void SweepChoice::offer(std::uint64_t number, const SettingResult& result) {
  in_sample_.offer(result.figures.together,
                   {number, result.lines, result.figures});
  trained_.offer(result.train, result.lines);
  // Slot 0 is never offered a result, so chosen_for(0) gives none; it is kept so that indices
  // match the walk-forward's periods.
  for (std::size_t period = 1; period < by_period_.size(); ++period)
    by_period_[period].offer(result.before_period[period], result.lines);
}

std::optional<ScreeningLines> SweepChoice::trained() const {
  return first_of(trained_);
}

std::optional<ScreeningLines> SweepChoice::chosen_for(
    std::size_t period) const {
  return first_of(by_period_[period]);
}

}  // namespace zoltea
