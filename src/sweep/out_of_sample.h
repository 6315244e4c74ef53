// The figures a careful user trusts: each setting chosen on earlier races,
// tried on the races after, beside the method's own on the same races. With
// --train-until, one period (the races after the date); with a
// walk-forward, each period after the first, and the two runs over all of
// them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "race/screening_lines.h"
#include "settlement/figures.h"
#include "sweep/sweep_choice.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_races.h"
#include "sweep/walk_forward.h"

namespace zoltea {

struct PeriodFigures {
  std::string name;                      // as the CSV names it
  std::optional<ScreeningLines> chosen;  // none: no setting had the bets
  TypeFigures chosen_figures;            // when chosen
  TypeFigures own_figures;
};

struct OutOfSample {
  std::vector<PeriodFigures> periods;
  // A walk-forward's two runs over every period tried, in race order: the
  // setting chosen for each race's period, and the method's own.
  bool walked = false;
  TypeFigures chosen_total, own_total;
};

OutOfSample out_of_sample(const SweepRaces& races, const SweepOptions& options,
                          const SweepChoice& choice, const WalkForward& walk);

}  // namespace zoltea
