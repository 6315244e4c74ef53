#include "stats/harville.h"

namespace zoltea {

namespace {

// Adds, for every horse not in `placed` (the first `depth` places, taken
// with probability `chance`), its chance of the next place and, while places
// remain, of those after it.
void add_places(std::span<const double> win, int places, int depth,
                const int (&placed)[MOST_HARVILLE_PLACES], double left,
                double chance, std::vector<double>& in_places) {
  const auto is_placed = [&](int horse) {
    for (int at = 0; at < depth; ++at)
      if (placed[at] == horse) return true;
    return false;
  };
  for (int horse = 0; horse < static_cast<int>(win.size()); ++horse) {
    if (win[horse] <= 0.0 || is_placed(horse)) continue;
    const double next = chance * (win[horse] / left);
    in_places[horse] += next;
    if (depth + 1 < places) {
      int deeper[MOST_HARVILLE_PLACES] = {};
      for (int at = 0; at < depth; ++at) deeper[at] = placed[at];
      deeper[depth] = horse;
      add_places(win, places, depth + 1, deeper, left - win[horse], next,
                 in_places);
    }
  }
}

}  // namespace

int paid_places(int runners) {
  if (runners < 5) return 0;
  return runners <= 7 ? 2 : 3;
}

std::vector<double> harville_place_probabilities(std::span<const double> win,
                                                 int places) {
  double total = 0.0;
  for (double weight : win) total += weight;
  std::vector<double> in_places(win.size(), 0.0);
  const int none[MOST_HARVILLE_PLACES] = {};
  add_places(win, places, 0, none, total, 1.0, in_places);
  return in_places;
}

}  // namespace zoltea
