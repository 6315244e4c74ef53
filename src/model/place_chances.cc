/*
 * Turns win chances into chances of finishing in the paid places, and fits the exponents used for
 * the lower places. The forward path tabulates one set of weights per place, then walks every
 * possible order of the first places recursively, adding up path probabilities. The fitting path
 * recasts each finish as a one-term logit race, whose coefficient is the exponent that the forward
 * path takes.
 */
#include "model/place_chances.h"

#include <cstddef>
#include <utility>

#include "model/conditional_logit.h"
#include "stats/harville.h"
#include "stats/portable_math.h"

namespace zoltea {

namespace {

// The weights of each place drawn: p, p^exponent_2, p^exponent_3.
struct PlaceWeights {
  std::vector<double> at[MOST_HARVILLE_PLACES];
  double total[MOST_HARVILLE_PLACES];
};

// A zero chance stays at weight 0 whatever the exponent, and its logarithm is never taken.
double weight_of(double chance, double exponent) {
  return chance > 0.0 ? portable_exp(exponent * portable_log(chance)) : 0.0;
}

// Adds, for every horse not in `placed` (the first `depth` places, taken
// with probability `chance`), its chance of the next place and, while places
// remain, of those after it.
void add_places(const PlaceWeights& weights, int places, int depth,
                const int (&placed)[MOST_HARVILLE_PLACES], double chance,
                std::vector<double>& in_places) {
  const std::vector<double>& here = weights.at[depth];
  // The weight still to be drawn from, at this depth's own exponent. With weights 0.5, 0.3, 0.2 at
  // both depths and horse 0 first, 0.5 is left, so horse 1 comes second on this path with 0.5 *
  // 0.3 / 0.5 = 0.3.
  double left = weights.total[depth];
  for (int at = 0; at < depth; ++at) left -= here[placed[at]];
  for (int horse = 0; horse < static_cast<int>(here.size()); ++horse) {
    bool is_placed = false;
    for (int at = 0; at < depth; ++at)
      is_placed = is_placed || placed[at] == horse;
    if (here[horse] <= 0.0 || is_placed) continue;
    const double next = chance * (here[horse] / left);
    // Paths that put a horse in different places exclude each other, so their probabilities simply
    // add.
    in_places[horse] += next;
    // The second test repeats the first's bound for the compiler, which
    // cannot see that `places` is at most MOST_HARVILLE_PLACES.
    if (depth + 1 < places && depth + 1 < MOST_HARVILLE_PLACES) {
      int deeper[MOST_HARVILLE_PLACES] = {};
      for (int at = 0; at < depth; ++at) deeper[at] = placed[at];
      deeper[depth] = horse;
      add_places(weights, places, depth + 1, deeper, next, in_places);
    }
  }
}

Status fit_place(std::span<const RaceFinish> races, int place,
                 ParameterFit& fit) {
  std::vector<LogitRace> logit_races;
  for (const RaceFinish& race : races) {
    LogitRace logit;
    if (place_logit_race(race, place, logit))
      logit_races.push_back(std::move(logit));
  }
  return fit_one_term_logit(logit_races, fit);
}

}  // namespace

std::vector<double> discounted_harville_place_chances(
    std::span<const double> win, int places, double exponent_2,
    double exponent_3) {
  const double exponents[MOST_HARVILLE_PLACES] = {1.0, exponent_2, exponent_3};
  PlaceWeights weights;
  for (int depth = 0; depth < MOST_HARVILLE_PLACES; ++depth) {
    weights.at[depth].resize(win.size());
    weights.total[depth] = 0.0;
    for (std::size_t h = 0; h < win.size(); ++h) {
      weights.at[depth][h] =
          depth == 0 ? win[h] : weight_of(win[h], exponents[depth]);
      weights.total[depth] += weights.at[depth][h];
    }
  }
  std::vector<double> in_places(win.size(), 0.0);
  const int none[MOST_HARVILLE_PLACES] = {};
  add_places(weights, places, 0, none, 1.0, in_places);
  return in_places;
}

Status fit_discount_exponents(std::span<const RaceFinish> races,
                              DiscountExponents& exponents) {
  // When the second place's fit fails, the third's is not tried and exponents.third keeps what it
  // held.
  if (Status status = fit_place(races, 2, exponents.second); !status.is_ok())
    return status;
  return fit_place(races, 3, exponents.third);
}

bool place_logit_race(const RaceFinish& race, int place, LogitRace& logit) {
  const std::size_t depth = static_cast<std::size_t>(place - 1);
  if (race.placed.size() <= depth) return false;
  for (int horse = 0; horse < static_cast<int>(race.win_chances.size());
       ++horse) {
    bool above = false;
    for (std::size_t at = 0; at < depth; ++at)
      above = above || race.placed[at] == horse;
    if (above || !(race.win_chances[horse] > 0.0)) continue;
    // The winner is recorded by its position among the terms, not its horse number, so this must
    // precede the push. With four horses of positive chance, place 2 and placed {1, 3}, horse 3
    // becomes index 2.
    if (horse == race.placed[depth])
      logit.winners.push_back(static_cast<int>(logit.terms.size()));
    logit.terms.push_back(portable_log(race.win_chances[horse]));
  }
  return true;
}

}  // namespace zoltea
