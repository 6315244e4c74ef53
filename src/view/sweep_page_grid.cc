/*
 * Turns the flat list of a sweep's settings into the grid that the page's sections share, and
 * holds the small writers and row lookups that they have in common. A row is a number: those below
 * BET_TYPE_COUNT are bet types, and BET_TYPE_COUNT itself is the chosen types together. The grid
 * keeps pointers to the CSV's settings, so it is valid only while the CSV lives unchanged.
 */
#include "view/sweep_page_grid.h"

#include <algorithm>
#include <optional>

#include "report/screening_line.h"
#include "view/figure_cells.h"

namespace zoltea {

const Figures& row_figures(const TypeFigures& figures, int kind) {
  return kind < BET_TYPE_COUNT ? figures.by_type[kind] : figures.together;
}

std::string_view sweep_row_name(int kind) {
  return kind < BET_TYPE_COUNT ? BET_KINDS[kind].name.utf8
                               : std::string_view("選んだ券種の合計");
}

std::string_view sweep_row_id(int kind) {
  return kind < BET_TYPE_COUNT ? BET_KINDS[kind].csv
                               : std::string_view("chosen");
}

LineValues line_values(const ScreeningLines& lines) {
  LineValues values;
  // Each kind holds a pointer to its member of ScreeningLines, so the array follows the order of
  // SCREENING_LINE_KINDS.
  for (int at = 0; at < SCREENING_LINE_COUNT; ++at)
    values[at] = lines.*SCREENING_LINE_KINDS[at].value;
  return values;
}

void write_line_values(HtmlWriter& html, const LineValues& lines) {
  // The places are fixed: the text takes for granted which line stands at 0 to 3, so a new order
  // of SCREENING_LINE_KINDS needs a new text here. Signs in markup are escaped by hand.
  html.markup("指数&lt;")
      .text(screening_value_text(lines[0]))
      .markup("、◎○相手 ")
      .text(screening_value_text(lines[1]))
      .markup("&lt;単勝得票率&lt;")
      .text(screening_value_text(lines[2]))
      .markup("、▲相手 単勝得票率&gt;")
      .text(screening_value_text(lines[3]));
}

void write_sweep_figures_row(HtmlWriter& html, std::string_view name,
                             const Figures& figures) {
  html.markup("<tr><th>").text(name).markup("</th>");
  write_figure_cells(html, figures, SWEEP_PAGE_COLUMNS);
  html.markup("</tr>");
}

bool page_shows_row(const SweepPageGrid& grid, int kind) {
  // The row of totals is tested first, as its number is no BetType to cast to.
  return kind == BET_TYPE_COUNT || grid.bought.has(static_cast<BetType>(kind));
}

SweepPageGrid sweep_page_grid(const SweepCsv& csv) {
  SweepPageGrid grid;
  const std::vector<SweepCsvSetting>& table = csv.settings;
  for (const SweepCsvSetting& setting : table) {
    const LineValues lines = line_values(setting.lines);
    for (int line = 0; line < SCREENING_LINE_COUNT; ++line)
      grid.values[line].push_back(lines[line]);
    grid.by_lines[lines] = &setting;
    // Stays null where no setting equals the default lines, which the page then says in a note.
    if (setting.lines == ScreeningLines{}) grid.seed = &setting;
  }
  for (std::vector<double>& each : grid.values) {
    // Sorted first because std::unique drops only equal neighbours: 50, 40, 50 becomes 40, 50.
    std::sort(each.begin(), each.end());
    each.erase(std::unique(each.begin(), each.end()), each.end());
  }
  std::array<int, SCREENING_LINE_COUNT> order = {0, 1, 2, 3};
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return grid.values[a].size() > grid.values[b].size();
  });
  grid.across = order[0];
  grid.down = order[1];
  // Without a chosen setting the maps hold the other lines at the first
  // setting's values.
  const std::optional<std::size_t> best = choose_best(csv);
  grid.chosen = best ? &table[*best] : nullptr;
  grid.held = line_values(
      (grid.chosen != nullptr ? *grid.chosen : table.front()).lines);
  grid.min_bets = csv.run.min_bets;
  grid.chosen_types = csv.run.chosen;
  const BetTypes shown = types_bought(csv.run);
  for (BetType type : BET_TYPES) {
    if (!shown.has(type)) continue;
    // One setting with a bet is enough for a type to get its row; a type with no bets in the whole
    // table is named in the page's note instead.
    const bool bought = std::any_of(
        table.begin(), table.end(),
        [&](const auto& setting) { return setting.figures.of(type).bets > 0; });
    if (bought) {
      grid.bought.add(type);
    } else {
      grid.left_out.add(type);
    }
  }
  return grid;
}

}  // namespace zoltea
