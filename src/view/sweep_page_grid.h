// A sweep's CSV (settlement/sweep_csv.h) as the sweep's page reads it: the
// grid of its settings (the values of each line, the two lines that vary
// most, the chosen setting and the method's own, the settings by their
// lines), the rows each setting has (each bet type, then the chosen types
// together), and the pieces that the page's sections write alike: a
// setting's lines as text and a row of figures.
#pragma once

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "race/screening_lines.h"
#include "settlement/bet_kinds.h"
#include "settlement/figure_columns.h"
#include "settlement/sweep_csv.h"
#include "view/html_writer.h"

namespace zoltea {

// The rows of a setting: each bet type, then the chosen types together.
inline constexpr int SWEEP_ROW_KINDS = BET_TYPE_COUNT + 1;

// A setting's figures of row `kind`.
const Figures& row_figures(const TypeFigures& figures, int kind);
// What the page calls the row: "単勝", ..., "選んだ券種の合計".
std::string_view sweep_row_name(int kind);
// The row's part of the ids of the page's sections: a bet type's CSV name,
// "chosen" for the chosen types together.
std::string_view sweep_row_id(int kind);

using LineValues = std::array<double, SCREENING_LINE_COUNT>;

LineValues line_values(const ScreeningLines& lines);

// "指数<50.0、◎○相手 3.0<単勝得票率<14.0、▲相手 単勝得票率>8.0".
void write_line_values(HtmlWriter& html, const LineValues& lines);

// The figures of a sweep's rows on a page.
inline constexpr FigureColumn SWEEP_PAGE_COLUMNS[] = {
    FigureColumn::races,    FigureColumn::bets,
    FigureColumn::hits,     FigureColumn::stake,
    FigureColumn::paid,     FigureColumn::return_rate,
    FigureColumn::hit_rate, FigureColumn::max_drawdown};

// "<tr><th>name</th>" and the figures of SWEEP_PAGE_COLUMNS "</tr>".
void write_sweep_figures_row(HtmlWriter& html, std::string_view name,
                             const Figures& figures);

// The grid as the page reads it: the values of each line, the two lines
// that vary most, the chosen setting and the method's own, and the settings
// by their lines.
struct SweepPageGrid {
  std::array<std::vector<double>, SCREENING_LINE_COUNT> values;
  int across = 0, down = 1;
  const SweepCsvSetting* chosen = nullptr;
  const SweepCsvSetting* seed = nullptr;
  LineValues held;  // the lines of the maps' slice: the chosen setting's
  std::map<LineValues, const SweepCsvSetting*> by_lines;
  long long min_bets = 0;
  BetTypes chosen_types;  // those the choice and the test of luck go by
  BetTypes bought;        // the types of which some setting bought a bet
  BetTypes left_out;      // the types the CSV holds but none bought

  // Whether the setting is one the choice leaves out, for too few bets.
  bool few(const SweepCsvSetting& setting) const {
    return setting.figures.together.bets < min_bets;
  }
  // Whether the method's own setting stands on the maps' slice.
  bool seed_on_slice() const {
    const LineValues own = line_values(ScreeningLines{});
    for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
      if (line != across && line != down && held[line] != own[line])
        return false;
    }
    return true;
  }
};

// Whether the page shows the row: a bet type that some setting bought, or
// the chosen types together.
bool page_shows_row(const SweepPageGrid& grid, int kind);

// REQUIRES: `csv` holds a setting.
SweepPageGrid sweep_page_grid(const SweepCsv& csv);

}  // namespace zoltea
