#include "view/sweep_page.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "platform/interrupt.h"
#include "platform/shift_jis.h"
#include "race/screening_lines.h"
#include "report/screening_line.h"
#include "settlement/bet_kinds.h"
#include "settlement/figure_columns.h"
#include "view/figure_cells.h"
#include "view/html_writer.h"
#include "view/page_writer.h"

namespace zoltea {

namespace {

// The page's own style: the heat map's cells by 回収率, and the marks.
constexpr Markup HEAT_STYLE = R"(
table.heat td { text-align: right; border: 1px solid #fff; min-width: 3.2rem; }
@media (max-width: 30rem) { table.heat td { min-width: 0; } }
table.heat th { font-weight: normal; color: #555; }
.h0 { background: #d7301f; color: #fff; } .h1 { background: #fc8d59; }
.h2 { background: #fdcc8a; } .h3 { background: #fef0d9; }
.h4 { background: #d9f0d3; } .h5 { background: #a6dba0; }
.h6 { background: #1b7837; color: #fff; } .hn { background: #eee; color: #888; }
td.seed { outline: 3px solid #2f6fb5; outline-offset: -3px; }
td.chosen { outline: 3px solid #222; outline-offset: -3px; font-weight: bold; }
.key-seed { color: #2f6fb5; } .key-chosen { font-weight: bold; }
)";

// The rows of a setting: each bet type, then the chosen types together.
inline constexpr int ROW_KINDS = BET_TYPE_COUNT + 1;

const Figures& row_of(const TypeFigures& figures, int kind) {
  return kind < BET_TYPE_COUNT ? figures.by_type[kind] : figures.together;
}

std::string_view row_name(int kind) {
  return kind < BET_TYPE_COUNT ? BET_KINDS[kind].name.utf8
                               : std::string_view("選んだ券種の合計");
}

using Lines = std::array<double, SCREENING_LINE_COUNT>;

Lines lines_of(const ScreeningLines& lines) {
  Lines values;
  for (int at = 0; at < SCREENING_LINE_COUNT; ++at)
    values[at] = lines.*SCREENING_LINE_KINDS[at].value;
  return values;
}

Markup heat_class(std::optional<double> rate) {
  if (!rate) return "hn";
  const double r = *rate;
  return r < 50    ? Markup("h0")
         : r < 70  ? Markup("h1")
         : r < 85  ? Markup("h2")
         : r < 100 ? Markup("h3")
         : r < 115 ? Markup("h4")
         : r < 130 ? Markup("h5")
                   : Markup("h6");
}

void write_lines_text(HtmlWriter& html, const Lines& lines) {
  html.markup("指数&lt;")
      .text(screening_value_text(lines[0]))
      .markup("、◎○相手 ")
      .text(screening_value_text(lines[1]))
      .markup("&lt;単勝得票率&lt;")
      .text(screening_value_text(lines[2]))
      .markup("、▲相手 単勝得票率&gt;")
      .text(screening_value_text(lines[3]));
}

// The figures of a sweep's rows on a page.
constexpr FigureColumn PAGE_COLUMNS[] = {
    FigureColumn::races,    FigureColumn::bets,
    FigureColumn::hits,     FigureColumn::stake,
    FigureColumn::paid,     FigureColumn::return_rate,
    FigureColumn::hit_rate, FigureColumn::max_drawdown};

void write_figures_row(HtmlWriter& html, Markup name, const Figures& figures) {
  html.markup("<tr><th>").markup(name).markup("</th>");
  write_figure_cells(html, figures, PAGE_COLUMNS);
  html.markup("</tr>");
}

}  // namespace

Status write_sweep_page(TextWriter& out, const SweepCsv& csv) {
  const std::vector<SweepCsvSetting>& table = csv.settings;
  // The values each line takes, and the two lines that vary most.
  std::array<std::vector<double>, SCREENING_LINE_COUNT> values;
  for (const SweepCsvSetting& setting : table) {
    const Lines lines = lines_of(setting.lines);
    for (int line = 0; line < SCREENING_LINE_COUNT; ++line)
      values[line].push_back(lines[line]);
  }
  for (std::vector<double>& each : values) {
    std::sort(each.begin(), each.end());
    each.erase(std::unique(each.begin(), each.end()), each.end());
  }
  std::array<int, SCREENING_LINE_COUNT> order = {0, 1, 2, 3};
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return values[a].size() > values[b].size();
  });
  const int across = order[0], down = order[1];

  // The chosen setting, and the method's own. Without a chosen one the maps
  // hold the other lines at the first setting's values.
  const std::optional<std::size_t> best = choose_best(csv);
  const SweepCsvSetting* chosen = best ? &table[*best] : nullptr;
  const Lines held =
      lines_of((chosen != nullptr ? *chosen : table.front()).lines);
  const SweepCsvSetting* seed = nullptr;
  std::map<Lines, const SweepCsvSetting*> by_lines;
  for (const SweepCsvSetting& setting : table) {
    by_lines[lines_of(setting.lines)] = &setting;
    if (setting.lines == ScreeningLines{}) seed = &setting;
  }

  HtmlWriter html(out);
  write_page_head(html, HEAT_STYLE);
  html.markup("<header><h1>ゾルテア kestramo-sweep</h1><p>")
      .integer(static_cast<long long>(table.size()))
      .markup(
          " 通りの基準。<span class=\"key-chosen\">太枠</span>: 選んだ基準 (")
      .integer(csv.run.min_bets)
      .markup(
          " 点以上で、選んだ券種の合計の回収率がいちばん高いもの。標本内の値で"
          "す)、"
          "<span class=\"key-seed\">青枠</span>: "
          "既定の基準。</p><p>選んだ基準: ");
  if (chosen != nullptr) {
    write_lines_text(html, held);
  } else {
    html.markup("なし (最少点数に届く基準がありません)");
  }
  html.markup("</p></header>\n<main>\n");
  const BetTypes shown = shown_types(csv.run);
  for (int kind = 0; kind < ROW_KINDS; ++kind) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    if (kind < BET_TYPE_COUNT && !shown.has(static_cast<BetType>(kind)))
      continue;
    html.markup("<section class=\"heat\"><h2>")
        .text(row_name(kind))
        .markup(" の回収率</h2><p>横: ")
        .text(SCREENING_LINE_KINDS[across].name.utf8)
        .markup("、縦: ")
        .text(SCREENING_LINE_KINDS[down].name.utf8);
    for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
      if (line == across || line == down) continue;
      html.markup("、")
          .text(SCREENING_LINE_KINDS[line].name.utf8)
          .markup(" ")
          .text(screening_value_text(held[line]));
    }
    html.markup(
        "</p><div class=\"scroll\"><table class=\"heat\"><thead><tr><th></th>");
    for (double x : values[across])
      html.markup("<th>").text(screening_value_text(x)).markup("</th>");
    html.markup("</tr></thead><tbody>\n");
    for (double y : values[down]) {
      if (interrupt_signal() != 0) return stopped_by_interrupt();
      html.markup("<tr><th>").text(screening_value_text(y)).markup("</th>");
      for (double x : values[across]) {
        Lines lines = held;
        lines[across] = x;
        lines[down] = y;
        const auto found = by_lines.find(lines);
        const SweepCsvSetting* setting =
            found == by_lines.end() ? nullptr : found->second;
        const std::optional<double> rate =
            setting != nullptr ? return_rate(row_of(setting->figures, kind))
                               : std::nullopt;
        html.markup("<td class=\"").markup(heat_class(rate));
        if (setting != nullptr && setting == chosen) html.markup(" chosen");
        if (setting != nullptr && setting == seed) html.markup(" seed");
        html.markup("\">");
        if (rate) {
          html.decimal(*rate);
        } else {
          html.markup("-");
        }
        html.markup("</td>");
      }
      html.markup("</tr>\n");
    }
    html.markup(
        "</tbody></table></div><div "
        "class=\"scroll\"><table><thead><tr><th></th>");
    write_figure_headings(html, PAGE_COLUMNS);
    html.markup("</tr></thead><tbody>");
    if (chosen != nullptr)
      write_figures_row(html, "選んだ基準", row_of(chosen->figures, kind));
    if (seed != nullptr)
      write_figures_row(html, "既定の基準", row_of(seed->figures, kind));
    html.markup("</tbody></table></div></section>\n");
  }
  html.markup("</main>\n</body>\n</html>\n");
  html.flush();
  return Status::ok();
}

}  // namespace zoltea
