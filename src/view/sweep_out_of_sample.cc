/*
 * Pairs the CSV's period rows, one for the chosen setting and one for the method's own, and writes
 * them as the section on figures out of sample. For a walk-forward the periods go into a chart and
 * a table, both of which pass over the row of totals, and the full figures by bet type are then
 * written for the totals alone. For other splits each period gets the full figures. The pairs hold
 * pointers and views into the CSV, so it must stay unchanged while the section is written.
 */
#include "view/sweep_out_of_sample.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/race_key.h"
#include "report/screening_line.h"
#include "text/shown_text.h"
#include "view/figure_cells.h"
#include "view/line_chart.h"

namespace zoltea {

namespace {

// A period's rows: the setting chosen before it (none where no setting had
// the fewest bets), and the method's own.
struct Period {
  // A view into the CSV row, kept beside the shown text because grouping, the search for the
  // totals and the month labels go by the raw name.
  std::string_view name;
  std::string shown_name;  // UTF-8 as the page shows it, whatever the CSV held
  const SweepCsvPeriod* chosen = nullptr;
  const SweepCsvPeriod* own = nullptr;
};

// The name that marks the row of totals rather than a period of its own.
constexpr std::string_view TOTAL_PERIOD = "total";

// Compares each row with the last group only, so a period's rows must stand next to each other; a
// name that comes back later would open a second group. Rows "2021 chosen", "2021 own", "2022 own"
// give two periods, the second with a null `chosen`. Where a group holds two rows of the same
// setting, the later one is kept.
std::vector<Period> periods_of(const SweepCsv& csv) {
  std::vector<Period> periods;
  for (const SweepCsvPeriod& row : csv.periods) {
    if (periods.empty() || periods.back().name != row.name)
      periods.push_back({row.name, shown_utf8(row.name)});
    (row.setting == PeriodSetting::chosen ? periods.back().chosen
                                          : periods.back().own) = &row;
  }
  return periods;
}

// The figures of a period for every type bought and together, as the
// text output gives them.
void write_period_figures(HtmlWriter& html, std::string_view title,
                          const SweepCsvPeriod* period,
                          const SweepPageGrid& grid) {
  html.markup("<h3>").text(title);
  // The lines are optional in a row, and the title stands alone where there are none.
  if (period != nullptr && period->lines) {
    html.markup(": ");
    write_line_values(html, line_values(*period->lines));
  }
  html.markup("</h3>\n");
  // A null row means that no setting was chosen, so there are no figures to tabulate and the note
  // takes the table's place.
  if (period == nullptr) {
    html.markup("<p>最少点数に届く基準がありません。</p>\n");
    return;
  }
  // Borrows the "map" class of SWEEP_MAP_STYLE, whose box scrolls sideways when the table is wider
  // than the screen.
  html.markup("<div class=\"map\"><table><thead><tr><th>券種</th>");
  write_figure_headings(html, SWEEP_PAGE_COLUMNS);
  html.markup("</tr></thead><tbody>");
  for (int kind = 0; kind < SWEEP_ROW_KINDS; ++kind) {
    // The same test as for the heat maps, so the rows here match the maps above. It goes by the
    // grid's settings, not by this period: a type without a bet in this period still gets its row.
    if (!page_shows_row(grid, kind)) continue;
    write_sweep_figures_row(html, sweep_row_name(kind),
                            row_figures(period->figures, kind));
  }
  html.markup("</tbody></table></div>\n");
}

// The chosen types' 回収率 of a period's row, none without one.
std::optional<double> period_rate(const SweepCsvPeriod* period) {
  return period != nullptr ? return_rate(period->figures.together)
                           : std::nullopt;
}

// Fills two series of equal length, one value for each period in the CSV's order. A period without
// a rate still adds an empty value, so that both series and the labels keep the same positions.
void write_walk_chart(HtmlWriter& html, const std::vector<Period>& periods,
                      SweepSplit split) {
  LineChart chart = {"期間ごとの回収率"};
  chart.dots = true;
  ChartSeries chosen = {"選んだ基準", "#222", {}};
  // The dashes and the square marker are what the caption below describes in words (破線と □), so the
  // two must change together.
  ChartSeries own = {"既定の基準", "#2f6fb5", {},
                     {},           "6 4",     ChartMarker::square};
  for (const Period& period : periods) {
    if (period.name == TOTAL_PERIOD) continue;
    // Taken before the push, so it is the index that this period's value gets.
    const std::size_t at = chosen.values.size();
    chosen.values.push_back(period_rate(period.chosen));
    own.values.push_back(period_rate(period.own));
    // Every period but a month gets its own label. Months are labelled by year, at the first point
    // and at each January: 2021-11, 2021-12, 2022-01, 2022-02 give "2021" at 0 and "2022" at 2.
    // This relies on month names that start with a four-digit year and end in the month.
    if (split != SweepSplit::walk_forward_month) {
      chart.labels.push_back({at, period.shown_name});
    } else if (at == 0 || period.name.ends_with("-01")) {
      chart.labels.push_back({at, shown_utf8(period.name.substr(0, 4))});
    }
  }
  if (split == SweepSplit::walk_forward_month) {
    chart.year_marks = true;
    chart.point_room = 10;
  }
  // Counted before the next line moves `chosen` away, as its size can't be relied on after that.
  chart.points = chosen.values.size();
  chart.series = {std::move(chosen), std::move(own)};
  html.markup("<figure class=\"walk\">");
  write_line_chart(html, chart);
  html.markup(
      "<figcaption>期間ごとの回収率 (選んだ券種の合計)。実線と ● が選んだ基準、"
      "破線と □ が既定の基準。");
  write_legend(html, chart);
  html.markup("破線は 100%。</figcaption></figure>\n");
}

// The figures of a period in the walk-forward's table, for each setting.
constexpr FigureColumn WALK_COLUMNS[] = {FigureColumn::bets,
                                         FigureColumn::return_rate};

// Each period's chosen setting and 回収率 beside the method's own, the
// lines shown being those that the grid varies.
void write_walk_table(HtmlWriter& html, const std::vector<Period>& periods,
                      const SweepPageGrid& grid) {
  std::vector<int> varied;
  for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
    // A line with a single value is the same in every setting, so a column for it would tell
    // nothing.
    if (grid.values[line].size() > 1) varied.push_back(line);
  }
  // The chosen setting's heading spans the varied lines and the two WALK_COLUMNS, bets and rate.
  // With two varied lines that is 4 columns, and the second heading row must supply as many, plus
  // the own setting's two.
  html.markup(
          "<div class=\"map\"><table class=\"periods\"><thead><tr><th "
          "rowspan=\"2\">期間</th><th colspan=\"")
      .integer(static_cast<long long>(varied.size()) + 2)
      .markup("\">選んだ基準</th><th colspan=\"2\">既定の基準</th></tr><tr>");
  for (int line : varied)
    html.markup("<th>")
        .text(SCREENING_LINE_KINDS[line].name.utf8)
        .markup("</th>");
  html.markup(
      "<th>点数</th><th>回収率</th><th>点数</th><th>回収率</th></tr></thead>"
      "<tbody>\n");
  for (const Period& period : periods) {
    if (period.name == TOTAL_PERIOD) continue;
    html.markup("<tr><th>").text(period.shown_name).markup("</th>");
    if (period.chosen != nullptr && period.chosen->lines) {
      const LineValues lines = line_values(*period.chosen->lines);
      for (int line : varied)
        html.markup("<td class=\"n\">")
            .text(screening_value_text(lines[line]))
            .markup("</td>");
      write_figure_cells(html, period.chosen->figures.together, WALK_COLUMNS);
    } else {
      // One cell as wide as the whole chosen part, so that the own setting's figures stay under
      // their headings.
      html.markup("<td colspan=\"")
          .integer(static_cast<long long>(varied.size()) + 2)
          .markup("\">なし</td>");
    }
    if (period.own != nullptr) {
      write_figure_cells(html, period.own->figures.together, WALK_COLUMNS);
    } else {
      // Two empty cells stand for the two WALK_COLUMNS, to keep the row complete.
      html.markup("<td></td><td></td>");
    }
    html.markup("</tr>\n");
  }
  html.markup("</tbody></table></div>\n");
}

}  // namespace

