#include "view/sweep_heat_maps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/interrupt.h"
#include "report/screening_line.h"
#include "view/figure_cells.h"
#include "view/heat_scale.h"

namespace zoltea {

namespace {

// The setting of a map's cell, or none where the grid has none.
const SweepCsvSetting* setting_at(const SweepPageGrid& grid, double x,
                                  double y) {
  LineValues lines = grid.held;
  lines[grid.across] = x;
  lines[grid.down] = y;
  const auto found = grid.by_lines.find(lines);
  return found == grid.by_lines.end() ? nullptr : found->second;
}

// How the page colours its cells: by the step-down's adjusted p where the
// CSV holds it for some setting, leaving neutral those above the level and
// those it did not compare; a CSV of no test colours every cell.
bool tested(const SweepPageGrid& grid) {
  return std::any_of(grid.by_lines.begin(), grid.by_lines.end(),
                     [](const auto& each) { return each.second->adjusted_p; });
}

// Whether the step-down's p speaks of row `kind`: it tests the chosen types
// together, which a bet type's row is only where it is the one chosen.
bool tested_row(const SweepPageGrid& grid, int kind) {
  if (kind == BET_TYPE_COUNT) return true;
  BetTypes alone;
  alone.add(static_cast<BetType>(kind));
  return grid.chosen_types == alone;
}

// The difference of the setting's 回収率 from the own setting's on row
// `kind`, in points, where the cell is coloured: none where either has no
// rate, or the difference does not hold after the step-down, or the
// step-down did not test the row.
std::optional<double> coloured_difference(const SweepPageGrid& grid, int kind,
                                          const SweepCsvSetting& setting) {
  if (grid.seed == nullptr) return std::nullopt;
  const std::optional<double> rate =
      return_rate(row_figures(setting.figures, kind));
  const std::optional<double> own =
      return_rate(row_figures(grid.seed->figures, kind));
  if (!rate || !own) return std::nullopt;
  if (tested(grid) &&
      (!tested_row(grid, kind) ||
       !(setting.adjusted_p && *setting.adjusted_p <= LUCK_LEVEL)))
    return std::nullopt;
  return *rate - *own;
}

void write_band_class(HtmlWriter& html, const HeatBand& band) {
  html.markup(band.above ? Markup("g") : Markup("r")).integer(band.shade);
}

// Whether the chosen setting stands in the right half of the map's columns,
// where a phone's box would open away from it.
bool chosen_towards_end(const SweepPageGrid& grid) {
  if (grid.chosen == nullptr) return false;
  const std::vector<double>& across = grid.values[grid.across];
  const auto at =
      std::find(across.begin(), across.end(), grid.held[grid.across]);
  return at != across.end() && 2 * (at - across.begin()) >= std::ssize(across);
}

// A heading of the map, marked where it is the chosen setting's line.
void write_line_heading(HtmlWriter& html, const SweepPageGrid& grid,
                        double value, int line) {
  html.markup(grid.chosen != nullptr && grid.held[line] == value
                  ? Markup("<th class=\"chosen-line\">▶")
                  : Markup("<th>"))
      .text(screening_value_text(value))
      .markup("</th>");
}

Status write_map(HtmlWriter& html, const SweepPageGrid& grid, int kind) {
  html.markup(chosen_towards_end(grid) ? Markup("<div class=\"map from-end\">")
                                       : Markup("<div class=\"map\">"))
      .markup("<table class=\"heat\"><thead><tr><th></th>");
  for (double x : grid.values[grid.across])
    write_line_heading(html, grid, x, grid.across);
  html.markup("</tr></thead><tbody>\n");
  for (double y : grid.values[grid.down]) {
    if (interrupt_signal() != 0) return stopped_by_interrupt();
    html.markup("<tr>");
    write_line_heading(html, grid, y, grid.down);
    for (double x : grid.values[grid.across]) {
      const SweepCsvSetting* setting = setting_at(grid, x, y);
      const std::optional<double> rate =
          setting != nullptr ? return_rate(row_figures(setting->figures, kind))
                             : std::nullopt;
      const std::optional<double> difference =
          rate ? coloured_difference(grid, kind, *setting) : std::nullopt;
      if (!rate) {
        html.markup("<td class=\"hn");
      } else if (grid.few(*setting)) {
        html.markup("<td class=\"h few");
      } else if (!difference) {
        html.markup("<td class=\"h ns");
      } else {
        html.markup("<td class=\"h ");
        write_band_class(html, heat_band_of(*difference));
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

// What each fill of the map means: the one scale of differences from the
// own setting's 回収率, the same on every map, and which cells it leaves
// neutral.
void write_key(HtmlWriter& html, const SweepPageGrid& grid, int kind) {
  html.markup("<p class=\"key-lead\">色は既定の基準");
  if (grid.seed != nullptr) {
    if (const auto own = return_rate(row_figures(grid.seed->figures, kind)))
      html.markup(" (この図では ").decimal(*own).markup("%)");
  }
  html.markup(
      "との回収率の差 (ポイント): 下回れば赤、上回れば緑、差が大きいほど濃く。"
      "どの図も同じ目盛りです。");
  if (tested(grid)) {
    html.markup(
            "色を付けたのは、偶然の検定と同じ開催日の再標本による Romano と "
            "Wolf "
            "のステップダウン検定で、比べたすべての組み合わせについて調整した "
            "p "
            "値 (選んだ券種の合計、CSV の adjusted_p) が ")
        .decimal(LUCK_LEVEL * 100)
        .markup(
            "% 以下の組み合わせだけです。ほかは白のまま (偶然の差と区別が"
            "つきません)。");
    if (!tested_row(grid, kind)) {
      html.markup(
          "この券種だけの差は検定していないため、この図はすべて白です。");
    }
  } else {
    html.markup(
        "この CSV には偶然の検定がないため、偶然の差かどうかを問わずに色を"
        "付けています。");
  }
  html.markup("</p><ul class=\"key\">");
  for (const HeatBand& band : heat_bands()) {
    html.markup("<li><span class=\"sw ");
    write_band_class(html, band);
    html.markup("\"></span>");
    if (std::isinf(band.low)) {
      html.decimal(band.high).markup(" 未満");
    } else if (std::isinf(band.high)) {
      html.markup("+").decimal(band.low).markup(" 以上");
    } else {
      html.markup(band.above ? Markup("+") : Markup(""))
          .decimal(band.low)
          .markup("〜")
          .markup(band.above ? Markup("+") : Markup(""))
          .decimal(band.high);
    }
    html.markup("</li>");
  }
  if (tested(grid))
    html.markup("<li><span class=\"sw ns\"></span>差が検定に残らない</li>");
  html.markup("<li><span class=\"sw few\"></span>合計 ")
      .integer(grid.min_bets)
      .markup(
          " 点未満 (選ぶ対象外)</li><li><span class=\"sw hn\"></span>買い目なし"
          "</li></ul>\n");
}

// Where the method's own setting is, when the maps' slice does not hold it.
void write_seed_note(HtmlWriter& html, const SweepPageGrid& grid) {
  if (grid.seed == nullptr || grid.seed_on_slice()) return;
  const LineValues own = line_values(ScreeningLines{});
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

}  // namespace

Status write_heat_map_section(HtmlWriter& html, const SweepPageGrid& grid,
                              int kind) {
  html.markup("<section class=\"heat\" id=\"map-")
      .text(sweep_row_id(kind))
      .markup("\"><h2>")
      .text(sweep_row_name(kind))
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
  // Said outside the map's box too, where a phone scrolls it.
  if (grid.chosen != nullptr) {
    html.markup("。太枠 (▶ の列と行) が選んだ基準: 横 ")
        .text(screening_value_text(grid.held[grid.across]))
        .markup("、縦 ")
        .text(screening_value_text(grid.held[grid.down]));
  }
  html.markup("</p>\n");
  const Status written = write_map(html, grid, kind);
  if (!written.is_ok()) return written;
  write_key(html, grid, kind);
  write_seed_note(html, grid);
  html.markup("<div class=\"map\"><table><thead><tr><th></th>");
  write_figure_headings(html, SWEEP_PAGE_COLUMNS);
  html.markup("</tr></thead><tbody>");
  if (grid.chosen != nullptr)
    write_sweep_figures_row(html, "選んだ基準",
                            row_figures(grid.chosen->figures, kind));
  if (grid.seed != nullptr)
    write_sweep_figures_row(html, "既定の基準",
                            row_figures(grid.seed->figures, kind));
  html.markup("</tbody></table></div></section>\n");
  return Status::ok();
}

}  // namespace zoltea
