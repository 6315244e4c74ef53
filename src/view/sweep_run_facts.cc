/*
 * Writes the paragraph that opens the page: the number of settings, the values of each line, the
 * bet types chosen by and the fewest bets.
 */
#include "view/sweep_run_facts.h"

#include "race/screening_lines.h"
#include "settlement/bet_kinds.h"

namespace zoltea {

void write_sweep_run_facts(HtmlWriter& html, const SweepCsv& csv) {
  html.markup("<p>")
      .integer(static_cast<long long>(csv.settings.size()))
      .markup(" 通りの基準");
  // Tells whether the bracket is still to be opened. Lines with an empty text are passed over, so
  // the bracket closes below only if some line opened it.
  bool first = true;
  for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
    if (csv.run.grid[line].empty()) continue;
    html.markup(first ? Markup(" (") : Markup("、"))
        .text(SCREENING_LINE_KINDS[line].name.utf8)
        .markup(" ")
        .text(csv.run.grid[line]);
    first = false;
  }
  if (!first) html.markup(")");
  html.markup("。選ぶ券種: ");
  first = true;
  for (BetType type : BET_TYPES) {
    if (!csv.run.chosen.has(type)) continue;
    if (!first) html.markup("・");
    html.text(kind_of(type).name.utf8);
    first = false;
  }
  html.markup("、最少点数 ").integer(csv.run.min_bets).markup("。</p>\n");
}

}  // namespace zoltea