void write_sweep_out_of_sample(HtmlWriter& html, const SweepCsv& csv,
                               const SweepPageGrid& grid) {
  const std::vector<Period> periods = periods_of(csv);
  // write_sweep_page leaves out its link to this section when the CSV has no periods, and
  // periods_of gives an empty list in just that case.
  if (periods.empty()) return;
  html.markup(
      "<section class=\"out-of-sample\" id=\"out-of-sample\"><h2>標本外の成績"
      "</h2>\n");
  const bool walked = csv.run.split == SweepSplit::walk_forward_year ||
                      csv.run.split == SweepSplit::walk_forward_month;
  if (csv.run.split == SweepSplit::train_until) {
    const std::string until = date_text(csv.run.train_until, "/");
    html.markup("<p>").text(until).markup(
        "までのレースで選び、その後のレースで試した値です。</p>\n");
  } else if (walked) {
    html.markup(csv.run.split == SweepSplit::walk_forward_year
                    ? Markup("<p>ウォークフォワード: 年ごとに、それまでの年で"
                             "選んだ基準で試した値です。</p>\n")
                    : Markup("<p>ウォークフォワード: 月ごとに、それまでの月で"
                             "選んだ基準で試した値です。</p>\n"));
  }
  if (walked) {
    write_walk_chart(html, periods, csv.run.split);
    write_walk_table(html, periods, grid);
  }
  for (const Period& period : periods) {
    // The periods of a walk-forward are already in the chart and the table, so only the totals go
    // on to the full figures.
    if (walked && period.name != TOTAL_PERIOD) continue;
    write_period_figures(html, walked ? "計 選んだ基準" : "選んだ基準",
                         period.chosen, grid);
    write_period_figures(html, walked ? "計 既定の基準" : "既定の基準",
                         period.own, grid);
  }
  html.markup("</section>\n");
}

}  // namespace zoltea
