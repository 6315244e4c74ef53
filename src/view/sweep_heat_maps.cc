#include "view/sweep_heat_maps.h"

#include <algorithm>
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

// The scale of a map: over the rates of its settings that the choice takes,
// and the method's own rate, so that the key can mark it.
std::optional<HeatScale> map_scale(const SweepPageGrid& grid, int kind) {
  std::optional<double> lowest, highest;
  const auto take = [&](const SweepCsvSetting* setting) {
    if (setting == nullptr) return;
    const std::optional<double> rate =
        return_rate(row_figures(setting->figures, kind));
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

Status write_map(HtmlWriter& html, const SweepPageGrid& grid, int kind,
                 const std::optional<HeatScale>& scale) {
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
void write_key(HtmlWriter& html, const SweepPageGrid& grid, int kind,
               const HeatScale& scale) {
  // The band of the method's own rate, none past the last.
  double own = 0;
  std::size_t own_band = scale.bands.size();
  if (grid.seed != nullptr) {
    if (const auto rate = return_rate(row_figures(grid.seed->figures, kind))) {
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
  const std::optional<HeatScale> scale = map_scale(grid, kind);
  const Status written = write_map(html, grid, kind, scale);
  if (!written.is_ok()) return written;
  if (scale) write_key(html, grid, kind, *scale);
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
