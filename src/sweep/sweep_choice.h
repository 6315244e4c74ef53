// The sweep's choices among the settings, each by the one rule of
// BestSettings (settlement/sweep_csv.h) with the run's fewest bets: the best
// settings in sample (on every race), the best on the races up to
// --train-until, and for each period of a walk-forward the best on the
// periods before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "race/screening_lines.h"
#include "settlement/sweep_csv.h"
#include "sweep/grid_pass.h"
#include "sweep/sweep_options.h"

namespace zoltea {

// The best settings the output lists.
inline constexpr std::size_t BEST_LISTED = 10;

struct ChosenSetting {
  std::uint64_t number;
  ScreeningLines lines;
  TypeFigures figures;  // in sample
};

class SweepChoice {
 public:
  SweepChoice(const SweepOptions& options, std::size_t periods);

  // A setting's result, after the settings before it in the grid's order.
  void offer(std::uint64_t number, const SettingResult& result);

  // The best in sample, the best first.
  const std::vector<BestSettings<ChosenSetting>::Ranked>& best() const {
    return in_sample_.best();
  }
  // Chosen on the races up to --train-until.
  std::optional<ScreeningLines> trained() const;
  // Chosen for a period of the walk-forward on the periods before it; none
  // for the first.
  std::optional<ScreeningLines> chosen_for(std::size_t period) const;

 private:
  BestSettings<ChosenSetting> in_sample_;
  BestSettings<ScreeningLines> trained_;
  std::vector<BestSettings<ScreeningLines>> by_period_;
};

}  // namespace zoltea
