/*
 * Works out the figures of a run of consecutive settings in parallel, one result slot per setting.
 * Threads claim slots from a shared counter and a slot is filled by the one thread that claimed
 * it, so only the counter and the out-of-memory flag are atomic. Filling a slot is one walk over
 * the races, which adds each race to the totals and, where they apply, to the day money, the
 * training figures and the sums before each period.
 */
#include "sweep/grid_pass.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>

#include "sweep/sweep_figures.h"

namespace zoltea {

void GridPass::run(std::uint64_t first, std::vector<SettingResult>& results,
                   bool by_day) const {
  std::atomic<std::size_t> next = 0;
  // A failed allocation on another thread is the run's, said on its own.
  std::atomic<bool> out_of_memory = false;
  const auto work = [&]() {
    try {
      for (std::size_t at; (at = next.fetch_add(1)) < results.size();)
        evaluate(first + at, results[at], by_day);
    } catch (const std::bad_alloc&) {
      out_of_memory = true;
      // Later claims then get an index past the end, so the other threads stop once the setting
      // they are on is done.
      next = results.size();
    }
  };
  // hardware_concurrency() may return 0, hence the floor of 1.
  const unsigned threads =
      std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                      static_cast<unsigned>(results.size())));
  std::vector<std::jthread> others;
  try {
    for (unsigned started = 1; started < threads; ++started)
      others.emplace_back(work);
  } catch (const std::system_error&) {
    // No room for another thread (a memory limit): the ones there are do
    // the work.
  }
  work();
  for (std::jthread& other : others) other.join();
  // Thrown again on the caller's thread, because an exception leaving a thread's own function
  // would end the process.
  if (out_of_memory) throw std::bad_alloc();
}

void GridPass::evaluate(std::uint64_t number, SettingResult& result,
                        bool by_day) const {
  result.valid = setting_lines(options_.grid, number, result.lines);
  result.days.clear();
  if (!result.valid) return;
  result.figures = {};
  result.train = {};
  result.before_period.assign(walk_.periods.size(), {});
  if (by_day) result.days.assign(races_.days, {});
  // The races are in date order, so each period's races come after the
  // earlier periods'.
  Figures dated;
  std::size_t period = 0;
  for (std::size_t at = 0; at < races_.races.size(); ++at) {
    const SweepRace& race = races_.races[at];
    const TypeFigures figures =
        race_figures(races_, race, result.lines, options_.chosen);
    add_race(result.figures, figures);
    if (by_day) add_day_money(race, figures.together, result.days);
    if (options_.split == SweepSplit::train_until && race.date != 0 &&
        race.date <= options_.train_until) {
      add_race(result.train, figures.together);
    }
    if (!walk_.periods.empty() && race.date != 0) {
      const std::size_t of = static_cast<std::size_t>(walk_.period_at[at]);
      // Runs before this race is added, and fills skipped periods too: when a race of period 2
      // follows those of period 0, entries 1 and 2 both get period 0's sum.
      for (; period < of; ++period) result.before_period[period + 1] = dated;
      add_race(dated, figures.together);
    }
  }
}

}  // namespace zoltea
