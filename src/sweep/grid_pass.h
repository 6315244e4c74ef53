// The whole grid's pass: every setting's figures over the races, each
// setting on one thread, a batch of settings at a time so that they come out
// in order; what the choices need beside: the chosen types' figures of the
// races up to --train-until, and of the periods of a walk-forward before
// each period.
#pragma once

#include <cstdint>
#include <vector>

#include "settlement/figures.h"
#include "stats/day_money.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_races.h"
#include "sweep/walk_forward.h"

namespace zoltea {

struct SettingResult {
  bool valid = false;  // an empty band is no setting
  ScreeningLines lines;
  TypeFigures figures;
  Figures train;  // the chosen types, on the races up to --train-until
  // The chosen types, on the dated races of the periods before each period.
  std::vector<Figures> before_period;
  // The chosen types by race day, when the pass keeps them; else empty.
  std::vector<DayMoney> days;
};

class GridPass {
 public:
  // `walk` is empty unless the sweep walks forward.
  GridPass(const SweepRaces& races, const SweepOptions& options,
           const WalkForward& walk)
      : races_(races), options_(options), walk_(walk) {}

  // Settings [first, first + results.size()), on every core; with
  // `by_day`, their money by race day too.
  void run(std::uint64_t first, std::vector<SettingResult>& results,
           bool by_day) const;

 private:
  void evaluate(std::uint64_t number, SettingResult& result, bool by_day) const;

  const SweepRaces& races_;
  const SweepOptions& options_;
  const WalkForward& walk_;
};

}  // namespace zoltea
