#include "view/sweep_page.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interrupt.h"
#include "race/race_key.h"
#include "race/screening_lines.h"
#include "report/screening_line.h"
#include "settlement/bet_kinds.h"
#include "settlement/figure_columns.h"
#include "stats/day_resampling.h"
#include "text/number_format.h"
#include "text/shown_text.h"
#include "view/figure_cells.h"
#include "view/heat_scale.h"
#include "view/html_writer.h"
#include "view/line_chart.h"
#include "view/page_writer.h"

namespace zoltea {

namespace {

// The page's own style: the heat map's cells by their band of 回収率 (reds
// below 100 %, greens from it, lightest first), the settings left out of
// the choice, the marks, and the key. A map and its tables scroll inside
// their boxes, on a phone too, and keep the body text's size there.
constexpr Markup HEAT_STYLE = R"(
.map { overflow-x: auto; }
table.heat td { text-align: right; border: 1px solid #fff; min-width: 3.2rem; }
table.heat th { font-weight: normal; color: #555; }
@media (max-width: 30rem) { table.heat td, table.heat th { font-size: 1rem; padding: 0.1rem 0.3rem; } }
.r0 { background: #fee5d9; } .r1 { background: #fcc5b0; } .r2 { background: #fca487; }
.r3 { background: #fb8060; } .r4 { background: #f15a42; } .r5 { background: #de3329; color: #fff; }
.r6 { background: #bb1b1f; color: #fff; } .r7 { background: #8e0d15; color: #fff; }
.g0 { background: #e5f5e0; } .g1 { background: #c4e8bc; } .g2 { background: #9fd696; }
.g3 { background: #76c272; } .g4 { background: #4aa95a; } .g5 { background: #2a8c46; color: #fff; }
.g6 { background: #137234; color: #fff; } .g7 { background: #00541f; color: #fff; }
.hn { background: #eee; color: #888; }
.few { background: repeating-linear-gradient(135deg, #f7f7f7 0 4px, #dcdcdc 4px 8px); color: #555; }
td.seed { outline: 3px solid #2f6fb5; outline-offset: -3px; }
td.chosen { outline: 3px solid #222; outline-offset: -3px; font-weight: bold; }
.key-seed { color: #2f6fb5; } .key-chosen { font-weight: bold; }
.key-lead { margin: 0.5rem 0 0; }
ul.key { list-style: none; padding: 0; margin: 0.25rem 0 0.5rem; display: flex; flex-wrap: wrap; gap: 0.2rem 0.9rem; }
ul.key li { white-space: nowrap; }
ul.key .sw { display: inline-block; width: 1.2em; height: 1.2em; vertical-align: -0.2em;
  margin-right: 0.3rem; border: 1px solid #ccc; }
ul.key li.own { outline: 2px solid #2f6fb5; outline-offset: 2px; }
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

std::string_view row_id(int kind) {
  return kind < BET_TYPE_COUNT ? BET_KINDS[kind].csv
                               : std::string_view("chosen");
}

using Lines = std::array<double, SCREENING_LINE_COUNT>;

Lines lines_of(const ScreeningLines& lines) {
  Lines values;
  for (int at = 0; at < SCREENING_LINE_COUNT; ++at)
    values[at] = lines.*SCREENING_LINE_KINDS[at].value;
  return values;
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

void write_figures_row(HtmlWriter& html, std::string_view name,
                       const Figures& figures) {
  html.markup("<tr><th>").text(name).markup("</th>");
  write_figure_cells(html, figures, PAGE_COLUMNS);
  html.markup("</tr>");
}

// The grid as the page reads it: the values of each line, the two lines
// that vary most, the chosen setting and the method's own, and the settings
// by their lines.
struct Grid {
  std::array<std::vector<double>, SCREENING_LINE_COUNT> values;
  int across = 0, down = 1;
  const SweepCsvSetting* chosen = nullptr;
  const SweepCsvSetting* seed = nullptr;
  Lines held;  // the lines of the maps' slice: the chosen setting's
  std::map<Lines, const SweepCsvSetting*> by_lines;
  long long min_bets = 0;
  BetTypes bought;    // the types of which some setting bought a bet
  BetTypes left_out;  // the types the CSV holds but none bought

  // Whether the setting is one the choice leaves out, for too few bets.
  bool few(const SweepCsvSetting& setting) const {
    return setting.figures.together.bets < min_bets;
  }
  // Whether the method's own setting stands on the maps' slice.
  bool seed_on_slice() const {
    const Lines own = lines_of(ScreeningLines{});
    for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
      if (line != across && line != down && held[line] != own[line])
        return false;
    }
    return true;
  }
};

Grid grid_of(const SweepCsv& csv) {
  Grid grid;
  const std::vector<SweepCsvSetting>& table = csv.settings;
  for (const SweepCsvSetting& setting : table) {
    const Lines lines = lines_of(setting.lines);
    for (int line = 0; line < SCREENING_LINE_COUNT; ++line)
      grid.values[line].push_back(lines[line]);
    grid.by_lines[lines] = &setting;
    if (setting.lines == ScreeningLines{}) grid.seed = &setting;
  }
  for (std::vector<double>& each : grid.values) {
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
  grid.held =
      lines_of((grid.chosen != nullptr ? *grid.chosen : table.front()).lines);
  grid.min_bets = csv.run.min_bets;
  const BetTypes shown = shown_types(csv.run);
  for (BetType type : BET_TYPES) {
    if (!shown.has(type)) continue;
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

// The setting of a map's cell, or none where the grid has none.
const SweepCsvSetting* setting_at(const Grid& grid, double x, double y) {
  Lines lines = grid.held;
  lines[grid.across] = x;
  lines[grid.down] = y;
  const auto found = grid.by_lines.find(lines);
  return found == grid.by_lines.end() ? nullptr : found->second;
}

// The scale of a map: over the rates of its settings that the choice takes,
// and the method's own rate, so that the key can mark it.
std::optional<HeatScale> map_scale(const Grid& grid, int kind) {
  std::optional<double> lowest, highest;
  const auto take = [&](const SweepCsvSetting* setting) {
    if (setting == nullptr) return;
    const std::optional<double> rate =
        return_rate(row_of(setting->figures, kind));
    if (!rate) return;
    lowest = std::min(lowest.value_or(*rate), *rate);
    highest = std::max(highest.value_or(*rate), *rate);
  };
  for (double y : grid.values[grid.down]) {
    for (double x : grid.values[grid.across]) {
      const SweepCsvSetting* setting = setting_at(grid, x, y);
      if (setting != nullptr && !grid.few(*setting)) take(setting);
    }
  }
  take(grid.seed);
  if (!lowest) return std::nullopt;
  return heat_scale(*lowest, *highest);
}

void write_band_class(HtmlWriter& html, const HeatBand& band) {
  html.markup(band.above ? Markup("g") : Markup("r")).integer(band.shade);
}

Status write_map(HtmlWriter& html, const Grid& grid, int kind,
                 const std::optional<HeatScale>& scale) {
  html.markup("<div class=\"map\"><table class=\"heat\"><thead><tr><th></th>");
  for (double x : grid.values[grid.across])
    html.markup("<th>").text(screening_value_text(x)).markup("</th>");
  html.markup("</tr></thead><tbody>\n");
  for (double y : grid.values[grid.down]) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    html.markup("<tr><th>").text(screening_value_text(y)).markup("</th>");
    for (double x : grid.values[grid.across]) {
      const SweepCsvSetting* setting = setting_at(grid, x, y);
      const std::optional<double> rate =
          setting != nullptr ? return_rate(row_of(setting->figures, kind))
                             : std::nullopt;
      if (!rate || !scale) {
        html.markup("<td class=\"hn");
      } else if (grid.few(*setting)) {
        html.markup("<td class=\"h few");
      } else {
        html.markup("<td class=\"h ");
        write_band_class(html, scale->band_of(*rate));
      }
      if (setting != nullptr && setting == grid.chosen) html.markup(" chosen");
      if (setting != nullptr && setting == grid.seed) html.markup(" seed");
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
  html.markup("</tbody></table></div>\n");
  return Status::ok();
}

// What each fill of the map means, the band of the method's own 回収率
// marked with it.
void write_key(HtmlWriter& html, const Grid& grid, int kind,
               const HeatScale& scale) {
  // The band of the method's own rate, none past the last.
  double own = 0;
  std::size_t own_band = scale.bands.size();
  if (grid.seed != nullptr) {
    if (const auto rate = return_rate(row_of(grid.seed->figures, kind))) {
      own = *rate;
      own_band =
          static_cast<std::size_t>(&scale.band_of(own) - scale.bands.data());
    }
  }
  html.markup(
      "<p class=\"key-lead\">色は回収率: 100% 未満は赤、100% 以上は緑、"
      "この図の範囲で 100% から遠いほど濃く。</p><ul class=\"key\">");
  for (std::size_t at = 0; at < scale.bands.size(); ++at) {
    const HeatBand& band = scale.bands[at];
    html.markup(at == own_band ? Markup("<li class=\"own\">") : Markup("<li>"))
        .markup("<span class=\"sw ");
    write_band_class(html, band);
    html.markup("\"></span>")
        .decimal(band.low)
        .markup("〜")
        .decimal(band.high)
        .markup("%");
    if (at == own_band) {
      html.markup(" <b class=\"key-seed\">◀ 既定の基準 ")
          .decimal(own)
          .markup("%</b>");
    }
    html.markup("</li>");
  }
  html.markup("<li><span class=\"sw few\"></span>合計 ")
      .integer(grid.min_bets)
      .markup(
          " 点未満 (選ぶ対象外)</li><li><span class=\"sw hn\"></span>買い目なし"
          "</li></ul>\n");
}

// Where the method's own setting is, when the maps' slice does not hold it.
void write_seed_note(HtmlWriter& html, const Grid& grid) {
  if (grid.seed == nullptr || grid.seed_on_slice()) return;
  const Lines own = lines_of(ScreeningLines{});
  html.markup("<p class=\"note\">既定の基準はこの断面にありません。");
  bool first = true;
  for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
    if (line == grid.across || line == grid.down ||
        grid.held[line] == own[line])
      continue;
    if (!first) html.markup("、");
    html.text(SCREENING_LINE_KINDS[line].name.utf8)
        .markup(" ")
        .text(screening_value_text(own[line]));
    first = false;
  }
  html.markup(" の断面にあります。成績は下の表に。</p>\n");
}

Status write_map_section(HtmlWriter& html, const Grid& grid, int kind) {
  html.markup("<section class=\"heat\" id=\"map-")
      .text(row_id(kind))
      .markup("\"><h2>")
      .text(row_name(kind))
      .markup(" の回収率</h2><p>横: ")
      .text(SCREENING_LINE_KINDS[grid.across].name.utf8)
      .markup("、縦: ")
      .text(SCREENING_LINE_KINDS[grid.down].name.utf8);
  for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
    if (line == grid.across || line == grid.down) continue;
    html.markup("、")
        .text(SCREENING_LINE_KINDS[line].name.utf8)
        .markup(" ")
        .text(screening_value_text(grid.held[line]));
  }
  html.markup("</p>\n");
  const std::optional<HeatScale> scale = map_scale(grid, kind);
  const Status written = write_map(html, grid, kind, scale);
  if (!written.is_ok()) return written;
  if (scale) write_key(html, grid, kind, *scale);
  write_seed_note(html, grid);
  html.markup("<div class=\"map\"><table><thead><tr><th></th>");
  write_figure_headings(html, PAGE_COLUMNS);
  html.markup("</tr></thead><tbody>");
  if (grid.chosen != nullptr)
    write_figures_row(html, "選んだ基準", row_of(grid.chosen->figures, kind));
  if (grid.seed != nullptr)
    write_figures_row(html, "既定の基準", row_of(grid.seed->figures, kind));
  html.markup("</tbody></table></div></section>\n");
  return Status::ok();
}

// --- Out of sample ---------------------------------------------------------

// A period's rows: the setting chosen before it (none where no setting had
// the fewest bets), and the method's own.
struct Period {
  std::string_view name;
  std::string shown_name;  // UTF-8 as the page shows it, whatever the CSV held
  const SweepCsvPeriod* chosen = nullptr;
  const SweepCsvPeriod* own = nullptr;
};

constexpr std::string_view TOTAL_PERIOD = "total";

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
                          const SweepCsvPeriod* period, const Grid& grid) {
  html.markup("<h3>").text(title);
  if (period != nullptr && period->lines) {
    html.markup(": ");
    write_lines_text(html, lines_of(*period->lines));
  }
  html.markup("</h3>\n");
  if (period == nullptr) {
    html.markup("<p>最少点数に届く基準がありません。</p>\n");
    return;
  }
  html.markup("<div class=\"map\"><table><thead><tr><th>券種</th>");
  write_figure_headings(html, PAGE_COLUMNS);
  html.markup("</tr></thead><tbody>");
  for (int kind = 0; kind < ROW_KINDS; ++kind) {
    if (kind < BET_TYPE_COUNT && !grid.bought.has(static_cast<BetType>(kind)))
      continue;
    write_figures_row(html, row_name(kind), row_of(period->figures, kind));
  }
  html.markup("</tbody></table></div>\n");
}

// The chosen types' 回収率 of a period's row, none without one.
std::optional<double> period_rate(const SweepCsvPeriod* period) {
  return period != nullptr ? return_rate(period->figures.together)
                           : std::nullopt;
}

void write_walk_chart(HtmlWriter& html, const std::vector<Period>& periods,
                      SweepSplit split) {
  LineChart chart = {"期間ごとの回収率"};
  chart.dots = true;
  ChartSeries chosen = {"選んだ基準", "#222", {}};
  ChartSeries own = {"既定の基準", "#2f6fb5", {}};
  for (const Period& period : periods) {
    if (period.name == TOTAL_PERIOD) continue;
    const std::size_t at = chosen.values.size();
    chosen.values.push_back(period_rate(period.chosen));
    own.values.push_back(period_rate(period.own));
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
  chart.points = chosen.values.size();
  chart.series = {std::move(chosen), std::move(own)};
  html.markup("<figure class=\"walk\">");
  write_line_chart(html, chart);
  html.markup("<figcaption>期間ごとの回収率 (選んだ券種の合計)。");
  write_legend(html, chart);
  html.markup("破線は 100%。</figcaption></figure>\n");
}

// The figures of a period in the walk-forward's table, for each setting.
constexpr FigureColumn WALK_COLUMNS[] = {FigureColumn::bets,
                                         FigureColumn::return_rate};

// Each period's chosen setting and 回収率 beside the method's own, the
// lines shown being those that the grid varies.
void write_walk_table(HtmlWriter& html, const std::vector<Period>& periods,
                      const Grid& grid) {
  std::vector<int> varied;
  for (int line = 0; line < SCREENING_LINE_COUNT; ++line) {
    if (grid.values[line].size() > 1) varied.push_back(line);
  }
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
      const Lines lines = lines_of(*period.chosen->lines);
      for (int line : varied)
        html.markup("<td class=\"n\">")
            .text(screening_value_text(lines[line]))
            .markup("</td>");
      write_figure_cells(html, period.chosen->figures.together, WALK_COLUMNS);
    } else {
      html.markup("<td colspan=\"")
          .integer(static_cast<long long>(varied.size()) + 2)
          .markup("\">なし</td>");
    }
    if (period.own != nullptr) {
      write_figure_cells(html, period.own->figures.together, WALK_COLUMNS);
    } else {
      html.markup("<td></td><td></td>");
    }
    html.markup("</tr>\n");
  }
  html.markup("</tbody></table></div>\n");
}

void write_out_of_sample(HtmlWriter& html, const SweepCsv& csv,
                         const Grid& grid) {
  const std::vector<Period> periods = periods_of(csv);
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
    if (walked && period.name != TOTAL_PERIOD) continue;
    write_period_figures(html, walked ? "計 選んだ基準" : "選んだ基準",
                         period.chosen, grid);
    write_period_figures(html, walked ? "計 既定の基準" : "既定の基準",
                         period.own, grid);
  }
  html.markup("</section>\n");
}

// A probability on a bar from 0 to 1, with the line it is read against.
void write_probability_bar(HtmlWriter& html, Markup name, double value,
                           double line) {
  constexpr int HEIGHT = 30;
  html.markup("<div class=\"chart\"><svg class=\"gauge\" height=\"")
      .integer(HEIGHT)
      .markup("\" role=\"img\" aria-label=\"")
      .markup(name)
      .markup(
          "\"><rect x=\"0\" y=\"8\" width=\"100%\" height=\"14\" "
          "fill=\"#eee\"/><rect x=\"0\" y=\"8\" width=\"")
      .decimal(value * 100)
      .markup("%\" height=\"14\" fill=\"#2f6fb5\"/><line x1=\"")
      .decimal(line * 100)
      .markup("%\" x2=\"")
      .decimal(line * 100)
      .markup(
          "%\" y1=\"2\" y2=\"28\" stroke=\"#c0392b\" stroke-width=\"2\"/>"
          "</svg></div>\n");
}

// The test of luck from the CSV's facts: Hansen's SPA p-value, PBO and the
// interval out of sample, each with how to read it, or why it is not given.
void write_luck(HtmlWriter& html, const SweepLuckFacts& luck) {
  if (!luck.given) return;
  html.markup(
      "<section class=\"luck\" id=\"luck\"><h2>偶然の検定</h2><p>標本内の"
      "上位の基準が既定の基準に勝るのは偶然かを調べた値です。</p>\n");
  if (luck.spa == LuckSkip::no_resamples) {
    html.markup("<p>")
        .text(luck_skip_text(luck.spa))
        .markup("</p></section>\n");
    return;
  }
  html.markup("<h3>SPA 検定の p 値</h3>");
  if (luck.spa != LuckSkip::none) {
    html.markup("<p>").text(luck_skip_text(luck.spa)).markup("</p>\n");
  } else {
    html.markup("<p class=\"figure\">p = ")
        .text(decimal_text(luck.p_value, PROBABILITY_DECIMALS))
        .markup("</p>");
    write_probability_bar(html, "SPA 検定の p 値", luck.p_value, LUCK_LEVEL);
    html.markup(luck.p_value < LUCK_LEVEL
                    ? Markup("<p>p 値が 0.05 (赤い線) 未満なので、上位の基準が"
                             "既定の基準に勝るのは偶然とは考えにくい差です。")
                    : Markup("<p>p 値が 0.05 (赤い線) 以上なので、上位の基準の"
                             "差は偶然でも出る大きさで、既定の基準より良いとは"
                             "言えません。"))
        .markup(" Hansen の SPA_c、比べた基準 ")
        .integer(luck.compared)
        .markup(" 通り (既定の基準と収支の違う日が ")
        .integer(LEAST_DIFFERING_DAYS)
        .markup(" 日以上)、レース日 ")
        .integer(luck.days)
        .markup(" 日、");
    if (luck.block_length <= IID_BLOCK_LENGTH) {
      html.markup("レース日ごとに独立 (iid) に");
    } else {
      html.markup("平均ブロック長 ")
          .text(decimal_text(luck.block_length, 1))
          .markup(" 日の定常ブートストラップで");
    }
    html.markup("再標本 ")
        .integer(luck.resamples)
        .markup(" 回、シード ")
        .text(std::to_string(luck.seed))
        .markup("。</p>\n");
  }
  html.markup("<h3>過剰適合の確率 (PBO)</h3>");
  if (luck.pbo != LuckSkip::none) {
    html.markup("<p>").text(luck_skip_text(luck.pbo)).markup("</p>\n");
  } else {
    html.markup("<p class=\"figure\">PBO = ")
        .text(decimal_text(luck.pbo_value, PROBABILITY_DECIMALS))
        .markup("</p>");
    write_probability_bar(html, "過剰適合の確率", luck.pbo_value, 0.5);
    html.markup(
            "<p>標本内の 1 位が標本外で中位以下になる割合 (赤い線は 0.5: "
            "選び方が何も見つけていないときの値)。基準 ")
        .integer(luck.considered)
        .markup(" 通り、CSCV ")
        .integer(luck.pbo_splits)
        .markup(" 通りの分け方。</p>\n");
  }
  if (luck.split) {
    html.markup("<h3>標本外の回収率の差</h3><p>");
    if (luck.difference != LuckSkip::none) {
      html.text(luck_skip_text(luck.difference));
    } else {
      html.markup("選んだ基準 − 既定の基準: ")
          .text(decimal_text(luck.difference_low, 1))
          .markup(" 〜 ")
          .text(decimal_text(luck.difference_high, 1))
          .markup(" ポイント (95% 区間、標本外の同じレース日で)。");
      if (luck.difference_low > 0) {
        html.markup(
            "区間全体が 0 を上回り、選んだ基準は標本外でも勝っています。");
      } else if (luck.difference_high < 0) {
        html.markup(
            "区間全体が 0 を下回り、選んだ基準は標本外で負けています。");
      } else {
        html.markup("区間が 0 をまたぐので、標本外での差は偶然の幅の中です。");
      }
    }
    html.markup("</p>\n");
  }
  html.markup("</section>\n");
}

// The run's facts: its grid, the types it chooses by, the fewest bets.
void write_run_facts(HtmlWriter& html, const SweepCsv& csv) {
  html.markup("<p>")
      .integer(static_cast<long long>(csv.settings.size()))
      .markup(" 通りの基準");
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

}  // namespace

Status write_sweep_page(TextWriter& out, const SweepCsv& csv) {
  const Grid grid = grid_of(csv);
  HtmlWriter html(out);
  write_page_head(html, HEAT_STYLE);
  html.markup("<header><h1>ゾルテア kestramo-sweep</h1>\n");
  write_run_facts(html, csv);
  html.markup(
          "<p><span class=\"key-chosen\">太枠</span>: 選んだ基準 "
          "(選んだ券種の合計"
          "が ")
      .integer(csv.run.min_bets)
      .markup(
          " 点以上の基準のうち、その回収率がいちばん高いもの。標本内の値です)、"
          "<span class=\"key-seed\">青枠</span>: 既定の基準、斜線: 合計が ")
      .integer(csv.run.min_bets)
      .markup(" 点に届かず、選ぶ対象から外した基準。</p><p>選んだ基準: ");
  if (grid.chosen != nullptr) {
    write_lines_text(html, grid.held);
  } else {
    html.markup("なし (最少点数に届く基準がありません)");
  }
  html.markup("</p>\n");
  if (grid.seed == nullptr) {
    html.markup("<p class=\"note\">既定の基準 (");
    write_lines_text(html, lines_of(ScreeningLines{}));
    html.markup(") は格子にありません。</p>\n");
  }
  write_left_out_note(html, grid.left_out, csv.run.small_fields);
  html.markup("<nav class=\"toc\">");
  for (int kind = 0; kind < ROW_KINDS; ++kind) {
    if (kind < BET_TYPE_COUNT && !grid.bought.has(static_cast<BetType>(kind)))
      continue;
    html.markup("<a href=\"#map-")
        .text(row_id(kind))
        .markup("\">")
        .text(row_name(kind))
        .markup("</a>");
  }
  if (!csv.periods.empty())
    html.markup("<a href=\"#out-of-sample\">標本外の成績</a>");
  if (csv.luck.given) html.markup("<a href=\"#luck\">偶然の検定</a>");
  html.markup("</nav></header>\n<main>\n");
  for (int kind = 0; kind < ROW_KINDS; ++kind) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    if (kind < BET_TYPE_COUNT && !grid.bought.has(static_cast<BetType>(kind)))
      continue;
    const Status written = write_map_section(html, grid, kind);
    if (!written.is_ok()) return written;
  }
  write_out_of_sample(html, csv, grid);
  write_luck(html, csv.luck);
  html.markup("</main>\n</body>\n</html>\n");
  html.flush();
  return Status::ok();
}

}  // namespace zoltea
